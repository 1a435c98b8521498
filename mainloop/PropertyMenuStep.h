#pragma once
// Main-loop step: opens the property menu of a new selection, once per
// selection, chosen by the editor mode.
#include "ui/MenuManager.h"

// For the first row whose mode the editor is in while that kind's
// property-menu flag is clear, builds the menu (the builder sets the flag)
// and pushes it.
void OpenSelectionPropertyMenu(EditorUI::MenuManager& menus);
