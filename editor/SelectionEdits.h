#pragma once
// What accepting a selection keeps: the entity as the property menu, the
// fine steps or the crosshair left it goes into its record (and a saved map).
// The accept prompt does it, and so does every other way out of a selection
// that leaves the entity where it is: copying it (Ctrl+C), choosing
// something to place while it is selected, closing the editor, and a ped
// let go when another ped is chosen from the catalogue.
class Editor;

namespace editing {

// The selected object (the selected object-or-pickup handle): its position
// and rotation into its PlacedObjects record, the record's collision set,
// and the entity given the record's dynamic and frozen flags and made
// solid. False, and nothing done, for an object the map did not place (a
// world object keeps no record).
bool StoreSelectedObject(Editor& editor);
// The selected ped: frozen, its rotation and the floor under it (its own
// position over nothing) into its PlacedPeds record. False when it is not
// placed.
bool StoreSelectedPed(Editor& editor);
// The selected vehicle: its position and rotation into its PlacedVehicles
// record. False when it is not placed.
bool StoreSelectedVehicle(Editor& editor);
// The store of the selected mode (object 4, ped 7, vehicle 8); nothing in
// the other modes: a light's and an effect's record follow their menu every
// frame, and a pickup's moves go into its record as they are made.
void StoreSelection(Editor& editor);

} // namespace editing
