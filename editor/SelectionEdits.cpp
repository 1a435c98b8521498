#include "editor/SelectionEdits.h"

#include "editor/EditingSteps.h"
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "host/EntityNatives.h"
#include "host/Raycast.h"

namespace editing {

namespace {

// How far below a ped the floor it stands on is looked for.
constexpr float kFloorSearchDepth = 100.0f;

} // namespace

bool StoreSelectedObject(Editor& editor) {
    const Handle s = editor.selectedObject;
    pObject* record = FindPlacedObject(s);
    if (record == nullptr)
        return false;
    record->position = game::entity::GetEntityPosition(s, 1, 0);
    record->rotation = game::entity::GetEntityRotation(s);
    record->Collision = true;
    // The record's own flag: the placement settings' flag when it was placed,
    // or what the "Dynamic" row of its property menu made of it since.
    game::entity::SetEntityDynamic(s, record->Dynamic);
    game::entity::SetEntityCollidable(s, true, true);
    game::entity::FreezeEntity(s, record->frozen);
    return true;
}

bool StoreSelectedPed(Editor& editor) {
    pPed* ped = FindPlacedPed(editor.selectedPed);
    if (ped == nullptr)
        return false;
    const Handle h = ped->handle;
    game::entity::FreezeEntity(h, true);
    ped->rotation = game::entity::GetEntityRotation(h);
    const Vector3 at = game::entity::GetEntityPosition(h, 0, 0);
    RayHit down = RaycastBetween(at, Vector3(at.x, at.y, at.z - kFloorSearchDepth), h);
    // Over nothing the ped keeps its own position.
    ped->position = down.hit != 0 ? down.end : at;
    return true;
}

bool StoreSelectedVehicle(Editor& editor) {
    Vehicle* vehicle = FindPlacedVehicle(editor.selectedVehicle);
    if (vehicle == nullptr)
        return false;
    vehicle->position = game::entity::GetEntityPosition(vehicle->handle, 0, 0);
    vehicle->rotation = game::entity::GetEntityRotation(vehicle->handle);
    return true;
}

void StoreSelection(Editor& editor) {
    switch (editor.mode) {
    case ModeObject:
        StoreSelectedObject(editor);
        return;
    case ModePed:
        StoreSelectedPed(editor);
        return;
    case ModeVehicle:
        StoreSelectedVehicle(editor);
        return;
    default:
        return;
    }
}

} // namespace editing
