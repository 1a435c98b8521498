// A stopped engine's tasks run no step once the stop has returned, whether
// the host stops the script from inside its run's turn (the run failed) or
// from its own thread while a task holds the engine (the editor closing):
// a task looks at the stop each time it takes the engine's turn, and the
// stop waits for the task holding the turn to let go of it.
#include "chai/ChaiScript.h"
#include "tests/chai/Waits.h"

#include <gtest/gtest.h>

#include <atomic>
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

} // namespace
