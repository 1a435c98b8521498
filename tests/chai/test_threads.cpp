// Engines share no mutable state: separate engines run on separate threads
// at once, and scripts' own async tasks run beside them.
#include "chai/ChaiScript.h"
#include "chai/Core.h"
#include "tests/chai/Fixtures.h"
#include "tests/chai/Waits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using chai::test::Entity;
using chai::test::wait_until;

TEST(Threads, SeparateEnginesRunConcurrently) {
    constexpr int kThreads = 8;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int round = 0; round < 20; ++round) {
                Entity entity;
                entity.id = t;
                chai::ChaiScript registration;
                registration.add(chai::var(std::ref(entity)), "Light");
                registration.add(chai::fun(&Entity::GetId), "GetId");
                registration.add(chai::fun(&Entity::SetPosition), "SetPosition");
                auto saved = registration.get_state();
                chai::ChaiScript runtime;
                runtime.add(chai::var(std::ref(entity)), "Light");
                runtime.set_state(saved);
                int r = runtime.eval<int>(
                    "def fib(n) { if (n < 2) { return n; } fib(n - 1) + fib(n - 2) }\n"
                    "global total = 0; for (var i = 0; i < 50; ++i) { total += Light.GetId(); }\n"
                    "Light.SetPosition(1.0, 2.0, 3.0); total + fib(10)");
                if (r != 50 * t + 55 || entity.pos.y != 2.0f)
                    ++wrong;
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(Threads, AsyncTasksOfAScriptRunBesideIt) {
    chai::ChaiScript e;
    int r = e.eval<int>("def work(n) { var s = 0; for (var i = 0; i < n; ++i) { s += i; } s }\n"
                        "var a = async(fun() { work(1000) });\n"
                        "var b = async(fun() { work(2000) });\n"
                        "work(10) + a.get() + b.get()");
    EXPECT_EQ(r, 45 + 499500 + 1999000);
    // An error inside the task reaches the script that waits for it.
    EXPECT_THROW(e.eval("async(fun() { 1 / 0 }).get()"), chai::exception::eval_error);
}

TEST(Threads, AnEngineKeepingAFutureIsStillReleased) {
    auto tracker = std::make_shared<int>(0);
    std::weak_ptr<int> watch = tracker;
    {
        chai::ChaiScript e;
        e.add_global(chai::var(std::move(tracker)), "tracked");
        e.eval("global f = async(fun() { 1 }); f.get();");
    }
    EXPECT_TRUE(watch.expired());
}

TEST(Threads, EachThreadHasItsOwnCurrentScope) {
    chai::ChaiScript e;
    e.add(chai::var(1), "mine");
    e.add_global(chai::var(2), "shared");
    std::string other_thread;
    std::thread([&] {
        try {
            e.eval("mine");
            other_thread = "saw mine";
        } catch (const chai::exception::eval_error& err) {
            other_thread = err.reason;
        }
        other_thread += " / " + std::to_string(e.eval<int>("shared"));
    }).join();
    EXPECT_EQ(other_thread, "Can not find object: mine / 2");
    EXPECT_EQ(e.eval<int>("mine + shared"), 3);
}

// A clock that moves only when told to (read and moved under the engine's
// turn): on the clock alone (a thread waiting or kept from running), or as
// the calling thread's work too.
class DrivenClock final : public chai::RunClock {
public:
    std::chrono::nanoseconds now() const override {
        ++m_reads;
        return std::chrono::nanoseconds(m_now.load());
    }
    std::chrono::nanoseconds thread_time() const override {
        std::lock_guard lock(m_mutex);
        return m_work[std::this_thread::get_id()];
    }
    void advance(std::chrono::milliseconds d) {
        m_now += std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    }
    void work(std::chrono::milliseconds d) {
        {
            std::lock_guard lock(m_mutex);
            m_work[std::this_thread::get_id()] += d;
        }
        advance(d);
    }
    int reads() const { return m_reads.load(); }

private:
    std::atomic<std::int64_t> m_now{0};
    mutable std::atomic<int> m_reads{0};
    mutable std::mutex m_mutex;
    mutable std::map<std::thread::id, std::chrono::nanoseconds> m_work;
};

// A host function a task blocks in, holding its engine, until the test
// opens it. Both waits are bounded (Waits.h): a test whose fault keeps the
// gate shut, or its task from coming, fails rather than hangs. The task
// waits longer than the test's own waits, which thus fail first and say
// what they waited for.
struct Gate {
    std::atomic<bool> entered{false};
    std::atomic<bool> open{false};
    std::atomic<bool> gave_up{false}; // pass() left without the gate opened
    void pass() {
        entered = true;
        if (!wait_until([this] { return open.load(); }, 2 * chai::test::kWaitLimit))
            gave_up = true;
    }
    [[nodiscard]] bool wait_entered() const {
        return wait_until([this] { return entered.load(); });
    }
};

// A task is timed when it ends, however few steps it took, as a run is:
// one that spent its time in a single host call fails, and the script that
// gets its result fails with it.
// An engine under the frame limits read from a driven clock, whose host
// function slow() waits at the gate and then moves the clock on by
// `moves`: as the task's work (past the time budget), or on the clock alone
// (the task blocked in the host function).
struct SlowTaskEngine {
    DrivenClock clock;
    Gate gate;
    chai::ChaiScript e;
    // A test that ends early lets the task through before its engine goes
    // (which waits for its tasks).
    ~SlowTaskEngine() { gate.open = true; }
    explicit SlowTaskEngine(std::chrono::milliseconds moves = std::chrono::milliseconds(60),
                            bool working = true) {
        e.add(chai::fun([this, moves, working] {
                  gate.pass();
                  if (working)
                      clock.work(moves);
                  else
                      clock.advance(moves);
              }),
              "slow");
        chai::Limits limits = chai::frame_script_limits();
        limits.clock = &clock;
        e.set_limits(limits);
    }
};

TEST(Threads, ATaskIsTimedWhenItEnds) {
    SlowTaskEngine slow;
    auto& [clock, gate, e] = slow;
    e.eval("global f = async(fun() { slow(); 1 })");
    // The task holds the engine in slow(): the next run starts once it is
    // done, its own clock from there.
    ASSERT_TRUE(gate.wait_entered());
    gate.open = true;
    try {
        e.eval("f.get()");
        ADD_FAILURE() << "the task's time was not looked at";
    } catch (const chai::exception::budget_error& err) {
        EXPECT_EQ(err.reason, "Run budget exceeded (50 ms)");
    }
}

// A run that waits for its engine while one of its tasks holds it counts
// the wait on the clock (not as its work): past the clock's guard it is
// stopped, below it the run goes on.
struct EngineWaitCase {
    const char* name;
    int blocked_ms; // the task holds the engine this long, working on nothing
    std::string expected;
};

// The clock's guard of a run under the frame bounds, in ms.
constexpr int kGuardMs = 50 * chai::kClockGuardFactor;
const std::string kPastTheGuard =
    "Run budget exceeded (" + std::to_string(kGuardMs) + " ms elapsed)";

class EngineWait : public ::testing::TestWithParam<EngineWaitCase> {};

TEST_P(EngineWait, CountsOnTheClock) {
    const EngineWaitCase& c = GetParam();
    SlowTaskEngine slow(std::chrono::milliseconds(c.blocked_ms), false);
    auto& [clock, gate, e] = slow;
    e.eval("global f = async(fun() { slow() })");
    ASSERT_TRUE(gate.wait_entered());
    const int reads = clock.reads();
    std::string reason = "ran";
    std::thread waiting([&] {
        try {
            e.eval("1");
        } catch (const chai::exception::budget_error& err) {
            reason = err.reason;
        }
    });
    // The waiting run has read its clock: the task moves it on and ends. A
    // run that reads it only once it has the engine never does while the
    // task holds it.
    EXPECT_TRUE(wait_until([&] { return clock.reads() != reads; }))
        << "the waiting run did not read its clock before waiting for the engine";
    gate.open = true;
    waiting.join();
    EXPECT_EQ(reason, c.expected);
    EXPECT_FALSE(gate.gave_up);
    // Without a wait, the next run is well within its time.
    EXPECT_EQ(e.eval<int>("1"), 1);
}

INSTANTIATE_TEST_SUITE_P(Threads, EngineWait,
                         ::testing::Values(EngineWaitCase{"PastTheGuard", kGuardMs + 10,
                                                          kPastTheGuard},
                                           EngineWaitCase{"PastTheWorkBoundOnly", 60, "ran"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A host may ask to run only when the engine is free: while a task runs in
// it, nothing is called and the host is told so at once; once the task is
// done, the engine runs again.
TEST(Threads, AHostRunsOnlyWhenTheEngineIsFree) {
    Gate gate;
    chai::ChaiScript e;
    e.add(chai::fun([&] { gate.pass(); }), "wait_for_test");
    e.eval("global f = async(fun() { wait_for_test(); 2 })");
    ASSERT_TRUE(gate.wait_entered());
    int calls = 0;
    EXPECT_FALSE(e.run_if_free([&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    gate.open = true;
    int got = 0;
    EXPECT_TRUE(
        wait_until([&] { return e.run_if_free([&] { got = e.eval<int>("f.get() + 1"); }); }));
    EXPECT_EQ(got, 3);
    EXPECT_FALSE(gate.gave_up);
    // Inside a run, the engine is the caller's own.
    e.add(chai::fun([&] { return e.run_if_free([&] { ++calls; }); }), "nested");
    EXPECT_TRUE(e.eval<bool>("nested()"));
    EXPECT_EQ(calls, 1);
}

// Starting a task takes time no step of the script's stands for: here each
// start moves the driven clock on by 10 ms, on the task's thread before its
// run begins, which is no thread's work on the run: the task is ready but
// not running, and a run waiting for it is not held to the guard for that
// stretch. A run is looked at before each start and after each wait, and
// charged steps for each start.
DrivenClock* g_start_clock = nullptr;
std::atomic<int> g_tasks_started{0};
void slow_task_start() {
    ++g_tasks_started;
    if (g_start_clock)
        g_start_clock->advance(std::chrono::milliseconds(10));
}

struct SlowStartEngine {
    DrivenClock clock;
    chai::ChaiScript e;
    explicit SlowStartEngine(chai::Limits limits) {
        limits.clock = &clock;
        limits.task_thread_start = &slow_task_start;
        e.set_limits(limits);
        g_start_clock = &clock;
        g_tasks_started = 0;
        e.add(chai::fun([this] { clock.work(std::chrono::milliseconds(60)); }), "spend");
    }
    ~SlowStartEngine() { g_start_clock = nullptr; }
    // The reason the script ended with, or "ran".
    std::string reason_of(const std::string& script) {
        try {
            e.eval(script);
        } catch (const chai::exception::budget_error& err) {
            return err.reason;
        }
        return "ran";
    }
};

// Twice the guard on the clock waiting for task threads to begin: none of
// it is the script's, and the run ends well. What the clock runs once a
// task has begun is the run's on the guard as before, whatever the task
// waits for (here a host function that blocks).
TEST(Threads, WaitsForTaskThreadsToBeginAreNotOnTheGuard) {
    const std::string starts = std::to_string(2 * kGuardMs / 10);
    const std::string blocked = std::to_string(kGuardMs + 10);
    const struct {
        const char* name;
        std::string script;
        std::string expected;
    } cases[] = {
        {"task starts waited for",
         "for (var i = 0; i < " + starts + "; ++i) { async(fun() { 1 }).get() }", "ran"},
        {"a task begun, then blocked", "async(fun() { blocked(" + blocked + ") }).get()",
         kPastTheGuard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chai::Limits limits = chai::frame_script_limits();
        limits.max_steps = 0; // by time alone
        SlowStartEngine slow(limits);
        slow.e.add(
            chai::fun([&slow](int ms) { slow.clock.advance(std::chrono::milliseconds(ms)); }),
            "blocked");
        EXPECT_EQ(slow.reason_of(c.script), c.expected);
    }
}

// A run that keeps starting tasks still ends by the guard on the clock
// alone (no step bound, no work of its own): each task, once begun, holds
// the clock 1 ms (a host function that blocks), whether the run waits for
// it (and runs it itself) or starts the next at once; the guard is then
// reached after as many tasks as it has milliseconds, and none starts
// after (but those already begun).
TEST(Threads, ARunStartingTasksEndsByTheClocksGuard) {
    for (const char* script :
         {"while (true) { async(fun() { blocked(1) }).get() }",
          "while (true) { try { async(fun() { blocked(1) }) } catch (e) { } }"}) {
        SCOPED_TRACE(script);
        chai::Limits limits = chai::frame_script_limits();
        limits.max_steps = 0; // by time alone
        SlowStartEngine slow(limits);
        std::mutex clock_mutex;
        slow.e.add(chai::fun([&](int ms) {
                       std::lock_guard lock(clock_mutex);
                       slow.clock.advance(std::chrono::milliseconds(ms));
                   }),
                   "blocked");
        std::string reason;
        EXPECT_TRUE(chai::test::ends_within([&] { reason = slow.reason_of(script); },
                                            [&] { slow.e.stop_tasks(); }))
            << "the run went on past its guard";
        EXPECT_EQ(reason, kPastTheGuard);
        slow.e.stop_tasks();
        EXPECT_TRUE(wait_until([&] { return slow.e.running_tasks() == 0; }));
        EXPECT_LE(g_tasks_started.load(), kGuardMs + limits.max_tasks + 1);
    }
}

TEST(Threads, StartingATaskIsChargedAsSteps) {
    using chai::kStepsPerTaskHandOver;
    using chai::kStepsPerTaskStart;
    const struct {
        const char* script;
        std::uint64_t most_tasks;
    } cases[] = {
        // Each task is awaited at once and run by its waiter: no thread is
        // made, each start costs the hand-over.
        {"while (true) { async(fun() { 1 }).get() }", 20'000 / kStepsPerTaskHandOver + 1},
        // The inner task is awaited inside a task its waiter runs: it goes to
        // a thread. The first makes one; the ones after are handed to it.
        {"while (true) { async(fun() { async(fun() { 1 }).get() }).get() }",
         2 * (1 + (20'000 - kStepsPerTaskStart) / (2 * kStepsPerTaskHandOver) + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        chai::Limits limits;
        limits.max_steps = 20'000;
        SlowStartEngine slow(limits);
        EXPECT_EQ(slow.reason_of(c.script), "Run budget exceeded (20000 steps)");
        EXPECT_LE(static_cast<std::uint64_t>(g_tasks_started.load()), c.most_tasks);
    }
}

// The clock is read after a wait however short, and before a task starts:
// a run past its time neither goes on after get() nor starts a task.
TEST(Threads, TheClockIsReadAtEachTaskStartAndWait) {
    SlowStartEngine slow(chai::frame_script_limits());
    int reached = 0;
    slow.e.add(chai::fun([&] { ++reached; }), "reached");
    slow.e.eval("global f = async(fun() { 1 })");
    // The task's start moved the clock 10 ms; this run's own wait is long.
    slow.clock.advance(std::chrono::milliseconds(45));
    EXPECT_EQ(slow.reason_of("f.get(); reached()"), "ran");
    EXPECT_EQ(slow.reason_of("var g = async(fun() { 1 }); spend(); g.get(); reached()"),
              "Run budget exceeded (50 ms)");
    EXPECT_EQ(reached, 1);
    // The second run's task was started: its thread counts its start (and
    // moves the clock) when it gets to run, which on a busy machine may be
    // after that run has ended. Counted before the third run, not in it.
    ASSERT_TRUE(wait_until([] { return g_tasks_started.load() == 2; }));
    const int started = g_tasks_started.load();
    EXPECT_EQ(slow.reason_of("spend(); async(fun() { 1 }); reached()"),
              "Run budget exceeded (50 ms)");
    EXPECT_EQ(g_tasks_started.load(), started);
    EXPECT_EQ(reached, 1);
}

void* deep_recursion(void* out) {
    try {
        chai::ChaiScript e;
        e.eval("def r(n) { var a = n; if (n >= 0) { if (true) { return [r(n + 1)]; } } 0 } r(0)");
    } catch (const chai::exception::eval_error& err) {
        *static_cast<std::string*>(out) = err.reason;
    }
    return nullptr;
}

// AddressSanitizer's frames are several times larger than plain ones.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kStackScale = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr size_t kStackScale = 4;
#else
constexpr size_t kStackScale = 1;
#endif
#else
constexpr size_t kStackScale = 1;
#endif

TEST(Threads, RecursionLimitFitsInASmallThreadStack) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kStackScale * 640 * 1024);
    std::string reason;
    pthread_t th;
    ASSERT_EQ(pthread_create(&th, &attr, &deep_recursion, &reason), 0);
    pthread_join(th, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_NE(reason.find("Maximum"), std::string::npos) << reason;
}

} // namespace
