#include "chai/TimeBudget.h"

#include <algorithm>

namespace chai {

void TimeBudget::start(const RunClock& clock, std::chrono::nanoseconds work,
                       std::chrono::nanoseconds clock_bound,
                       std::optional<std::chrono::nanoseconds> clock_from) {
    m_work.reset();
    m_clock.reset();
    m_work_bound = work;
    m_clock_bound = clock_bound;
    const std::chrono::nanoseconds now = clock.now();
    m_clock.emplace(clock, clock_from ? *clock_from : now);
    m_work.emplace(clock, clock.thread_time_as_run_starts(now), RunTimer::Reads::ThreadTime);
    // The thread's work counts from here; on the clock, a run that waited
    // for its engine is that far on already.
    m_clock_mark = clock_from ? m_clock->elapsed() : std::chrono::nanoseconds(0);
    m_work_mark = std::chrono::nanoseconds(0);
    m_excluded = std::chrono::nanoseconds(0);
    m_run_clock = &clock;
    m_excluded_until.reset();
}

void TimeBudget::settle_at(RunShare& share, std::chrono::nanoseconds clock_now) {
    const std::chrono::nanoseconds work_now = m_work->elapsed();
    // No thread works longer than the clock runs: a coarse thread clock
    // (a tick's worth at once) is held to the clock's time.
    const std::chrono::nanoseconds worked =
        std::clamp(work_now - m_work_mark, std::chrono::nanoseconds(0), clock_now - m_clock_mark);
    share.work_ns.fetch_add(worked.count(), std::memory_order_relaxed);
    m_work_mark = work_now;
    m_clock_mark = clock_now;
}

TimeBudget::Over TimeBudget::over(RunShare& share) {
    if (!m_clock)
        return Over::None;
    const std::chrono::nanoseconds now = m_clock->elapsed();
    // The most the thread can have worked since its last count.
    const std::chrono::nanoseconds unsettled = now - m_clock_mark;
    if (std::chrono::nanoseconds(share.work_ns.load(std::memory_order_relaxed)) + unsettled >=
        m_work_bound) {
        settle_at(share, now);
        if (std::chrono::nanoseconds(share.work_ns.load(std::memory_order_relaxed)) >= m_work_bound)
            return Over::Work;
    }
    return now - m_excluded >= m_clock_bound ? Over::Clock : Over::None;
}

void TimeBudget::settle(RunShare& share) {
    if (m_clock)
        settle_at(share, m_clock->elapsed());
}

void TimeBudget::resume() {
    if (!m_clock)
        return;
    m_clock_mark = m_clock->elapsed();
    m_work_mark = m_work->elapsed();
}

std::chrono::nanoseconds TimeBudget::clock_left() const {
    if (!m_clock)
        return std::chrono::nanoseconds(0);
    return std::max(std::chrono::nanoseconds(0), m_clock_bound - clock_elapsed());
}

std::chrono::nanoseconds TimeBudget::clock_elapsed() const {
    return m_clock->elapsed() - m_excluded;
}

std::chrono::nanoseconds TimeBudget::clock_reading() const {
    return m_run_clock != nullptr ? m_run_clock->now() : std::chrono::nanoseconds(0);
}

void TimeBudget::exclude_from_clock(std::chrono::nanoseconds from, std::chrono::nanoseconds to) {
    if (!m_clock)
        return;
    // Nothing before the run began (read only here: most runs wait for no
    // task, and a driven clock may move at each reading).
    if (!m_excluded_until)
        m_excluded_until = m_run_clock->now() - m_clock->elapsed();
    from = std::max(from, *m_excluded_until);
    if (to <= from)
        return;
    m_excluded += to - from;
    m_excluded_until = to;
}

} // namespace chai
