// Bounded waits for tests with threads: a wait that a fault would make
// endless fails its test instead of hanging the suite. The bound is the
// machine's time, far beyond what the awaited step takes on any machine
// (under sanitizers too): a run that reaches it has a fault, not a slow
// machine.
#pragma once

#include <chrono>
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

} // namespace chai::test
