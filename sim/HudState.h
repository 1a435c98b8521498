#pragma once
// The HUD as scripts change it: world markers and the frames in which the HUD
// was hidden.
#include "sim/Vec3.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sim {

struct Marker {
    std::uint64_t frame = 0;
    std::uint32_t type = 0;
    Vec3 position;
    Vec3 direction;
    Vec3 rotation;
    Vec3 scale;
    int r = 0, g = 0, b = 0, a = 0;
    bool rotate = false;
};

class HudState {
public:
    // Every marker drawn, with its frame.
    std::vector<Marker> markers;
    std::vector<Marker> MarkersOf(std::uint64_t frame) const;
    // The frame in which the HUD was last hidden (0: never).
    std::uint64_t hudHiddenFrame = 0;
};

} // namespace sim
