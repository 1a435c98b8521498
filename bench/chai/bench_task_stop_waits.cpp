// How long a host's stop of an engine waits for a task that is inside a long
// built-in function, the engine without bounds: making a range of three
// million numbers, evaluating a string of 900 KB, copying a Map of 200,000
// entries, each again and again. The stop comes at a time of its own in each
// pass; "longest_ms" is the longest wait over the passes, "mean_ms" their
// mean.
#include "chai/ChaiScript.h"
#include "chai/Limits.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Statements of about 900 KB for eval, each adding to the global x.
std::string LargeSource() {
    std::string text;
    while (text.size() < 900'000)
        text += "x += 1111111111\n";
    return text;
}

struct StopCase {
    const char* setup;
    const char* work;
};

const StopCase kCases[] = {
    {"1", "var v = generate_range(1, 3000000)"},
    {"global x = 0.0", "eval(source)"},
    {"global m = Map(); for (var i = 0; i < 200000; ++i) { m[to_string(i)] = i }", "var c = m"},
};

void BM_StopDuringLongCall(benchmark::State& state) {
    const StopCase& c = kCases[state.range(0)];
    chai::ChaiScript engine;
    chai::Limits limits;
    engine.set_limits(limits);
    std::atomic<int> started{0};
    engine.add(chai::fun([&started] { started.fetch_add(1); }), "began");
    engine.add_global(chai::var(LargeSource()), "source");
    engine.eval(c.setup);
    const std::string task =
        std::string("global t = async(fun() { while (true) { began(); ") + c.work + " } })";
    std::mt19937 random(7);
    double longest = 0;
    double total = 0;
    int passes = 0;
    for (auto _ : state) {
        started = 0;
        engine.eval(task);
        // Into its second call, at least: the first may still be ahead.
        while (started.load() < 2)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20'000));
        const auto from = Clock::now();
        engine.stop_tasks();
        const double took = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
        longest = std::max(longest, took);
        total += took;
        ++passes;
        while (engine.running_tasks() > 0)
            std::this_thread::yield();
    }
    state.counters["longest_ms"] = longest;
    state.counters["mean_ms"] = passes > 0 ? total / passes : 0;
    state.SetLabel(c.work);
}
BENCHMARK(BM_StopDuringLongCall)
    ->DenseRange(0, 2)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
