/*
 * Measures the time since a start point on a given clock, less the time spent paused. Timers form
 * a stack per thread: construction pushes onto t_innermost and destruction pops, so they must end
 * in reverse order, on the thread that made them. A PauseRunTime walks that stack and holds the
 * timers it finds until it is destroyed.
 */
#include "chai/RunClock.h"

#include "chai/KeptThreadTime.h"

namespace chai {

namespace {

class SteadyRunClock final : public RunClock {
public:
    std::chrono::nanoseconds now() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    std::chrono::nanoseconds thread_time() const override { return thread_processor_time(); }
    std::chrono::nanoseconds thread_time_step() const override { return thread_processor_step(); }
    std::chrono::nanoseconds
    thread_time_as_run_starts(std::chrono::nanoseconds now) const override {
        return kept_thread_time(*this, now);
    }
};

// The innermost timer of the thread; each links to the one it nests in.
constinit thread_local RunTimer* t_innermost = nullptr;

} // namespace

const RunClock& steady_run_clock() {
    static const SteadyRunClock clock;
    return clock;
}

RunTimer::RunTimer(const RunClock& clock, Reads reads)
    : m_clock(&clock), m_reads(reads), m_start(read()), m_outer(t_innermost) {
    t_innermost = this;
}

RunTimer::RunTimer(const RunClock& clock, std::chrono::nanoseconds start, Reads reads)
    : m_clock(&clock), m_reads(reads), m_start(start), m_outer(t_innermost) {
    t_innermost = this;
}

RunTimer::~RunTimer() {
    t_innermost = m_outer;
}

std::chrono::nanoseconds RunTimer::elapsed() const {
    return elapsed_at(read());
}

std::chrono::nanoseconds RunTimer::elapsed_at(std::chrono::nanoseconds now) const {
    std::chrono::nanoseconds paused = m_paused;
    // A pause still open counts up to now: with start 100, m_paused 20, a pause begun at 150 and
    // now 180, the time spent is 30.
    if (m_pause_depth > 0)
        paused += now - m_pause_start;
    std::chrono::nanoseconds spent = now - m_start - paused;
    return spent.count() > 0 ? spent : std::chrono::nanoseconds{0};
}

PauseRunTime::PauseRunTime() {
    for (RunTimer* t = t_innermost; t != nullptr; t = t->m_outer)
        if (t->m_pause_depth++ == 0)
            t->m_pause_start = t->read();
}

PauseRunTime::~PauseRunTime() {
    // Depth 0 here is a timer begun during this pause, which has nothing to end. Nested pauses add
    // their time once, when the outermost one ends.
    for (RunTimer* t = t_innermost; t != nullptr; t = t->m_outer)
        if (t->m_pause_depth > 0 && --t->m_pause_depth == 0)
            t->m_paused += t->read() - t->m_pause_start;
}

} // namespace chai
