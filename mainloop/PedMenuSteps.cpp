#include "mainloop/PedMenuSteps.h"

#include "editor_state/Editor.h"
#include "entities/pPed.h"
#include "host/ControlNatives.h"
#include "host/Log.h"
#include "host/PedNatives.h"
#include "host/PromptManager.h"
#include "host/ScriptPlayerNatives.h"
#include "menus/EditPedMenu.h"
#include "menus/OutfitMenus.h"
#include "ui/MenuManager.h"

#include <string>
#include <vector>

namespace menusteps {

namespace {

bool PromptCompleted(Handle prompt) {
    return game::control::UiPromptIsJustPressed(prompt);
}

void RefreshAfterRemoval(Handle ped) {
    game::ped::UpdatePedVariation(ped, false, false);
}

// "RemoveClothingItem" completed on "Hats": takes the hat off the ped.
void RemoveHat(const pPed& ped) {
    const Handle handle = ped.handle;
    if (ped.Hat == -1) {
        game::ped::RemoveTagFromMetaPed(handle, 0, 1);
        RefreshAfterRemoval(handle);
        Logger::Write(Logger::Get(), Note, "-1 Hat");
        return;
    }
    game::ped::GetMetaPedType(handle);
    if (game::ped::IsMetaPedUsingComponent(handle, ped.Hat))
        Logger::Write(Logger::Get(), Note, "True");
    Logger::Write(Logger::Get(), Note, "Metaped Type:", ped.Hat);
    Logger::Write(Logger::Get(), Note, "Hat hash found:", ped.Hat);
    game::ped::RemoveTagFromMetaPed(handle, ped.Hat, 1);
    RefreshAfterRemoval(handle);
}

// Handles of the prompts with the id whose completion test passes now.
std::vector<Handle> CompletedPrompts(const std::string& id) {
    std::vector<Handle> done;
    for (const Prompt& prompt : PromptList)
        if (prompt.id == id && PromptCompleted(prompt.handle))
            done.push_back(prompt.handle);
    return done;
}

} // namespace

void OpenEditPedOnSelection(EditorUI::MenuManager& menus) {
    Editor& editor = Editor::Get();
    if (editor.mode != ModePed || editor.propertyMenuOpen.ped)
        return;
    menus.OpenMenu(BuildEditPedMenu(menus));
}

void SwitchOutfitPrompts(EditorUI::MenuManager& menus) {
    Editor& editor = Editor::Get();
    const EditorUI::Menu* top = menus.GetTopMenu();
    if (!editor.propertyMenuOpen.ped || top == nullptr)
        return;
    PromptManager& prompts = PromptManager::Get();
    const std::string title = top->TitleCaption();
    if (!IsOutfitMenuTitle(title)) {
        prompts.Hide("RemoveClothingItem");
        prompts.Hide("OutfitVariation");
        prompts.Show("AcceptObject");
        prompts.Show("DeleteObject");
        return;
    }
    prompts.Hide("AcceptObject");
    prompts.Hide("DeleteObject");
    prompts.Show("OutfitVariation");
    // The ped records are read by value: the natives below must not see a
    // list that a removal could change.
    for (std::size_t n = CompletedPrompts("RemoveClothingItem").size(); n > 0; --n)
        if (const pPed* ped = PlacedPeds.Find(editor.selectedPed);
            ped != nullptr && title == "Hats")
            RemoveHat(*ped);
    for (std::size_t n = CompletedPrompts("OutfitVariation").size(); n > 0; --n)
        if (const pPed* ped = PlacedPeds.Find(editor.selectedPed))
            game::player::ApplyPedModelChange(ped->handle);
}

} // namespace menusteps
