// Finishing a placement, deleting an object or an effect, and keeping the
// player out of the way while editing.
#include "editor_state/Editor.h"

#include "editor/EditingSteps.h"
#include "editor/EditorDeletes.h"
#include "entities/EntityRemoval.h"
#include "host/CameraNatives.h"
#include "host/ControlNatives.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/MapNatives.h"
#include "host/PedNatives.h"
#include "host/PlayerNatives.h"
#include "host/ScriptEntityNatives.h"
#include "host/ScriptHudNatives.h"
#include "host/ScriptPlayerNatives.h"
#include "host/WorldNatives.h"
#include "ui/InputState.h"

#include <algorithm>
#include <mutex>

namespace {
constexpr float kQuickPlaceRayLength = 200.0f;
} // namespace

void Editor::PlaceObject(bool quick) {
    if (objectPreview == 0 || !game::entity::EntityExists(objectPreview)) {
        Logger::Write(Logger::Get(), Note, "Editor: ", static_cast<std::int32_t>(767));
        Logger::Write(Logger::Get(), Note,
                      "Could not Placeobject, the PlacingObject was either not valid or null");
        mode = ModeIdle;
        return;
    }
    editing::PlayPlacementSound();
    const GameHash model = game::entity::GetEntityModel(objectPreview);
    if (quick) {
        bool hit = false;
        const Vector3 ahead =
            editing::PointAlongView(*this, kQuickPlaceRayLength, -1, objectPreview, &hit);
        const Vector3 from = game::entity::GetEntityPosition(objectPreview, 0, 0);
        // Over the sky the copy goes where the player sees the preview.
        const Vector3 where = hit ? ahead : from;
        const Handle copy = game::entity::CreateObjectAt(model, from.x, from.y, from.z);
        // A new record takes the placement settings' "Dynamic" flag, as one
        // made by "Place" does; the copy is never accepted, so it gets the
        // flag at once and shows what its record (and a saved map) says.
        const bool dynamic = placementSettings->Dynamic;
        game::entity::SetEntityCollidable(copy, true, true);
        game::entity::SetEntityDynamic(copy, dynamic);
        game::entity::SetEntityHasGravity(copy, true);
        if (copy == 0 || !game::entity::EntityExists(copy))
            return;
        game::entity::SetEntityPosition(copy, where.x, where.y, where.z, 1, 1, 1);
        game::entity::SetEntityRotation(copy, 0.0f, 0.0f, 0.0f);
        game::entity::SetEntityHeading(copy, game::entity::GetEntityHeading(objectPreview));
        pObject& placed =
            pObject::Place(copy, where, game::entity::GetEntityRotation(copy), model, dynamic);
        placed.frozen = true;
        return; // the preview stays for the next one
    }
    const bool collision = placementSettings->Collision;
    game::entity::SetEntityCollidable(objectPreview, collision, collision);
    game::entity::SetEntityHasGravity(objectPreview, true);
    // The record keeps the dynamic flag that accepting the selection applies.
    pObject::Place(objectPreview, game::entity::GetEntityPosition(objectPreview, 0, 0),
                   game::entity::GetEntityRotation(objectPreview), model,
                   placementSettings->Dynamic);
    selectedObject = objectPreview;
    editing::HidePlacementPrompts();
    mode = ModeObject;
}

void Editor::PlacePickup() {
    editing::PlayPlacementSound();
    editing::HidePlacementPrompts();
    if (pickupPreview == 0 || !game::entity::EntityExists(pickupPreview)) {
        pickupPreview = 0;
        mode = ModeIdle;
        return;
    }
    currentPickup.SetPosition(game::entity::GetEntityPosition(pickupPreview, 0, 0));
    pickups.push_back(std::make_unique<PickupObject>(currentPickup));
    selectedObject = pickupPreview;
    pickupPreview = 0; // the placed pickup is no preview any more
    mode = ModePickup;
}

void Editor::PlaceLight() {
    editing::PlayPlacementSound();
    editing::HidePlacementPrompts();
    const pLight& c = currentLight;
    pLight placed(c.id, c.red, c.green, c.blue, c.range, c.intensity, c.position);
    if (c.GetHasScript())
        placed.AttachScript(c.GetScript());
    {
        std::lock_guard<std::mutex> lock(LightsMutex);
        PlacedLights.push_back(std::move(placed));
    }
    mode = ModeLight;
}

void Editor::PlacePed() {
    editing::PlayPlacementSound();
    editing::HidePlacementPrompts();
    editing::ShowPrompts({"AcceptObject"});
    mode = ModePed;
}

void Editor::PlaceVehicle() {
    editing::PlayPlacementSound();
    editing::HidePlacementPrompts();
    mode = ModeVehicle;
    propertyMenuOpen.vehicle = false;
}

void Editor::DeleteObject(Handle handle) {
    editing::HidePrompts(
        {"Quick_Place", "Rotate_left", "Rotate_right", "Place", "AcceptObject", "DeleteObject"});
    auto it = std::find_if(PlacedObjects.begin(), PlacedObjects.end(),
                           [handle](const auto& o) { return o && o->handle == handle; });
    if (it != PlacedObjects.end())
        PlacedObjects.erase(it);
    if (handle != 0 && objectPreview == handle)
        objectPreview = 0;
    if (handle != 0 && pickupPreview == handle)
        pickupPreview = 0;
    if (handle != 0 && selectedObject == handle)
        selectedObject = 0;
    // A placed pickup goes with its record and blip: no record keeps a dead
    // handle. Anything else only leaves the game.
    if (!DeletePlacedPickup(pickups, handle))
        RemoveGameEntity(handle);
    if (mode == ModeObject)
        popOneRequest = true;
    mode = ModeIdle;
    propertyMenuOpen.object = false;
}

void Editor::DeleteEffect(Handle handle) {
    if (!DeletePlacedEffect(handle))
        return;
    mode = ModeIdle;
    popTwoRequest = true;
    propertyMenuOpen.effect = false;
}

void Editor::SuppressPlayer() {
    const std::int32_t player = game::player::PlayerId();
    game::player::SetBountyHunterPursuitCleared();
    game::player::SetBounty(player, 0);
    game::player::SetWantedScore(player, 0);
    game::player::SetWantedLevelMultiplier(0.0f);
    game::player::SetMaxWantedLevel(0);
    // As the game is asked it: the player's id where an entity is expected.
    game::entity::SetEntityHealth(player, game::entity::GetEntityMaxHealth(player));

    const Handle ped = game::player::GetPlayerPed(player);
    game::ped::SetPedCurrentWeapon(ped, static_cast<GameHash>(0xA2719263u));
    game::player::ClearPlayerWanted(player);
    game::player::RestorePlayerStamina(player, 100.0f);

    const Handle floating = game::player::GetPlayerPed(game::player::GetPlayerIndex());
    const Vector3 camera = game::camera::GetCameraPosition(cameraHandle);
    game::entity::SetEntityPosition(floating, camera.x, camera.y, camera.z + 15.0f, 1, 1, 1);
    game::player::SetEveryoneIgnorePlayer(player, false);

    auto disable = [](const char* control) {
        game::control::DisableControlAction(game::world::HashString(control));
    };
    if (EditorUI::InputState::Get().WindowHasKeys())
        for (const char* control :
             {"INPUT_OPEN_WHEEL_MENU", "INPUT_OPEN_SATCHEL_MENU", "INPUT_OPEN_SATCHEL_HORSE_MENU",
              "INPUT_OPEN_CRAFTING_MENU", "INPUT_OPEN_JOURNAL", "INPUT_PLAYER_MENU", "INPUT_DUCK",
              "INPUT_AIM", "INPUT_NEXT_CAMERA", "INPUT_FOCUS_CAM", "INPUT_INSPECT",
              "INPUT_INSPECT_ZOOM", "INPUT_COVER", "INPUT_MAP", "INPUT_QUIT",
              "INPUT_FRONTEND_PAUSE", "INPUT_FRONTEND_PAUSE_ALTERNATE"})
            disable(control);
    if (mode == ModeIdle)
        for (const char* control :
             {"INPUT_DUCK", "INPUT_AIM", "INPUT_NEXT_CAMERA", "INPUT_FOCUS_CAM", "INPUT_INSPECT",
              "INPUT_INSPECT_ZOOM", "INPUT_COVER"})
            disable(control);
    else if (mode == ModePlacing || mode == ModeObject)
        for (const char* control : {"INPUT_DUCK", "INPUT_NEXT_CAMERA", "INPUT_SPRINT"})
            disable(control);

    game::hud::HideHudAndRadarThisFrame();
    game::player::SetEveryoneIgnorePlayer(player, true);
    game::player::SetPlayerInvincible(player, true);
    game::entity::SetEntityCollidable(ped, false, false);
    if (game::entity::IsEntityVisible(ped))
        game::entity::SetEntityVisibility(ped, false);
    if (!game::entity::GetEntityCollisionDisabled(ped))
        game::entity::SetEntityCollidable(ped, false, false);
    if (game::player::GetPlayerWantedLevel(player) > 0)
        game::player::ClearPlayerWanted(game::entity::GetPlayerPedHandle());
}
