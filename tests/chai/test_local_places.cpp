// Local variables of function bodies are found at places the parse worked
// out (chai/Slots.h). Whatever changes the stack's layout at run time
// (shadowing, declarations on some paths only, eval, calls, closures,
// catch and loop variables) must still reach the variable the name means.
#include "tests/chai/ScriptRun.h"

#include "chai/Parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Case = chai::test::ScriptCase;

CHAI_RESULT_TABLE(LocalPlaces, GiveExpectedResult)

INSTANTIATE_TEST_SUITE_P(
    Layouts, LocalPlaces,
    ::testing::Values(
        // An inner block's variable hides the outer one only inside it.
        Case{"def f() { var x = 1; var y = 0; { var x = 2; y = x; } y * 10 + x } f()", "21"},
        // eval declares among the block's variables at run time (a block
        // with a variable of its own has a scope of its own).
        Case{"def f() { var x = 1; var r = 0; { var y = 0; eval(\"var x = 5\"); r = x; } "
             "r * 10 + x } f()",
             "51"},
        // A block without one runs in the function's scope.
        Case{"def f() { var r = 0; { eval(\"var x = 5\"); r = x; } r * 10 + x } f()", "55"},
        Case{"def f() { var a = 1; eval(\"var b = 2\"); var c = 3; a * 100 + b * 10 + c } f()",
             "123"},
        // A declaration made on one path only.
        Case{"def f(c) { var a = 1; if (c) var b = 20; var x = 300; a + x } f(true) + f(false)",
             "602"},
        Case{"def f(c) { var a = 1; c && (var b = 20) == 20; var x = 300; a + x } "
             "f(true) + f(false)",
             "602"},
        // Recursion: every call has its own variables.
        Case{"def fib(n) { if (n < 2) { return n; } var a = fib(n - 1); var b = fib(n - 2); "
             "a + b } fib(15)",
             "610"},
        // Calls in the middle of an expression push and pop variables.
        Case{"def g(a) { var b = a * 2; b } def f() { var x = 1; var y = g(x) + g(x + 1) + x; y } "
             "f()",
             "7"},
        // Closures: captured values come before the lambda's own variables.
        Case{"def f() { var k = 3; var g = fun[k](x) { var y = x * k; y + 1 }; var s = 0; "
             "for (var i = 0; i < 4; ++i) { s += g(i); } s } f()",
             "22"},
        Case{"def f() { var a = 1; var g = fun(x) { var a = x + 10; a }; g(5) * 10 + a } f()",
             "151"},
        // Loop, catch and method variables.
        Case{"def f() { var t = 0; for (v : [1, 2, 3]) { var w = v * 2; t += w; } "
             "try { throw(7); } catch (e) { var q = e; t += q; } t } f()",
             "19"},
        Case{"class C { var v; def C() { this.v = 2; } def m(k) { var z = k + this.v; z } } "
             "def f() { var c = C(); var s = 0; for (var i = 0; i < 3; ++i) { s += c.m(i); } s } "
             "f()",
             "9"},
        Case{"def f(k) { var n = k; var r = 0; while (n > 0) { switch (n % 2) { case (0) { var h = "
             "10; "
             "r += h; break; } default { var o = 1; r += o; } } --n; } r } f(4)",
             "22"},
        // A name used before the body declares it means the global.
        Case{"global x = 100; def f() { var r = x; var x = 1; r + x } f()", "101"},
        // References and parameters that share a name with a later block's variable.
        Case{"def f() { var a = 1; var &r = a; r = 5; a } f()", "5"},
        Case{"def f(p) { var s = p; { var p = 4; s += p; } s + p } f(10)", "24"},
        // Functions defined inside a body and run later, elsewhere.
        Case{"def f() { var a = 2; def inner(b) { var c = b * 3; c } inner(a) + a } f()", "8"},
        // The counting loop of the benchmarks.
        Case{"def work() { var s = 0; for (var i = 0; i < 1000; ++i) { s += i % 7; } return s; } "
             "work()",
             "2997"}));

TEST(LocalPlaces, ErrorsStayTheSame) {
    EXPECT_EQ(chai::test::error_of("def f() { { var q = 1; } q } f()"), "Can not find object: q");
    EXPECT_EQ(chai::test::error_of("def f() { var q = 1; var q = 2; } f()"),
              "Variable redefined 'q'");
}

// The variables of a plain function body all get places: a change that
// leaves them to the look-up by name keeps every result but loses the speed.
TEST(LocalPlaces, BodyVariablesArePlaced) {
    auto root = chai::parse(
        "var top = 1; top; def work() { var s = 0; for (var i = 0; i < 10; ++i) { s += i; } s }",
        "places.chai");
    int placed = 0, unplaced = 0;
    std::function<void(const chai::Node&, bool)> walk = [&](const chai::Node& n, bool in_body) {
        if (n.kind == chai::NodeKind::Id && in_body) {
            (n.slot >= 0 ? placed : unplaced) += 1;
        } else if (n.kind == chai::NodeKind::Id) {
            EXPECT_LT(n.slot, 0) << "top-level name " << n.text;
        }
        for (auto& k : n.kids)
            if (k)
                walk(*k, in_body || n.kind == chai::NodeKind::Def);
    };
    walk(*root, false);
    EXPECT_EQ(placed, 5); // i (twice), s (twice), i
    EXPECT_EQ(unplaced, 0);
}

} // namespace
