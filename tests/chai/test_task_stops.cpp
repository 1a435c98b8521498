// A stopped engine's tasks run no step once the stop has returned, whether
// the host stops the script from inside its run's turn (the run failed) or
// from its own thread while a task holds the engine (the editor closing):
// a task looks at the stop each time it takes the engine's turn, and the
// stop waits for the task holding the turn to let go of it.
#include "chai/ChaiScript.h"
#include "chai/RunClock.h"
#include "tests/chai/Waits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace {

using chai::test::wait_until;

// Far more steps than the task needs to have its first turns on any
// machine: without them the host's run ends on its budget (a fault found,
// never a hang).
constexpr std::uint64_t kStepBound = 20'000'000;

struct StopCase {
    const char* name;
    // The host's run; stop_here() stops the engine from inside its turn.
    const char* script;
    // The host stops the engine from its own thread once the run is over.
    bool stop_from_host;
};

// In each, the task loops calling task_step(), counted outside the engine,
// and has had the engine's turn when the stop comes: in the first it
// waits to take the turn back, the host's run having taken it; in the
// second it holds the turn, running.
const StopCase kStopCases[] = {
    {"inside the failed run's turn",
     "var t = async(fun() { while (true) { task_step() } })\n"
     "while (task_steps() == 0) { }\n"
     "stop_here()\n"
     "while (true) { }\n",
     false},
    {"from the host's thread while the task runs",
     "global t = async(fun() { while (true) { task_step() } })\n", true},
};

TEST(TaskStops, NoStepOfATaskRunsOnceItsEngineIsStopped) {
    for (const StopCase& c : kStopCases) {
        SCOPED_TRACE(c.name);
        chai::ChaiScript engine;
        chai::Limits limits;
        limits.max_steps = kStepBound;
        engine.set_limits(limits);
        std::atomic<std::uint64_t> steps{0};
        std::atomic<std::uint64_t> at_stop{0};
        engine.add(chai::fun([&steps] { steps.fetch_add(1); }), "task_step");
        engine.add(chai::fun([&steps] { return static_cast<int>(steps.load()); }), "task_steps");
        engine.add(chai::fun([&] {
                       engine.stop_tasks();
                       at_stop = steps.load();
                   }),
                   "stop_here");
        if (c.stop_from_host) {
            engine.eval(c.script);
            ASSERT_TRUE(wait_until([&] { return steps.load() > 0; }));
            engine.stop_tasks();
            at_stop = steps.load();
        } else {
            try {
                engine.eval(c.script);
                ADD_FAILURE() << "the run went on past its stop";
            } catch (const chai::exception::budget_error& e) {
                ASSERT_EQ(e.reason, "Script stopped by its host");
            }
        }
        ASSERT_TRUE(wait_until([&] { return engine.running_tasks() == 0; }));
        EXPECT_EQ(steps.load(), at_stop.load()) << "task steps after the stop";
        // The host's next run begins fresh.
        EXPECT_EQ(engine.eval<int>("async(fun() { 5 }).get()"), 5);
    }
}

// A clock that counts its readings between arm() and after(). A run bounded
// in time reads it at each look at its bounds, right after the look at its
// stop (Interp::poll).
class LookCount final : public chai::RunClock {
public:
    std::chrono::nanoseconds now() const override {
        if (counting.load())
            readings.fetch_add(1);
        return std::chrono::nanoseconds{0};
    }
    mutable std::atomic<bool> counting{false};
    mutable std::atomic<int> readings{0};
};

struct LongCall {
    const char* name;
    const char* setup;
    const char* call;
    // Its elements, nodes or entries: looked at once every 10,000 at least.
    int work;
};

// Library calls that work long on large values: each looks at its bounds,
// and so at its stop, as it goes (every few thousand steps of its work), so
// that a stop marked meanwhile ends it there rather than at its end.
const LongCall kLongCalls[] = {
    {"a copy of a Map of 200,000 entries",
     "global m = Map()\nfor (var i = 0; i < 200000; ++i) { m[to_string(i)] = i }", "var c = m",
     200'000},
    {"reverse of a Map of 200,000 entries",
     "global m = Map()\nfor (var i = 0; i < 200000; ++i) { m[to_string(i)] = i }",
     "var r = reverse(m)", 2 * 200'000},
    {"generate_range of three million numbers", "1", "var v = generate_range(1, 3000000)",
     3'000'000},
    {"eval of 900 KB of statements", "global x = 0.0", "eval(source)", 56'250 * 3},
};

TEST(TaskStops, ALongLibraryCallLooksAtItsStopAsItGoes) {
    std::string source;
    while (source.size() < 900'000)
        source += "x += 1111111111\n";
    for (const LongCall& c : kLongCalls) {
        SCOPED_TRACE(c.name);
        LookCount clock;
        chai::ChaiScript engine;
        chai::Limits limits;
        limits.max_time = std::chrono::hours(1);
        limits.clock = &clock;
        engine.set_limits(limits);
        engine.add(chai::fun([&clock] { clock.counting = true; }), "arm");
        engine.add(chai::fun([&clock] { clock.counting = false; }), "after");
        engine.add_global(chai::var(source), "source");
        engine.eval(c.setup);
        engine.eval(std::string("arm()\n") + c.call + "\nafter()\n");
        EXPECT_GE(clock.readings.load(), c.work / 10'000);
    }
}

} // namespace
