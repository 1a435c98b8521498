#pragma once
// "Edit Ped": the property menu of the selected placed ped, built anew from
// its record at every opening with its "Emotions", "Ped Outfit" and "Face
// Features" menus. All of them are released together once "Edit Ped" and
// they are off the stack. Callers push the menu.
#include "ui/Menu.h"
#include "ui/MenuManager.h"

EditorUI::Menu* BuildEditPedMenu(EditorUI::MenuManager& manager);
