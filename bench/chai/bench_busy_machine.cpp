// Scripts under the frame bounds on a machine whose every core is busy
// three times over, as a game streaming its world keeps it: each benchmark
// starts processes that allocate and touch 64 MB again and again (three
// per core; each ends by itself after kLoadLimit at most) and ends them
// when it is done. A run's time bound is on its threads' work, so none of
// these runs may be stopped ("stopped" counts them; the work past the bound
// is stopped every time). Also the cost of reading the clocks a run reads.
#include "bench/SmokeRun.h"
#include "bench/chai/BusyMachine.h"
#include "chai/ChaiScript.h"
#include "chai/Limits.h"
#include "chai/RunClock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using chai_bench::BusyMachine;

using namespace std::chrono_literals;

const int kRuns = kestrin_bench::smoke_scaled(10'000, 100);
// Runs `script` kRuns times in one engine under the frame bounds, counting
// the runs stopped by a bound.
void runs_under_load(benchmark::State& state, const std::string& script, bool loaded) {
    for (auto _ : state) {
        chai::ChaiScript engine;
        engine.set_limits(chai::frame_script_limits());
        engine.eval("1");
        std::optional<BusyMachine> load;
        if (loaded)
            load.emplace();
        int stopped = 0;
        std::string reason;
        // Runs that took longer than 100, 250 and 500 ms on the clock.
        int longer[3] = {0, 0, 0};
        for (int i = 0; i < kRuns; ++i) {
            const auto from = std::chrono::steady_clock::now();
            try {
                engine.eval(script);
            } catch (const chai::exception::budget_error& e) {
                ++stopped;
                reason = e.reason;
            }
            const auto took = std::chrono::steady_clock::now() - from;
            longer[0] += took > 100ms;
            longer[1] += took > 250ms;
            longer[2] += took > 500ms;
        }
        state.counters["stopped"] = stopped;
        state.counters["runs"] = kRuns;
        state.counters["over100ms"] = longer[0];
        state.counters["over250ms"] = longer[1];
        state.counters["over500ms"] = longer[2];
        if (stopped > 0)
            state.SetLabel("last stop: " + reason);
    }
}

constexpr const char* kTaskPerRun = "{ var t = async(fun() { return 1 }); var r = t.get() }";
constexpr const char* kMillisecondScript =
    "{ var s = 0; for (var i = 0; i < 60000; ++i) { s += i % 7 } }";

void BM_TaskPerRunBusyMachine(benchmark::State& state) {
    runs_under_load(state, kTaskPerRun, true);
}
BENCHMARK(BM_TaskPerRunBusyMachine)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MillisecondScriptBusyMachine(benchmark::State& state) {
    runs_under_load(state, kMillisecondScript, true);
}
BENCHMARK(BM_MillisecondScriptBusyMachine)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 200 ms of work (four times the bound) is stopped on every run.
void BM_WorkPastTheBoundBusyMachine(benchmark::State& state) {
    for (auto _ : state) {
        chai::ChaiScript engine;
        chai::Limits limits = chai::frame_script_limits();
        limits.max_steps = 0; // by time alone
        engine.set_limits(limits);
        BusyMachine load;
        constexpr int kHeavyRuns = 5;
        int stopped = 0;
        for (int i = 0; i < kHeavyRuns; ++i) {
            try {
                // About 200 ms of work on this machine unloaded.
                engine.eval("{ var s = 0; for (var i = 0; i < 12000000; ++i) { s += i % 7 } }");
            } catch (const chai::exception::budget_error&) {
                ++stopped;
            }
        }
        state.counters["stopped"] = stopped;
        state.counters["runs"] = kHeavyRuns;
    }
}
BENCHMARK(BM_WorkPastTheBoundBusyMachine)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What a run pays for its time bound: one reading of its thread's time as
// it starts, and of the clock at each look at its bounds.
void BM_ReadThreadTime(benchmark::State& state) {
    const chai::RunClock& clock = chai::steady_run_clock();
    for (auto _ : state)
        benchmark::DoNotOptimize(clock.thread_time());
}
BENCHMARK(BM_ReadThreadTime);

void BM_ReadClock(benchmark::State& state) {
    const chai::RunClock& clock = chai::steady_run_clock();
    for (auto _ : state)
        benchmark::DoNotOptimize(clock.now());
}
BENCHMARK(BM_ReadClock);

// A short run with and without a time bound: the difference is what the
// bound's readings cost a run.
void BM_ShortRun(benchmark::State& state) {
    chai::ChaiScript engine;
    chai::Limits limits = chai::frame_script_limits();
    if (state.range(0) == 0)
        limits.max_time = 0ms;
    engine.set_limits(limits);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.eval("1"));
}
BENCHMARK(BM_ShortRun)->Arg(0)->Arg(1)->ArgName("timed");

// A task started and awaited in one run, on an idle machine.
void BM_TaskPerRun(benchmark::State& state) {
    chai::ChaiScript engine;
    engine.set_limits(chai::frame_script_limits());
    for (auto _ : state)
        engine.eval(kTaskPerRun);
}
BENCHMARK(BM_TaskPerRun)->Unit(benchmark::kMicrosecond);

} // namespace
