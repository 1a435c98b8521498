#pragma once
// The world's doors and map areas: door locks by door model and the active
// map areas (IMAPs), kept in host.doorsAndImaps(). The weather hold is the weather's
// (sim/Weather.h), letting the population back in the population's
// (sim/Population.h).
#include <cstdint>
#include <map>
#include <set>

namespace sim {

struct DoorsAndImaps {
    // Door model hash -> the last state set for its doors (0 unlocked, 2 locked).
    std::map<std::uint32_t, int> doorStates;
    int doorStateCalls = 0;
    std::set<std::uint32_t> activeImaps;
};

} // namespace sim
