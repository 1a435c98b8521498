#include "editor/EditorDeletes.h"

#include "editor/EditingSteps.h"
#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "editor_state/Effect.h"
#include "editor_state/Vehicle.h"
#include "entities/PedOperations.h"
#include "entities/pPed.h"
#include "host/EntityNatives.h"
#include "host/MapNatives.h"
#include "host/WorldNatives.h"

#include <algorithm>

namespace {

bool ErasePlacedVehicle(Handle handle) {
    auto it = std::find_if(PlacedVehicles.begin(), PlacedVehicles.end(),
                           [handle](const Vehicle& v) { return v.handle == handle; });
    if (it == PlacedVehicles.end())
        return false;
    PlacedVehicles.erase(it);
    return true;
}

} // namespace

bool DeletePlacedEffect(Handle effect) {
    bool found = false;
    for (auto it = PlacedEffects.begin(); it != PlacedEffects.end();) {
        if (it->handle != effect) {
            ++it;
            continue;
        }
        game::map::StopLoopedEffect(effect, 0);
        game::world::RemoveParticleFx(effect);
        it = PlacedEffects.erase(it);
        found = true;
    }
    return found;
}

bool DeletePlacedVehicle(Handle vehicle) {
    if (!ErasePlacedVehicle(vehicle))
        return false;
    game::world::DeleteVehicleEntity(&vehicle);
    return true;
}

bool CancelPlacement(Editor& editor) {
    switch (editor.placingKind) {
    case PlacingObject:
        editor.DeleteObject(editor.objectPreview);
        editor.objectPreview = 0;
        return true;
    case PlacingPickup:
        editor.DeleteObject(editor.pickupPreview);
        editor.pickupPreview = 0;
        return true;
    case PlacingPed:
        // The ped following the crosshair goes with every record of its
        // handle (and a copy's rope, should it have one).
        pedops::DeleteEvery(editor.selectedPed);
        editor.selectedPed = 0;
        return true;
    case PlacingEffect:
        editor.DeleteEffect(editor.currentEffect.handle);
        return true;
    case PlacingLight:
        RemoveLightById(editor.currentLight.id);
        return true;
    case PlacingVehicle: {
        // The vehicle following the crosshair goes with its record.
        ErasePlacedVehicle(editor.selectedVehicle);
        Handle vehicle = editor.selectedVehicle;
        if (vehicle != 0)
            game::world::DeleteVehicleEntity(&vehicle);
        editor.selectedVehicle = 0;
        return true;
    }
    default:
        return false;
    }
}

void DeleteEntityOfItsKind(Editor& editor, Handle entity) {
    if (entity == 0 || !game::entity::EntityExists(entity))
        return;
    if (editing::FindPlacedObject(entity) != nullptr ||
        editing::FindPlacedPickup(editor, entity) != nullptr) {
        editor.DeleteObject(entity);
        return;
    }
    if (game::entity::IsEntityPed(entity)) {
        if (editor.selectedPed == entity)
            editor.selectedPed = 0;
        pedops::Delete(entity);
        return;
    }
    if (game::entity::IsEntityVehicle(entity)) {
        ErasePlacedVehicle(entity);
        if (editor.selectedVehicle == entity)
            editor.selectedVehicle = 0;
        game::world::DeleteVehicleEntity(&entity);
        return;
    }
    DeletedObjects.emplace_back(game::entity::GetEntityModel(entity),
                                game::entity::GetEntityPosition(entity, 1, 0));
    editor.DeleteObject(entity);
}
