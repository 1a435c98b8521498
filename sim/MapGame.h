#pragma once
// What the simulated game keeps for map saving and loading: the player's
// name, how peds are dressed and armed, their tasks and face features, the
// looped particle effects, the weather and the paused clock.
#include "sim/Vec3.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sim {

struct LoopedEffect {
    std::string asset; // the asset in use when it started
    std::string name;
    Vec3 position;
    Vec3 rotation;
    float scale = 0.0f;
    bool stopped = false;
};

struct MapGame {
    std::string playerName = "Arthur";
    std::vector<std::string> requestedAssets;
    std::string assetInUse;
    std::map<std::int32_t, LoopedEffect> effects;
    std::uint32_t weather = 0;
    int weatherChanges = 0;
    bool clockPaused = false;
};

} // namespace sim
