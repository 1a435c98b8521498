// Runs that start soon after one another on a thread share one reading of
// its processor time (KeptThreadTime.h): a reading is kept for
// kThreadReadingKept on the clock, and what stands for the thread's time is
// never less than it, so no run is charged work it did not do. The clocks
// are the test's own, driven by it.
#include "chai/ChaiScript.h"
#include "chai/KeptThreadTime.h"
#include "chai/Limits.h"
#include "chai/RunClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A clock the test moves, with one thread's work (the test's) beside it,
// counting the thread's readings; it keeps them as the steady clock does.
// A reading is kept for a clock by its address: each clock starts an hour
// after the last one made, so that one made where another was (on the
// stack) never finds that one's reading within its interval.
class KeepingClock final : public chai::RunClock {
public:
    KeepingClock() {
        static std::atomic<int> made{0};
        at = std::chrono::hours(++made);
    }
    std::chrono::nanoseconds now() const override {
        ++clock_reads;
        return at;
    }
    std::chrono::nanoseconds thread_time() const override {
        ++reads;
        return work;
    }
    std::chrono::nanoseconds thread_time_as_run_starts(std::chrono::nanoseconds n) const override {
        return chai::kept_thread_time(*this, n);
    }
    std::chrono::nanoseconds thread_time_step() const override { return step; }
    std::chrono::nanoseconds at;
    std::chrono::nanoseconds work{0};
    // How far its readings may lag the thread's work (0: exact).
    std::chrono::nanoseconds step{0};
    mutable int reads = 0;
    mutable int clock_reads = 0;
};

TEST(KeptThreadTime, AReadingIsKeptForItsIntervalOnTheClock) {
    struct Step {
        const char* what;
        std::chrono::nanoseconds clock_moves;
        std::chrono::nanoseconds thread_works;
        bool read; // whether the thread's time is read anew
    };
    // The clock and the thread's work move by each step before a run
    // starts; the first reading is taken on a clock that has not been read.
    const Step steps[] = {
        {"the first run", 0ms, 0ms, true},
        {"at once", 0ms, 0ms, false},
        {"half the interval on, working", chai::kThreadReadingKept / 2,
         chai::kThreadReadingKept / 2, false},
        {"the rest of the interval, idle", chai::kThreadReadingKept / 2, 0ms, false},
        {"just past the interval", 1ns, 0ms, true},
        {"within the new one", chai::kThreadReadingKept / 4, chai::kThreadReadingKept / 8, false},
        {"long after", 16ms, 3ms, true},
        {"a clock set back", -1ms, 0ms, true},
    };
    KeepingClock clock;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        clock.at += s.clock_moves;
        clock.work += s.thread_works;
        const int reads = clock.reads;
        const std::chrono::nanoseconds start = clock.thread_time_as_run_starts(clock.at);
        EXPECT_EQ(clock.reads - reads, s.read ? 1 : 0);
        // Never less than the thread's own time: no run is charged work
        // done before it.
        EXPECT_GE(start, clock.work);
        // And never more than the interval above it.
        EXPECT_LE(start, clock.work + chai::kThreadReadingKept);
    }
}

TEST(KeptThreadTime, AReadingIsTheThreadsAndTheClocksOwn) {
    KeepingClock one;
    KeepingClock other;
    other.at = one.at;
    one.thread_time_as_run_starts(one.at);
    // Another clock at the same time reads its own.
    other.thread_time_as_run_starts(other.at);
    EXPECT_EQ(other.reads, 1);
    // Another thread reads its own.
    std::thread([&] { one.thread_time_as_run_starts(one.at); }).join();
    EXPECT_EQ(one.reads, 2);
}

// An engine whose runs are bounded to 50 ms on `clock`, with a host
// function `work(ms)` that moves the thread's work and the clock together.
struct WorkingEngine {
    chai::ChaiScript e;
    explicit WorkingEngine(KeepingClock& clock) {
        chai::Limits l;
        l.max_time = 50ms;
        l.clock = &clock;
        e.set_limits(l);
        e.add(chai::fun([&clock](int ms) {
                  clock.work += std::chrono::milliseconds(ms);
                  clock.at += std::chrono::milliseconds(ms);
              }),
              "work");
    }
    // The script's value, or the bound it ended at.
    std::string outcome(const std::string& script) {
        try {
            return std::to_string(e.eval<int>(script));
        } catch (const chai::exception::budget_error& err) {
            return err.reason;
        }
    }
};

// In an engine: a run that starts on a kept reading is stopped by its own
// work, never by work done before it; the run just past the interval reads
// the thread's time again.
TEST(KeptThreadTime, ARunsBoundCountsItsOwnWork) {
    KeepingClock clock;
    WorkingEngine engine(clock);
    const auto outcome = [&](const std::string& script) { return engine.outcome(script); };
    EXPECT_EQ(outcome("1"), "1");
    const int first = clock.reads;
    // Work between runs (another engine's, say) within the interval.
    clock.work += chai::kThreadReadingKept / 2;
    clock.at += chai::kThreadReadingKept / 2;
    EXPECT_EQ(outcome("work(49); 2"), "2");
    EXPECT_EQ(clock.reads, first) << "the kept reading was not used";
    clock.at += 1s;
    EXPECT_EQ(outcome("work(50); 3"), "Run budget exceeded (50 ms)");
    EXPECT_GT(clock.reads, first);
}

// A task its waiting run runs itself starts on the reading the run took as
// it let the task in (or on one kept from before), and the run goes on from
// the last one kept when the task was short: where the thread's time is
// exact, two readings a task (the run's as it lets the task in, the task's
// as it ends); where it is coarse (as under Wine), where the run counts its
// own stretch by the clock, a run of short tasks reads it about once. The
// work of both still counts on the run's bound.
TEST(KeptThreadTime, ATaskItsWaiterRunsSharesTheWaitersReadings) {
    const struct {
        const char* name;
        std::chrono::nanoseconds step;
        // For a run of eight short tasks: the thread's time, and the clock
        // (a call to the system under Wine too). A reading just taken serves
        // the next look, the time left to a task, the task's start and the
        // stretch of the host's entry into it.
        int most_reads;
        int most_clock_reads;
    } cases[] = {
        {"exact readings", 0ms, 2 * 8 + 3, 8 * 8},
        {"coarse readings", 10ms, 3, 6 * 8 + 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeepingClock clock;
        clock.step = c.step;
        WorkingEngine engine(clock);
        int runs = 0;
        const auto outcome = [&](const std::string& task) {
            // A function of its own each time (a run's variables stay).
            const std::string name = "eight_tasks_" + std::to_string(++runs);
            return engine.outcome("def " + name +
                                  "() { var ts = []; for (var i = 0; i < 8; ++i) { "
                                  "ts.push_back(async(fun() { " +
                                  task + " })) }; var s = 0; for (t : ts) { s += t.get() }; s }\n" +
                                  name + "()");
        };
        const int before = clock.reads;
        const int clock_before = clock.clock_reads;
        EXPECT_EQ(outcome("1"), "8");
        EXPECT_LE(clock.reads - before, c.most_reads);
        EXPECT_LE(clock.clock_reads - clock_before, c.most_clock_reads);
        clock.at += 1s;
        EXPECT_EQ(outcome("work(5); 1"), "8");
        clock.at += 1s;
        EXPECT_EQ(outcome("work(7); 1"), "Run budget exceeded (50 ms)");
    }
}

} // namespace
