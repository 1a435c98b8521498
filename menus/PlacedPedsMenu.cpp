#include "menus/PlacedPedsMenu.h"

#include "menus/EditPedMenu.h"
#include "menus/PropertyMenuClose.h"
#include "menus/PropertyRows.h"

#include "editor/EditingSteps.h"
#include "editor_state/Editor.h"
#include "entities/PedOperations.h"
#include "entities/pPed.h"
#include "host/CameraNatives.h"
#include "host/PromptManager.h"
#include "ui/InputState.h"

#include <memory>
#include <string>

using EditorUI::Menu;
using EditorUI::MenuManager;
void CallPedList::Activate() {
    if (owner == nullptr || owner->manager == nullptr)
        return;
    MenuManager& manager = *owner->manager;
    manager.OpenMenu(BuildPlacedPedsMenu(manager));
}

void DeleteAllPlacedPeds::Activate() {
    Editor& editor = Editor::Get();
    if (PlacedPeds.empty())
        return;
    const bool selected = editor.mode == ModePed;
    const bool placing = editor.mode == ModePlacing && editor.placingKind == PlacingPed;
    pedops::DeleteAllPlaced();
    // A selected or previewed ped has just gone: no selection may name it.
    if (selected || placing) {
        editing::HidePlacementPrompts();
        editing::HidePrompts({"AcceptObject", "DeleteObject"});
        editor.mode = ModeIdle;
    }
    editor.selectedPed = 0;
    editor.propertyMenuOpen.ped = false;
}

void ModifyPed::Activate() {
    PromptManager::Get().Hide("SelectObject");
    const std::optional<Handle> handle = menurows::ParseHandle(caption);
    if (!handle)
        return;
    Editor& editor = Editor::Get();
    const pPed* ped = editing::FindPlacedPed(*handle);
    if (ped == nullptr || EditorUI::InputState::Get().Busy() || owner == nullptr ||
        owner->manager == nullptr)
        return;
    const Vector3 at = ped->position;
    menurows::AimEditorCamera({at.x + 1.0f, at.y + 1.0f, at.z + 2.0f}, at);
    game::camera::UpdateCameraForLightOrEffect(editor.cameraHandle);
    editor.selectedPed = *handle;
    editor.mode = ModePed;
    MenuManager& manager = *owner->manager;
    manager.OpenMenu(BuildEditPedMenu(manager));
}

Menu* BuildPlacedPedsMenu(MenuManager& manager) {
    // Closed by the main loop once a ped it lists is deleted (Delete ped or
    // the delete prompt of the ped chosen from it).
    auto title = std::make_unique<PlacedListTitle>(
        "Edit ped", [](Handle ped) { return editing::FindPlacedPed(ped) != nullptr; });
    Menu* menu = manager.RegisterTransient(std::make_unique<Menu>(std::move(title)));
    menu->entries.reserve(PlacedPeds.size());
    for (const pPed& ped : PlacedPeds)
        menu->AddItem(std::make_unique<ModifyPed>(std::to_string(ped.handle)));
    return menu;
}
