// Hostile scripts: each must end in a value or an eval_error, never in a
// crash, a hang, corrupted memory or exhausted memory. Every table names
// the outcome each script must end in.
#include "tests/chai/HostileRun.h"

#include <gtest/gtest.h>

namespace {

using chai::test::outcome;
using chai::test::small_limits;
using chai::test::times;

// Runs scripts built to break the engine and checks that each ends in exactly the outcome its
// table row names. A row pairs the script with the expected text; the tables below feed their rows
// to one parameterised test, which runs each under small_limits() and compares the two strings.
// The tables go from functions and containers changed while in use, through deep nesting and
// memory growth, to number conversions, constants and endless loops. One test stands apart from
// the tables because it needs a larger memory budget than they share.
struct Hostile {
    // The whole program as one string. Rows that need depth in the source build it with times(),
    // so a script can be hundreds of thousands of characters long.
    std::string script;
    // Starts with "= " and the final value, "error: " and the message, or "budget: " when a size,
    // memory or step limit ended the run. For example, g() * 10 + g() gives "= 21": the first call
    // returns 2 although it has replaced g on the way, and the second runs the replacement, which
    // returns 1.
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Hostile. The cut keeps reports readable: "[0]" repeated 100000 times is 300,000 characters by
// itself. A script shorter than 120 characters is printed whole.
void PrintTo(const Hostile& c, std::ostream* os) {
    *os << c.script.substr(0, 120);
}

// Empty because rows share no state through it; it only ties the tables to the test by name.
class HostileScript : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileScript, EndsAsExpected) {
    // The comparison is of whole strings, so the figures inside messages count too: changing the
    // size limit of 100000 or the 2000000 steps means changing the rows that quote them. The test
    // has no timeout of its own; an endless script comes back only because the limits stop it.
    EXPECT_EQ(outcome(GetParam().script, small_limits()), GetParam().expected);
}

// A function still running while the variable or overload list it came
// from is replaced.
INSTANTIATE_TEST_SUITE_P(
    FunctionReplacedWhileRunning, HostileScript,
    ::testing::Values(Hostile{"global g = fun() { g = fun() { 1 }; 2 }; g() * 10 + g()", "= 21"},
                      Hostile{"global o = Dynamic_Object(); o.f = fun() { o.f = fun() { 3 }; 4 };"
                              "o.f() * 10 + o.f()",
                              "= 43"},
                      Hostile{"global g = fun(x) { g = fun(y) { y }; x + 1 }; map([1, 2, 3], g)",
                              "= [2, 2, 3]"},
                      Hostile{"global g = fun(x) { g = fun(y) { y }; x + 1 }; var b = bind(g, 5);"
                              "b() * 10 + b()",
                              "= 65"},
                      Hostile{"def f(x) : g(x) { 1 }; def f(x, y) { 2 }; global h = f;"
                              "def g(x) { h = fun(y) { y }; def f(a, b, c) { 3 }; false }; h(1)",
                              "error: Error with function dispatch for function 'f'"}));

// Built-ins walking a container while script code they call changes it.
INSTANTIATE_TEST_SUITE_P(
    ContainerChangedDuringWalk, HostileScript,
    ::testing::Values(Hostile{"class P { attr n; def P(x) { this.n = x; } };"
                              "global v = [P(1), P(2)];"
                              "def `==`(P a, P b) { v.push_back(P(3)); false }; contains(v, P(9))",
                              "= false"},
                      Hostile{"global v = [Dynamic_Object(), 1];"
                              "def to_string(Dynamic_Object o) { v.clear(); \"o\" }; to_string(v)",
                              "= [o, 1]"},
                      Hostile{"global m = [\"a\": Dynamic_Object(), \"b\": 2];"
                              "def to_string(Dynamic_Object o) { m.clear(); \"o\" }; to_string(m)",
                              "= [<a, o>, <b, 2>]"},
                      Hostile{"class P { attr n; def P(x) { this.n = x; } };"
                              "global w = [P(1), P(2)];"
                              "def `==`(P a, P b) { w.clear(); true }; [P(1), P(2)] == w",
                              "= true"}));

// Expected where the source text itself nests too far, as with 100000 repeats of " + 1"; 500
// repeats must still evaluate, to 501.
const std::string kTooDeep = "error: Script nested too deeply";
// Expected where the source is short but the value it builds is deep: 30000 nested Vectors, a
// Vector put into itself, or a chain of bound functions. The error comes from walking or calling
// such a value, not from making it: the row that only builds the chain and drops it ends in "= 2".
const std::string kEvalDepth = "error: Maximum evaluation depth exceeded (1000)";

// Syntax and values nested far deeper than the native stack allows.
INSTANTIATE_TEST_SUITE_P(
    DeepNesting, HostileScript,
    ::testing::Values(
        Hostile{"var a = 0; " + times("a = ", 100000) + "1", kTooDeep},
        Hostile{"var c = true; " + times("c ? 1 : ", 100000) + "1", kTooDeep},
        Hostile{"if (false) { 1 } " + times("else if (false) { 1 } ", 100000), kTooDeep},
        Hostile{"1" + times(" + 1", 100000), kTooDeep},
        Hostile{"false" + times(" || false", 100000), kTooDeep},
        Hostile{"def f(x) { f } f" + times("(1)", 100000), kTooDeep},
        Hostile{"var o = 1; o" + times(".a", 100000), kTooDeep},
        Hostile{"[0]" + times("[0]", 100000), kTooDeep}, Hostile{"1" + times(" + 1", 500), "= 501"},
        Hostile{"var v = []; for (var i = 0; i < 30000; ++i) { v = [v] } to_string(v)", kEvalDepth},
        Hostile{"var v = []; for (var i = 0; i < 30000; ++i) { v = [v] } v == v", kEvalDepth},
        Hostile{"var v = [[]]; v[0] = v; to_string(v)", kEvalDepth},
        Hostile{"var v = [[]]; v[0] = v; v == v", kEvalDepth},
        Hostile{"var fs = [fun(x) { x }]; for (var i = 0; i < 30000; ++i) {"
                " fs.push_back(bind(fs.back(), _)) } fs.back()(1)",
                kEvalDepth},
        Hostile{"{ var fs = [fun(x) { x }]; for (var i = 0; i < 30000; ++i) {"
                " fs.push_back(bind(fs.back(), _)) } } 2",
                "= 2"}));

// Values nested 300,000 deep are freed without recursing once a level.
// Making them takes about 120 MB while the run lasts (every container a run
// makes keeps its block until the run ends), past the small limits' 64 MB.
TEST(HostileNesting, DeepValuesAreFreedInALoop) {
    // Starting from the small limits keeps the other bounds, steps included, in force for this
    // run.
    chai::Limits limits = small_limits();
    // At about 120 MB for 300,000 levels, a level takes some 400 bytes, so 64 MB would end the run
    // near level 160,000 and the full depth would never be freed.
    limits.max_memory = std::size_t{256} << 20;
    // The braces make v local, so the nested value is dropped while the script is still running,
    // and the 1 after them shows that it carried on. Nothing here prints or compares v, as that
    // would end in the evaluation depth error instead. Freeing that recursed once a level would be
    // likely to exhaust the native stack and take down the test process rather than return a
    // different string.
    EXPECT_EQ(outcome("{ var v = []; for (var i = 0; i < 300000; ++i) { v = [v] } } 1", limits),
              "= 1");
}

// Ranges and containers past the budget.
INSTANTIATE_TEST_SUITE_P(
    Memory, HostileScript,
    ::testing::Values(
        Hostile{"[2147483647 .. 2147483647]", "= [2147483647]"},
        Hostile{"[1e16 .. 1e16].size()", "= 1"}, Hostile{"[1 .. 100000].size()", "= 100000"},
        Hostile{"[1 .. 100001]", "budget: Size limit exceeded (100000)"},
        Hostile{"var v = []; while (true) { v.push_back(1) }",
                "budget: Size limit exceeded (100000)"},
        Hostile{"var s = \"x\"; while (true) { s += s }", "budget: Size limit exceeded (100000)"},
        Hostile{"var v = []; while (true) { v.push_back(v) }", "budget: Memory budget exceeded"},
        Hostile{"var v = [1]; while (true) { v = concat(v, v) }",
                "budget: Size limit exceeded (100000)"},
        Hostile{"try { var v = []; while (true) { v.push_back(v) } } catch (e) { 1 }",
                "budget: Memory budget exceeded"}));

// Floating values that no integer holds.
INSTANTIATE_TEST_SUITE_P(
    FloatToInteger, HostileScript,
    ::testing::Values(Hostile{"4 << 6e30", "error: Error with numeric operator calling: <<"},
                      Hostile{"var x = 1; x = 1e30; x", "= 0"},
                      Hostile{"var j = 0; j /= 0.0; j", "= 0"},
                      Hostile{"var j = 7; j *= -1e300; j", "= 0"},
                      Hostile{"[1][1e30]", "error: Index out of range: -1 (size 1)"},
                      Hostile{"\"ab\"[-1e30]", "error: Index out of range: -1 (size 2)"},
                      // even(x) is x % 2 == 0, refused for floating values.
                      Hostile{"even(1e30)", "error: Error with numeric operator calling: %"},
                      Hostile{"even(0.0 / 0.0)", "error: Error with numeric operator calling: %"},
                      Hostile{"def f(int x) { x } f(1e30)", "= 0"},
                      Hostile{"def f(int x) { x } f(0.0 / 0.0)", "= 0"},
                      Hostile{"var c = 'a'; c = 1e10; to_int(c)", "= 0"}));

// Literals are constants, negative ones too.
INSTANTIATE_TEST_SUITE_P(
    ConstantLiterals, HostileScript,
    ::testing::Values(
        Hostile{"def f() { -1 }; f() += 10; f()", "error: Error, cannot assign to constant value."},
        Hostile{"def f() { -1.5 }; f() = 2.0; f()",
                "error: Error, cannot assign to constant value."},
        Hostile{"def f() { 1 }; f() += 10; f()", "error: Error, cannot assign to constant value."},
        Hostile{"def f() { -1 }; var x = f(); x += 10; x * 10 + f()", "= 89"}));

// Scripts that never end on their own.
INSTANTIATE_TEST_SUITE_P(
    RunBudget, HostileScript,
    ::testing::Values(Hostile{"while (true) {}", "budget: Run budget exceeded (2000000 steps)"},
                      Hostile{"for (;;) {}", "budget: Run budget exceeded (2000000 steps)"},
                      Hostile{"def f() { f2() } def f2() { while (true) { } } f()",
                              "budget: Run budget exceeded (2000000 steps)"},
                      Hostile{"while (true) { try { while (true) {} } catch (e) { } }",
                              "budget: Run budget exceeded (2000000 steps)"},
                      Hostile{"try { while (true) {} } finally { while (true) {} }",
                              "budget: Run budget exceeded (2000000 steps)"},
                      Hostile{"async(fun() { while (true) {} }).get()",
                              "budget: Run budget exceeded (2000000 steps)"}));

} // namespace
