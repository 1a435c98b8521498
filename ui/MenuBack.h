#pragma once
// What the Back key (keypad 0) does on the top menu, by editor mode: while
// placing it cancels the placement, with a selection it does nothing, and
// otherwise it closes the top menu unless that is the main menu or "Edit Ped".

#include <functional>

class Editor;

namespace EditorUI {

class MenuManager;

// Cancels the placement in progress; false for a kind Back leaves alone.
// Cancelling deletes previews and placed records, which is the editor
// layer's work: the main loop sets `MenuManager::cancelPlacement` to the
// editor's CancelPlacement (editor/EditorDeletes.h). A manager without one
// leaves a placement as it is on Back.
using PlacementCanceller = std::function<bool(Editor&)>;

void ApplyBackRule(MenuManager& manager);

} // namespace EditorUI
