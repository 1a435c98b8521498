// Where ChaiScript 7's results are easy to get wrong: what concat and Pair
// share, floating values made whole, a global declared again, the helpers
// for strings and ranges, an error's what(), an undefined value kept or
// shown, `:=` on an element and how values are shown. Each script with
// what it prints, then "error: <reason>" when it ends with an error.
#include "tests/chai/ScriptRun.h"

#include <gtest/gtest.h>

namespace {

using Case = chai::test::ScriptCase;

CHAI_OUTPUT_TABLE(Chai7Edges, PrintAsChaiScriptDoes)

// concat starts from a copy of its first Vector (`var c = x`): the same
// elements, a list of its own; the second's elements are added as
// push_back adds them.
INSTANTIATE_TEST_SUITE_P(
    Concat, Chai7Edges,
    ::testing::Values(
        Case{"var x = [1, 2]; var c = concat(x, [3]); c[0] = 9; print(x)", "[9, 2]\n"},
        Case{"var x = [[1]]; var c = concat(x, []); c[0].push_back(5); print(x)", "[[1, 5]]\n"},
        Case{"var x = [1]; var c = concat(x, [2]); c.push_back(3); print(x); print(c)",
             "[1]\n[1, 2, 3]\n"},
        Case{"var y = [1]; var c = concat([0], y); c[1] = 9; print(y)", "[1]\n"},
        Case{"print(concat(\"ab\", \"cd\"))", "abcd\n"}));

// A Pair holds what it was made of; a literal's value stays constant.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Chai7Edges,
    ::testing::Values(
        Case{"var a = 1; var p = Pair(a, 2); p.first = 9; print(a)", "9\n"},
        Case{"var a = [1]; var p = Pair(a, 2); var q = Pair(p); q.first.push_back(3); print(a)",
             "[1, 3]\n"},
        Case{"var p = Pair(1, 2); var q = Pair(p); print(q)", "<1, 2>\n"},
        Case{"var p = Pair(1, 2); p.first = 5", "error: Error, cannot assign to constant value."},
        Case{"var s = \"s\"; var p = Pair(1 + 1, s); p.first = 5; p.second += \"!\"; print([p, s])",
             "[<5, s!>, s!]\n"}));

// A floating value whose whole part fits the type is cut to it.
INSTANTIATE_TEST_SUITE_P(
    WholeNumbers, Chai7Edges,
    ::testing::Values(Case{"print(int(2147483647.5))", "2147483647\n"},
                      Case{"print(int(-2147483648.5))", "-2147483648\n"},
                      Case{"print(int(-2.9))", "-2\n"}, Case{"print(char(65.7))", "A\n"},
                      Case{"print(uint16_t(65535.9f))", "65535\n"},
                      Case{"var x = 5; x = 2147483647.5; print(x)", "2147483647\n"},
                      Case{"var x = 2147483640; x += 2.5; print(x)", "2147483642\n"},
                      // Past the type's range (undefined in C++): 0.
                      Case{"print(int(2147483648.0))", "0\n"},
                      Case{"var x = 2147483647; x += 2.5; print(x)", "0\n"}));

// A global declared again is assigned the new value, as `=` assigns it.
INSTANTIATE_TEST_SUITE_P(
    Globals, Chai7Edges,
    ::testing::Values(Case{"global g = 1; global g = 2.5; print(g)", "2\n"},
                      Case{"global g = \"x\"; global g = 3", "error: Mismatched types in equation"},
                      Case{"global g = [1]; var r := g; global g = [2, 3]; print(r)", "[2, 3]\n"},
                      Case{"global g; global g = 4; print(g)", "4\n"},
                      Case{"add_global(3, \"h\"); print(h)", "3\n"},
                      Case{"var x = 1; add_global(x, \"h\"); h = 5; print(x)", "5\n"},
                      Case{"add_global(3, \"h\"); add_global(4, \"h\")",
                           "error: Name already exists in current context h"},
                      Case{"add_global(3, \"h\"); set_global(\"t\", \"h\"); print(h)", "t\n"},
                      Case{"def f() { set_global(7, \"k\") } f(); print(k)", "7\n"}));

INSTANTIATE_TEST_SUITE_P(
    Helpers, Chai7Edges,
    ::testing::Values(
        Case{"print(reverse(\"abc\")); print(reverse(\"\"))", "cba\n\n"},
        Case{"print(any_of([1, 2, 3], fun(x) { x > 2 })); print(all_of([1, 2, 3], fun(x) { x > "
             "2 }))",
             "true\nfalse\n"},
        Case{"print(any_of([], fun(x) { true })); print(all_of([], fun(x) { false }))",
             "false\ntrue\n"},
        Case{"print(all_of(\"aaa\", fun(c) { c == 'a' })); print(any_of([\"k\": 1], fun(p) { "
             "p.second == 1 }))",
             "true\ntrue\n"},
        Case{"any_of([1], fun(x) { 1 })", "error: Predicate did not return a bool"},
        Case{"var r = find(\"abc\", 'b'); print(r.front()); r.pop_front(); print(r.front())",
             "b\nc\n"},
        Case{"print(find(\"abc\", 'z').empty()); print(find(\"abc\", \"c\"))", "true\n2\n"}));

// what() of an error of the engine's own reads `Error: "reason" `, with
// the detail of a failed dispatch; a C++ failure's text stays as it is.
INSTANTIATE_TEST_SUITE_P(
    ErrorText, Chai7Edges,
    ::testing::Values(
        Case{"def f(x) { x = 1 } try { f(2) } catch (e) { print(e.what()) }",
             "Error: \"Error, cannot assign to constant value.\" \n"},
        Case{"try { [1].size(2) } catch (e) { print(e.what()) }",
             "Error: \"Error with function dispatch for function 'size'\" With parameters: "
             "(Vector, int) \n"},
        Case{"try { Map().at(\"q\") } catch (e) { print(e.what()) }", "map::at\n"},
        Case{"try { 1 / 0 } catch (e) { print(e.what()) }", "Arithmetic error: divide by zero\n"},
        Case{"try { throw(runtime_error(\"mine\")) } catch (e) { print(e.what()) }", "mine\n"}));

// An undefined value (a Map's element read before it was set) is refused
// wherever it would be kept or shown; a reference to it is no copy.
INSTANTIATE_TEST_SUITE_P(
    Undefined, Chai7Edges,
    ::testing::Values(
        Case{"var m = Map(); m[\"x\"] = [m[\"y\"]]",
             "error: Missing clone or copy constructor for right hand side of equation"},
        Case{"var m = Map(); var n = [\"k\": m[\"y\"]]",
             "error: Missing clone or copy constructor for right hand side of equation"},
        Case{"var m = Map(); print(to_string(m[\"z\"]))",
             "error: Error with function dispatch for function 'to_string'"},
        Case{"var m = Map(); var q = m[\"y\"]",
             "error: Missing clone or copy constructor for right hand side of equation"},
        Case{"var m = Map(); global q = m[\"y\"]",
             "error: Missing clone or copy constructor for right hand side of equation"},
        Case{"var m = Map(); m[\"y\"]; print(m.size()); print(m)",
             "1\nerror: Error with function dispatch for function 'to_string'"},
        Case{"var m = Map(); var q := m[\"y\"]; print(q.is_var_undef()); print(m.size())",
             "true\n1\n"}));

// `:=` on a container's element makes it the value itself.
INSTANTIATE_TEST_SUITE_P(
    ElementReferences, Chai7Edges,
    ::testing::Values(
        Case{"var v = [1, 2]; v[0] := 4; print(v)", "[4, 2]\n"},
        Case{"var m = [\"a\": 1]; m[\"a\"] := 7; print(m)", "[<a, 7>]\n"},
        Case{"var x = 5; var v = [1, 2]; v[1] := x; x = 9; print(v)", "[1, 9]\n"},
        Case{"var x = 5; var m = Map(); m[\"n\"] := x; m[\"n\"] = 6; print(x)", "6\n"},
        Case{"var v = [1]; v[3] := 4", "error: Index out of range: 3 (size 1)"},
        Case{"var s = \"ab\"; s[0] := 'x'",
             "error: Reference assignment needs a variable or a container's element on the "
             "left"}));

// How values are shown.
INSTANTIATE_TEST_SUITE_P(
    Shown, Chai7Edges,
    ::testing::Values(
        Case{"print(type_name(1ll + 1)); print(type_name(1ll * 1ll))", "int64_t\nint64_t\n"},
        Case{"for (p : [\"a\": 1]) { print(type_name(p)) }", "Map_Pair\n"},
        Case{"print(type_name(Map_Pair(\"a\", 1))); print(type_name(Pair(1, 2)))",
             "Map_Pair\nPair\n"},
        Case{"var m = [\"a\": 1]; var n = Map(); for (p : m) { n.insert(p) } print(n)",
             "[<a, 1>]\n"},
        Case{"print(uint8_t(65)); print(int8_t(-3)); print(char(65))", "65\n-3\nA\n"},
        Case{"print(+'a'); print(type_name(+'a')); print(-'a')", "97\nint\n-97\n"},
        Case{"print(\"ab\\0cd\"); puts(\"x\\0y\"); print(to_string(\"ab\\0cd\").size())",
             "ab\nx5\n"}));

// Widths of the platform's own: long is 64 bits on Linux, 32 on Windows,
// and a result is named by the fixed-width type of its width.
TEST(Chai7Edges, ArithmeticResultsAreNamedByTheirWidth) {
    EXPECT_EQ(chai::test::printed_by("print(type_name(1l + 1))"),
              chai::test::kLongHas64Bits ? "int64_t\n" : "int\n");
}

} // namespace
