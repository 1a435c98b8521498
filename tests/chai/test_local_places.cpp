// Local variables of function bodies, their parameters and the variables
// top-level code declares are found at places the parse worked out
// (chai/Slots.h). Whatever changes the stack's layout at run time
// (shadowing, declarations on some paths only, eval, use, calls, closures,
// catch and loop variables, the host's variables, earlier runs') must
// still reach the variable the name means.
#include "tests/chai/ScriptRun.h"
#include "tests/chai/TempDir.h"

#include "chai/Parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// Top-level code and top-level blocks.
CHAI_RESULT_TABLE(TopLevelPlaces, GiveExpectedResult)

INSTANTIATE_TEST_SUITE_P(
    Layouts, TopLevelPlaces,
    ::testing::Values(
        Case{"var x = 1; var y = 0; { var x = 2; y = x; } y * 10 + x", "21"},
        // eval declares among the top level's and a block's variables.
        Case{"var a = 1; eval(\"var b = 2\"); var c = 3; a * 100 + b * 10 + c", "123"},
        Case{"var x = 1; var r = 0; { var y = 0; eval(\"var x = 5\"); r = x; } r * 10 + x", "51"},
        // An eval string's own variables, placed from where it starts.
        Case{"def f() { var a = 1; eval(\"var b = a + 1; b += 2; a += b\"); a * 10 + b } f()",
             "54"},
        Case{"{ var s = 0; for (var i = 0; i < 3; ++i) { var u = i; s += eval(\"var t = u * 2; "
             "t\"); } s }",
             "6"},
        Case{"var k = 3; var g = fun[k](x) { x * k }; var s = 0; "
             "for (var i = 0; i < 4; ++i) { s += g(i); } s",
             "18"},
        // A declaration made on one path only.
        Case{"var a = 1; if (true) var b = 20; var x = 300; a + x + b", "321"},
        Case{"var t = 0; for (var i = 0; i < 3; ++i) { for (var j = 0; j < i; ++j) { t += j; } } "
             "t",
             "1"},
        Case{"{ var v = [1, 2, 3]; var s = 0; for (e : v) { var d = e * 2; s += d; } s }", "12"},
        Case{"var w = 0; try { var z = 1; throw(z + 1); } catch (e) { var c = e * 10; w = c; } w",
             "20"},
        Case{"var a = 5; var &r = a; r += 1; { var b = r; b += a; b }", "12"},
        // A function defined at top level runs among variables of its own.
        Case{"var n = 4; def count(k) { var c = 0; while (c < k) { ++c; } c } "
             "{ var s = count(n); s += count(2); s }",
             "6"}));

// Parameters are the first variables of a body, after a method's `this`.
CHAI_RESULT_TABLE(ParameterPlaces, GiveExpectedResult)

INSTANTIATE_TEST_SUITE_P(
    Layouts, ParameterPlaces,
    ::testing::Values(
        Case{"def f(a, b) { var c = a * 10 + b; { var a = 7; c += a; } c + a } f(1, 2)", "20"},
        Case{"def f(n) { var s = 0; while (s < n) { s += 2; } s } f(7)", "8"},
        // Constructors and methods bind `this` before the parameters.
        Case{"class C { var v; def C(k) { this.v = k; var t = k; this.v += t; } "
             "def m(p, q) { var z = p * q + this.v; z } } var c = C(2); c.m(3, 4)",
             "16"},
        Case{"class C { var v; def C() { this.v = 1; } } "
             "def C::twice(k) { var r = k; r *= 2; this.v += r; this.v } C().twice(5)",
             "11"},
        // A function held in an attribute is called with `this` when the
        // object calls it, without otherwise.
        Case{"var o = Dynamic_Object(); o.k = 5; o.f = fun(x) { var y = x + this.k; y * 2 }; "
             "var g = fun(x) { var y = x + 1; y * 2 }; o.f(3) * 100 + g(3)",
             "1608"},
        Case{"def f(double d, int n) { var s = 0.0; for (var i = 0; i < n; ++i) { s += d; } s } "
             "f(1, 3)",
             "3"},
        // A guard sees the parameters by name; the body at their places.
        Case{"def f(n) : n > 0 { var s = 0; for (var i = 0; i < n; ++i) { s += i; } s } "
             "def f(n) { -1 } f(4) * 10 + f(0)",
             "59"},
        Case{"def f(a, b) { var s = 0; for (var i = a; i < b; ++i) { s += i; } s } "
             "var t = 0; for (var j = 0; j < 3; ++j) { t += f(j, 4); } t",
             "17"},
        Case{"def f(n) { var r = 1; if (n > 1) { r = n * f(n - 1); } r } f(5)", "120"}));

TEST(LocalPlaces, ErrorsStayTheSame) {
    EXPECT_EQ(chai::test::error_of("def f() { { var q = 1; } q } f()"), "Can not find object: q");
    EXPECT_EQ(chai::test::error_of("def f() { var q = 1; var q = 2; } f()"),
              "Variable redefined 'q'");
    EXPECT_EQ(chai::test::error_of("{ { var q = 1; } q }"), "Can not find object: q");
    EXPECT_EQ(chai::test::error_of("var q = 1; var q = 2;"), "Variable redefined 'q'");
    EXPECT_EQ(chai::test::error_of("def f(p) { var p = 1; p } f(2)"), "Variable redefined 'p'");
}

// The current scope lasts from run to run and the host adds to it between
// runs and while one runs: top-level code finds what it declares at its
// places and the rest by name, whatever came before.
TEST(LocalPlaces, TopLevelRunsAmongTheHostsAndEarlierRunsVariables) {
    chai::test::TempDir dir;
    const std::string frame =
        dir.write("frame.chai", "{ var s = 0; for (var i = 0; i < Object; ++i) { s += a; } s }");
    dir.write("lib.chai", "var libv = 4; libv += 1;");
    chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"});
    engine.eval("var a = 10;");
    engine.add(chai::var(5), "Object");
    EXPECT_EQ(engine.eval_file(frame).as<int>(), 50);
    engine.eval("var b = 1;");
    engine.add(chai::var(2), "Object"); // rebinds
    EXPECT_EQ(engine.eval_file(frame).as<int>(), 20);
    EXPECT_EQ(engine.eval<int>("b += 2; { var c = b; c += a; c }"), 13);
    // A host function called by the script adds a variable in the middle
    // of a block's variables.
    engine.add(chai::fun([&engine] { engine.add(chai::var(7), "extra"); }), "grow");
    EXPECT_EQ(engine.eval<int>("{ var s = 1; var t = 2; grow(); s += extra; t += s; t }"), 10);
    // A file run from a block declares its own top-level variables there.
    EXPECT_EQ(engine.eval<int>("{ var s = 1; eval_file(\"lib.chai\"); s += libv; s }"), 6);
    EXPECT_EQ(engine.eval<int>("{ var s = 2; use(\"lib.chai\"); s *= libv; s }"), 10);
    // Declaring a top-level variable again is still refused.
    EXPECT_THROW(engine.eval("var b = 5;"), chai::exception::eval_error);
    EXPECT_EQ(engine.eval<int>("b"), 3);
}

// The names of a parsed script with their places ("name@slot/count", or
// "name" without one), in the order written.
std::vector<std::string> places_of(const char* script) {
    std::vector<std::string> out;
    std::function<void(const chai::Node&)> walk = [&](const chai::Node& n) {
        if (n.kind == chai::NodeKind::Id)
            out.push_back(n.slot < 0 ? n.text
                                     : n.text + "@" + std::to_string(n.slot) + "/" +
                                           std::to_string(n.slot_count));
        for (auto& k : n.kids)
            if (k)
                walk(*k);
    };
    walk(*chai::parse(script, "places.chai"));
    return out;
}

// The variables of a plain function body, its parameters and the variables
// top-level code declares all get places: a change that leaves them to the
// look-up by name keeps every result but loses the speed.
TEST(LocalPlaces, BodyVariablesArePlaced) {
    EXPECT_EQ(places_of("var top = 1; top; Object; "
                        "def work(n) { var s = 0; for (var i = 0; i < n; ++i) { s += i; } s }"),
              (std::vector<std::string>{"top@0/1", "Object", "i@2/3", "n@0/3", "i@2/3", "s@1/3",
                                        "i@2/3", "s@1/2"}));
    // A method's `this` comes before its parameters; a lambda's is not
    // always there and keeps the look-up by name, as do captures.
    EXPECT_EQ(places_of("class C { var v; def m(k) { this.v + k } } "
                        "var f = fun[Object](x) { this.v + x + Object }"),
              (std::vector<std::string>{"this@0/2", "k@1/2", "this", "x@0/1", "Object"}));
    // In a block the variables before it count.
    EXPECT_EQ(places_of("var a = 1; { var b = a; b }"),
              (std::vector<std::string>{"a@0/1", "b@1/2"}));
}

} // namespace
