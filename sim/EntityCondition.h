#pragma once
// An entity's condition: alpha, fire, death, physics, flags, the animation
// playing, the last impact point and the outfit and model changes applied.
// Kept in each entity's `condition` field; a ped's tasks, settings and looks
// are its `behaviour` (sim/PedBehaviour.h).
#include "sim/Vec3.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace sim {

struct EntityAnimation {
    std::string dictionary;
    std::string name;
    int flag = 0;
    float value = 0.0f;
    bool playing = false;
    bool finished = false; // set by tests
    float time = 0.0f;     // set by tests
};

struct EntityCondition {
    int alpha = 255;
    bool onFire = false;
    bool dead = false;
    bool hasPhysics = true;
    std::map<int, bool> configFlags;
    bool blockingEvents = false;
    std::int32_t combatTarget = 0;
    EntityAnimation animation;
    std::optional<Vec3> lastImpact;
    int outfitVariations = 0;
    int modelChangesApplied = 0;
};

} // namespace sim
