#pragma once
// Comparing GetTickCount values. The tick count is an unsigned 32-bit number
// of milliseconds that wraps to 0 every 49.7 days; comparing two ticks with
// < or > breaks for a while after the wrap (a deadline just before it is never
// reached). Every tick comparison goes through these.
#include <cstdint>

namespace ticks {

// Milliseconds from `since` to `now`, right across the wrap.
constexpr std::uint32_t Since(std::uint32_t now, std::uint32_t since) {
    return now - since;
}

// Whether at least `ms` milliseconds have gone by since `since`. Exact for
// any `since` up to 49.7 days back: prefer it to a stored deadline.
constexpr bool Elapsed(std::uint32_t now, std::uint32_t since, std::uint32_t ms) {
    return Since(now, since) >= ms;
}

// Whether `now` is past `deadline` (strictly later), for a deadline less than
// 24.8 days away on either side.
constexpr bool Passed(std::uint32_t now, std::uint32_t deadline) {
    return static_cast<std::int32_t>(now - deadline) > 0;
}

} // namespace ticks
