// Embedding interface: a host (the editor) may include this header.
// The clock a run's time budget is read from, and the time a run spends
// evaluating. Time the host spends waiting inside a call (for the game to
// load a model, say) is not the script's: the host marks such a wait with
// PauseRunTime and it does not count against any run on that thread.
#pragma once

#include <chrono>

namespace chai {

class RunClock {
public:
    virtual ~RunClock() = default;
    // Any fixed origin; only differences are read.
    virtual std::chrono::nanoseconds now() const = 0;
};

// std::chrono::steady_clock.
const RunClock& steady_run_clock();

// Measures time spent evaluating on the calling thread from its
// construction on: clock time less the pauses made on this thread since.
// Timers nest (a runner's frame timer around an engine's run timer); each
// is paused by every PauseRunTime made while it lives. They must end in the
// reverse order of their making, on the thread that made them.
class RunTimer {
public:
    explicit RunTimer(const RunClock& clock);
    // Measuring from `start`, an earlier reading of the clock (a run that
    // waited for its engine counts the wait).
    RunTimer(const RunClock& clock, std::chrono::nanoseconds start);
    ~RunTimer();
    RunTimer(const RunTimer&) = delete;
    RunTimer& operator=(const RunTimer&) = delete;

    std::chrono::nanoseconds elapsed() const;

private:
    friend class PauseRunTime;
    const RunClock* m_clock;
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
