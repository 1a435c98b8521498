#pragma once
// The simulated machine's millisecond clock (what GetTickCount reads). It is
// a plain process-wide value so that it already reads sensibly while the
// editor's static start-up runs, before any host exists. It starts well
// above zero, as a real machine's uptime does.
#include <cstdint>

namespace sim {

constexpr std::uint32_t kClockStartTick = 10'000'000;

std::uint32_t ClockNow();
void ClockAdvance(std::uint32_t milliseconds);
// For tests of wrap-around and long waits; never moves while a frame runs.
void ClockSet(std::uint32_t tick);

} // namespace sim
