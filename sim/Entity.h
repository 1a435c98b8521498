#pragma once
// An entity of the simulated world (object, ped, vehicle or pickup) and all
// the game keeps for it: its transform and flags, its condition and set-up,
// its decorators and prompt group, and a ped's behaviour, looks, money, body,
// cuffs and groups. Deleting the entity drops all of it, so an entity that
// later takes the handle starts clean.
#include "sim/Decorators.h"
#include "sim/EntityCondition.h"
#include "sim/EntitySetup.h"
#include "sim/PedBehaviour.h"
#include "sim/PedState.h"
#include "sim/Vec3.h"

#include <cstdint>

namespace sim {

enum class EntityKind { Object, Ped, Vehicle, Pickup };

struct Entity {
    std::int32_t handle = 0;
    EntityKind kind = EntityKind::Object;
    std::uint32_t model = 0;
    Vec3 position;
    Vec3 rotation; // degrees; z is the heading
    bool frozen = false;
    bool collision = true;
    bool dynamic = false;
    bool visible = true;
    bool scriptOwned = false;
    // One of the objects the world holds of its own (sim/WorldObjects.h),
    // not one a script created.
    bool worldObject = false;
    // What a ray probe hits: a sphere of this radius around the position.
    float radius = 0.5f;
    // Level-of-detail distance.
    int lodDistance = 100;
    // The texture variation last applied.
    int textureVariation = 0;

    // Alpha, fire, death, flags, animation (sim/EntityCondition.h).
    EntityCondition condition;
    // Weapons, seat, mount, vehicle driving, attachment (sim/EntitySetup.h).
    EntitySetup setup;
    // Named values set on it, and its prompt group (0 until first asked for).
    DecorValues decorators;
    std::int32_t promptGroup = 0;

    // A ped: its tasks, settings and looks (sim/PedBehaviour.h); its body,
    // looks, outfit, money and map task, ties and cuffs, groups
    // (sim/PedState.h).
    PedBehaviour behaviour;
    PedBody body;
    PedLooks looks;
    PedRestraint restraint;
    PedGroupMembership groups;

    // A pickup's glow.
    bool glow = true;
    // A vehicle: whether it can be driven, and its dirt level.
    bool undriveable = false;
    float dirtLevel = 0.0f;
};

} // namespace sim
