#pragma once
// The main loop's steps for the ped menus: "Edit Ped" opens once per ped
// selection, and the outfit menus swap the editing prompts for the outfit
// prompts.

namespace EditorUI {
class MenuManager;
}

namespace menusteps {

// A ped selected (mode 7) whose menu has not been opened yet: builds its
// "Edit Ped" and pushes it.
void OpenEditPedOnSelection(EditorUI::MenuManager& menus);
// While the ped menu is open: on an outfit menu, "OutfitVariation" (and a
// script's "RemoveClothingItem") in place of "AcceptObject" and
// "DeleteObject"; elsewhere the other way round.
void SwitchOutfitPrompts(EditorUI::MenuManager& menus);

} // namespace menusteps
