#include "ui/MenuBack.h"

#include "ui/MenuManager.h"

#include "editor_state/Editor.h"
#include "host/PromptManager.h"

namespace EditorUI {

namespace {

bool KeepsMenuOnBack(const std::string& title) {
    return title == "Kestrin" || title == "Edit Ped";
}

} // namespace

void ApplyBackRule(MenuManager& manager) {
    Editor& editor = Editor::Get();
    switch (editor.mode) {
    case ModePlacing: {
        const PlacementCanceller& cancel = manager.cancelPlacement;
        if (cancel && cancel(editor)) {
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
