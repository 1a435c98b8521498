#include "chai/RunClock.h"

namespace chai {

namespace {

class SteadyRunClock final : public RunClock {
public:
    std::chrono::nanoseconds now() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};

// The innermost timer of the thread; each links to the one it nests in.
constinit thread_local RunTimer* t_innermost = nullptr;

} // namespace

const RunClock& steady_run_clock() {
    static const SteadyRunClock clock;
    return clock;
}

RunTimer::RunTimer(const RunClock& clock) : RunTimer(clock, clock.now()) {}

RunTimer::RunTimer(const RunClock& clock, std::chrono::nanoseconds start)
    : m_clock(&clock), m_start(start), m_outer(t_innermost) {
    t_innermost = this;
}

RunTimer::~RunTimer() {
    t_innermost = m_outer;
}

std::chrono::nanoseconds RunTimer::elapsed() const {
    std::chrono::nanoseconds now = m_clock->now();
    std::chrono::nanoseconds paused = m_paused;
    if (m_pause_depth > 0)
        paused += now - m_pause_start;
    std::chrono::nanoseconds spent = now - m_start - paused;
    return spent.count() > 0 ? spent : std::chrono::nanoseconds{0};
}

PauseRunTime::PauseRunTime() {
    for (RunTimer* t = t_innermost; t != nullptr; t = t->m_outer)
        if (t->m_pause_depth++ == 0)
            t->m_pause_start = t->m_clock->now();
}

PauseRunTime::~PauseRunTime() {
    for (RunTimer* t = t_innermost; t != nullptr; t = t->m_outer)
        if (t->m_pause_depth > 0 && --t->m_pause_depth == 0)
            t->m_paused += t->m_clock->now() - t->m_pause_start;
}

} // namespace chai
