// The engine's own: included only inside chai/ and by the engine's own checks.
// A run reads its thread's processor time as it starts (TimeBudget.h), and
// on Windows under Wine that reading asks Wine's server (GetThreadTimes:
// some 20 us, several times what a short run costs). Runs that start one
// soon after another on a thread (a frame's scripts, a runner's runs) share
// one reading: a run starting at most kThreadReadingKept on the clock after
// the thread's last reading counts from that reading moved on by the clock's
// time since. No thread works faster than the clock runs, so that is never
// less than the thread's time at the start: the run is never charged time
// that is not its own (nor time the machine gave other programs); at worst
// it may work that much past its bound. A reading is kept for a clock by its
// address, for the thread it was taken on.
#pragma once

#include "chai/RunClock.h"

#include <chrono>

namespace chai {

constexpr std::chrono::nanoseconds kThreadReadingKept = std::chrono::milliseconds(1);

// The calling thread's processor time on `clock` for a run starting as the
// clock reads `now`: a reading kept from a moment before, or a new one
// (kept for the runs after it).
std::chrono::nanoseconds kept_thread_time(const RunClock& clock, std::chrono::nanoseconds now);
// A new reading of the calling thread's processor time on `clock`, kept for
// the runs that start after it (a task its waiting run runs counts from
// the reading that run took as it let the task in, and the run from the
// task's last one as it goes on).
std::chrono::nanoseconds read_thread_time_kept(const RunClock& clock);

} // namespace chai
