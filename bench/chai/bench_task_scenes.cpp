// Scripts that start async tasks and wait for them, on a machine whose every
// core is busy three times over (BusyMachine.h, started and ended by each
// benchmark):
// - a light's script doing about 1 ms of work beside a task of as much that
//   it waits for, run again and again: how many runs a bound stopped (none
//   may be: the script's work is far within its bound);
// - forty objects whose script starts and waits for 400 tasks a run, one
//   run of each a frame: the frame's longest hold on the clock, and the runs
//   stopped.
#include "bench/SmokeRun.h"
#include "bench/chai/BusyMachine.h"
#include "chai/ChaiScript.h"
#include "chai/Limits.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using chai_bench::BusyMachine;
using Clock = std::chrono::steady_clock;

constexpr const char* kLightBesideItsTask =
    "{ var t = async(fun() { var j = 0; while (j < 20000) { ++j }; j }); var k = 0; "
    "while (k < 20000) { ++k }; to_float(t.get()) / 1000.0 }";
constexpr const char* kFourHundredTasks =
    "{ var i = 0; while (i < 400) { var t = async(fun() { 1 }); t.get(); ++i } }";

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One run of `script`: 1 when a bound stopped it (its reason the label), else 0.
int stopped_run(chai::ChaiScript& engine, const char* script, benchmark::State& state) {
    try {
        engine.eval(script);
    } catch (const chai::exception::budget_error& e) {
        state.SetLabel("last stop: " + e.reason);
        return 1;
    }
    return 0;
}

constexpr int kObjects = 40;

// One engine a scripted object, under the frame bounds.
std::vector<std::unique_ptr<chai::ChaiScript>> object_engines() {
    std::vector<std::unique_ptr<chai::ChaiScript>> engines;
    for (int i = 0; i < kObjects; ++i) {
        engines.push_back(std::make_unique<chai::ChaiScript>());
        engines.back()->set_limits(chai::frame_script_limits());
        engines.back()->eval("1");
    }
    return engines;
}

void BM_LightBesideItsTaskBusyMachine(benchmark::State& state) {
    const int runs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        chai::ChaiScript engine;
        engine.set_limits(chai::frame_script_limits());
        engine.eval("1");
        BusyMachine load;
        int stopped = 0;
        Clock::duration longest{};
        for (int i = 0; i < runs; ++i) {
            const auto from = Clock::now();
            stopped += stopped_run(engine, kLightBesideItsTask, state);
            longest = std::max(longest, Clock::now() - from);
        }
        state.counters["runs"] = runs;
        state.counters["stopped"] = stopped;
        state.counters["longest_ms"] = ms(longest);
    }
}
BENCHMARK(BM_LightBesideItsTaskBusyMachine)
    ->Arg(kestrin_bench::smoke_scaled(1000, 50))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FortyObjectsOfFourHundredTasksBusyMachine(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto engines = object_engines();
        BusyMachine load;
        int stopped = 0;
        Clock::duration longest{};
        Clock::duration total{};
        for (int f = 0; f < frames; ++f) {
            const auto from = Clock::now();
            for (auto& e : engines)
                stopped += stopped_run(*e, kFourHundredTasks, state);
            const auto took = Clock::now() - from;
            longest = std::max(longest, took);
            total += took;
        }
        state.counters["frames"] = frames;
        state.counters["stopped"] = stopped;
        state.counters["longest_frame_ms"] = ms(longest);
        state.counters["mean_frame_ms"] = ms(total) / frames;
    }
}
BENCHMARK(BM_FortyObjectsOfFourHundredTasksBusyMachine)
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The second scene on the machine as it is: what the load adds.
void BM_FortyObjectsOfFourHundredTasks(benchmark::State& state) {
    auto engines = object_engines();
    int stopped = 0;
    for (auto _ : state)
        for (auto& e : engines)
            stopped += stopped_run(*e, kFourHundredTasks, state);
    state.counters["stopped"] = stopped;
}
BENCHMARK(BM_FortyObjectsOfFourHundredTasks)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
