#pragma once
// Particle effects: the assets asked for and in use, and the looped effects
// started, by handle.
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
    bool stopped = false; // stopped looping (it fades out)
    bool removed = false; // removed from the world at once
};

// Assets and looped effects as maps and the property menus ask for them.
struct ParticleEffects {
    std::vector<std::string> requestedAssets;
    std::string assetInUse;
    std::map<std::int32_t, LoopedEffect> effects;
};

// Particle assets as the script library asks for them.
struct ParticleAssetState {
    std::vector<std::string> requested;
    std::string inUse;
};

} // namespace sim
