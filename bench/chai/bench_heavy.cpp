// Heavy scripts under the game's frame limits: how long a run takes until
// its budget ends it. Each calls library functions on a vector of a million
// elements (made by the host, outside the runs), so the time is that of the
// calls: it stays near the run's 50 ms, or below when the steps or the
// memory budget end it first.
#include "chai/ChaiScript.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const chai::Value& million() {
    static const chai::Value v = [] {
        chai::Vector items;
        items.reserve(1'000'000);
        for (int i = 0; i < 1'000'000; ++i)
            items.push_back(chai::Value::make(i, false));
        return chai::Value::make(std::move(items), false);
    }();
    return v;
}

void BM_HeavyScript(benchmark::State& state, const std::string& script) {
    chai::ChaiScript engine;
    chai::Limits limits = chai::frame_script_limits();
    // The host's vector stays in the engine between runs: without a bound
    // on what is kept, the time measured is the run's alone.
    limits.max_kept = std::size_t{1} << 40;
    engine.set_limits(limits);
    engine.add(million(), "v");
    int stopped = 0;
    for (auto _ : state) {
        try {
            engine.eval(script);
        } catch (const chai::exception::eval_error& e) {
            ++stopped;
            state.SetLabel(e.reason);
        }
    }
    state.counters["stopped"] = benchmark::Counter(stopped, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_HeavyScript, Compare20, "for (var i = 0; i < 20; ++i) { v == v }")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeavyScript, Range400, "for (var i = 0; i < 400; ++i) { range(v) }")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeavyScript, ToString60, "for (var i = 0; i < 60; ++i) { to_string(v) }")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeavyScript, ToJson60, "for (var i = 0; i < 60; ++i) { to_json(v) }")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeavyScript, Zip60, "for (var i = 0; i < 60; ++i) { zip(v, v) }")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeavyScript, RangeLiteral, "{ var w = [0..999999] }")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeavyScript, GenerateRangeInts, "{ var w = generate_range(0, 9999999) }")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeavyScript, GenerateRangeDoubles,
                  "{ var w = generate_range(0.0, 9999999.0) }")
    ->Unit(benchmark::kMillisecond);

} // namespace
