#include "editor/EditingSteps.h"

#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "editor_state/Effect.h"
#include "editor_state/Vehicle.h"
#include "entities/EntityRemoval.h"
#include "entities/ScriptSupport.h"
#include "entities/pPed.h"
#include "host/CameraNatives.h"
#include "host/ControlNatives.h"
#include "host/EntityNatives.h"
#include "host/HudNatives.h"
#include "host/PromptManager.h"
#include "host/Raycast.h"

namespace editing {

void PlayPlacementSound() {
    game::hud::PlayFrontendSound("Core_Fill_Up", "Consumption_Sounds", 1);
}

void HidePrompts(std::initializer_list<const char*> ids) {
    PromptManager& prompts = PromptManager::Get();
    for (const char* id : ids)
        prompts.Hide(id);
}

void ShowPrompts(std::initializer_list<const char*> ids) {
    PromptManager& prompts = PromptManager::Get();
    for (const char* id : ids)
        prompts.Show(id);
}

void HidePlacementPrompts() {
    HidePrompts({"Quick_Place", "Rotate_left", "Rotate_right", "Place"});
}

bool HoldCompleted(const char* id) {
    return PromptManager::Get().Check(id, 1);
}

bool BeingPressed(const char* id) {
    return PromptManager::Get().Check(id, 2);
}

bool LoadModelFor(GameHash model, std::uint32_t pollMs) {
    return LoadModel(model, pollMs) == LoadResult::Loaded;
}

namespace {

// The point `distance` ahead of the editor camera, along its view.
Vector3 PointAhead(const Editor& editor, float distance) {
    const Vector3 from = game::camera::GetCameraPosition(editor.cameraHandle);
    const Vector3 direction = GetCameraDirection(editor.cameraHandle);
    return {from.x + direction.x * distance, from.y + direction.y * distance,
            from.z + direction.z * distance};
}

} // namespace

Vector3 PointAlongView(const Editor& editor, float distance, int flags, Handle ignored, bool* hit) {
    RayHit ray = RaycastFromCameraFiltered(distance, flags, editor.cameraHandle, ignored);
    if (hit != nullptr)
        *hit = ray.hit != 0;
    return ray.hit != 0 ? ray.end : PointAhead(editor, distance);
}

Vector3 CrosshairPoint(const Editor& editor, float distance) {
    RayHit ray = RaycastFromCamera(distance, editor.cameraHandle);
    return ray.hit != 0 ? ray.end : PointAhead(editor, distance);
}

pObject* FindPlacedObject(Handle handle) {
    auto* found = PlacedObjects.Find(handle);
    return found != nullptr ? found->get() : nullptr;
}

pPed* FindPlacedPed(Handle handle) {
    return PlacedPeds.Find(handle);
}

Vehicle* FindPlacedVehicle(Handle handle) {
    return PlacedVehicles.Find(handle);
}

Effect* FindPlacedEffect(Handle handle) {
    return PlacedEffects.Find(handle);
}

PickupObject* FindPlacedPickup(Editor& editor, Handle handle) {
    auto* found = editor.pickups.Find(handle);
    return found != nullptr ? found->get() : nullptr;
}

bool IsPlacedEntity(const Editor& editor, Handle handle) {
    if (handle == 0)
        return false;
    return PlacedObjects.Contains(handle) || PlacedPeds.Contains(handle) ||
           PlacedVehicles.Contains(handle) || editor.pickups.Contains(handle) ||
           handle == editor.objectPreview || handle == editor.pickupPreview;
}

void PurgeDeletedObjects(const Editor& editor, float radius) {
    for (const DeletedObject& d : DeletedObjects) {
        Handle object = game::entity::GetClosestObjectOfModel(d.position.x, d.position.y,
                                                              d.position.z, radius, d.model);
        if (!game::entity::EntityExists(object) || IsPlacedEntity(editor, object))
            continue;
        RemoveGameEntity(object);
    }
}

} // namespace editing
