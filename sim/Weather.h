#pragma once
// The weather set last, how often it was changed and whether it is held;
// wind, waves and world water.
#include <cstdint>
#include <vector>

namespace sim {

struct Weather {
    std::uint32_t type = 0; // the weather type hash set last
    int changes = 0;
    bool held = false;
};

struct WaterAndWind {
    float windSpeed = 0.0f;
    float windDirection = 0.0f;
    bool guarmaHorizon = false;
    std::vector<std::uint64_t> waves; // the nine slots of the last call
    int worldWater = 0;
};

} // namespace sim
