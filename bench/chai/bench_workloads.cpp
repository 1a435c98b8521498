// Interpreter speed on the workloads scripts lean on: a counting loop with
// `%`, building strings with to_string and `+`, string-keyed Map writes and
// reads, method calls on class objects and plain function calls. Each script
// runs in a fresh engine, inside a function.
#include "RunScript.h"

#include "chai/ChaiScript.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const char* kLoopMod = R"(
def work() { var s = 0; for (var i = 0; i < 1000000; ++i) { s += i % 7; } return s; }
work()
)";

const char* kStringBuild = R"(
def work() {
  var n = 0;
  for (var i = 0; i < 100000; ++i) { var s = to_string(i) + "x"; n += s.size(); }
  return n;
}
work()
)";

const char* kMapStrings = R"(
def work() {
  var m = Map();
  for (var i = 0; i < 50000; ++i) { m["k" + to_string(i)] = i; }
  var s = 0;
  for (var i = 0; i < 50000; ++i) { s += m["k" + to_string(i)] % 3; }
  return s;
}
work()
)";

const char* kMethodCalls = R"(
class Counter {
  var n;
  def Counter() { this.n = 0; }
  def add(k) { this.n += k; }
  def get() { return this.n; }
}
def work() {
  var c = Counter();
  for (var i = 0; i < 100000; ++i) { c.add(i % 3); }
  return c.get();
}
work()
)";

const char* kCalls = R"(
def add3(a, b, c) { return a + b + c; }
def work() {
  var s = 0;
  for (var i = 0; i < 100000; ++i) { s = add3(s, i % 5, 1); }
  return s;
}
work()
)";

using chaibench::run_script;

// Expected results, worked out in closed form.
constexpr int kLoopModSum = 2999997; // sum of i % 7 over 0..999999
constexpr int kStringBytes = 588890; // digits of 0..99999 plus one "x" each
constexpr int kMapModSum = 49999;    // sum of i % 3 over 0..49999
constexpr int kCounterSum = 99999;   // sum of i % 3 over 0..99999
constexpr int kCallsSum = 300000;    // sum of i % 5 + 1 over 0..99999

void BM_LoopMod1M(benchmark::State& state) {
    run_script(state, kLoopMod, kLoopModSum);
}
BENCHMARK(BM_LoopMod1M)->Unit(benchmark::kMillisecond);

void BM_StringBuild100k(benchmark::State& state) {
    run_script(state, kStringBuild, kStringBytes);
}
BENCHMARK(BM_StringBuild100k)->Unit(benchmark::kMillisecond);

void BM_MapStringKeys50k(benchmark::State& state) {
    run_script(state, kMapStrings, kMapModSum);
}
BENCHMARK(BM_MapStringKeys50k)->Unit(benchmark::kMillisecond);

void BM_MethodCalls100k(benchmark::State& state) {
    run_script(state, kMethodCalls, kCounterSum);
}
BENCHMARK(BM_MethodCalls100k)->Unit(benchmark::kMillisecond);

void BM_FunctionCalls100k(benchmark::State& state) {
    run_script(state, kCalls, kCallsSum);
}
BENCHMARK(BM_FunctionCalls100k)->Unit(benchmark::kMillisecond);

} // namespace
