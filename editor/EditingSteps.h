#pragma once
// Small steps the editing actions and the per-frame step share: the
// placement sound, the placement prompts, model loading, the crosshair point
// and finding records by handle.
#include "host/Vector3.h"

#include <string>

class Editor;
class pObject;
class pPed;
struct PickupObject;
struct Vehicle;
struct Effect;

namespace editing {

// "Core_Fill_Up" of "Consumption_Sounds".
void PlayPlacementSound();
// Hides "Quick_Place", "Rotate_left", "Rotate_right" and "Place".
void HidePlacementPrompts();
void HidePrompts(std::initializer_list<const char*> ids);
void ShowPrompts(std::initializer_list<const char*> ids);
// Whether the hold of any prompt with the id has completed this frame.
bool HoldCompleted(const char* id);
// Whether any prompt with the id is being pressed.
bool BeingPressed(const char* id);

// Checks and requests the model and waits for it, `pollMs` between checks,
// at most the bounded resource wait. False when the game does not know it or
// it did not load.
bool LoadModelFor(GameHash model, std::uint32_t pollMs);

// Where the crosshair points, `distance` along the editor camera's view. A
// ray that hits nothing gives the point at that distance along the view
// (never the world origin).
Vector3 CrosshairPoint(const Editor& editor, float distance);
// The same for a filtered ray that ignores an entity.
Vector3 PointAlongView(const Editor& editor, float distance, int flags, Handle ignored,
                       bool* hit = nullptr);

// The first record whose handle is `handle`, or nullptr.
pObject* FindPlacedObject(Handle handle);
pPed* FindPlacedPed(Handle handle);
Vehicle* FindPlacedVehicle(Handle handle);
Effect* FindPlacedEffect(Handle handle);
PickupObject* FindPlacedPickup(Editor& editor, Handle handle);

// Whether the handle belongs to anything the map placed (object, pickup,
// ped or vehicle): the world upkeep must never remove such an entity.
bool IsPlacedEntity(const Editor& editor, Handle handle);

// Removes the world objects the map deletes: for each DeletedObject, the
// closest object of its model within `radius` of its point, unless that is
// an entity the map placed.
void PurgeDeletedObjects(const Editor& editor, float radius);

} // namespace editing
