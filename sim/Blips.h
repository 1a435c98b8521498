#pragma once
// Map blips attached to entities.
#include <cstdint>
#include <map>

namespace sim {

struct Blip {
    std::uint32_t style = 0;
    std::int32_t entity = 0;
};

class Blips {
public:
    std::map<std::int32_t, Blip> blips;
};

} // namespace sim
