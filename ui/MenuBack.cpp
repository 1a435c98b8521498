#include "ui/MenuBack.h"

#include "ui/MenuManager.h"

#include "editor_state/Editor.h"
#include "host/PedNatives.h"
#include "host/PromptManager.h"

namespace EditorUI {

namespace {

bool KeepsMenuOnBack(const std::string& title) {
    return title == "Kestrin" || title == "Edit Ped";
}

} // namespace

// The editor's own deletes (the preview object or pickup through
// Editor::DeleteObject, the effect through Editor::DeleteEffect, the light
// template through RemoveLightById, the ped's record in PlacedPeds) replace
// this through MenuManager::cancelPlacement.
bool DefaultCancelPlacement(Editor& editor) {
    switch (editor.placingKind) {
    case PlacingObject:
        editor.objectPreview = 0;
        return true;
    case PlacingPickup:
        editor.pickupPreview = 0;
        return true;
    case PlacingPed:
        game::ped::DeletePedEntity(&editor.selectedPed);
        editor.selectedPed = 0;
        return true;
    case PlacingEffect:
    case PlacingLight:
        return true;
    default:
        // A vehicle placement stays as it is.
        return false;
    }
}

void ApplyBackRule(MenuManager& manager) {
    Editor& editor = Editor::Get();
    switch (editor.mode) {
    case ModePlacing: {
        const PlacementCanceller& cancel = manager.cancelPlacement;
        if (cancel ? cancel(editor) : DefaultCancelPlacement(editor)) {
            PromptManager& prompts = PromptManager::Get();
            prompts.Hide("Quick_Place");
            prompts.Hide("Rotate_left");
            prompts.Hide("Rotate_right");
            prompts.Hide("Place");
            editor.mode = ModeIdle;
        }
        return;
    }
    case ModeObject:
    case ModeLight:
    case ModeEffect:
        return; // a selection stays selected
    default:
        if (Menu* top = manager.GetTopMenu();
            top != nullptr && !KeepsMenuOnBack(top->TitleCaption()))
            manager.Pop();
        return;
    }
}

} // namespace EditorUI
