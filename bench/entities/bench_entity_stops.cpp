// Stopping every entity's tasks (StopEntityTasks: the editor's opening, each
// placing, loading and unloading) while 300 objects' tasks make
// generate_range(1, 900000) again and again, under the game's bounds: how
// long the stop takes on the clock ("longest_ms", "mean_ms" over the passes).
// Each pass runs every object's script once (each starts its task), lets
// the tasks work for a while, then stops them all.
#include "entities/ScriptRunners.h"
#include "entities/ScriptSupport.h"
#include "entities/pObject.h"
#include "sim/Host.h"
#include "sim/Joaat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kObjects = 300;
// How long the tasks work before the stop.
constexpr auto kWork = std::chrono::milliseconds(20);

void BM_StopEveryEntitysTasks(benchmark::State& state) {
    sim::Host host;
    host.WriteFile("Kestrin/scripts/ranges.chai",
                   "async(fun() { while (true) { generate_range(1, 900000) } })\n");
    PlacedObjects.clear();
    for (int i = 0; i < kObjects; ++i) {
        const Handle h =
            host.world().CreateEntity(sim::EntityKind::Object, sim::Joaat("p_chair01x"), {});
        pObject& o = pObject::Place(h, Vector3(), Vector3(), 1, false);
        o.hasScript = true;
        o.scriptName = "ranges.chai";
    }
    double longest = 0;
    double total = 0;
    int passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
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
    PlacedObjects.clear();
}
BENCHMARK(BM_StopEveryEntitysTasks)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
