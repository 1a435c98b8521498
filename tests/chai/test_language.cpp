// The language, construct by construct: each script with the text of its result.
#include "tests/chai/ScriptRun.h"

#include <gtest/gtest.h>

namespace {

using Case = chai::test::ScriptCase;

// Declares the parameterised suite that the tables below name, so it has to come before them. A
// new row needs no new test code. A Case pairs a script with the text of its result, and text
// hides the type: `to_double("2.5") * 2` is a double yet reads "5". That is why rows about types
// ask `type_name` instead of relying on the printed value.
CHAI_RESULT_TABLE(Language, GivesExpectedResult)

INSTANTIATE_TEST_SUITE_P(
    Literals, Language,
    ::testing::Values(
        Case{"// comment\n/* block */ 42", "42"}, Case{"type_name(1)", "int"},
        Case{"type_name(1u)", "uint32_t"}, Case{"type_name(1l)", chai::test::kLongName},
        Case{"type_name(1ll)", chai::test::kLongLongName}, Case{"type_name(3000000000)", "int64_t"},
        Case{"type_name(0xFFFFFFFF)", "uint32_t"}, Case{"type_name(1.0)", "double"},
        Case{"type_name(1.0f)", "float"}, Case{"0x1F + 0b101", "36"}, Case{"1e3", "1000"},
        Case{"type_name('a')", "char"}, Case{"'a'", "a"}, Case{"\"a\\tb\\\\\"", "a\tb\\"},
        Case{"\"x${1 + 2}y\"", "x3y"}, Case{"var n = \"w\"; \"${n}${n}\"", "ww"},
        Case{"\"\\${x}\"", "${x}"}, Case{"true", "true"}));

// Infinity and NaN are double constants.
INSTANTIATE_TEST_SUITE_P(
    Constants, Language,
    ::testing::Values(Case{"[3 / 0.0 == Infinity, -Infinity < -1e308, NaN != NaN, NaN == NaN]",
                           "[true, true, true, false]"},
                      Case{"type_name(Infinity) + type_name(NaN)", "doubledouble"},
                      Case{"[Infinity, -Infinity, NaN]", "[inf, -inf, nan]"},
                      Case{"def f(x) { x == Infinity } [f(1e308 * 10), f(1e308)]",
                           "[true, false]"}));

// Integer edge cases that C++ leaves undefined have fixed results here: `2147483647 + 1` wraps to
// the smallest int, that value divided by -1 stays itself with remainder 0, and `1 << 40` is 0.
// The smallest int is written as a subtraction because 2147483648 does not fit an int. The bit row
// packs three answers into one number: 2 * 100 + 7 * 10 + 5 = 275. In the `bump` row, c stays 0
// only if `&&` and `||` both skip their right side.
INSTANTIATE_TEST_SUITE_P(
    Operators, Language,
    ::testing::Values(
        Case{"1 + 2 * 3", "7"}, Case{"(1 + 2) * 3", "9"}, Case{"7 / 2", "3"}, Case{"-7 / 2", "-3"},
        Case{"7 % 3", "1"}, Case{"7.0 / 2", "3.5"}, Case{"type_name(1 + 1.5f)", "float"},
        Case{"type_name(1.5f + 1.0)", "double"}, Case{"type_name(1u + 1)", "uint32_t"},
        Case{"type_name('a' + 1)", "int"}, Case{"2147483647 + 1", "-2147483648"},
        Case{"1 << 4", "16"}, Case{"0xF0 >> 4", "15"},
        Case{"(6 & 3) * 100 + (6 | 3) * 10 + (6 ^ 3)", "275"}, Case{"~0", "-1"},
        Case{"var m = -2147483647 - 1; m / -1", "-2147483648"},
        Case{"var m = -2147483647 - 1; m % -1", "0"}, Case{"1 << 40", "0"},
        // A shift has the type of its promoted left side.
        Case{"[7u << 1, -16 >> 2, 'a' << 1, 1ll << 40, 2 << 1u, type_name(1 << 2l), "
             "type_name('a' >> 1)]",
             "[14, -4, 194, 1099511627776, 4, int, int]"},
        Case{"1.0 / 0.0 > 1e308", "true"},
        Case{"5 > 3 && 5 <= 5 && 1 == 1.0 && 2 != 3 && 1 < 2 && 3 >= 3", "true"},
        Case{"!true || false", "false"},
        Case{"global c = 0; def bump() { c += 1; return true; } false && bump(); true || bump(); c",
             "0"},
        Case{"true ? 1 : 2", "1"}, Case{"false ? 1 : 2", "2"}));

// Assignment keeps the type a variable already has, so storing 2.7 in an int leaves 2, while a
// bare `var x` takes its type from the first value assigned. `=` in a declaration copies, whereas
// `:=` and `auto &` bind to the same value, so a write through the new name shows in the old one.
// Compound steps run in order: 7 % 4 = 3, 3 << 3 = 24, 24 | 1 = 25. Declaring `GLOBAL g2` again
// without a value leaves its 4 in place.
INSTANTIATE_TEST_SUITE_P(
    Variables, Language,
    ::testing::Values(
        Case{"var a = 1; a += 2; a *= 3; a", "9"}, Case{"var a = 10; a -= 1; a /= 3; a", "3"},
        Case{"var a = 7; a %= 4; a <<= 3; a |= 1; a", "25"}, Case{"var i = 5; i++; ++i; i", "7"},
        Case{"var a = 3; var n = 2l; a <<= n; a >>= 1u; var u = 5u; u <<= a; [a, u]", "[6, 320]"},
        Case{"var i = 5; var j = i++; j * 10 + i", "56"}, Case{"var i = 5; --i; i--; i", "3"},
        Case{"var a = 1; a = 2.7; a", "2"}, Case{"auto x = 3; x", "3"},
        Case{"var x; x = \"late\"; x", "late"}, Case{"var a = 1; var b := a; b = 5; a", "5"},
        Case{"var a = 1; var b = a; b = 5; a", "1"}, Case{"var s = \"a\"; s += \"b\"; s", "ab"},
        Case{"global g = 1; def rg() { g } rg()", "1"}, Case{"global g = 1; global g = 2; g", "2"},
        Case{"GLOBAL g2; if (g2.is_var_undef()) { g2 = 4; } GLOBAL g2; g2", "4"},
        Case{"var k = 5; auto &m = k; m = 6; k", "6"}, Case{"var x = 1; { var x = 2; } x", "1"}));

// The loop rows give different sums if `continue` or `break` misbehaves: 0 + 1 + 2 + 4 + 5 = 12
// skips 3 and stops before 6. A matching `case` falls through until a `break`, so `switch (2)`
// collects "2" and then "3" but not "d". In the last row `return` has to leave the function from
// inside the loop, or the trailing 0 would be the result instead of 20.
INSTANTIATE_TEST_SUITE_P(
    ControlFlow, Language,
    ::testing::Values(
        Case{"var r = 0; if (1 > 2) { r = 1; } else if (2 > 1) { r = 2; } else { r = 3; } r", "2"},
        Case{"var s = 0; for (var i = 0; i < 10; ++i) { if (i == 3) { continue; } "
             "if (i == 6) { break; } s += i; } s",
             "12"},
        Case{"var s = 0; var i = 0; while (true) { ++i; if (i > 4) { break; } s += i; } s", "10"},
        Case{"var t = 0; for (x : [1..4]) { t += x; } t", "10"},
        Case{"var s = \"\"; for (x : [\"a\": 1, \"b\": 2]) { s += x.first + to_string(x.second); } "
             "s",
             "a1b2"},
        Case{"var r = \"\"; switch (2) { case (1) { r += \"1\"; } case (2) { r += \"2\"; } "
             "case (3) { r += \"3\"; break; } default { r += \"d\"; } } r",
             "23"},
        Case{"var r = \"\"; switch (9) { case (1) { r += \"1\"; break; } default { r += \"d\"; } } "
             "r",
             "d"},
        Case{"def f() { for (x : [1, 2, 3]) { if (x == 2) { return x * 10; } } 0 } f()", "20"}));

// Overloads of one name are told apart by guard, by number of parameters and by parameter type. An
// untyped parameter takes what no typed one accepts: `h(1.0)` reaches "any" and is not narrowed to
// int. Arguments refer to the caller's variable, which is why `inc(a)` turns 1 into 2. Backticks
// make an operator usable as a function value, `_` in `bind` marks the argument still to be
// supplied, and `5.add1()` passes the value before the dot as the first argument.
INSTANTIATE_TEST_SUITE_P(
    Functions, Language,
    ::testing::Values(
        Case{"def f(x) : x < 10 { \"small\" } def f(x) : x >= 10 { \"big\" } f(3) + f(30)",
             "smallbig"},
        Case{"def g(a) { 1 } def g(a, b) { 2 } g(0) + g(0, 0)", "3"},
        Case{"def h(int x) { \"int\" } def h(string x) { \"string\" } def h(x) { \"any\" } "
             "h(1) + h(\"s\") + h(1.0)",
             "intstringany"},
        Case{"def fib(n) { if (n < 2) { return n; } fib(n - 1) + fib(n - 2) } fib(15)", "610"},
        Case{"def inc(x) { ++x; } var a = 1; inc(a); a", "2"},
        Case{"var a = 13; var m = fun[a](x) { x * a }; m(3)", "39"},
        Case{"var l = fun(x) { x * 15 }; l(2)", "30"},
        Case{"def callf(f, a, b) { f(a, b) } callf(`+`, 1, 4)", "5"},
        Case{"var p = to_string; p(12)", "12"},
        Case{"var n = bind(fun(x, y) { x * y }, _, 10); n(2)", "20"},
        Case{"def add1(x) { x + 1 } 5.add1()", "6"},
        Case{"def string::twice() { this + this } \"ab\".twice()", "abab"},
        Case{"call_exists(`+`, 1, 2)", "true"}, Case{"call_exists(fun(x) { x }, 1, 2)", "false"},
        Case{"eval(\"1 + 2\")", "3"}));

// P is declared twice with different bodies, so the table counts on definitions from one script
// not reaching another. The row with `k` checks that a class name works as a parameter type: 1 *
// 10 + 2 = 12. String interpolation goes through `to_string`, so a script's own overload for V
// decides what "${V(4)}" shows. The last row checks that `this` does not linger after a method
// call: the plain call `l()` must throw, which gives 5 and not 0.
INSTANTIATE_TEST_SUITE_P(
    Classes, Language,
    ::testing::Values(
        Case{"class Foo { var a; def Foo() { this.a = 5; } def get() { this.a * 2 } }; Foo().get()",
             "10"},
        Case{"attr Bar::v; def Bar::Bar(x) { this.v = x } def Bar::get() { this.v } Bar(2).get()",
             "2"},
        Case{"class P { var x; def P() { this.x = 4 } } P().x", "4"},
        Case{"class P { var x; } var p = P(); p.x = 3; p.x", "3"},
        Case{"class K { } def k(K v) { 1 } def k(v) { 2 } k(K()) * 10 + k(1)", "12"},
        Case{"class T { } type_name(T())", "T"},
        Case{"var o = Dynamic_Object(); o.x = 3; o.f = fun(y) { this.x + y }; o.f(10)", "13"},
        Case{
            "class C { var n; def C() { this.n = 1 } } var a = C(); var b = clone(a); b.n = 2; a.n",
            "1"},
        Case{"class V { var x; def V(a) { this.x = a } } def `+`(V a, V b) { V(a.x + b.x) } "
             "(V(1) + V(2)).x",
             "3"},
        Case{"class V { var x; def V(a) { this.x = a } } def to_string(V v) { \"V${v.x}\" } "
             "\"${V(4)}\"",
             "V4"},
        Case{"var o = Dynamic_Object(); o.f = to_string; o.f(1); var l = fun() { this }; try { "
             "l(); 0 } catch (e) { 5 }",
             "5"}));

// The value of a `try` is the value of the block that supplied it, so a `catch` body can be a
// row's result. Clauses are tried in order, and one whose type or guard does not fit is passed
// over: 3 fails `e > 5` and lands in the second clause. `finally` runs with or without a throw,
// giving "abc" and "ac". An integer division by zero arrives as an exception the script can catch.
INSTANTIATE_TEST_SUITE_P(
    Exceptions, Language,
    ::testing::Values(
        Case{"try { throw(5) } catch (e) { e + 1 }", "6"},
        Case{"try { throw(\"s\") } catch (int e) { \"int\" } catch (string e) { \"str\" }", "str"},
        Case{"var r = \"\"; try { r += \"a\"; throw(1); } catch (e) { r += \"b\"; } "
             "finally { r += \"c\"; } r",
             "abc"},
        Case{"var r = \"\"; try { r += \"a\"; } finally { r += \"c\"; } r", "ac"},
        Case{"try { throw(3) } catch (e) : e > 5 { \"big\" } catch (e) { \"small\" }", "small"},
        Case{"try { 1 / 0 } catch (e) { \"caught\" }", "caught"},
        Case{"try { nothing_here() } catch (e) { e.reason() }",
             "Can not find object: nothing_here"},
        Case{"try { throw(runtime_error(\"boom\")) } catch (e) { e.what() }", "boom"},
        Case{"def thrower() { throw(7) } try { thrower() } catch (e) { e }", "7"}));

// Copying a container with `var b = a` is as deep as `clone` for these rows: growing b leaves a at
// size 1. Positions are counted from 0 and apply to the current contents, so erasing at 0 gives
// [2, 3] and inserting 7 at 1 then gives [2, 7, 3]. Map entries print as <key, value>. The
// `for_each` row reaches 6 only because the captured s is the outer variable and not a copy of it.
INSTANTIATE_TEST_SUITE_P(
    Containers, Language,
    ::testing::Values(
        Case{"var v = [1, 2, 3]; v.push_back(4); v.size()", "4"},
        Case{"var v = [1, 2, 3]; v.pop_back(); v", "[1, 2]"},
        Case{"var v = [1, 2, 3]; v.front() * 10 + v.back()", "13"},
        Case{"var v = [1, 2, 3]; v.erase_at(0); v.insert_at(1, 7); v", "[2, 7, 3]"},
        Case{"var v = [1, 2]; v.clear(); v.empty()", "true"},
        Case{"var v = [1, 2, 3]; v[1] = 9; v", "[1, 9, 3]"},
        Case{"var v = [[1, 2], [3]]; v[0][1]", "2"},
        Case{"var a = [1]; var b = a; b.push_back(2); a.size()", "1"},
        Case{"var a = [1]; var b = clone(a); b.push_back(2); a.size() * 10 + b.size()", "12"},
        Case{"var m = [\"a\": 1]; m[\"b\"] = 2; m.size()", "2"},
        Case{"var m = [\"a\": 1]; m.count(\"a\") * 10 + m.count(\"z\")", "10"},
        Case{"var m = [\"a\": 1]; m.contains(\"a\") && !m.contains(\"b\")", "true"},
        Case{"[1..3]", "[1, 2, 3]"}, Case{"[\"a\": 1, \"b\": [2]]", "[<a, 1>, <b, [2]>]"},
        Case{"[1, \"x\", 2.5]", "[1, x, 2.5]"},
        Case{"var s = 0; for_each([1, 2, 3], fun[s](x) { s += x; }); s", "6"},
        Case{"map([1, 2, 3], fun(x) { x * 2 })", "[2, 4, 6]"},
        Case{"filter([1, 2, 3, 4], fun(x) { x % 2 == 0 })", "[2, 4]"},
        Case{"foldl([1, 2, 3], `+`, 0)", "6"}, Case{"join([1, 2, 3], \"-\")", "1-2-3"},
        Case{"to_string(max(2, 3.5)) + min(\"b\", \"a\")", "3.5a"}));

// The second argument of `substr` is a length, not an end position: from 1, three characters of
// "hello" are "ell". A failed `find` must compare equal to -1, which scripts use as their test for
// absence. Indexing yields the character at that position, counted from 0.
INSTANTIATE_TEST_SUITE_P(
    Strings, Language,
    ::testing::Values(Case{"\"hello\".size()", "5"}, Case{"\"hello\".substr(1, 3)", "ell"},
                      Case{"\"hello\".find(\"ll\")", "2"},
                      Case{"\"hello\".find(\"z\") == -1", "true"}, Case{"\"ab\" + \"cd\"", "abcd"},
                      Case{"\"abc\"[1]", "b"},
                      Case{"to_string(1.5) + to_string(2) + to_string(true)", "1.52true"},
                      Case{"to_int(\"42\") + 1", "43"}, Case{"to_double(\"2.5\") * 2", "5"},
                      Case{"\"  x \".trim()", "x"},
                      Case{"\"b\" > \"a\" && \"a\" == \"a\"", "true"}));

// Conversion from double to int drops the fraction, so 2.7 becomes 2. The future is waited for and
// tested with `valid()` before `get()`, and the 0 in the other branch makes an invalid future show
// up as a wrong result.
INSTANTIATE_TEST_SUITE_P(
    Library, Language,
    ::testing::Values(Case{"is_type(1, \"int\") && !is_type(1, \"string\")", "true"},
                      Case{"int(2.7)", "2"}, Case{"type_name(double(1))", "double"},
                      Case{"type_name(float(1))", "float"},
                      Case{"var f = async(fun() { 6 * 7 }); f.wait(); f.valid() ? f.get() : 0",
                           "42"},
                      Case{"var x; x.is_var_undef()", "true"}));

// size_t(x) and to_size_t(x) convert as the other number types do.
INSTANTIATE_TEST_SUITE_P(
    SizeT, Language,
    ::testing::Values(Case{"[size_t(3), size_t(2.9), to_size_t(4.5), to_size_t(\"7\")]",
                           "[3, 2, 4, 7]"},
                      Case{"type_name(size_t(3)) == type_name([1].size())", "true"}));

// One call site met again and again: each turn goes to the function the
// arguments and the engine's current definitions call for. Each script
// starts with enough calls that the run remembers what names and call
// sites resolve to, as long runs do.
class RepeatedCallSites : public ::testing::TestWithParam<Case> {};

TEST_P(RepeatedCallSites, GiveExpectedResult) {
    // Each turn resolves a variable, a function and an operator, so all three kinds of lookup are
    // exercised before the script proper. w belongs to the loop and cannot clash with names in the
    // rows. The newline at the end puts the row's script on a line of its own.
    const std::string warm_up = "for (var w = 0; w < 100; ++w) { to_string(w) + \"\"; }\n";
    // Both parts are joined into one source, so the script runs in the same evaluation as the
    // loop. The result is that of the last expression, which comes from the row.
    EXPECT_EQ(chai::test::result_of(warm_up + GetParam().script), GetParam().expected);
}

// Each row collects one result per turn, so a stale choice shows up at the exact turn where it was
// reused. In the `f` row, `eval` adds a typed overload after i = 1: the sums 1 and 2 are followed
// by 2 * 1 * 10 = 20 and 30. The `m` row needs its guard checked on each turn, since 1 and -1 have
// the same type but go to different functions. In the `g` row a global of the same name takes over
// from the function after the first turn.
INSTANTIATE_TEST_SUITE_P(
    Scripts, RepeatedCallSites,
    ::testing::Values(
        Case{"def h(int x) { \"int\" } def h(string s) { \"string\" } def h(x) { \"any\" }\n"
             "var r = []; for (x : [1, \"a\", 2.5, 3, \"b\"]) { r.push_back(h(x)); } r",
             "[int, string, any, int, string]"},
        Case{"class A { def A() {} def name() { \"A\" } }\n"
             "class B { def B() {} def name() { \"B\" } }\n"
             "var r = []; for (o : [A(), B(), A(), B()]) { r.push_back(o.name()); } r",
             "[A, B, A, B]"},
        Case{"def k(x) { \"any\" } var r = [];\n"
             "for (var i = 0; i < 3; ++i) {\n"
             "  r.push_back(k(i)); if (i == 0) { eval(\"def k(int x) { \\\"int\\\" }\"); } } r",
             "[any, int, int]"},
        Case{"def f(a, b) { a + b } var r = [];\n"
             "for (var i = 0; i < 4; ++i) {\n"
             "  r.push_back(f(i, 1)); if (i == 1) { eval(\"def f(int a, int b) { a * b * 10 }\"); "
             "} } "
             "r",
             "[1, 2, 20, 30]"},
        Case{"def m(x) : x > 0 { \"pos\" } def m(x) { \"other\" }\n"
             "var r = []; for (x : [1, -1, 2, -2]) { r.push_back(m(x)); } r",
             "[pos, other, pos, other]"},
        Case{"def g() { 1 } var r = [];\n"
             "for (var i = 0; i < 3; ++i) { r.push_back(g()); if (i == 0) { global g = fun() { 2 "
             "}; } } r",
             "[1, 2, 2]"},
        Case{"var r = []; for (x : [1, \"a\", 2.5, 3u, 'c']) {\n"
             "  r.push_back(to_string(x) + \"|\" + type_name(x + x)); } r",
             "[1|int, a|string, 2.5|double, 3|uint32_t, c|int]"},
        Case{"var r = []; for (c : [[1, 2], \"abc\", [\"a\": 1], \"\", [4]]) { "
             "r.push_back(c.size()); } r",
             "[2, 3, 1, 0, 1]"}));

} // namespace
