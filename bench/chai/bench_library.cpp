// The standard library's sequence functions and JSON on data of the sizes
// scripts handle: a few thousand elements, a nested document.
#include "chai/ChaiScript.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MapFilterFoldl10k(benchmark::State& state) {
    chai::ChaiScript engine;
    engine.eval("global data = generate_range(1, 10000);");
    for (auto _ : state) {
        auto r = engine.eval(
            "foldl(filter(map(data, fun(x) { x * 3 }), fun(x) { x % 2 == 0 }), `+`, 0)");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_MapFilterFoldl10k)->Unit(benchmark::kMillisecond);

void BM_RangeWalk10k(benchmark::State& state) {
    chai::ChaiScript engine;
    engine.eval("global data = generate_range(1, 10000);");
    for (auto _ : state) {
        auto r = engine.eval("{ var r = retro(data); var s = 0; "
                             "while (!r.empty()) { s += r.front(); r.pop_front(); } s }");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RangeWalk10k)->Unit(benchmark::kMillisecond);

// 500 records of a name, a position and flags: about 40 kB of JSON.
void BM_JsonRoundTrip(benchmark::State& state) {
    chai::ChaiScript engine;
    engine.eval(R"(global doc = Map();
for (var i = 0; i < 500; ++i) {
  // Parsed, as a null is kept only where a parsed document holds it.
  doc["entity${i}"] = from_json("{\"name\": \"Entity number ${i}\", \"pos\": [${i * 1.5}, 2.25, ${-i}], \"flags\": [true, false], \"owner\": null}");
})");
    for (auto _ : state) {
        auto r = engine.eval("to_json(from_json(to_json(doc))).size()");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_JsonRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace
