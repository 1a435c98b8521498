#pragma once
// A placed pickup: a game pickup made from a pickup type and a model at a
// position, with its glow and its map blip. Pickups carry no script.
#include "host/Vector3.h"

#include <cstdint>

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
