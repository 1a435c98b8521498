#include "sim/Clock.h"

#include <atomic>

namespace sim {
namespace {
std::atomic<std::uint32_t> gNow{kClockStartTick};
}

std::uint32_t ClockNow() {
    return gNow.load(std::memory_order_acquire);
}

void ClockAdvance(std::uint32_t milliseconds) {
    gNow.fetch_add(milliseconds, std::memory_order_acq_rel);
}

void ClockSet(std::uint32_t tick) {
    gNow.store(tick, std::memory_order_release);
}

} // namespace sim
