// An assignment evaluates its value before its target, whatever its form
// (=, :=, op=, a declaration, an attribute, an element, a nested element)
// and whichever of the evaluator's paths runs it; a value that fails leaves
// everything as it was: no new Map entry, element or attribute. L(x) and
// R(x) write "L" and "R" and give x back; F() writes "R" and fails; P is a
// class whose objects have the one attribute a. Each row runs in a
// function, at top level and in a top-level block, where the local
// variables are reached by different paths.
#include "chai/ChaiScript.h"
#include "tests/chai/ScriptRun.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct OrderCase {
    const char* name;
    const char* body; // statements from line 3, the last a return
    const char* expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

const char* const kPrelude = "def L(x) { puts(\"L\"); x } def R(x) { puts(\"R\"); x } "
                             "def F() { puts(\"R\"); 1 / 0 } "
                             "class P { var a; def P() { this.a = 1; } }\n";

// What the script writes, then its outcome_in().
std::string run(const std::string& script) {
    chai::ChaiScript engine;
    std::string printed;
    engine.set_print_handler([&](const std::string& s) { printed += s; });
    std::string outcome = chai::test::outcome_in(engine, script);
    return (printed.empty() ? "" : printed + " ") + outcome;
}

const std::vector<std::pair<const char*, chai::test::Place>>& places() {
    static const auto all = chai::test::places(kPrelude, " v = 1;\n");
    return all;
}

class AssignmentOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(AssignmentOrder, ValueFirstAndNothingChangedWhenItFails) {
    const OrderCase& c = GetParam();
    for (auto& [where, place] : places())
        EXPECT_EQ(run(place("var", c.body)), c.expected) << where;
}

INSTANTIATE_TEST_SUITE_P(
    Variables, AssignmentOrder,
    ::testing::Values(OrderCase{"an unknown name", "nosuch = R(1);\nreturn 0;",
                                "R error: Can not find object: nosuch at 3:1"},
                      OrderCase{"an unknown name, compound", "nosuch += R(1);\nreturn 0;",
                                "R error: Can not find object: nosuch at 3:1"},
                      OrderCase{"an unknown name, compound of a call and a leaf",
                                "nosuch += R(1) % 3;\nreturn 0;",
                                "R error: Can not find object: nosuch at 3:1"},
                      OrderCase{"an unknown name, by reference", "nosuch := R(1);\nreturn 0;",
                                "R error: Can not find object: nosuch at 3:8"},
                      OrderCase{"a temporary", "(v + 1) = R(2);\nreturn 0;",
                                "R error: Error, cannot assign to temporary value. at 3:9"},
                      OrderCase{"declarations",
                                "var a = R(1); global g = R(2); var b = a + g;\nreturn b;",
                                "RR = 3"},
                      OrderCase{"a failing value leaves numbers and strings",
                                "var s = \"a\"; var n = v; try { n += F(); } catch (e) {} "
                                "try { s = F(); } catch (e) {} try { n = nosuch; } catch (e) {}\n"
                                "return [n, s];",
                                "RR = [1, a]"}));

// A value that rebinds the target's variable (:=): the target is the
// variable as the value leaves it; a value held is the one it had.
INSTANTIATE_TEST_SUITE_P(
    Rebinding, AssignmentOrder,
    ::testing::Values(
        OrderCase{"assigned", "var n = v; var w = 10; n = (n := w) + 1;\nreturn [n, w];",
                  "= [11, 11]"},
        OrderCase{"compound", "var n = v; var w = 10; n += R(n := w);\nreturn [n, w];",
                  "R = [20, 20]"},
        OrderCase{"compound of a call and a leaf",
                  "var n = v; var w = 10; n += (n := w) % 7;\nreturn [n, w];", "= [13, 13]"},
        OrderCase{"an element's value",
                  "var m = Map(); var n = v; var w = 10; m[to_string(n := w)] = n;\nreturn m;",
                  "= [<10, 1>]"}));

// Values (and a target) whose calls go deeper each time, moving the
// variables to more room while the assignment is under way.
INSTANTIATE_TEST_SUITE_P(
    Moves, AssignmentOrder,
    ::testing::Values(OrderCase{
        "the variables moved",
        "def deep(k) { var a = k; var b = k; if (k == 0) { return 1; } deep(k - 1) } "
        "var n = v; n += deep(20); n += deep(60) % 7; var m = [\"a\": v]; "
        "m[to_string(deep(200))] = n; m[\"b\"] = deep(390);\nreturn [n, m];",
        "= [3, [<1, 3>, <a, 1>, <b, 1>]]"}));

INSTANTIATE_TEST_SUITE_P(
    Elements, AssignmentOrder,
    ::testing::Values(
        OrderCase{"a new Map entry", "var m = [\"a\": 1]; m[L(\"k\")] = R(2);\nreturn m;",
                  "RL = [<a, 1>, <k, 2>]"},
        OrderCase{"an existing Map entry", "var m = [\"a\": 1]; m[L(\"a\")] = R(v + 4);\nreturn m;",
                  "RL = [<a, 5>]"},
        OrderCase{"a Map entry, compound", "var m = [\"a\": 1]; m[L(\"a\")] += R(2);\nreturn m;",
                  "RL = [<a, 3>]"},
        OrderCase{"a vector element", "var x = [0, 0]; x[L(1)] = R(5); x[L(0)] += R(v);\nreturn x;",
                  "RLRL = [1, 5]"},
        OrderCase{"a nested entry",
                  "var m = [\"a\": [\"b\": 1]]; m[L(\"a\")][L(\"c\")] = R(3);\nreturn m;",
                  "RLL = [<a, [<b, 1>, <c, 3>]>]"},
        OrderCase{"no entry for a failing value",
                  "var m = [\"a\": 1]; try { m[L(\"z\")] = F(); } catch (e) {} "
                  "try { m[\"y\"] = 1 / 0; } catch (e) {} try { m[\"x\"] = nosuch; } catch (e) {} "
                  "try { m[L(\"w\")] += F(); } catch (e) {}\nreturn m;",
                  "RR = [<a, 1>]"},
        OrderCase{"no nested entry for a failing value",
                  "var m = [\"a\": Map()]; try { m[\"n\"][\"z\"] = F(); } catch (e) {} "
                  "try { m[L(\"a\")][L(\"z\")] = 1 / 0; } catch (e) {}\nreturn m;",
                  "R = [<a, []>]"},
        OrderCase{"a vector element keeps its value",
                  "var x = [1, 2]; try { x[L(0)] = F(); } catch (e) {} "
                  "try { x[1] = 1 / 0; } catch (e) {}\nreturn x;",
                  "R = [1, 2]"},
        OrderCase{"the value erases the entry",
                  "var m = [\"a\": 1, \"b\": 2]; m[\"a\"] = m.erase(\"a\");\n"
                  "return m;",
                  "= [<a, 1>, <b, 2>]"},
        OrderCase{"a failing value and then the target's error",
                  "var m = Map(); m[nosuch] = F();\nreturn m;",
                  "R error: Arithmetic error: divide by zero at 1:76"},
        OrderCase{"the value, then the target's error",
                  "var m = Map();\nm[nosuch] = R(1);\nreturn m;",
                  "R error: Can not find object: nosuch at 4:3"}));

INSTANTIATE_TEST_SUITE_P(
    Attributes, AssignmentOrder,
    ::testing::Values(
        OrderCase{"a new attribute",
                  "var o = Dynamic_Object(); L(o).c = R(4); L(o).c += R(v);\nreturn o.c;",
                  "RLRL = 5"},
        OrderCase{"an attribute in place",
                  "var o = Dynamic_Object(); o.a = 1; o.a += R(2);\nreturn o.a;", "R = 3"},
        OrderCase{"no attribute for a failing value",
                  "var o = Dynamic_Object(); try { L(o).b = F(); } catch (e) {} "
                  "try { o.c = 1 / 0; } catch (e) {} try { o.d = nosuch; } catch (e) {} "
                  "try { o[\"e\"] = F(); } catch (e) {}\nreturn o.get_attrs().size();",
                  "RR = 0"},
        OrderCase{"a class object's attribute keeps its value",
                  "var p = P(); "
                  "try { p.a = F(); } catch (e) {} try { p.a += F(); } catch (e) {} "
                  "L(p).a = R(7);\nreturn p.a;",
                  "RRRL = 7"}));

} // namespace
