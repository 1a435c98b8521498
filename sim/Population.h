#pragma once
// Ambient peds, traffic and trains: the box kept free of them, the last value
// of each population or traffic switch, the areas cleared, the trains removed
// and how often the population was let back in.
#include "sim/Vec3.h"

#include <cstdint>
#include <map>
#include <vector>

namespace sim {

struct PopulationFreeBox {
    Vec3 min;
    Vec3 max;
    bool set = false;
};

struct ClearedArea {
    Vec3 centre;
    float radius = 0.0f;
};

struct Population {
    PopulationFreeBox freeBox;
    // By native hash.
    std::map<std::uint64_t, std::int32_t> switches;
    // In call order.
    std::vector<ClearedArea> clearedAreas;
    int trainRemovals = 0;
    int restores = 0;
};

} // namespace sim
