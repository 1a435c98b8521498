#pragma once
// Ropes. A ped's ties and cuffs are in its entity record (sim/PedState.h).
#include "sim/Vec3.h"

#include <cstdint>
#include <map>

namespace sim {

struct Rope {
    Vec3 position;
    float length = 0.0f;
    std::int32_t firstEntity = 0; // 0 until both ends are attached
    std::int32_t secondEntity = 0;
    int firstBone = 0;
    int secondBone = 0;
};

class Restraints {
public:
    std::map<std::int32_t, Rope> ropes;
};

} // namespace sim
