#pragma once
// A placed particle effect.
#include "entities/PlacedList.h"
#include "host/Vector3.h"

#include <string>
#include <vector>

struct Effect {
    Handle handle = 0;  // the looped effect
    float Scale = 0.0f; // 1.0 when an effect is started
    std::string Asset;  // particle asset
    std::string Effect; // effect name
    Vector3 position;
    Vector3 rotation;
    Vector3 offset;
};

// The placed effects, by value, in placing and loading order.
extern PlacedList<Effect> PlacedEffects;
