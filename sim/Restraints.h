#pragma once
// Ropes, and the ties and cuffs of peds.
#include "sim/Vec3.h"

#include <cstdint>
#include <map>
#include <string>

namespace sim {

struct Rope {
    Vec3 position;
    float length = 0.0f;
    std::int32_t firstEntity = 0; // 0 until both ends are attached
    std::int32_t secondEntity = 0;
    int firstBone = 0;
    int secondBone = 0;
};

struct PedRestraint {
    std::map<std::string, int> chained; // body part config ("Legs") -> value
    int tiedFlag = 0;                   // 0xC52E0F855C58FC2E
    bool handcuffed = false;
};

class Restraints {
public:
    std::map<std::int32_t, Rope> ropes;
    std::map<std::int32_t, PedRestraint> peds;
};

} // namespace sim
