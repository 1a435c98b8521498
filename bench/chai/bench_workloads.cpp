// Interpreter speed on the workloads scripts lean on: a counting loop with
// `%`, building strings with to_string and `+`, string-keyed Map writes and
// reads, method calls on class objects, plain function calls, attributes of
// a class object updated in a loop and a loop bounded by a function's
// parameter. Each script runs in a fresh engine, inside a function; the
// shapes entity scripts are made of (and the string and Map work) also run
// as top-level code and inside a top-level block (`_TopLevel`, `_Block`),
// where an entity's frame runs.
#include "RunScript.h"

#include "chai/ChaiScript.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

// The same work as top-level code and in a top-level block.
const char* kLoopModTop = R"(
var s = 0; for (var i = 0; i < 1000000; ++i) { s += i % 7; }
s
)";

const char* kLoopModBlock = R"(
{ var s = 0; for (var i = 0; i < 1000000; ++i) { s += i % 7; } s }
)";

const char* kCounterClass = R"(
class Counter {
  var n;
  def Counter() { this.n = 0; }
  def add(k) { this.n += k; }
  def get() { return this.n; }
}
)";

const char* kMethodCallsTop = R"(
var c = Counter();
for (var i = 0; i < 100000; ++i) { c.add(i % 3); }
c.get()
)";

const char* kMethodCallsBlock = R"(
{
  var c = Counter();
  for (var i = 0; i < 100000; ++i) { c.add(i % 3); }
  c.get()
}
)";

// Several attributes of one class object read and written each turn.
const char* kBodyClass = R"(
class Body {
  var x; var y; var vx; var vy;
  def Body() { this.x = 0; this.y = 0; this.vx = 1; this.vy = 2; }
}
)";

const char* kAttributes = R"(
def work() {
  var b = Body();
  for (var i = 0; i < 100000; ++i) { b.x += b.vx; b.y += b.vy; b.vx = i % 5; }
  return b.x + b.y;
}
work()
)";

const char* kAttributesTop = R"(
var b = Body();
for (var i = 0; i < 100000; ++i) { b.x += b.vx; b.y += b.vy; b.vx = i % 5; }
b.x + b.y
)";

const char* kAttributesBlock = R"(
{
  var b = Body();
  for (var i = 0; i < 100000; ++i) { b.x += b.vx; b.y += b.vy; b.vx = i % 5; }
  b.x + b.y
}
)";

// The loop's bound is a parameter; at top level a variable declared before
// the loop, and outside the block for the block.
const char* kParameterBound = R"(
def work(n) { var s = 0; for (var i = 0; i < n; ++i) { s += i % 7; } return s; }
work(1000000)
)";

const char* kParameterBoundTop = R"(
var n = 1000000;
var s = 0; for (var i = 0; i < n; ++i) { s += i % 7; }
s
)";

const char* kParameterBoundBlock = R"(
var n = 1000000;
{ var s = 0; for (var i = 0; i < n; ++i) { s += i % 7; } s }
)";

const char* kStringBuildTop = R"(
var n = 0;
for (var i = 0; i < 100000; ++i) { var s = to_string(i) + "x"; n += s.size(); }
n
)";

const char* kStringBuildBlock = R"(
{
  var n = 0;
  for (var i = 0; i < 100000; ++i) { var s = to_string(i) + "x"; n += s.size(); }
  n
}
)";

const char* kMapStringsTop = R"(
var m = Map();
for (var i = 0; i < 50000; ++i) { m["k" + to_string(i)] = i; }
var s = 0;
for (var i = 0; i < 50000; ++i) { s += m["k" + to_string(i)] % 3; }
s
)";

const char* kMapStringsBlock = R"(
{
  var m = Map();
  for (var i = 0; i < 50000; ++i) { m["k" + to_string(i)] = i; }
  var s = 0;
  for (var i = 0; i < 50000; ++i) { s += m["k" + to_string(i)] % 3; }
  s
}
)";

// A class's definition joined to the script that uses it.
std::string with_class(const char* cls, const char* script) {
    return std::string(cls) + script;
}

using chaibench::run_script;

// Expected results, worked out in closed form.
constexpr int kLoopModSum = 2999997; // sum of i % 7 over 0..999999
constexpr int kStringBytes = 588890; // digits of 0..99999 plus one "x" each
constexpr int kMapModSum = 49999;    // sum of i % 3 over 0..49999
constexpr int kCounterSum = 99999;   // sum of i % 3 over 0..99999
constexpr int kCallsSum = 300000;    // sum of i % 5 + 1 over 0..99999
// x: 1 plus the sum of i % 5 over 0..99998; y: 2 a turn.
constexpr int kBodySum = 199997 + 200000;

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

void BM_LoopMod1M_TopLevel(benchmark::State& state) {
    run_script(state, kLoopModTop, kLoopModSum);
}
BENCHMARK(BM_LoopMod1M_TopLevel)->Unit(benchmark::kMillisecond);

void BM_LoopMod1M_Block(benchmark::State& state) {
    run_script(state, kLoopModBlock, kLoopModSum);
}
BENCHMARK(BM_LoopMod1M_Block)->Unit(benchmark::kMillisecond);

void BM_StringBuild100k_TopLevel(benchmark::State& state) {
    run_script(state, kStringBuildTop, kStringBytes);
}
BENCHMARK(BM_StringBuild100k_TopLevel)->Unit(benchmark::kMillisecond);

void BM_StringBuild100k_Block(benchmark::State& state) {
    run_script(state, kStringBuildBlock, kStringBytes);
}
BENCHMARK(BM_StringBuild100k_Block)->Unit(benchmark::kMillisecond);

void BM_MapStringKeys50k_TopLevel(benchmark::State& state) {
    run_script(state, kMapStringsTop, kMapModSum);
}
BENCHMARK(BM_MapStringKeys50k_TopLevel)->Unit(benchmark::kMillisecond);

void BM_MapStringKeys50k_Block(benchmark::State& state) {
    run_script(state, kMapStringsBlock, kMapModSum);
}
BENCHMARK(BM_MapStringKeys50k_Block)->Unit(benchmark::kMillisecond);

void BM_MethodCalls100k_TopLevel(benchmark::State& state) {
    run_script(state, with_class(kCounterClass, kMethodCallsTop).c_str(), kCounterSum);
}
BENCHMARK(BM_MethodCalls100k_TopLevel)->Unit(benchmark::kMillisecond);

void BM_MethodCalls100k_Block(benchmark::State& state) {
    run_script(state, with_class(kCounterClass, kMethodCallsBlock).c_str(), kCounterSum);
}
BENCHMARK(BM_MethodCalls100k_Block)->Unit(benchmark::kMillisecond);

void BM_AttributeUpdates100k(benchmark::State& state) {
    run_script(state, with_class(kBodyClass, kAttributes).c_str(), kBodySum);
}
BENCHMARK(BM_AttributeUpdates100k)->Unit(benchmark::kMillisecond);

void BM_AttributeUpdates100k_TopLevel(benchmark::State& state) {
    run_script(state, with_class(kBodyClass, kAttributesTop).c_str(), kBodySum);
}
BENCHMARK(BM_AttributeUpdates100k_TopLevel)->Unit(benchmark::kMillisecond);

void BM_AttributeUpdates100k_Block(benchmark::State& state) {
    run_script(state, with_class(kBodyClass, kAttributesBlock).c_str(), kBodySum);
}
BENCHMARK(BM_AttributeUpdates100k_Block)->Unit(benchmark::kMillisecond);

void BM_ParameterBound1M(benchmark::State& state) {
    run_script(state, kParameterBound, kLoopModSum);
}
BENCHMARK(BM_ParameterBound1M)->Unit(benchmark::kMillisecond);

void BM_ParameterBound1M_TopLevel(benchmark::State& state) {
    run_script(state, kParameterBoundTop, kLoopModSum);
}
BENCHMARK(BM_ParameterBound1M_TopLevel)->Unit(benchmark::kMillisecond);

void BM_ParameterBound1M_Block(benchmark::State& state) {
    run_script(state, kParameterBoundBlock, kLoopModSum);
}
BENCHMARK(BM_ParameterBound1M_Block)->Unit(benchmark::kMillisecond);

} // namespace
