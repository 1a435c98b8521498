#include "tests/support/ScriptClock.h"

#include "entities/ScriptTime.h"
#include "sim/Clock.h"

namespace testsupport {

std::chrono::nanoseconds SimScriptClock::now() const {
    std::lock_guard lock(m_mutex);
    const std::uint32_t tick = sim::ClockNow();
    // The tick count wraps and tests set it: only its forward steps count.
    if (m_started && static_cast<std::int32_t>(tick - m_lastTick) > 0)
        m_now += std::chrono::milliseconds(tick - m_lastTick);
    m_started = true;
    m_lastTick = tick;
    m_now += m_step;
    return m_now;
}

std::chrono::nanoseconds SimScriptClock::thread_time() const {
    std::lock_guard lock(m_mutex);
    return m_now;
}

void SimScriptClock::SetStepPerReading(std::chrono::nanoseconds step) {
    std::lock_guard lock(m_mutex);
    m_step = step;
}

SimScriptClock& ScriptClock() {
    static SimScriptClock clock;
    return clock;
}

namespace {
const bool kInstalled = [] {
    ScriptTime().clock = &ScriptClock();
    return true;
}();
} // namespace

} // namespace testsupport
