#pragma once
// The game's string hash: Jenkins one-at-a-time over the lower-cased name.
#include <cstdint>
#include <string_view>

namespace sim {

constexpr std::uint32_t Joaat(std::string_view text) {
    std::uint32_t h = 0;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 'A' && u <= 'Z')
            u = static_cast<unsigned char>(u - 'A' + 'a');
        h += u;
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

static_assert(Joaat("DEFAULT_SCRIPTED_CAMERA") == 26379945u);

} // namespace sim
