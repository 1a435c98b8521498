#pragma once
// Explosions, fires and bullets in the world.
#include "sim/Vec3.h"

namespace sim {

struct ExplosionRecord {
    Vec3 at;
    int type = 0;
    float scale = 0.0f;
};

} // namespace sim
