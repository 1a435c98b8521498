// The steps of the six selected modes: keeping the record in step with the
// working copy, accepting, deleting and copying.
#include "editor/EditorSteps.h"

#include "editor/EditingSteps.h"
#include "editor/EditorDeletes.h"
#include "editor/SelectionEdits.h"
#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/PedOperations.h"
#include "entities/PickupObject.h"
#include "host/CameraNatives.h"
#include "host/EntityNatives.h"
#include "host/HudNatives.h"
#include "host/KeyState.h"
#include "host/Log.h"
#include "host/ScreenText.h"
#include "host/WorldNatives.h"
#include "platform/Hook.h"
#include "platform/KeyCodes.h"
#include "ui/InputState.h"

#include <cstdio>
#include <mutex>

namespace editing {

namespace {

bool CopyKeysHeld() {
    return IsKeyHeld(platform::kVkControl) && IsKeyHeld('C');
}

void DrawCopyHelp() {
    game::hud::DrawSprite("generic_textures", "help_text_1c", 0.8f, 0.1f, 0.22f, 0.09f, 0.0f, 0, 0,
                          0, 240);
    DrawScreenText("Press ctrl + c to copy this actor", 0.72f, 0.085f, 0.35f);
}

void HideAcceptDeleteQuick() {
    HidePrompts({"AcceptObject", "DeleteObject", "Quick_Place"});
}

// The end of a selection of these steps: one pop, the three prompts.
void EndWithQuickPlace(Editor& editor, bool PropertyMenuFlags::*menuOpen) {
    editor.EndSelection(menuOpen, MenuPops::One, SelectionPrompts::AcceptDeleteQuickPlace);
}

void FocusCameraHere(const Editor& editor) {
    game::camera::UpdateCameraForLightOrEffect(editor.cameraHandle);
}

void LightStep(Editor& editor) {
    FocusCameraHere(editor);
    ShowPrompts({"AcceptObject", "DeleteObject"});
    const pLight& current = editor.currentLight;
    {
        std::lock_guard<std::mutex> lock(LightsMutex);
        for (pLight& light : PlacedLights) {
            if (light.id != current.id)
                continue;
            light.position = current.position;
            light.SetColor(current.red, current.green, current.blue);
            light.range = current.range;
            light.intensity = current.intensity;
            if (current.GetHasScript())
                light.AttachScript(current.GetScript());
            else
                light.SetScript(current.GetScript());
            break;
        }
    }
    if (HoldCompleted("DeleteObject")) {
        RemoveLightById(current.id);
        editor.EndSelection(&PropertyMenuFlags::light, MenuPops::Two,
                            SelectionPrompts::AcceptDelete);
    } else if (HoldCompleted("AcceptObject")) {
        EditorUI::InputState::Get().SetBusyUntilAcceptReleased();
        editor.EndSelection(&PropertyMenuFlags::light, MenuPops::One,
                            SelectionPrompts::AcceptDelete);
    }
}

void CopyEffectInto(const Effect& current) {
    if (Effect* placed = FindPlacedEffect(current.handle)) {
        placed->position = current.position;
        placed->Scale = current.Scale;
        placed->rotation = current.rotation;
        placed->offset = current.offset;
    }
}

void EffectStep(Editor& editor) {
    FocusCameraHere(editor);
    CopyEffectInto(editor.currentEffect);
    ShowPrompts({"AcceptObject", "DeleteObject"});
    if (HoldCompleted("DeleteObject")) {
        // Only the property menu closes (a list it was chosen from goes as a
        // stale list), never the menus under them; idle also when the
        // effect was already gone.
        DeletePlacedEffect(editor.currentEffect.handle);
        editor.EndSelection(&PropertyMenuFlags::effect, MenuPops::One,
                            SelectionPrompts::AcceptDelete);
    } else if (HoldCompleted("AcceptObject")) {
        EditorUI::InputState::Get().SetBusyUntilAcceptReleased();
        editor.EndSelection(&PropertyMenuFlags::effect, MenuPops::One,
                            SelectionPrompts::AcceptDelete);
        CopyEffectInto(editor.currentEffect);
    }
}

void VehicleStep(Editor& editor) {
    HidePrompts({"Rotate_left", "Rotate_right", "Place", "SelectObject"});
    ShowPrompts({"DeleteObject", "AcceptObject"});
    if (HoldCompleted("DeleteObject")) {
        DeletePlacedVehicle(editor.selectedVehicle);
        editor.selectedVehicle = 0;
        EndWithQuickPlace(editor, &PropertyMenuFlags::vehicle);
    } else if (HoldCompleted("AcceptObject")) {
        EditorUI::InputState::Get().SetBusyUntilAcceptReleased();
        StoreSelectedVehicle(editor);
        editor.selectedVehicle = 0;
        // The next selection opens its own menu.
        EndWithQuickPlace(editor, &PropertyMenuFlags::vehicle);
    }
}

void PickupStep(Editor& editor) {
    HidePrompts({"Rotate_left", "Rotate_right", "Place", "SelectObject"});
    ShowPrompts({"AcceptObject", "DeleteObject"});
    if (HoldCompleted("DeleteObject")) {
        DeletePlacedPickup(editor.pickups, editor.selectedObject);
        editor.selectedObject = 0;
        EndWithQuickPlace(editor, &PropertyMenuFlags::pickup);
    } else if (HoldCompleted("AcceptObject")) {
        EditorUI::InputState::Get().SetBusyUntilAcceptReleased();
        EndWithQuickPlace(editor, &PropertyMenuFlags::pickup);
    }
}

void AcceptPed(Editor& editor) {
    StoreSelectedPed(editor);
    EditorUI::InputState::Get().SetBusyUntilAcceptReleased();
    editor.selectedPed = 0;
    EndWithQuickPlace(editor, &PropertyMenuFlags::ped);
}

void PedStep(Editor& editor) {
    DrawCopyHelp();
    if (CopyKeysHeld()) {
        // The original keeps what its menu did to it, as an accept keeps it.
        StoreSelectedPed(editor);
        editor.propertyMenuOpen.ped = false;
        editor.popOneRequest = true;
        HideAcceptDeleteQuick();
        editor.CopyPed(game::entity::GetEntityModel(editor.selectedPed));
        return;
    }
    HidePrompts({"Rotate_left", "Rotate_right", "Place", "SelectObject"});
    ShowPrompts({"AcceptObject", "DeleteObject"});
    if (HoldCompleted("DeleteObject")) {
        if (pedops::DeletePlaced(editor.selectedPed)) {
            editor.selectedPed = 0;
            EndWithQuickPlace(editor, &PropertyMenuFlags::ped);
        } else {
            HideAcceptDeleteQuick(); // no longer placed: the selection stays
        }
    } else if (HoldCompleted("AcceptObject")) {
        AcceptPed(editor);
    }
}

void DrawHashLabel(Handle selected) {
    const Vector3 at = game::entity::GetEntityPosition(selected, 1, 1);
    float sx = 0.0f;
    float sy = 0.0f;
    if (!game::hud::WorldToScreen(at.x, at.y, at.z, &sx, &sy))
        return;
    game::hud::DrawSprite("social_club", "crew_tag", sx, sy, 0.1f, 0.02f, 0.0f, 0, 0, 0, 240);
    char text[16];
    std::snprintf(text, sizeof text, "%d", game::entity::GetEntityModel(selected));
    DrawScreenText(text, sx - 0.02f, sy - 0.01f, 0.24f);
}

void AcceptObject(Editor& editor) {
    EndWithQuickPlace(editor, &PropertyMenuFlags::object);
    if (!StoreSelectedObject(editor))
        Logger::Write(Logger::Get(), Error, "Selected entity id did not exist in the placed list");
    editor.selectedObject = 0;
}

void ObjectStep(Editor& editor) {
    const Handle s = editor.selectedObject;
    if (editor.showHash)
        DrawHashLabel(s);
    editor.objectPreview = 0;
    if (CopyKeysHeld()) {
        // The original keeps what its menu did to it, as an accept keeps it
        // (a world object has no record to keep it in).
        StoreSelectedObject(editor);
        editor.propertyMenuOpen.object = false;
        editor.popOneRequest = true;
        game::entity::SetEntityCollidable(s, true, true);
        editor.mode = ModePlacing;
        editor.StartObjectPlacement(game::entity::GetEntityModel(s));
        HideAcceptDeleteQuick();
        return;
    }
    DrawCopyHelp();
    ShowPrompts({"AcceptObject", "DeleteObject"});
    if (HoldCompleted("DeleteObject")) {
        if (FindPlacedObject(s) == nullptr) {
            // A world object: the map removes it from now on.
            DeletedObjects.emplace_back(game::entity::GetEntityModel(s),
                                        game::entity::GetEntityPosition(s, 1, 0));
            scriptWait(5);
        }
        editor.DeleteObject(s);
        HideAcceptDeleteQuick();
    } else if (HoldCompleted("AcceptObject")) {
        AcceptObject(editor);
    }
}

} // namespace

void RunSelectedModes(Editor& editor) {
    if (editor.mode == ModeLight)
        LightStep(editor);
    if (editor.mode == ModeEffect)
        EffectStep(editor);
    if (editor.mode == ModeVehicle)
        VehicleStep(editor);
    if (editor.mode == ModePickup)
        PickupStep(editor);
    if (editor.mode == ModePed)
        PedStep(editor);
    if (editor.mode == ModeObject)
        ObjectStep(editor);
}

} // namespace editing
