// A run's time: its bound is on the work its threads do (their processor
// time), on the run's share with its tasks; a guard on the clock, several
// times larger, stops a run that works on no thread. And waits among tasks
// that could never end.
#include "chai/ChaiScript.h"
#include "chai/Limits.h"
#include "chai/RunClock.h"
#include "tests/chai/Waits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A clock the test drives from the script's host functions: the clock
// moves on its own for a thread that is blocked or kept from running, and
// with the calling thread's work for one that works.
class TwoClocks final : public chai::RunClock {
public:
    std::chrono::nanoseconds now() const override {
        std::lock_guard lock(m_mutex);
        return m_now;
    }
    std::chrono::nanoseconds thread_time() const override {
        std::lock_guard lock(m_mutex);
        return m_work[std::this_thread::get_id()];
    }
    // The calling thread works for `worked`, while the clock moves `passed`.
    void move(std::chrono::milliseconds worked, std::chrono::milliseconds passed) {
        std::lock_guard lock(m_mutex);
        m_work[std::this_thread::get_id()] += worked;
        m_now += passed;
    }

private:
    mutable std::mutex m_mutex;
    std::chrono::nanoseconds m_now{1s};
    mutable std::map<std::thread::id, std::chrono::nanoseconds> m_work;
};

// "= result", or "budget: reason" / "error: reason".
std::string outcome(chai::ChaiScript& e, const std::string& script) {
    try {
        chai::Value v = e.eval(script);
        e.add(v, "result__");
        return "= " + e.eval<std::string>("to_string(result__)");
    } catch (const chai::exception::budget_error& err) {
        return "budget: " + err.reason;
    } catch (const chai::exception::eval_error& err) {
        return "error: " + err.reason;
    }
}

// The clock's guard of a run with 50 ms of work, in ms.
const std::string kGuardMs = std::to_string(50 * chai::kClockGuardFactor);

// `script` with every GUARD in it the guard's milliseconds.
std::string with_guard(std::string script) {
    for (std::size_t at = script.find("GUARD"); at != std::string::npos;
         at = script.find("GUARD", at))
        script.replace(at, 5, kGuardMs);
    return script;
}

// An engine with 50 ms of work per run (and its guard on the clock), read from
// the driven clocks; work(ms) works, blocked(ms) waits on the clock alone,
// tick(work, clock) is a coarse thread clock's reading (a whole tick at
// once) over a shorter time on the clock.
struct DrivenEngine {
    TwoClocks clock;
    chai::ChaiScript e;
    explicit DrivenEngine(std::uint64_t max_steps = 0) {
        chai::Limits l;
        l.max_time = 50ms;
        l.max_steps = max_steps;
        l.clock = &clock;
        e.set_limits(l);
        e.add(chai::fun([this](int ms) {
                  clock.move(std::chrono::milliseconds(ms), std::chrono::milliseconds(ms));
              }),
              "work");
        e.add(chai::fun([this](int ms) { clock.move(0ms, std::chrono::milliseconds(ms)); }),
              "blocked");
        e.add(chai::fun([this](int work, int passed) {
                  clock.move(std::chrono::milliseconds(work), std::chrono::milliseconds(passed));
              }),
              "tick");
    }
};

struct ClockCase {
    const char* name;
    const char* script;
    const char* expected;
};

class TwoClockRules : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TwoClockRules, HoldForARunAndItsTasks) {
    const ClockCase& c = GetParam();
    DrivenEngine d;
    const std::string script = with_guard(c.script);
    EXPECT_EQ(outcome(d.e, script), with_guard(c.expected)) << script;
    // The next run has its whole budget again.
    EXPECT_EQ(outcome(d.e, "work(40); blocked(200); 1"), "= 1");
}

constexpr const char* kWorkBound = "budget: Run budget exceeded (50 ms)";
constexpr const char* kClockGuard = "budget: Run budget exceeded (GUARD ms elapsed)";

INSTANTIATE_TEST_SUITE_P(
    RunTime, TwoClockRules,
    ::testing::Values(
        // The run's own work.
        ClockCase{"WorkPastTheBound", "for (var i = 0; i < 60; ++i) { work(1) } 1", kWorkBound},
        ClockCase{"WorkInOneCallSeenAsTheRunEnds", "work(51); 1", kWorkBound},
        ClockCase{"WorkJustWithinTheBound", "for (var i = 0; i < 49; ++i) { work(1) } 1", "= 1"},
        // The clock: long with little work is not stopped below the guard.
        ClockCase{"LongOnTheClockLittleWork",
                  "for (var i = 0; i < 20; ++i) { blocked(GUARD / 25); work(1) } 1", "= 1"},
        ClockCase{"WorkAndWaitsWithinBoth", "work(45); blocked(GUARD - 50); 1", "= 1"},
        ClockCase{"BlockedPastTheGuard",
                  "for (var i = 0; i < GUARD / 10 + 1; ++i) { blocked(10) } 1", kClockGuard},
        ClockCase{"BlockedInOneCallSeenAsTheRunEnds", "blocked(GUARD + 1); 1", kClockGuard},
        // A thread clock read in whole ticks is held to the clock's time.
        ClockCase{"CoarseThreadTimeHeldToTheClock",
                  "for (var i = 0; i < 20; ++i) { tick(16, 1) } 1", "= 1"},
        // The same where its work is counted on the share before the turn
        // goes to a task, or as a task ends.
        ClockCase{"CoarseThreadTimeHeldToTheClockAtAWait",
                  "for (var i = 0; i < 20; ++i) { tick(16, 1) } async(fun() { 1 }).get()", "= 1"},
        ClockCase{"CoarseThreadTimeOfATaskHeldToTheClock",
                  "async(fun() { for (var i = 0; i < 20; ++i) { tick(16, 1) } 1 }).get()", "= 1"},
        // Tasks' work counts with the run's, on its share.
        ClockCase{"TaskWorkAddsToTheRuns", "work(30); async(fun() { work(30); 1 }).get()",
                  kWorkBound},
        ClockCase{"TasksOneAfterAnother",
                  "for (var i = 0; i < 6; ++i) { async(fun() { work(10) }).get() } 1", kWorkBound},
        ClockCase{"TaskAndRunWithinTheBound", "work(20); async(fun() { work(20); 2 }).get()",
                  "= 2"},
        // A task blocked on the clock: the waiting run and the task itself
        // are held to the guard, not to the work bound.
        ClockCase{"TaskBlockedWithLittleWork",
                  "async(fun() { blocked(GUARD - 50); work(1); 3 }).get()", "= 3"},
        ClockCase{"TaskBlockedPastTheGuard", "async(fun() { blocked(GUARD + 10); 4 }).get()",
                  kClockGuard}),
    [](const auto& info) { return std::string(info.param.name); });

// The steady clock's thread time is the calling thread's processor time: a
// thread asleep does not advance it, nor does another thread's work. Some
// systems count a thread's time in ticks of 10 ms or more, charged whole to
// the thread running when one falls (Wine reads them from Linux): the
// sleeping thread's own few instructions may be charged a tick or two, so
// the other thread works far longer than that.
TEST(RunTime, SteadyThreadTimeIsTheThreadsOwn) {
    const chai::RunClock& clock = chai::steady_run_clock();
    const std::chrono::nanoseconds work0 = clock.thread_time();
    const std::chrono::nanoseconds clock0 = clock.now();
    bool worked = false;
    std::thread busy([&] {
        const std::chrono::nanoseconds from = clock.thread_time();
        const std::chrono::nanoseconds given_up = clock.now() + 60s;
        // Works until its own time has moved 200 ms (a clock that never
        // moves is given up on).
        while (clock.now() < given_up)
            if (clock.thread_time() - from >= 200ms) {
                worked = true;
                break;
            }
    });
    std::this_thread::sleep_for(30ms);
    busy.join();
    EXPECT_TRUE(worked) << "the working thread's time never moved 200 ms";
    const std::chrono::nanoseconds slept_on_clock = clock.now() - clock0;
    const std::chrono::nanoseconds slept_work = clock.thread_time() - work0;
    EXPECT_GE(slept_on_clock, 30ms);
    // Far less than the other thread's 200 ms, which a time counted for the
    // whole process would include.
    EXPECT_LT(slept_work, 100ms);
}

// Waits among tasks that could never end are refused: the engine is
// stopped as by a bound, so that with no time bound its steps end the run
// all the same. Each task first waits for `go`, which the script sets only
// once every future is in place.
struct WaitCase {
    const char* name;
    const char* script;
    const char* expected;
};

class TaskWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(TaskWaits, ThatNeverEndAreRefused) {
    const WaitCase& c = GetParam();
    chai::ChaiScript e;
    chai::Limits l;
    l.max_steps = 1'000'000; // steps alone
    e.set_limits(l);
    // A wait a fault lets through would never end: the run is stopped then.
    std::string got;
    EXPECT_TRUE(chai::test::ends_within(
        [&] { got = outcome(e, std::string("global g = []; global go = false;") + c.script); },
        [&] { e.stop_tasks(); }))
        << "the run never ended: " << c.script;
    EXPECT_EQ(got, c.expected) << c.script;
}

constexpr const char* kNeverEnds = "budget: Wait that would never end (a task waiting for itself)";

INSTANTIATE_TEST_SUITE_P(
    RunTime, TaskWaits,
    ::testing::Values(
        WaitCase{"ATaskWaitingForItself",
                 "g.push_back(async(fun() { while (!go) {} g[0].wait() })); go = true; "
                 "g[0].wait(); 1",
                 kNeverEnds},
        WaitCase{"ATaskGettingItsOwnResult",
                 "g.push_back(async(fun() { while (!go) {} g[0].get() })); go = true; g[0].get()",
                 kNeverEnds},
        WaitCase{"TwoTasksWaitingForEachOther",
                 "g.push_back(async(fun() { while (!go) {} g[1].wait() }));"
                 "g.push_back(async(fun() { while (!go) {} g[0].wait() })); go = true; "
                 "g[0].wait(); 1",
                 kNeverEnds},
        WaitCase{"AChainOfWaitsEnds",
                 "g.push_back(async(fun() { while (!go) {} g[1].get() + 1 }));"
                 "g.push_back(async(fun() { while (!go) {} g[2].get() + 1 }));"
                 "g.push_back(async(fun() { 40 })); go = true; g[0].get()",
                 "= 42"},
        WaitCase{"TwoTasksWaitingForAThird",
                 "g.push_back(async(fun() { while (!go) {} 20 }));"
                 "g.push_back(async(fun() { while (!go) {} g[0].get() + 1 }));"
                 "g.push_back(async(fun() { while (!go) {} g[0].get() + 1 })); go = true; "
                 "g[1].get() + g[2].get()",
                 "= 42"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
