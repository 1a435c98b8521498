#include "chai/KeptThreadTime.h"

namespace chai {

namespace {

// The calling thread's last reading: on which clock, when on that clock
// (read just before), and what it read.
struct Reading {
    const RunClock* clock = nullptr;
    std::chrono::nanoseconds at{0};
    std::chrono::nanoseconds time{0};
};
constinit thread_local Reading t_last;

} // namespace

std::chrono::nanoseconds kept_thread_time(const RunClock& clock, std::chrono::nanoseconds now) {
    Reading& last = t_last;
    if (last.clock == &clock && now >= last.at && now - last.at <= kThreadReadingKept)
        return last.time + (now - last.at);
    last = Reading{&clock, now, clock.thread_time()};
    return last.time;
}

std::chrono::nanoseconds read_thread_time_kept(const RunClock& clock) {
    const std::chrono::nanoseconds now = clock.now();
    t_last = Reading{&clock, now, clock.thread_time()};
    return t_last.time;
}

} // namespace chai
