#pragma once
// The lights the game was told to draw, frame by frame.
#include "sim/Vec3.h"

#include <cstdint>
#include <vector>

namespace sim {

struct LightDraw {
    std::uint64_t frame = 0;
    Vec3 position;
    int red = 0;
    int green = 0;
    int blue = 0;
    float range = 0.0f;
    float intensity = 0.0f;
};

class LightDraws {
public:
    std::vector<LightDraw> draws;
    std::vector<LightDraw> In(std::uint64_t frame) const {
        std::vector<LightDraw> out;
        for (const LightDraw& d : draws)
            if (d.frame == frame)
                out.push_back(d);
        return out;
    }
};

} // namespace sim
