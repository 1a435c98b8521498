// A value nothing refers to any more is freed when its last reference goes,
// whatever its kind: a run that makes and drops containers, objects and
// functions over and over holds about as much at its busiest after a
// hundred thousand of them as after a few thousand, and so does what its
// engine keeps once it has ended. Counted by the engine's own count of what
// the thread allocates (HeapWatch), which does not depend on the machine.
#include "ScriptRun.h"

#include "chai/ChaiScript.h"
#include "chai/HeapCount.h"
#include "chai/Limits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Scripts that make N values of one kind and let each go before the next
// (or soon after); N is set before each.
const chai::test::ScriptCase kDropped[] = {
    {"class Vec { var x; var y; def Vec(a, b) { this.x = a; this.y = b; } }\n"
     "for (var i = 0; i < N; ++i) { var v = Vec(1.0, 2.0) }",
     "class objects"},
    {"var acc = [0.0, 0.0]\n"
     "for (var i = 0; i < N; ++i) { acc = [acc[0] + 1.0, acc[1] + 2.0] }",
     "a Vector made afresh from itself"},
    {"def build(v, n) { if (n == 0) { return v.size(); } var w = v; w.push_back(n); "
     "return build(w, n - 1); }\n"
     "var t = 0\nfor (var k = 0; k < N / 100; ++k) { t += build([], 100) }",
     "Vectors copied down a recursion"},
    {"var m = Map()\nfor (var i = 0; i < N; ++i) { m = [\"a\": i, \"b\": [i]] }", "Maps"},
    {"var s = 0\nfor (var i = 0; i < N; ++i) { var f = fun[i](x) { x + i }; s += f(1) }",
     "lambdas capturing a variable"},
    {"var m = [\"a\": 1, \"b\": 2]\nvar s = 0\n"
     "for (var i = 0; i < N / 2; ++i) { for (p : m) { s += p.second } }",
     "the pairs of a Map's walk"},
    {"var s = 0\nfor (var i = 0; i < N; ++i) { var o = Dynamic_Object(); o.x = i; s += o.x }",
     "plain Dynamic_Objects"},
};

struct Held {
    std::int64_t peak = 0; // the most the run held at once
    std::int64_t kept = 0; // what the engine keeps once the run has ended
};

Held run_with(const std::string& script, int n) {
    const std::string text = "var N = " + std::to_string(n) + "\n" + script;
    chai::ChaiScript engine;
    chai::HeapWatch watch;
    const std::int64_t before = watch.counts().live;
    engine.eval(text);
    return Held{watch.counts().peak - before, engine.kept_bytes()};
}

TEST(DeadValues, AreFreedAsTheyDie) {
    // What a run holds beyond its live values: the blocks of dead values the
    // engine has not let go of yet, the free blocks the thread keeps to hand
    // out again and the buffers that grew to their size. A few hundred
    // kilobytes, where a run that kept its dead values would hold a hundred
    // bytes or more for each of the 120,000 more made below.
    constexpr std::int64_t kMargin = std::int64_t{256} << 10;
    constexpr int kFew = 5'000;
    constexpr int kMany = 125'000;
    for (const auto& c : kDropped) {
        SCOPED_TRACE(c.expected);
        const Held few = run_with(c.script, kFew);
        const Held many = run_with(c.script, kMany);
        EXPECT_LT(many.peak, few.peak + kMargin) << "peak after " << kFew << ": " << few.peak;
        EXPECT_LT(many.kept, few.kept + kMargin) << "kept after " << kFew << ": " << few.kept;
    }
}

// Between runs an engine keeps the blocks of a few dead containers at most
// (its note of them lets them go as it notes more), not those of every
// container its runs made since: in a map of hundreds of scripted entities,
// a thousand dead blocks each held some 30 MB of the values' arenas.
TEST(DeadValues, AnEngineKeepsFewDeadContainersBetweenRuns) {
    chai::ChaiScript engine;
    engine.set_limits(chai::frame_script_limits());
    engine.eval("{ var ts = [] }");
    const std::int64_t after_one = engine.kept_bytes();
    for (int i = 0; i < 2000; ++i)
        engine.eval("{ var ts = [] }");
    EXPECT_LT(engine.kept_bytes(), after_one + (std::int64_t{16} << 10));
}

// The functions and containers a run made and dropped are let go as the run
// ends, however few: the engine keeps none of their blocks for its next
// runs (the thread hands the same blocks to those while it still has them
// in its cache), only the room of its list of them. Kept until its list
// was next looked over, forty functions or containers held some 5 KB.
TEST(DeadValues, ARunsDroppedValuesGoAsItEnds) {
    constexpr std::int64_t kListRoom = 3000;
    chai::ChaiScript engine;
    engine.eval("{ var s = 1 }");
    const std::int64_t before = engine.kept_bytes();
    for (const char* script :
         {"{ for (var i = 0; i < 40; ++i) { var f = fun() { 1 }; f() } }",
          "{ for (var i = 0; i < 20; ++i) { var v = [i]; var m = [\"a\": i] } }",
          "{ for (var i = 0; i < 20; ++i) { var f = async(fun() { return 1 }); f.get() } }"}) {
        SCOPED_TRACE(script);
        engine.eval(script);
        EXPECT_LT(engine.kept_bytes() - before, kListRoom);
    }
}

// Values kept alive are still all there: only what nothing refers to goes.
TEST(DeadValues, KeptValuesStay) {
    chai::ChaiScript engine;
    EXPECT_EQ(engine.eval<int>(R"(
class P { var x; def P(a) { this.x = a; } }
var objects = []
var maps = []
for (var i = 0; i < 5000; ++i) {
  var dropped = P(-1)
  objects.push_back(P(i))
  var m = ["v": [i]]
  if (i % 2 == 0) { maps.push_back(m) }
}
var s = 0
for (o : objects) { s += o.x }
for (m : maps) { s -= m["v"][0] }
s
)"),
              // 0 + 1 + ... + 4999, less the even ones (twice 0 + 1 + ... + 2499).
              4999 * 5000 / 2 - 2499 * 2500);
}

} // namespace
