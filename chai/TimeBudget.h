// The engine's own: included only inside chai/ and by the engine's own checks.
// The time one run may take. Its bound (Limits::max_time) is on the
// script's own work: the processor time the run's thread and the threads of
// its tasks spend while they have the engine's turn, counted together on
// the run's share as its steps are (RunShare.h), so that a run is never
// stopped because other programs kept its threads from running. A guard on
// the clock, kWallGuardFactor times larger, stops a run that works on no
// thread (a host function that blocks), so that no run holds its host for
// long in any case.
//
// A thread's processor time is read only when it may matter: a thread can
// have worked no longer than the clock has run, so while the share's count
// plus the clock's time since the thread's last reading is below the bound,
// nothing is read but the clock. A run that ends well within its bound reads
// the thread's time at most once, as it starts, and runs that start soon
// after another on its thread share one reading (KeptThreadTime.h).
//
// A thread's time read in coarse steps (RunClock::thread_time_step: Windows'
// GetThreadTimes, as under Wine) lags its work by up to a step: the run's
// work is taken to be its readings plus that step, held to the clock's time
// (a thread cannot work longer than the clock runs). A run alone on its
// core is then charged its time exactly, and one kept from running at most
// about two steps more than it worked, never more than the clock's time.
// Such a reading is costly (under Wine a call to Wine's server): as the
// engine's turn goes to another thread and comes back (a run and its tasks
// take it in turn, some tens of times a run), the thread's time is read
// only when the clock's count may pass the readings and a step, and not
// again as the turn comes back to a thread that only waited meanwhile.
//
// The bounds are looked at every so many steps (Interp::check_budget), and
// what a step costs differs a thousandfold (a `throw` under Wine takes some
// 30 us): where the thread's time is read in coarse steps, the number of
// steps to the next look is made from the clock's time the last ones took
// (the waits for the engine's turn between them left out: a run whose
// tasks take the turn in turn would otherwise look ever more often, down
// to every step, and hand the turn over as often),
// so that looks come about every kLookGap however costly the steps are, and
// never further apart than kMaxLookSteps; where it is exact, they come every
// kMaxLookSteps.
#pragma once

#include "chai/RunClock.h"
#include "chai/RunShare.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace chai {

// The clock's time aimed at between two looks at the bounds.
constexpr std::chrono::nanoseconds kLookGap = std::chrono::milliseconds(2);
// The most steps between two looks (TimeBudget.cpp: the first looks come
// sooner, and the interval grows as the looks find the steps cheap).
constexpr std::uint64_t kMaxLookSteps = 4096;

// The steps to the next look: `steps` were taken in the clock's `took`
// since the last look, which was due after `interval` steps.
std::uint64_t next_look_interval(std::uint64_t interval, std::uint64_t steps,
                                 std::chrono::nanoseconds took);

class TimeBudget {
public:
    enum class Over { None, Work, Clock };

    // Starts measuring on the calling thread: `work` on the share, at most
    // `clock_bound` on the clock, counted from `clock_from` (an earlier
    // reading of the clock: the run waited for its engine) or from now.
    // `now`: the clock read just before on this thread, when it was (a task
    // its waiter runs starts as its beginning was marked).
    void start(const RunClock& clock, std::chrono::nanoseconds work,
               std::chrono::nanoseconds clock_bound,
               std::optional<std::chrono::nanoseconds> clock_from = std::nullopt,
               std::optional<std::chrono::nanoseconds> now = std::nullopt);
    bool bounded() const { return m_clock.has_value(); }
    // Which bound the run has passed (its own time and what the other runs
    // of the share counted there), looked at as the run has taken `steps`
    // (its count so far, charges included): the interval to the next look
    // is made from them (look_interval()).
    // `at_last_reading`: at the clock's last reading (last_reading()), when
    // the run did nothing since (under Wine a reading is a call to the
    // system).
    Over over(RunShare& share, std::uint64_t steps, bool at_last_reading = false);
    // The steps from the last look to the next: made from the clock where
    // the thread's time is read in coarse steps (a costly step then shows
    // late), a fixed count where it is exact.
    std::uint64_t look_interval() const {
        return m_read_step.count() > 0 ? m_look_interval : kMaxLookSteps;
    }
    // What the thread does between a settle() as it lets the engine's turn
    // go and the resume() as it has it again: waits (for the turn, for a
    // task), or works for another run (a task it runs in its place), which
    // its readings must leave out.
    enum class Meanwhile { Waits, Works };
    // Counts the thread's work since the last count on the share: before
    // the engine's turn may go to another run of the share, and as a run
    // whose tasks go on ends.
    void settle(RunShare& share, Meanwhile meanwhile = Meanwhile::Waits,
                bool at_last_reading = false);
    // The thread has the engine's turn again, after a settle() as it let
    // the turn go: its work counts from here, and the wait between the two
    // is left out of the next look's measure of what the steps cost.
    // `others_work`: what the other run counted on its share for its work
    // on this thread meanwhile (Works), left out of this run's next reading
    // where the thread's time is coarse.
    void resume(Meanwhile meanwhile = Meanwhile::Waits,
                std::chrono::nanoseconds others_work = std::chrono::nanoseconds(0));
    // The run's work counted on its share so far.
    std::chrono::nanoseconds counted() const { return m_counted; }
    // The thread's time is read in coarse steps (RunClock::thread_time_step).
    bool coarse() const { return m_read_step.count() > 0; }
    // What is left of the clock's bound (a task started now has that much).
    std::chrono::nanoseconds clock_left() const;
    // The same at the clock's last reading.
    std::chrono::nanoseconds clock_left_at_last_reading() const;
    // The run's clock read now (a reading, as exclude_from_clock takes).
    std::chrono::nanoseconds clock_reading() const;
    // The reading the last start, look, settle() or resume() took.
    std::chrono::nanoseconds last_reading() const { return m_reading; }
    // The clock ran from reading `from` to `to` while the run waited for
    // none of its own work (a task of its own whose thread was made and had
    // not begun): that stretch is not counted on the guard, as far as it
    // falls within the run and was not taken off before.
    void exclude_from_clock(std::chrono::nanoseconds from, std::chrono::nanoseconds to);

private:
    // The run's time on the clock so far, less what was taken off.
    std::chrono::nanoseconds clock_elapsed() const;
    // The clock read now (kept as the last reading), or its last reading.
    std::chrono::nanoseconds read_clock(bool at_last_reading);
    // Counts the work since the marks, the clock read at `clock_now`; the
    // thread's time is read where it may matter, or when `read`.
    void settle_at(RunShare& share, std::chrono::nanoseconds clock_now, bool read);

    std::optional<RunTimer> m_clock;
    std::optional<RunTimer> m_work;
    std::chrono::nanoseconds m_work_bound{0};
    std::chrono::nanoseconds m_clock_bound{0};
    // The readings (less pauses) at the last count on the share.
    std::chrono::nanoseconds m_clock_mark{0};
    std::chrono::nanoseconds m_work_mark{0};
    // The thread's time read while the run had the engine's turn, up to the
    // last count, and what the run has counted on the share from its work.
    std::chrono::nanoseconds m_read{0};
    std::chrono::nanoseconds m_counted{0};
    // How far the thread's readings may lag its work.
    std::chrono::nanoseconds m_read_step{0};
    // The last look: the clock's reading and the run's steps then.
    std::chrono::nanoseconds m_look_clock{0};
    std::uint64_t m_look_steps = 0;
    std::uint64_t m_look_interval = 0;
    // Taken off the guard, and the reading up to which it was.
    std::chrono::nanoseconds m_excluded{0};
    std::optional<std::chrono::nanoseconds> m_excluded_until;
    const RunClock* m_run_clock = nullptr;
    std::chrono::nanoseconds m_reading{0};
};

} // namespace chai
