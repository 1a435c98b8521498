// The engine's turn taken with a bound on the wait: a thread that gives up
// its place in line leaves the line as it was for those behind it.
#include "chai/EvalLock.h"
#include "tests/chai/Waits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A clock the test moves.
class TestClock final : public chai::RunClock {
public:
    std::chrono::nanoseconds now() const override { return std::chrono::nanoseconds(t.load()); }
    std::atomic<long long> t{0};
};

TEST(EvalLock, AWaitThatGivesUpLeavesTheLineToThoseBehindIt) {
    for (bool behind_first : {false, true}) {
        SCOPED_TRACE(behind_first ? "the one behind came first" : "the one behind came last");
        chai::EvalLock lock;
        TestClock clock;
        lock.lock(); // held by the test's thread, as by a task
        std::atomic<int> state{0};
        std::atomic<bool> behind_has_it{false};
        std::thread behind;
        const auto start_behind = [&] {
            behind = std::thread([&] {
                lock.lock();
                behind_has_it = true;
                lock.unlock();
            });
        };
        if (behind_first)
            start_behind();
        std::thread bounded([&] {
            state = lock.lock_until(clock, 20ms) ? 1 : 2;
            if (state == 1)
                lock.unlock();
        });
        if (!behind_first)
            start_behind();
        // The bounded wait goes on while the clock stands, and gives up
        // once it reads past its end.
        std::this_thread::sleep_for(10ms);
        EXPECT_EQ(state.load(), 0);
        clock.t = std::chrono::nanoseconds(21ms).count();
        ASSERT_TRUE(chai::test::wait_until([&] { return state.load() != 0; }));
        EXPECT_EQ(state.load(), 2) << "taken while another held it";
        EXPECT_FALSE(behind_has_it.load());
        lock.unlock();
        EXPECT_TRUE(chai::test::wait_until([&] { return behind_has_it.load(); }))
            << "the place given up held the line";
        bounded.join();
        behind.join();
        // Free, the lock is taken at once, within any bound.
        EXPECT_TRUE(lock.lock_until(clock, 0ms));
        lock.unlock();
    }
}

} // namespace
