#pragma once
// What the simulated game keeps of the world setup: door locks by door
// model, the active map areas (IMAPs), the weather hold and how often the
// ambient population was let back in.
#include <cstdint>
#include <map>
#include <set>

namespace sim {

struct WorldSetupGame {
    // Door model hash -> the last state set for its doors (0 unlocked, 2 locked).
    std::map<std::uint32_t, int> doorStates;
    int doorStateCalls = 0;
    std::set<std::uint32_t> activeImaps;
    bool weatherHeld = false;
    int populationRestores = 0;
};

} // namespace sim
