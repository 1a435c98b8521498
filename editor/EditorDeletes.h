#pragma once
// The deletes other layers reach through callbacks or the editor's own
// steps: the Back key's cancel while placing and the radial quick menu's
// "Delete".
#include "host/Vector3.h"

class Editor;

// Cancels the placement in progress by its kind (the preview object or
// pickup, the ped following the crosshair with every record of its handle,
// the vehicle with its record, the started effect, the light template's
// id); the main loop sets it as the menu manager's cancelPlacement. True
// when Back should leave placing.
bool CancelPlacement(Editor& editor);

// Removes the placed vehicle's record and deletes the vehicle; false, and
// nothing done, when no record has that handle. A placed ped's delete is
// pedops::DeletePlaced (entities/PedOperations.h), a placed pickup's
// DeletePlacedPickup (entities/PickupObject.h).
bool DeletePlacedVehicle(Handle vehicle);
// Stops the placed effect and removes its record (every record with the
// handle); false, and nothing done, when no record has it.
bool DeletePlacedEffect(Handle effect);

// Deletes the entity through the delete of its kind, so that no record keeps
// a dead handle: a placed object or pickup, a placed ped or vehicle with its
// record; a world object is recorded as deleted by the map, as the selected
// object's delete does. Peds and vehicles the map did not place only leave
// the game.
void DeleteEntityOfItsKind(Editor& editor, Handle entity);
