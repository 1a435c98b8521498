// A stopped engine's tasks run no step once the stop has returned, whether
// the host stops the script from inside its run's turn (the run failed) or
// from its own thread while a task holds the engine (the editor closing):
// a task looks at the stop each time it takes the engine's turn, and the
// stop waits for the task holding the turn to take no step any more, not
// for what it frees as it ends.
#include "chai/ChaiScript.h"
#include "chai/HeapCount.h"
#include "chai/RunClock.h"
#include "tests/chai/Waits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace {

using chai::test::ends_within;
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

// A value whose freeing takes as long as the test wants: the last copy of
// it, as it goes, waits for the test to open its gate (the stand-in for a
// range of millions of numbers, a large Map). The wait is bounded.
class SlowFree {
public:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool freeing = false;
        bool open = false;
        bool freed = false;

        void Open() {
            std::lock_guard lock(mutex);
            open = true;
            changed.notify_all();
        }
        bool Is(bool Gate::*flag) {
            std::lock_guard lock(mutex);
            return this->*flag;
        }
    };

    explicit SlowFree(Gate& gate) : m_last(std::make_shared<Last>(gate)) {}

private:
    struct Last {
        Gate& gate;
        explicit Last(Gate& g) : gate(g) {}
        ~Last() {
            std::unique_lock lock(gate.mutex);
            gate.freeing = true;
            gate.changed.notify_all();
            gate.changed.wait_for(lock, chai::test::kWaitLimit, [this] { return gate.open; });
            gate.freed = true;
        }
    };
    std::shared_ptr<Last> m_last;
};

// Numbers of the large Vector between its two slow values: more than one
// piece of its freeing.
constexpr int kLargeVector = 10'000;

// An engine whose task holds a SlowFree and loops calling task_step(): the
// test stops it with the engine's turn in the task's hands, and the task
// then takes no step but frees the value, as slowly as the gate lets it.
// large_vector() makes a Vector whose last element is freed through `gate`
// and whose first through `rest`.
struct SlowFreeTask {
    SlowFree::Gate gate;
    SlowFree::Gate rest;
    std::atomic<std::uint64_t> steps{0};
    chai::ChaiScript engine;

    SlowFreeTask() {
        chai::Limits limits;
        limits.max_steps = kStepBound;
        engine.set_limits(limits);
        engine.add(chai::fun([this] { steps.fetch_add(1); }), "task_step");
        engine.add(chai::fun([this] { return SlowFree(gate); }), "slow_free");
        engine.add(chai::fun([this] {
                       chai::Vector v;
                       v.push_back(chai::var(SlowFree(rest)));
                       for (int i = 0; i < kLargeVector; ++i)
                           v.push_back(chai::var(i));
                       v.push_back(chai::var(SlowFree(gate)));
                       return v;
                   }),
                   "large_vector");
    }
    ~SlowFreeTask() {
        gate.Open();
        rest.Open();
        engine.stop_tasks();
    }
    // Starts the task and marks the engine's stop once the task works; true
    // once the task is freeing its value, having seen the stop.
    [[nodiscard]] bool StoppedWhileFreeing() {
        engine.eval("global t = async(fun() { var held = slow_free(); "
                    "while (true) { task_step() } })\n");
        if (!wait_until([&] { return steps.load() > 0; }))
            return false;
        engine.mark_stop();
        return wait_until([&] { return gate.Is(&SlowFree::Gate::freeing); });
    }
};

// The stop of an engine (the editor's opening waits so for each engine's
// tasks) returns once the task holding the turn takes no step any more, not
// once it has freed what it held: that is freed under the task's turn, as
// the task's, after the stop has returned.
TEST(TaskStops, AStopDoesNotWaitForWhatTheStoppedTaskFrees) {
    SlowFreeTask task;
    ASSERT_TRUE(task.StoppedWhileFreeing());
    const bool returned =
        ends_within([&] { task.engine.wait_for_stop(); }, [&] { task.gate.Open(); });
    const std::uint64_t at_stop = task.steps.load();
    EXPECT_TRUE(returned) << "the stop waited for the stopped task's value to be freed";
    EXPECT_FALSE(task.gate.Is(&SlowFree::Gate::freed));
    EXPECT_EQ(task.engine.running_tasks(), 1);
    task.gate.Open();
    ASSERT_TRUE(wait_until([&] { return task.engine.running_tasks() == 0; }));
    EXPECT_TRUE(task.gate.Is(&SlowFree::Gate::freed));
    EXPECT_EQ(task.steps.load(), at_stop) << "task steps after the stop";
    // The host's next run begins fresh, once the turn is free.
    EXPECT_EQ(task.engine.eval<int>("async(fun() { 5 }).get()"), 5);
}

// What the stopped tasks free goes back to the system once they have freed
// it: a give-back asked for after the stops (the editor's opening) waits
// for the last stopped turn to end, and is done there.
TEST(TaskStops, WhatStoppedTasksFreeGoesBackOnceTheLastHasFreedIt) {
    SlowFreeTask task;
    ASSERT_TRUE(task.StoppedWhileFreeing());
    task.engine.wait_for_stop();
    // The turns have held enough since the last give-back to give back now.
    chai::detail::g_turns_held.store(chai::kGiveBackFrom);
    chai::give_heap_back_after_stops();
    EXPECT_GE(chai::detail::g_turns_held.load(), chai::kGiveBackFrom)
        << "given back before the stopped task had freed what it held";
    EXPECT_TRUE(chai::heap_give_back_pending());
    task.gate.Open();
    EXPECT_TRUE(wait_until([] { return !chai::heap_give_back_pending(); }));
    EXPECT_LT(chai::detail::g_turns_held.load(), chai::kGiveBackFrom)
        << "not given back once the stopped task had freed what it held";
    // A give-back asked for with no stopped turn left is done at once.
    ASSERT_TRUE(wait_until([&] { return task.engine.running_tasks() == 0; }));
    chai::detail::g_turns_held.store(chai::kGiveBackFrom);
    chai::give_heap_back_after_stops();
    EXPECT_LT(chai::detail::g_turns_held.load(), chai::kGiveBackFrom);
    EXPECT_FALSE(chai::heap_give_back_pending());
}

// A large Vector a task lets go of in its own work, not stopped, is freed a
// piece at a time, the task looking at its stop between the pieces: a stop
// that comes meanwhile waits for the piece under way, not for the rest, and
// the task takes no step after it.
TEST(TaskStops, AStopWaitsForAPieceOfALargeVectorsFreeingNotForTheRest) {
    SlowFreeTask task;
    task.engine.eval("global t = async(fun() { { var v = large_vector(); v.size() } "
                     "while (true) { task_step() } })\n");
    // The first piece's freeing, held at its slow value: the stop comes.
    ASSERT_TRUE(wait_until([&] { return task.gate.Is(&SlowFree::Gate::freeing); }));
    task.engine.mark_stop();
    task.gate.Open();
    // The last piece's freeing, held at its slow value.
    ASSERT_TRUE(wait_until([&] { return task.rest.Is(&SlowFree::Gate::freeing); }));
    const bool returned =
        ends_within([&] { task.engine.wait_for_stop(); }, [&] { task.rest.Open(); });
    EXPECT_TRUE(returned) << "the stop waited for the whole Vector to be freed";
    EXPECT_FALSE(task.rest.Is(&SlowFree::Gate::freed));
    task.rest.Open();
    ASSERT_TRUE(wait_until([&] { return task.engine.running_tasks() == 0; }));
    EXPECT_EQ(task.steps.load(), 0u) << "task steps after the stop";
}

} // namespace
