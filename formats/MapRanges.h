#pragma once
// The ranges the map reader brings values into (with a Warning), as the
// editor's menus and the game keep them.
#include <cstdint>

namespace map_ranges {

inline constexpr std::int32_t kSnowMin = 0, kSnowMax = 3;
inline constexpr std::int32_t kHourMax = 23, kMinuteMax = 59, kSecondMax = 59;
inline constexpr std::int32_t kColourMin = 0, kColourMax = 255;
// Ped groups 1 to 4; 0 is none.
inline constexpr std::int32_t kGroupMin = 0, kGroupMax = 4;
// An LOD distance is no less than 0. There is no upper bound of our own: a
// saved map holds what the game reported, which the menu's 0 to 5000 steps
// need not cover.
inline constexpr std::int32_t kLodMin = 0;
// The effect scale menu's bounds.
inline constexpr float kEffectScaleMin = 0.0f, kEffectScaleMax = 10.0f;
// A ped of no or negative size cannot be seen or edited: the smallest one is
// one step of the ped scale entry.
inline constexpr float kPedScaleMin = 0.01f;

} // namespace map_ranges
