// What an engine's async tasks may spend: a task takes what is left of the
// budget of whatever started it, and a host's run that begins while tasks
// of the engine still run takes what they left, so that one step bound
// holds everything an engine does from a moment none of its tasks runs to
// the next, chains of tasks and tasks of tasks included. A run past a bound
// stops the engine: every run and task ends at its next step, no task
// starts on what it began, and the host's next run reports the stop. What a
// pool thread spends outside the tasks is charged to the tasks it begins,
// never more at once than the clock ran while it was awake.
#include "chai/ChaiScript.h"
#include "chai/Core.h"
#include "chai/TaskPool.h"
#include "tests/chai/Waits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>

#include <tlhelp32.h>
#endif

namespace {

using chai::test::wait_until;

// A chain: each hop a fresh task that starts the next and ends.
const char* kHopChain =
    "{\n"
    "  var hop = fun(self, k) { if (k > 0) { async(fun[self, k]() { self(self, k - 1) }) } "
    "return k }\n"
    "  for (var j = 0; j < 4; ++j) { try { hop(hop, 100000000) } catch (e) { } }\n"
    "}\n";
const char* kSpin = "while (true) {}";

// The frame limits without their clock: the steps alone end a run, so the
// figures below are the same on every machine.
chai::Limits StepLimits(std::uint64_t steps) {
    chai::Limits limits = chai::frame_script_limits();
    limits.max_time = std::chrono::milliseconds(0);
    limits.max_steps = steps;
    return limits;
}

// The most steps one share can take past its bound: each run alive when the
// bound is passed (the host's and at most max_tasks tasks) goes on to its
// next look at the bounds, which is never later than the step that passes
// the bound, or one charge past it (a task's start is the largest).
std::uint64_t Overshoot(const chai::Limits& limits) {
    return static_cast<std::uint64_t>(limits.max_tasks + 1) * (chai::kStepsPerTaskStart + 1);
}

// A shape of tasks: each task loops `work` times (a host call a turn, so
// the turns are counted apart from the engine), then starts `fanout` tasks
// of its own down to `depth`, and waits for them or not.
struct Shape {
    int depth, fanout, work;
    bool waits;
    std::uint64_t steps;
};

std::string ShapeScript(const Shape& s) {
    return "var node = fun(self, level) {\n"
           "  var n = 0\n"
           "  while (n < " +
           std::to_string(s.work) +
           ") { ++n; turn() }\n"
           "  if (level < " +
           std::to_string(s.depth) +
           ") {\n"
           "    var fs = []\n"
           "    for (var i = 0; i < " +
           std::to_string(s.fanout) +
           "; ++i) {\n"
           "      try { fs.push_back(async(fun[self, level]() { self(self, level + 1) })) } "
           "catch (e) { }\n"
           "    }\n" +
           (s.waits ? "    for (f : fs) { try { f.get() } catch (e) { } }\n" : "") +
           "  }\n"
           "  return level\n"
           "}\n"
           "node(node, 0)\n";
}

// The reason of the budget error a host's run of `script` ends with; empty
// when it ends well.
std::string BudgetReason(chai::ChaiScript& engine, const std::string& script) {
    try {
        engine.eval(script);
    } catch (const chai::exception::budget_error& e) {
        return e.reason;
    }
    return "";
}

// Runs `script` as a host's run each frame until a run fails or `frames`
// have run; then waits for the engine's tasks to end. The runs that failed.
int RunFrames(chai::ChaiScript& engine, const std::string& script, int frames) {
    int failed = 0;
    for (int f = 0; f < frames && failed == 0; ++f) {
        try {
            engine.eval(script);
        } catch (const chai::exception::eval_error&) {
            ++failed;
        }
    }
    EXPECT_TRUE(wait_until([&] { return engine.running_tasks() == 0; }));
    return failed;
}

// Random shapes, depths, fan-outs, amounts of work and bounds: whatever the
// shape, all the steps of the host's runs and of every task together stay
// within the rule's figure, counted by the engine as they are taken and,
// apart from it, by the turns the tasks made.
TEST(TaskBudgets, EveryShapeOfTasksStaysWithinTheBudgetOfWhatStartedIt) {
    std::mt19937 random(61);
    for (int round = 0; round < 40; ++round) {
        Shape s{static_cast<int>(random() % 6) + 1, static_cast<int>(random() % 3) + 1,
                static_cast<int>(random() % 3000), random() % 2 == 0, 20'000 + random() % 300'000};
        SCOPED_TRACE("depth " + std::to_string(s.depth) + ", fan-out " + std::to_string(s.fanout) +
                     ", work " + std::to_string(s.work) + (s.waits ? ", waited for" : "") + ", " +
                     std::to_string(s.steps) + " steps");
        chai::ChaiScript engine;
        const chai::Limits limits = StepLimits(s.steps);
        engine.set_limits(limits);
        std::atomic<std::uint64_t> turns{0};
        engine.add(chai::fun([&turns] { ++turns; }), "turn");
        // One host run; its tasks may outlive it, spending the same budget.
        RunFrames(engine, ShapeScript(s), 1);
        ASSERT_LE(engine.steps_done(), s.steps + Overshoot(limits));
        EXPECT_LE(turns.load(), engine.steps_done());
    }
}

// The chain never ends by itself: it ends at its budget, its engine stops,
// the host's next run reports the stop (with the task's error) and the one
// after runs afresh.
TEST(TaskBudgets, AChainOfTasksEndsAtItsBudgetAndTheHostHearsOfIt) {
    chai::ChaiScript engine;
    const chai::Limits limits = StepLimits(200'000);
    engine.set_limits(limits);
    engine.eval(kHopChain); // the run itself ends well: its tasks go on
    ASSERT_TRUE(wait_until([&] { return engine.running_tasks() == 0; }));
    EXPECT_LE(engine.steps_done(), limits.max_steps + Overshoot(limits));
    EXPECT_GE(engine.steps_done(), limits.max_steps);
    EXPECT_EQ(BudgetReason(engine, "1"), "Run budget exceeded (200000 steps)")
        << "the stop was not reported";
    EXPECT_EQ(engine.eval<int>("async(fun() { 2 }).get() + 1"), 3);
}

// A run stopped by a bound ends every task of its engine at its next step,
// tasks that tasks started included, and none starts again on what it began.
TEST(TaskBudgets, ARunStoppedByABoundEndsEveryTaskOfItsEngine) {
    chai::ChaiScript engine;
    engine.set_limits(StepLimits(300'000));
    std::atomic<int> started{0};
    engine.add(chai::fun([&started] { ++started; }), "started");
    EXPECT_EQ(BudgetReason(engine, "var spin = fun() { started(); while (true) {} }\n"
                                   "async(fun[spin]() { async(spin); spin() })\n"
                                   "while (true) {}"),
              "Run budget exceeded (300000 steps)");
    EXPECT_TRUE(wait_until([&] { return engine.running_tasks() == 0; }));
    const int before = started.load();
    EXPECT_LE(before, 2);
    // The host heard of the stop from its own run: the next run is fresh.
    EXPECT_EQ(engine.eval<int>("1 + 1"), 2);
}

// The host stops the script: its tasks end at their next step.
TEST(TaskBudgets, AStoppedScriptLeavesNoTaskRunning) {
    chai::ChaiScript engine; // no bounds at all
    engine.eval("var forever = fun() { while (true) {} }\n"
                "for (var i = 0; i < 4; ++i) { async(forever) }");
    ASSERT_EQ(engine.running_tasks(), 4);
    engine.stop_tasks();
    EXPECT_TRUE(wait_until([&] { return engine.running_tasks() == 0; }));
    EXPECT_EQ(engine.eval<int>("async(fun() { 5 }).get()"), 5);
}

// Twenty objects for a thousand frames: the hop chains cost at
// most three times what twenty spinning scripts do, in steps taken by every
// thread of the engines (the steps a task's start is charged stand for the
// thread's making). Real CPU figures are in the benchmark. A fifth of the
// frame's step bound: the figure is a ratio, and a chain whose hand-overs
// were charged nothing still ends within the waits' bound (and fails
// below, by the count of its starts).
TEST(TaskBudgets, TwentyChainsCostNoMoreThanThriceTwentySpinningScripts) {
    const chai::Limits limits = StepLimits(chai::frame_script_limits().max_steps / 5);
    const auto cost = [&](const char* script) {
        std::uint64_t steps = 0;
        for (int object = 0; object < 20; ++object) {
            chai::ChaiScript engine;
            engine.set_limits(limits);
            EXPECT_EQ(RunFrames(engine, script, 1000), 1) << "the script was never stopped";
            steps += engine.steps_done();
        }
        return steps;
    };
    const std::uint64_t spinning = cost(kSpin);
    const std::uint64_t chains = cost(kHopChain);
    EXPECT_GE(spinning, 20 * limits.max_steps);
    EXPECT_LE(chains, 3 * spinning);
}

// Each task's start is charged at least a hand-over: however a chain of
// tasks spends its share, it starts no more tasks than its steps pay for.
// (Charged nothing, a chain starts a task every few steps, and takes
// several times as long to reach its bound.)
TEST(TaskBudgets, AShareStartsNoMoreTasksThanItsStepsPayFor) {
    const chai::Limits limits = StepLimits(100'000);
    std::atomic<std::uint64_t> hops{0};
    chai::ChaiScript engine;
    engine.set_limits(limits);
    engine.add(chai::fun([&hops] { ++hops; }), "hopped");
    const char* chain =
        "{\n"
        "  var hop = fun(self, k) { hopped(); if (k > 0) { async(fun[self, k]() { self(self, k - "
        "1) }) } return k }\n"
        "  for (var j = 0; j < 4; ++j) { try { hop(hop, 100000000) } catch (e) { } }\n"
        "}\n";
    EXPECT_EQ(RunFrames(engine, chain, 1000), 1) << "the script was never stopped";
    EXPECT_LE(hops.load(),
              (limits.max_steps + Overshoot(limits)) / chai::kStepsPerTaskHandOver + 4);
}

// The ids of the process's threads: on Windows (under Wine too) as the
// system lists them, elsewhere from /proc; nothing when neither can say.
std::optional<std::set<unsigned long>> ThreadIds() {
    std::set<unsigned long> ids;
#if defined(_WIN32)
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snap == INVALID_HANDLE_VALUE)
        return std::nullopt;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    const DWORD self = GetCurrentProcessId();
    for (BOOL more = Thread32First(snap, &entry); more; more = Thread32Next(snap, &entry))
        if (entry.th32OwnerProcessID == self)
            ids.insert(entry.th32ThreadID);
    CloseHandle(snap);
#else
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task", ec))
        ids.insert(std::stoul(e.path().filename().string()));
    if (ec)
        return std::nullopt;
#endif
    return ids;
}

// The threads now that were not there at `before`. Threads that earlier
// work left and that end meanwhile are none of them.
std::size_t ThreadsSince(const std::set<unsigned long>& before) {
    std::size_t n = 0;
    for (unsigned long id : ThreadIds().value_or(before))
        n += before.count(id) == 0 ? 1 : 0;
    return n;
}

// Threads come and go with the tasks: once the scripts are stopped, none
// of the threads they made is left, whatever threads earlier work had.
// A thread that has finished its task waits for the next: an engine that
// starts tasks in groups of one to max_tasks, round after round, runs them
// all on a few threads of the pool, kept between its runs, which end once
// no task comes.
TEST(TaskBudgets, TaskThreadsAreKeptForTheNextTasksAndEndOnceNoneComes) {
    const std::optional<std::set<unsigned long>> before = ThreadIds();
    if (!before)
        GTEST_SKIP() << "the process's threads cannot be listed here";
    chai::ChaiScript engine;
    chai::Limits limits;
    limits.max_tasks = 3;
    engine.set_limits(limits);
    const char* rounds =
        "{ var done = 0\n"
        "for (var round = 0; round < 60; ++round) {\n"
        "  var fs = []\n"
        "  for (var k = 0; k <= round % 3; ++k) { fs.push_back(async(fun() { 1 })) }\n"
        "  for (var k = 0; k < fs.size(); ++k) { done += fs[k].get() }\n"
        "}\n"
        "done }";
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(engine.eval<int>(rounds), 120);
        const std::size_t threads = ThreadsSince(*before);
        // 360 tasks: a thread each would be 360.
        EXPECT_LE(threads, 2u * limits.max_tasks);
    }
    engine.stop_tasks();
    EXPECT_TRUE(wait_until([&] { return ThreadsSince(*before) == 0; }));
}

// The threads of every engine's tasks come from one pool: however many
// engines start tasks, the process holds at most the pool's bound of them
// (each engine kept up to max_tasks threads of its own before).
TEST(TaskBudgets, ManyEnginesStartingTasksShareThePoolsThreads) {
    const std::optional<std::set<unsigned long>> before = ThreadIds();
    if (!before)
        GTEST_SKIP() << "the process's threads cannot be listed here";
    const char* script = "{ var ts = []; for (var i = 0; i < 8; ++i) { ts.push_back(async(fun() { "
                         "var j = 0; while (j < 200) { ++j }; j })) }; var s = 0; for (t : ts) { "
                         "s += t.get() }; s }";
    std::vector<std::unique_ptr<chai::ChaiScript>> engines;
    std::size_t most = 0;
    for (int i = 0; i < 150; ++i) {
        engines.push_back(std::make_unique<chai::ChaiScript>());
        for (int run = 0; run < 2; ++run)
            EXPECT_EQ(engines.back()->eval<int>(script), 1600);
        most = std::max(most, ThreadsSince(*before));
    }
    EXPECT_LE(most, chai::TaskPool::bound());
    engines.clear();
    EXPECT_TRUE(wait_until([&] { return ThreadsSince(*before) == 0; }));
}

// More tasks than the pool has threads, each waiting for a task of its own
// from too deep in its calls to run that task itself, and the host's run
// waiting for them so too: once every thread of the pool waits, the pool
// makes one more, and all of them end.
TEST(TaskBudgets, TasksWaitingForTasksNoThreadHasBegunEndPastThePoolsBound) {
    chai::ChaiScript engine;
    chai::Limits limits;
    limits.max_tasks = 8 * static_cast<int>(chai::TaskPool::bound());
    engine.set_limits(limits);
    const std::string outers = std::to_string(2 * chai::TaskPool::bound() + 4);
    int sum = 0;
    EXPECT_TRUE(chai::test::ends_within(
        [&] {
            try {
                sum = engine.eval<int>(
                    "def deep(n) { if (n > 0) { return deep(n - 1) } var t = async(fun() { 1 }); "
                    "t.get() }\n"
                    "var outers = []\n"
                    "for (var i = 0; i < " +
                    outers +
                    "; ++i) { outers.push_back(async(fun() { deep(80) })) }\n"
                    "def wait_all(n, fs) { if (n > 0) { return wait_all(n - 1, fs) } var s = 0; "
                    "for (f : fs) { s += f.get() }; s }\n"
                    "wait_all(80, outers)");
            } catch (const chai::exception::eval_error&) {
                // Stopped at the waits' bound: the sum is left at 0.
            }
        },
        [&] { engine.stop_tasks(); }))
        << "tasks waiting for tasks no thread had begun never ended";
    EXPECT_EQ(sum, 2 * static_cast<int>(chai::TaskPool::bound()) + 4);
}

TEST(TaskBudgets, ThreadsGoBackToWhatTheyWereOnceTheScriptsStop) {
    const std::optional<std::set<unsigned long>> before = ThreadIds();
    if (!before)
        GTEST_SKIP() << "the process's threads cannot be listed here";
    {
        std::vector<std::unique_ptr<chai::ChaiScript>> engines;
        for (int i = 0; i < 10; ++i) {
            engines.push_back(std::make_unique<chai::ChaiScript>());
            engines.back()->eval(kHopChain); // unbounded: the chains run on
        }
        EXPECT_GT(ThreadsSince(*before), 0u) << "the chains run on threads of their own";
        for (auto& e : engines)
            e->stop_tasks();
        EXPECT_TRUE(wait_until([&] {
            for (auto& e : engines)
                if (e->running_tasks() != 0)
                    return false;
            return true;
        }));
        EXPECT_TRUE(wait_until([&] { return ThreadsSince(*before) == 0; }));
    }
    EXPECT_EQ(ThreadsSince(*before), 0u);
}

} // namespace

TEST(TaskBudgets, TimeOutsideTheTasksIsChargedNoFasterThanTheClockRan) {
    using std::chrono::nanoseconds;
    using namespace std::chrono_literals;
    struct Case {
        const char* name;
        nanoseconds tick;  // the step the thread's time is read in (0: exact)
        nanoseconds spent; // the thread's time outside the tasks a stretch
        nanoseconds awake; // the clock's time it was awake in a stretch
    };
    const Case cases[] = {
        {"exact readings", 0ns, 40us, 300us},
        {"Wine's ticks, short stretches", 10ms, 40us, 300us},
        {"Wine's ticks, two at once (kernel and user time)", 20ms, 40us, 300us},
        {"Wine's ticks, stretches awake longer than they spend", 10ms, 3ms, 7ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A thousand stretches read through the thread's readings.
        nanoseconds thread{5ms};
        nanoseconds carried{0};
        nanoseconds charged_all{0};
        const auto reading = [&] { return c.tick > 0ns ? thread / c.tick * c.tick : thread; };
        for (int i = 0; i < 1000; ++i) {
            const nanoseconds from = reading();
            thread += c.spent;
            const chai::TaskPool::OutsideCharge charge =
                chai::TaskPool::charge_outside(reading() - from, c.awake, carried);
            // Never more at once than the thread can have worked.
            EXPECT_LE(charge.charged, c.awake);
            EXPECT_GE(charge.charged, 0ns);
            carried = charge.carried;
            charged_all += charge.charged;
            // A task's work between the stretches moves the readings on.
            thread += 70us;
        }
        // And all of it in the end, within what the readings lag by.
        EXPECT_LE(charged_all, 1000 * c.spent + c.tick);
        EXPECT_GE(charged_all + carried, 1000 * c.spent - c.tick - 1000 * 70us);
        EXPECT_LE(carried, c.tick + c.awake);
    }
}
