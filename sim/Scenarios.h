#pragma once
// Scenario points scripts made.
#include "sim/Vec3.h"

#include <cstdint>
#include <map>

namespace sim {

struct ScenarioPointRecord {
    int id = 0;
    std::uint32_t type = 0;
    Vec3 at;
    std::int32_t entity = 0; // attached to it when not 0
    std::map<int, bool> flags;
};

} // namespace sim
