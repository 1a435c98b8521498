#pragma once
// What the Back key (keypad 0) does on the top menu, by editor mode: while
// placing it cancels the placement, with a selection it does nothing, and
// otherwise it closes the top menu unless that is the main menu or "Edit Ped".

#include <functional>

class Editor;

namespace EditorUI {

class MenuManager;

// Cancels the placement in progress; false for a kind Back leaves alone. The
// editor layer, which owns the previews and the placed records, sets
// `MenuManager::cancelPlacement` to its own; until then the default below
// clears the previews in the editor's state.
using PlacementCanceller = std::function<bool(Editor&)>;
bool DefaultCancelPlacement(Editor& editor);

void ApplyBackRule(MenuManager& manager);

} // namespace EditorUI
