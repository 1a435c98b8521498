#pragma once
// What the Back key (keypad 0) does on the top menu, by editor mode: while
// placing it cancels the placement, with a selection it does nothing, and
// otherwise it closes the top menu unless that is the main menu or "Edit Ped".

namespace EditorUI {

class MenuManager;

void ApplyBackRule(MenuManager& manager);

} // namespace EditorUI
