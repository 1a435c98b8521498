#pragma once
// A placed pickup: a game pickup made from a pickup type and a model at a
// position, with its glow and its map blip. Pickups carry no script.
#include "entities/PlacedList.h"
#include "host/Vector3.h"

#include <cstdint>
#include <memory>

struct PickupObject {
    // Glow on, everything else zero; touches nothing in the game (the
    // Editor's current pickup before a pickup is started).
    PickupObject() = default;
    // Loads the model (a bounded wait) and creates the game pickup 0.5 above
    // the position.
    PickupObject(GameHash pickupHash, GameHash modelHash, const Vector3& position,
                 const Vector3& rotation);

    // Stores the position and moves the pickup there (not 0.5 above it).
    void SetPosition(const Vector3& where);
    // Removes the current blip and, unless BlipType is 0, adds one of the
    // style for the pickup.
    void SetBlip(GameHash style);

    Handle handle = 0;
    GameHash PickupHash = 0;
    GameHash ModelHash = 0;
    Vector3 position;
    Vector3 rotation;
    bool Glow = true;
    std::int32_t createFlags = 0;
    std::int32_t Time = 0;
    Handle blip = 0;
    std::int32_t BlipType = 0;
};

// The placed pickups: the Editor's list (editor_state/Editor.h), which owns
// them, in placing and loading order.
using PickupList = PlacedList<std::unique_ptr<PickupObject>>;

// Deletes a placed pickup: its record leaves the list (and is freed), its
// blip and the game pickup leave the game (claimed, moved to the origin,
// deleted). False, and nothing done, when no record has the handle. Every
// delete of a placed pickup goes through here (the property menu, the delete
// prompt, Editor::DeleteObject and so the radial menu, unloading). The list
// is the Editor's, which lies above this layer, so it is passed in.
bool DeletePlacedPickup(PickupList& pickups, Handle pickup);
// Every pickup of the list as DeletePlacedPickup deletes it; the list is
// empty after.
void DeleteAllPlacedPickups(PickupList& pickups);
