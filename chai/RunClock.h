// Embedding interface: a host (the editor) may include this header.
// The clocks a run's time budgets are read from, and the time a run spends
// evaluating. Time the host spends waiting inside a call (for the game to
// load a model, say) is not the script's: the host marks such a wait with
// PauseRunTime and it does not count against any run on that thread.
#pragma once

#include <chrono>

namespace chai {

class RunClock {
public:
    virtual ~RunClock() = default;
    // The time on the clock: any fixed origin; only differences are read.
    virtual std::chrono::nanoseconds now() const = 0;
    // The processor time the calling thread has used: any fixed origin per
    // thread; only differences on one thread are read. A clock that knows
    // no thread's times (a test's driven clock) counts its own time as the
    // thread's work: its runs' time bound is then read on the clock itself.
    virtual std::chrono::nanoseconds thread_time() const { return now(); }
    // The processor time of the calling thread as a run starts, the clock
    // reading `now`: at least the thread's time then (the run's work counts
    // from there). By default thread_time(); the steady clock may give an
    // earlier reading of the thread moved on by the clock's time since.
    virtual std::chrono::nanoseconds
    thread_time_as_run_starts(std::chrono::nanoseconds /*now*/) const {
        return thread_time();
    }
    // How far a reading of the thread's time may lag the thread's work: the
    // step its readings move in (0 where they are exact). A run's work is
    // then taken to be up to that much more than its readings tell, held
    // to the clock's time.
    virtual std::chrono::nanoseconds thread_time_step() const {
        return std::chrono::nanoseconds(0);
    }
};

// std::chrono::steady_clock, and the threads' own processor times
// (thread_processor_time).
const RunClock& steady_run_clock();

// The processor time the calling thread has used, user and kernel together.
// POSIX: CLOCK_THREAD_CPUTIME_ID. Windows: the thread's cycle count
// (QueryThreadCycleTime) at the rate its counter ticks, measured once per
// process against the performance counter; GetThreadTimes where the count
// is not to be had (ThreadTimeReader.h).
std::chrono::nanoseconds thread_processor_time();
// The step thread_processor_time() moves in where it is coarse (Windows'
// GetThreadTimes: a clock tick); 0 where it is exact.
std::chrono::nanoseconds thread_processor_step();

// Measures time spent evaluating on the calling thread from its
// construction on: clock time (or the thread's processor time) less the
// pauses made on this thread since. Timers nest (a runner's frame timer
// around an engine's run timer); each is paused by every PauseRunTime made
// while it lives. They must end in the reverse order of their making, on
// the thread that made them.
class RunTimer {
public:
    enum class Reads { Clock, ThreadTime };
    explicit RunTimer(const RunClock& clock, Reads reads = Reads::Clock);
    // Measuring from `start`, a reading taken before: of the clock (a run
    // that waited for its engine counts the wait), or of the thread's time.
    RunTimer(const RunClock& clock, std::chrono::nanoseconds start, Reads reads = Reads::Clock);
    ~RunTimer();
    RunTimer(const RunTimer&) = delete;
    RunTimer& operator=(const RunTimer&) = delete;

    std::chrono::nanoseconds elapsed() const;
    // What elapsed() gives when its clock (or thread time) reads `reading`.
    std::chrono::nanoseconds elapsed_at(std::chrono::nanoseconds reading) const;

private:
    friend class PauseRunTime;
    std::chrono::nanoseconds read() const {
        return m_reads == Reads::Clock ? m_clock->now() : m_clock->thread_time();
    }
    const RunClock* m_clock;
    Reads m_reads;
    std::chrono::nanoseconds m_start;
    std::chrono::nanoseconds m_paused{0};
    std::chrono::nanoseconds m_pause_start{0};
    int m_pause_depth = 0;
    RunTimer* m_outer;
};

// While it lives, no timer of the calling thread advances.
class PauseRunTime {
public:
    PauseRunTime();
    ~PauseRunTime();
    PauseRunTime(const PauseRunTime&) = delete;
    PauseRunTime& operator=(const PauseRunTime&) = delete;
};

} // namespace chai
