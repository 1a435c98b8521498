// Finishing a placement, deleting an object or an effect, and keeping the
// player out of the way while editing.
#include "editor_state/Editor.h"

#include "editor/EditingSteps.h"
#include "host/ControlNatives.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/NativeInvoke.h"
#include "host/WorldNatives.h"

#include <algorithm>
#include <mutex>

using native::Invoke;

namespace {
constexpr float kQuickPlaceRayLength = 200.0f;
} // namespace

void Editor::PlaceObject(bool quick) {
    if (objectPreview == 0 || !EntityExists(objectPreview)) {
        Logger::Write(Logger::Get(), Note, "Editor: ", static_cast<std::int32_t>(767));
        Logger::Write(Logger::Get(), Note,
                      "Could not Placeobject, the PlacingObject was either not valid or null");
        mode = ModeIdle;
        return;
    }
    editing::PlayPlacementSound();
    const GameHash model = GetEntityModel(objectPreview);
    if (quick) {
        bool hit = false;
        const Vector3 ahead =
            editing::PointAlongView(*this, kQuickPlaceRayLength, -1, objectPreview, &hit);
        const Vector3 from = GetEntityPosition(objectPreview, 0, 0);
        // Over the sky the copy goes where the player sees the preview.
        const Vector3 where = hit ? ahead : from;
        const Handle copy = CreateObjectAt(model, from.x, from.y, from.z);
        // A new record takes the placement settings' "Dynamic" flag, as one
        // made by "Place" does; the copy is never accepted, so it gets the
        // flag at once and shows what its record (and a saved map) says.
        const bool dynamic = placementSettings->Dynamic;
        SetEntityCollidable(copy, true, true);
        SetEntityDynamic(copy, dynamic);
        Invoke(0x0CEDB728A1083FA7, copy, 1);
        if (copy == 0 || !EntityExists(copy))
            return;
        SetEntityPosition(copy, where.x, where.y, where.z, 1, 1, 1);
        SetEntityRotation(copy, 0.0f, 0.0f, 0.0f);
        SetEntityHeading(copy, GetEntityHeading(objectPreview));
        pObject& placed = pObject::Place(copy, where, GetEntityRotation(copy), model, dynamic);
        placed.frozen = true;
        return; // the preview stays for the next one
    }
    const bool collision = placementSettings->Collision;
    SetEntityCollidable(objectPreview, collision, collision);
    Invoke(0x0CEDB728A1083FA7, objectPreview, 1);
    // The record keeps the dynamic flag that accepting the selection applies.
    pObject::Place(objectPreview, GetEntityPosition(objectPreview, 0, 0),
                   GetEntityRotation(objectPreview), model, placementSettings->Dynamic);
    selectedObject = objectPreview;
    editing::HidePlacementPrompts();
    mode = ModeObject;
}

void Editor::PlacePickup() {
    editing::PlayPlacementSound();
    editing::HidePlacementPrompts();
    if (pickupPreview == 0 || !EntityExists(pickupPreview)) {
        pickupPreview = 0;
        mode = ModeIdle;
        return;
    }
    currentPickup.SetPosition(GetEntityPosition(pickupPreview, 0, 0));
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
    // A placed pickup goes with its entity: no record keeps a dead handle.
    auto pickup = std::find_if(pickups.begin(), pickups.end(),
                               [handle](const auto& p) { return p && p->handle == handle; });
    if (pickup != pickups.end()) {
        if ((*pickup)->blip != 0)
            Invoke(0xF2C3C9DA47AAA54A, &(*pickup)->blip);
        pickups.erase(pickup);
    }
    if (handle != 0 && objectPreview == handle)
        objectPreview = 0;
    if (handle != 0 && pickupPreview == handle)
        pickupPreview = 0;
    if (handle != 0 && selectedObject == handle)
        selectedObject = 0;
    editing::RemoveGameEntity(handle);
    if (mode == ModeObject)
        popOneRequest = true;
    mode = ModeIdle;
    propertyMenuOpen.object = false;
}

void Editor::DeleteEffect(Handle handle) {
    for (auto it = PlacedEffects.begin(); it != PlacedEffects.end();) {
        if (it->handle != handle) {
            ++it;
            continue;
        }
        mode = ModeIdle;
        Invoke(0x22970F3A088B133B, handle, 0);
        Invoke(0x459598F579C98929, handle, 0);
        it = PlacedEffects.erase(it);
        popTwoRequest = true;
        propertyMenuOpen.effect = false;
    }
}

void Editor::SuppressPlayer() {
    const std::int32_t player = Invoke<std::int32_t>(0x217E9DC48139933D);
    Invoke(0x55F37F5F3F2475E1);
    Invoke(0x093A9D1F72DF0D19, player, 0);
    Invoke(0xA80FF73F772ACF6A, player, 0);
    Invoke(0xD7FA719CB54866C2, 0.0f);
    Invoke(0x28A4BD2CEE236E19, 0);
    ApplyPlayerOption(player, Invoke<std::int32_t>(0x15D757606D170C3C, player, 0));

    const Handle ped = Invoke<Handle>(0x275F255ED201B937, player);
    Invoke(0xADF692B254977C0C, ped, static_cast<GameHash>(0xA2719263u), 1, 0, 0, 0);
    Invoke(0x4E4B996C928C7AA6, player);
    Invoke(0xC41F4B6E23FE6A4A, player, 100.0f);

    const Handle floating =
        Invoke<Handle>(0x275F255ED201B937, Invoke<std::int32_t>(0x47E385B0D957C8D4));
    const Vector3 camera = Invoke<Vector3>(0x6B12F11C2A9F0344, cameraHandle);
    SetEntityPosition(floating, camera.x, camera.y, camera.z + 15.0f, 1, 1, 1);
    Invoke(0x34630A768925B852, player, 0);

    auto disable = [](const char* control) {
        Invoke(0xFE99B66D079CF6BC, 0, HashString(control), 1);
    };
    if (textEntry || focus)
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

    Invoke(0x36CDD81627A6FCD2);
    Invoke(0x34630A768925B852, player, 1);
    Invoke(0xFEBEEBC9CBDF4B12, player, 1);
    SetEntityCollidable(ped, false, false);
    if (Invoke<bool>(0xFFC96ECB7FA404CA, ped))
        Invoke(0x1794B4FCC84D812F, ped, 0);
    if (!Invoke<bool>(0xAA2FADD30F45A9DA, ped))
        SetEntityCollidable(ped, false, false);
    if (Invoke<std::int32_t>(0xABC532F9098BFD9D, player) > 0)
        Invoke(0x4E4B996C928C7AA6, Invoke<std::int32_t>(0x096275889B8E0EE0));
}
