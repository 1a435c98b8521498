#pragma once
// One step of a stepper that stays within [low, high]. Right steps only
// below `high`, Left only above `low`; a value from outside the range (a
// map file may hold any number) steps to the range's nearer end.
#include <algorithm>
#include <cstdint>
#include <optional>

namespace menustep {

inline std::optional<std::int32_t> Up(std::int32_t value, std::int32_t low, std::int32_t high) {
    if (value >= high)
        return std::nullopt;
    return std::max(value, low - 1) + 1;
}

inline std::optional<std::int32_t> Down(std::int32_t value, std::int32_t low, std::int32_t high) {
    if (value <= low)
        return std::nullopt;
    return std::min(value, high + 1) - 1;
}

} // namespace menustep
