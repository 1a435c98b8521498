#include "menus/SelectEntries.h"

#include "editor/SelectionEdits.h"
#include "editor_state/Editor.h"
#include "entities/PedOperations.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "files/Catalogues.h"
#include "host/EntityNatives.h"
#include "host/PromptManager.h"
#include "host/WorldNatives.h"
#include "ui/InputState.h"

namespace {

// The ped being placed is dropped, not kept: its record leaves PlacedPeds
// and the ped leaves the world. A placed ped that is only selected stays
// where it is, kept in its record as an accept keeps it, and the editor lets
// go of it.
void DropCurrentPed(Editor& editor) {
    if (editor.mode == ModePed) {
        editing::StoreSelectedPed(editor);
        editor.selectedPed = 0;
        editor.EndSelection(&PropertyMenuFlags::ped, MenuPops::None,
                            SelectionPrompts::AcceptDelete);
        return;
    }
    if (editor.mode != ModePlacing || editor.placingKind != PlacingPed)
        return;
    pedops::Delete(editor.selectedPed);
    editor.selectedPed = 0;
}

} // namespace

void MenuObjectSelect::Activate() {
    Editor& editor = Editor::Get();
    const GameHash model = game::world::HashString(caption.c_str());
    if (editor.objectPreview != 0) {
        editor.DeleteObject(editor.objectPreview);
        editor.objectPreview = 0;
    } else if (game::entity::GetEntityModel(editor.objectPreview) == model) {
        return;
    }
    const pObject preview = pObject::Preview(model);
    if (!preview.valid)
        return;
    editor.objectPreview = preview.handle;
    game::entity::FreezeEntity(preview.handle, true);
    editor.mode = ModePlacing;
    editor.placingKind = PlacingObject;
    PromptManager::Get().ShowPlacementSet();
}

void MenuVehicleSelect::Activate() {
    Editor& editor = Editor::Get();
    if (!EditorUI::InputState::Get().Busy())
        editor.StartVehiclePlacement(caption);
}

void MenuPedSelect::Activate() {
    Editor& editor = Editor::Get();
    if (EditorUI::InputState::Get().Busy())
        return;
    DropCurrentPed(editor);
    editor.StartPedPlacement(caption);
}

void MenuAnimalSelect::Activate() {
    Editor& editor = Editor::Get();
    if (EditorUI::InputState::Get().Busy())
        return;
    DropCurrentPed(editor);
    if (const AnimalEntry* row = FindAnimalByName(Table(), caption))
        editor.StartAnimalPlacement(static_cast<GameHash>(row->ModelHash));
}

void MenuPickupSelect::Activate() {
    Editor& editor = Editor::Get();
    if (EditorUI::InputState::Get().Busy())
        return;
    for (const PickupCatalogueEntry& entry : PickupCatalogue) {
        if (entry.DisplayName != caption)
            continue;
        // Copies: starting may read the catalogue again.
        const std::int32_t pickup = entry.PickupHash;
        const std::int32_t model = entry.ModelHash;
        editor.StartPickupPlacement(pickup, model);
        EditorUI::InputState::Get().SetBusyUntilAcceptReleased();
        return;
    }
}

void MenuEffectSelect::Activate() {
    Editor& editor = Editor::Get();
    if (EditorUI::InputState::Get().Busy())
        return;
    // By index, on copies: a start may read the catalogue again.
    for (std::size_t i = 0; i < EffectCatalogue.size(); ++i) {
        if (EffectCatalogue[i].DisplayName != caption)
            continue;
        const std::string asset = EffectCatalogue[i].asset;
        const std::string effect = EffectCatalogue[i].effect;
        editor.StartEffectPlacement(asset, effect);
    }
}

void LightSelected::Activate() {
    Editor& editor = Editor::Get();
    if (!EditorUI::InputState::Get().Busy())
        editor.StartLightPlacement();
}
