// Stopping every entity's tasks (StopEntityTasks: the editor's opening, each
// placing, loading and unloading) while 300 objects' tasks work, under the
// game's bounds: how long the stop takes on the clock ("longest_ms",
// "mean_ms" over the passes). Each pass runs every object's script once
// (each starts its task), lets the tasks work for a while, then stops them
// all; the next pass begins once every task of the last has ended.
// The scenes: tasks making generate_range(1, 900000) again and again (a
// stopped one lets go of a range of up to 900,000 numbers), tasks filling a
// Map (one of up to some hundred thousand entries let go of), and tasks
// counting in a loop (nothing large to let go of).
#include "entities/ScriptRunners.h"
#include "entities/ScriptSupport.h"
#include "entities/pObject.h"
#include "sim/Host.h"
#include "sim/Joaat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kObjects = 300;
// How long the tasks work before the stop.
constexpr auto kWork = std::chrono::milliseconds(20);
// The longest wait for the last pass's tasks to end before the next.
constexpr auto kEndWait = std::chrono::seconds(10);

struct StopScene {
    const char* name;
    const char* script;
};

constexpr StopScene kScenes[] = {
    {"ranges", "async(fun() { while (true) { generate_range(1, 900000) } })\n"},
    {"map", "async(fun() { var m = Map(); var i = 0; while (true) { m[to_string(i)] = i; ++i } "
            "})\n"},
    {"counting", "async(fun() { var i = 0; while (true) { ++i } })\n"},
};

// Whether no object's engine has a task left.
bool TasksEnded() {
    for (auto& o : PlacedObjects)
        if (o->engines && o->engines->runtime && o->engines->runtime->running_tasks() > 0)
            return false;
    return true;
}

void WaitForTasksToEnd() {
    const auto until = Clock::now() + kEndWait;
    while (!TasksEnded() && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void BM_StopEveryEntitysTasks(benchmark::State& state) {
    const StopScene& scene = kScenes[state.range(0)];
    state.SetLabel(scene.name);
    sim::Host host;
    host.WriteFile("Kestrin/scripts/tasks.chai", scene.script);
    PlacedObjects.clear();
    for (int i = 0; i < kObjects; ++i) {
        const Handle h =
            host.world().CreateEntity(sim::EntityKind::Object, sim::Joaat("p_chair01x"), {});
        pObject& o = pObject::Place(h, Vector3(), Vector3(), 1, false);
        o.hasScript = true;
        o.scriptName = "tasks.chai";
    }
    double longest = 0;
    double total = 0;
    int passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WaitForTasksToEnd();
        ClearScriptFailures(); // the editor closes: every script runs afresh
        RunObjectScripts();
        std::this_thread::sleep_for(kWork);
        state.ResumeTiming();
        const auto from = Clock::now();
        StopEntityTasks();
        const double took = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
        longest = std::max(longest, took);
        total += took;
        ++passes;
    }
    state.counters["longest_ms"] = longest;
    state.counters["mean_ms"] = passes > 0 ? total / passes : 0;
    WaitForTasksToEnd();
    PlacedObjects.clear();
}
BENCHMARK(BM_StopEveryEntitysTasks)
    ->DenseRange(0, static_cast<int>(std::size(kScenes)) - 1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
