// Interpreter speed on plain script work: a counting loop with arithmetic and
// comparisons, building strings into a Vector and keys into a Map, and
// making class objects into a Vector. Each script runs at the top level of a
// fresh engine and inside a function.
#include "RunScript.h"

#include "chai/ChaiScript.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const char* kLoopTop = "var s = 0; for (var i = 0; i < 100000; ++i) { s += i % 7; } s";
const char* kLoopFunction =
    "def f() { var s = 0; for (var i = 0; i < 100000; ++i) { s += i % 7; } return s; } f()";

const char* kStringsTop = R"(
var v = [];
for (var i = 0; i < 100000; ++i) { v.push_back(to_string(i)); }
var m = Map();
for (var i = 0; i < 50000; ++i) { m[v[i]] = i; }
var found = 0;
for (var i = 0; i < 50000; ++i) { if (m.count(v[i]) == 1) { ++found; } }
found
)";
const char* kStringsFunction = R"(
def work() {
  var v = [];
  for (var i = 0; i < 100000; ++i) { v.push_back(to_string(i)); }
  var m = Map();
  for (var i = 0; i < 50000; ++i) { m[v[i]] = i; }
  var found = 0;
  for (var i = 0; i < 50000; ++i) { if (m.count(v[i]) == 1) { ++found; } }
  return found;
}
work()
)";

// Each object is tracked for the cycle collector, which walks them all at
// the run's end.
const char* kObjectsTop = R"(
class P {
  var x
  var y
  def P(a, b) { this.x = a; this.y = b; }
}
var v = [];
for (var i = 0; i < 100000; ++i) { v.push_back(P(i, i + 1)); }
v.size()
)";
const char* kObjectsFunction = R"(
class P {
  var x
  var y
  def P(a, b) { this.x = a; this.y = b; }
}
def work() {
  var v = [];
  for (var i = 0; i < 100000; ++i) { v.push_back(P(i, i + 1)); }
  return v.size();
}
work()
)";

using chaibench::run_script;

// The sum of i % 7 over 0..99999.
constexpr int kLoopSum = 299995;

void BM_LoopModTop(benchmark::State& state) {
    run_script(state, kLoopTop, kLoopSum);
}
BENCHMARK(BM_LoopModTop)->Unit(benchmark::kMillisecond);

void BM_LoopModFunction(benchmark::State& state) {
    run_script(state, kLoopFunction, kLoopSum);
}
BENCHMARK(BM_LoopModFunction)->Unit(benchmark::kMillisecond);

void BM_StringsAndMapTop(benchmark::State& state) {
    run_script(state, kStringsTop, 50000);
}
BENCHMARK(BM_StringsAndMapTop)->Unit(benchmark::kMillisecond);

void BM_StringsAndMapFunction(benchmark::State& state) {
    run_script(state, kStringsFunction, 50000);
}
BENCHMARK(BM_StringsAndMapFunction)->Unit(benchmark::kMillisecond);

void BM_ObjectsIntoVectorTop(benchmark::State& state) {
    run_script(state, kObjectsTop, 100000);
}
BENCHMARK(BM_ObjectsIntoVectorTop)->Unit(benchmark::kMillisecond);

void BM_ObjectsIntoVectorFunction(benchmark::State& state) {
    run_script(state, kObjectsFunction, 100000);
}
BENCHMARK(BM_ObjectsIntoVectorFunction)->Unit(benchmark::kMillisecond);

} // namespace
