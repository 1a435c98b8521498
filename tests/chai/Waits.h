// Bounded waits for tests with threads: a wait that a fault would make
// endless fails its test instead of hanging the suite. The bound is the
// machine's time, far beyond what the awaited step takes on any machine
// (under sanitizers too): a run that reaches it has a fault, not a slow
// machine.
#pragma once

#include <chrono>
#include <future>
#include <thread>

namespace chai::test {

inline constexpr std::chrono::seconds kWaitLimit{20};

// Waits until done() holds, yielding meanwhile; false when it still does
// not after `limit`.
template <class Done>
[[nodiscard]] bool wait_until(Done done, std::chrono::seconds limit = kWaitLimit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until)
            return done();
        std::this_thread::yield();
    }
    return true;
}

// Runs `body` on a thread of its own and waits for it up to `limit`; past
// that calls `stop`, which must make `body` end (its engine's stop_tasks(),
// say), and joins the thread. False when `body` had not ended by itself:
// a run that a fault would make endless fails its test instead.
template <class Body, class Stop>
[[nodiscard]] bool ends_within(Body body, Stop stop, std::chrono::seconds limit = kWaitLimit) {
    std::promise<void> ended;
    std::future<void> end = ended.get_future();
    std::thread runner([&] {
        body();
        ended.set_value();
    });
    const bool in_time = end.wait_for(limit) == std::future_status::ready;
    if (!in_time)
        stop();
    runner.join();
    return in_time;
}

} // namespace chai::test
