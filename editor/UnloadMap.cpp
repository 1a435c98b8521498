#include "editor/EditingSteps.h"
#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/LightLoadTasks.h"
#include "entities/pPed.h"
#include "host/MapNatives.h"
#include "host/PedNatives.h"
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
        editing::RemoveGameEntity(object->handle);
    }
    PlacedObjects.clear();

    for (const auto& pickup : pickups) {
        if (!pickup)
            continue;
        pickup->BlipType = 0;
        pickup->SetBlip(0); // removes its blip
        editing::RemoveGameEntity(pickup->handle);
    }
    pickups.clear();

    for (pPed& ped : PlacedPeds) {
        if (ped.Anklecuffed && ped.rope != -1)
            game::map::DeleteRope(&ped.rope); // the rope between its ankles
        game::ped::DeletePedEntity(&ped.handle);
    }
    PlacedPeds.clear();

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

    // Nothing of the old map may stay previewed, selected or edited.
    if (objectPreview != 0)
        editing::RemoveGameEntity(objectPreview);
    if (pickupPreview != 0)
        editing::RemoveGameEntity(pickupPreview);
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
