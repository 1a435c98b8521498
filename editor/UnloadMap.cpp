#include "chai/HeapCount.h"
#include "editor/EditingSteps.h"
#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/EntityRemoval.h"
#include "entities/LightLoadTasks.h"
#include "entities/PedOperations.h"
#include "entities/PickupObject.h"
#include "host/MapNatives.h"
#include "host/PromptManager.h"
#include "host/WorldNatives.h"

#include <mutex>

void Editor::UnloadMap() {
    FinishLightLoads();

    for (const auto& object : PlacedObjects) {
        if (!object)
            continue;
        if (object->blip != 0)
            game::map::RemoveBlip(&object->blip);
        RemoveGameEntity(object->handle);
    }
    PlacedObjects.clear();

    DeleteAllPlacedPickups(pickups);
    pedops::DeleteAllPlaced();

    for (Vehicle& vehicle : PlacedVehicles)
        game::world::DeleteVehicleEntity(&vehicle.handle);
    PlacedVehicles.clear();

    for (const Effect& effect : PlacedEffects)
        game::map::StopLoopedEffect(effect.handle, 1);
    PlacedEffects.clear();

    {
        std::lock_guard lock(LightsMutex);
        PlacedLights.clear();
    }
    DeletedObjects.clear();
    // The engines of the map's scripts are closed: what they used goes back
    // to the system.
    chai::give_heap_back();

    // Nothing of the old map may stay previewed, selected or edited.
    if (objectPreview != 0)
        RemoveGameEntity(objectPreview);
    if (pickupPreview != 0)
        RemoveGameEntity(pickupPreview);
    objectPreview = 0;
    pickupPreview = 0;
    selectedPed = 0;
    selectedVehicle = 0;
    selectedObject = 0;
    currentEffect = Effect{};
    propertyMenuOpen = PropertyMenuFlags{};
    placingKind = PlacingObject;
    if (IsOpen() && mode != ModeIdle) {
        for (const char* id : {"Quick_Place", "Rotate_left", "Rotate_right", "Place",
                               "AcceptObject", "DeleteObject"})
            PromptManager::Get().Hide(id);
        mode = ModeIdle;
    }
}
