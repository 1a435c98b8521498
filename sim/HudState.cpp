#include "sim/HudState.h"

namespace sim {

std::vector<Marker> HudState::MarkersOf(std::uint64_t frame) const {
    std::vector<Marker> out;
    for (const Marker& m : markers)
        if (m.frame == frame)
            out.push_back(m);
    return out;
}

} // namespace sim
