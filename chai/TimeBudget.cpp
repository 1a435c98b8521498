#include "chai/TimeBudget.h"

#include "chai/KeptThreadTime.h"

#include <algorithm>

namespace chai {

namespace {
// The steps to a run's second look (its first is at its first step):
// nothing is known yet of what its steps cost. The interval grows at most
// kLookGrowth times at each look that came after a whole interval.
constexpr std::uint64_t kFirstLookSteps = 64;
constexpr std::uint64_t kLookGrowth = 4;
} // namespace

std::uint64_t next_look_interval(std::uint64_t interval, std::uint64_t steps,
                                 std::chrono::nanoseconds took) {
    // Grown only on a whole interval's measure: a look brought forward
    // (a megabyte allocated) after a few cheap steps tells little.
    const std::uint64_t most =
        steps >= interval ? std::min(kMaxLookSteps, interval * kLookGrowth) : interval;
    if (took.count() <= 0 || steps == 0)
        return std::max<std::uint64_t>(1, most);
    const double fit = static_cast<double>(steps) * static_cast<double>(kLookGap.count()) /
                       static_cast<double>(took.count());
    if (fit >= static_cast<double>(most))
        return std::max<std::uint64_t>(1, most);
    return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(fit));
}

void TimeBudget::start(const RunClock& clock, std::chrono::nanoseconds work,
                       std::chrono::nanoseconds clock_bound,
                       std::optional<std::chrono::nanoseconds> clock_from,
                       std::optional<std::chrono::nanoseconds> now_read) {
    m_work.reset();
    m_clock.reset();
    m_work_bound = work;
    m_clock_bound = clock_bound;
    const std::chrono::nanoseconds now = now_read ? *now_read : clock.now();
    m_reading = now;
    m_clock.emplace(clock, clock_from ? *clock_from : now);
    m_work.emplace(clock, clock.thread_time_as_run_starts(now), RunTimer::Reads::ThreadTime);
    // The thread's work counts from here; on the clock, a run that waited
    // for its engine is that far on already.
    m_clock_mark = clock_from ? m_clock->elapsed() : std::chrono::nanoseconds(0);
    m_work_mark = std::chrono::nanoseconds(0);
    m_read = std::chrono::nanoseconds(0);
    m_counted = std::chrono::nanoseconds(0);
    m_read_step = clock.thread_time_step();
    // The first look, at the run's first step, measures the run's start
    // more than its step: the interval is made from the looks after it.
    m_look_clock = m_clock_mark;
    m_look_steps = 1;
    m_look_interval = kFirstLookSteps;
    m_excluded = std::chrono::nanoseconds(0);
    m_run_clock = &clock;
    m_excluded_until.reset();
}

void TimeBudget::settle_at(RunShare& share, std::chrono::nanoseconds clock_now, bool read) {
    // What the clock allows since the last count: the thread cannot have
    // worked longer.
    const std::chrono::nanoseconds by_clock = m_counted + (clock_now - m_clock_mark);
    std::chrono::nanoseconds counted = by_clock;
    // Where the thread's time is read in coarse steps, the count is the
    // clock's as long as it stays within the readings so far and a step: a
    // reading can only raise them. It is taken (under Wine a call to Wine's
    // server, costlier than many a turn of a run and its tasks) once it may
    // hold the count back; the work since the last one is read then.
    if (read || m_read_step.count() == 0 || by_clock > m_read + m_read_step) {
        // Read for another run's work on this thread (a task it runs in its
        // place): kept, for that run to start from (KeptThreadTime.h).
        const std::chrono::nanoseconds work_now =
            read ? m_work->elapsed_at(read_thread_time_kept(*m_run_clock)) : m_work->elapsed();
        // The mark is never set back: one moved past the readings (another
        // run's work taken out, a kept reading) holds until they pass it.
        if (work_now > m_work_mark) {
            m_read += work_now - m_work_mark;
            m_work_mark = work_now;
        }
        // The most the thread can have worked: its readings, up to a step
        // behind, and no longer than the clock ran since the last count (a
        // coarse reading moves a step at once). Never less than counted.
        counted = std::max(m_counted, std::min(m_read + m_read_step, by_clock));
    }
    share.work_ns.fetch_add((counted - m_counted).count(), std::memory_order_relaxed);
    m_counted = counted;
    m_clock_mark = clock_now;
}

std::chrono::nanoseconds TimeBudget::read_clock(bool at_last_reading) {
    if (!at_last_reading)
        m_reading = m_run_clock->now();
    return m_reading;
}

TimeBudget::Over TimeBudget::over(RunShare& share, std::uint64_t steps, bool at_last_reading) {
    if (!m_clock)
        return Over::None;
    const std::chrono::nanoseconds now = m_clock->elapsed_at(read_clock(at_last_reading));
    if (steps > m_look_steps) {
        m_look_interval =
            next_look_interval(m_look_interval, steps - m_look_steps, now - m_look_clock);
        m_look_steps = steps;
    }
    m_look_clock = now;
    // The most the thread can have worked since its last count.
    const std::chrono::nanoseconds unsettled = now - m_clock_mark;
    if (std::chrono::nanoseconds(share.work_ns.load(std::memory_order_relaxed)) + unsettled >=
        m_work_bound) {
        settle_at(share, now, false);
        if (std::chrono::nanoseconds(share.work_ns.load(std::memory_order_relaxed)) >= m_work_bound)
            return Over::Work;
    }
    return now - m_excluded >= m_clock_bound ? Over::Clock : Over::None;
}

void TimeBudget::settle(RunShare& share, Meanwhile meanwhile, bool at_last_reading) {
    // Before another run's work on this thread, the thread's time is read
    // where it is exact (cheap), and kept for the other run to start on
    // (KeptThreadTime.h); where it is coarse, the count up to here is the
    // clock's as at any settle, and what the other run counts is left out
    // of this one's next reading (resume).
    if (m_clock)
        settle_at(share, m_clock->elapsed_at(read_clock(at_last_reading)),
                  meanwhile == Meanwhile::Works && m_read_step.count() == 0);
}

void TimeBudget::resume(Meanwhile meanwhile, std::chrono::nanoseconds others_work) {
    if (!m_clock)
        return;
    // One reading of the clock serves every mark (the thread's time is read
    // here only where it is exact, and then the count follows that
    // reading). A thread that only waited meanwhile has done no work to
    // leave out: where its time is read in coarse steps, its last reading
    // stays the mark.
    // After another run's work on this thread (a task it ran in its place):
    // where the thread's time is exact, the last reading that run took
    // serves when it is recent (KeptThreadTime.h), no later than the
    // thread's time; where it is coarse, what that run counted for its work
    // (never less than it: the clock's time, as a rule) is taken out of
    // this run's next reading, unread. Either way the run is not charged
    // for that run's work, and the two count on one share: between them
    // all of the thread's work is counted there.
    const std::chrono::nanoseconds reading = read_clock(false);
    if (meanwhile == Meanwhile::Works && m_read_step.count() == 0)
        m_work_mark = m_work->elapsed_at(m_run_clock->thread_time_as_run_starts(reading));
    else if (meanwhile == Meanwhile::Works)
        m_work_mark += others_work;
    else if (m_read_step.count() == 0)
        m_work_mark = m_work->elapsed();
    const std::chrono::nanoseconds now = m_clock->elapsed_at(reading);
    // Nor is the wait for the turn since the count before it, nor is it
    // the steps' cost: the next look measures them without it (others'
    // turns counted there would bring the looks ever closer, down to every
    // step, where the thread's time is read in coarse steps).
    m_look_clock += now - m_clock_mark;
    m_clock_mark = now;
}

std::chrono::nanoseconds TimeBudget::clock_left() const {
    if (!m_clock)
        return std::chrono::nanoseconds(0);
    return std::max(std::chrono::nanoseconds(0), m_clock_bound - clock_elapsed());
}

std::chrono::nanoseconds TimeBudget::clock_left_at_last_reading() const {
    if (!m_clock)
        return std::chrono::nanoseconds(0);
    return std::max(std::chrono::nanoseconds(0),
                    m_clock_bound - (m_clock->elapsed_at(m_reading) - m_excluded));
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
    if (!m_excluded_until) {
        const std::chrono::nanoseconds now = m_run_clock->now();
        m_excluded_until = now - m_clock->elapsed_at(now);
    }
    from = std::max(from, *m_excluded_until);
    if (to <= from)
        return;
    m_excluded += to - from;
    m_excluded_until = to;
}

} // namespace chai
