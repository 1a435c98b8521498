#pragma once
// A rope between two entities, kept by handle in host.ropes(). A ped's ties
// and cuffs are in its entity record (sim/PedState.h).
#include "sim/Vec3.h"

#include <cstdint>

namespace sim {

struct Rope {
    Vec3 position;
    float length = 0.0f;
    std::int32_t firstEntity = 0; // 0 until both ends are attached
    std::int32_t secondEntity = 0;
    int firstBone = 0;
    int secondBone = 0;
};

} // namespace sim
