// Assignments to number attributes of objects held in local variables are
// done in place (Interp::attribute_in_place). Each row runs the same
// statements on an object `b` held in a local variable, in a function, at
// top level and in a top-level block, and on the same object held in a
// global, which only the general evaluator reaches. All must end as the
// row says, errors at the same line and column, and a step budget must end
// them at the same statement.
#include "chai/ChaiScript.h"
#include "tests/chai/ScriptRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

struct AttributeCase {
    const char* name;
    const char* body; // statements from line 3, the last a return
    const char* expected;
};

void PrintTo(const AttributeCase& c, std::ostream* os) {
    *os << c.name;
}

const char* kBody = "class Body { var x; var y; var d; var s; "
                    "def Body() { this.x = 0; this.y = 0; this.d = 0.5; this.s = \"\"; } "
                    "def add(k) { this.x += k; this.y = this.x * 2; } }\n";

// "= <result>" or "error: <reason> at <line>:<column>". The engine has a
// constant int K.
std::string run(const std::string& script, const chai::Limits& limits = chai::Limits{}) {
    chai::ChaiScript engine;
    engine.set_limits(limits);
    engine.set_print_handler([](const std::string&) {});
    engine.add_global_const(chai::const_var(5), "K");
    return chai::test::outcome_in(engine, script);
}

// The row's statements (from line 3) in a function, at top level and in a
// top-level block (chai::test::places).
const std::vector<std::pair<const char*, chai::test::Place>>& places() {
    static const auto all = chai::test::places(kBody, " b = Body();\n");
    return all;
}

class AttributePaths : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(AttributePaths, EndAsTheGeneralEvaluatorDoes) {
    const AttributeCase& c = GetParam();
    for (auto& [where, place] : places()) {
        EXPECT_EQ(run(place("var", c.body)), c.expected) << where;
        EXPECT_EQ(run(place("global", c.body)), c.expected) << where << ", global";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Updates, AttributePaths,
    ::testing::Values(
        AttributeCase{"every operator",
                      "b.x = 7; b.y = 100;\n"
                      "for (var i = 1; i < 4; ++i) { b.x += i; b.y -= b.x; b.x *= 2; b.y /= 3; "
                      "b.x %= 50; b.y <<= 1; }\nreturn [b.x, b.y];",
                      "= [28, -6]"},
        AttributeCase{"attributes on the right",
                      "b.x = 1; b.y = 2; var c = Body(); c.x = 3;\n"
                      "for (var i = 0; i < 3; ++i) { b.x += b.y; b.y *= b.x; b.x -= c.x; }\n"
                      "return [b.x, b.y];",
                      "= [36, 1404]"},
        AttributeCase{"arithmetic on the right",
                      "var k = 5;\n"
                      "for (var i = 0; i < 4; ++i) { b.x += i * k; b.y = i % 3; b.d = k - i; }\n"
                      "return [b.x, b.y, b.d];",
                      "= [30, 0, 2]"},
        AttributeCase{"undefined at first",
                      "var o = Dynamic_Object(); o.n = 0; var c = Body(); c.q = 1;\n"
                      "for (var i = 0; i < 3; ++i) { o.n += i; c.q *= 3; }\nreturn [o.n, c.q];",
                      "= [3, 27]"},
        AttributeCase{"doubles",
                      "b.x = 1;\nfor (var i = 0; i < 3; ++i) { b.d *= 1.5; b.x += b.d; b.y = 2.75; "
                      "}\nreturn [b.d, b.x, b.y];",
                      "= [1.6875, 3, 2]"},
        AttributeCase{"long and unsigned",
                      "var o = Dynamic_Object(); o.l = 4000000000; o.u = 10u; o.d = 0.5;\n"
                      "for (var i = 0; i < 2; ++i) { o.l += 1; o.u -= 20; o.d = o.u; }\n"
                      "return [o.l, o.u, o.d];",
                      "= [4000000002, 4294967266, 4.29497e+09]"},
        AttributeCase{"ints wrap",
                      "b.x = 2147483647; b.y = -2147483647 - 1; var m = -1;\n"
                      "for (var i = 0; i < 1; ++i) { b.x += 1; b.y /= m; }\nreturn [b.x, b.y];",
                      "= [-2147483648, -2147483648]"},
        AttributeCase{"divided by zero",
                      "b.x = 10; var z = 0;\nfor (var i = 0; i < 1; ++i) { b.x /= z; }\n"
                      "return b.x;",
                      "error: Arithmetic error: divide by zero at 4:35"},
        AttributeCase{"remainder by a zero difference",
                      "b.x = 10; var a = 3;\nfor (var i = 0; i < 1; ++i) { b.x %= a - 3; }\n"
                      "return b.x;",
                      "error: Arithmetic error: divide by zero at 4:35"},
        AttributeCase{"zero divides on the right",
                      "b.x = 10; var z = 0;\nfor (var i = 0; i < 1; ++i) { b.x += 5 / z; }\n"
                      "return b.x;",
                      "error: Arithmetic error: divide by zero at 4:40"},
        AttributeCase{"long divided by zero",
                      "b.x = 4000000000; var z = 0;\nfor (var i = 0; i < 1; ++i) { b.x /= z; }\n"
                      "return b.x;",
                      "error: Arithmetic error: divide by zero at 4:35"},
        // A shift of or by a floating value is left to the general path.
        AttributeCase{"shifted by a double",
                      "b.x = 3;\nfor (var i = 0; i < 1; ++i) { b.x <<= b.d; }\nreturn b.x;",
                      "error: Error with numeric operator calling: << at 4:35"},
        AttributeCase{"double shifted",
                      "var k = 1;\nfor (var i = 0; i < 1; ++i) { b.d >>= k; }\nreturn b.d;",
                      "error: Error with numeric operator calling: >> at 4:35"},
        AttributeCase{"set from a shift by a double",
                      "var k = 3;\nfor (var i = 0; i < 1; ++i) { b.y = k << 0.5; }\nreturn b.y;",
                      "error: Error with numeric operator calling: << at 4:39"},
        AttributeCase{"set from a constant",
                      "var o = Dynamic_Object(); o.c = K;\n"
                      "for (var i = 0; i < 2; ++i) { o.c += i; }\nreturn o.c;",
                      "= 6"},
        AttributeCase{"string attribute",
                      "var k = 1;\nfor (var i = 0; i < 2; ++i) { b.s += \"ab\"; b.s = b.s; }\n"
                      "return b.s;",
                      "= abab"},
        AttributeCase{"missing attribute",
                      "var k = 1;\nfor (var i = 0; i < 2; ++i) { b.q += k; }\nreturn b.q;",
                      "error: Error with function dispatch for function '+=' at 4:35"},
        AttributeCase{"explicit object",
                      "var o = Dynamic_Object(); o.set_explicit(true);\n"
                      "for (var i = 0; i < 2; ++i) { o.n = i; }\nreturn o.n;",
                      "error: Can not add attribute 'n' to an explicit object at 4:32"},
        AttributeCase{"object replaced in the loop",
                      "var k = 0;\nfor (var i = 0; i < 3; ++i) { b.x += i; "
                      "if (i == 1) { b = Body(); b.x = 10; } }\nreturn b.x;",
                      "= 12"},
        AttributeCase{"object held by reference",
                      "var &c = b;\nfor (var i = 0; i < 3; ++i) { c.x += i; b.x += 1; }\n"
                      "return b.x;",
                      "= 6"},
        AttributeCase{"through a method",
                      "b.x = 1;\nfor (var i = 0; i < 3; ++i) { b.add(i); }\nreturn [b.x, b.y];",
                      "= [4, 8]"}));

// An object the host lends with a constant attribute: changing it is
// refused, the object held in a variable of the run or in a global alike.
TEST(AttributePaths, ConstantAttributeIsRefused) {
    for (bool global : {false, true}) {
        chai::ChaiScript engine;
        chai::DynamicObject lent;
        lent.attrs.emplace("c", chai::const_var(5));
        lent.attrs.emplace("n", chai::var(1));
        chai::Value v = chai::Value::make(std::move(lent), false);
        if (global)
            engine.add_global(v, "H");
        else
            engine.add(v, "H");
        const std::pair<const char*, int> scripts[] = {
            {"{ var k = 2;\nfor (var i = 0; i < 2; ++i) { H.n += k; H.c += k; } }", 45},
            {"{ var k = 2;\nfor (var i = 0; i < 2; ++i) { H.n = k; H.c = k; } }", 44}};
        for (auto& [script, column] : scripts) {
            try {
                engine.eval(script);
                ADD_FAILURE() << "changed a constant: " << script;
            } catch (const chai::exception::eval_error& e) {
                EXPECT_EQ(e.reason, "Error, cannot assign to constant value.") << script;
                EXPECT_EQ(e.start_position.line, 2) << script;
                EXPECT_EQ(e.start_position.column, column) << script;
            }
        }
        EXPECT_EQ(engine.eval<int>("H.n + H.c"), 7) << (global ? "global" : "variable");
    }
}

// The updates count their steps as the general evaluator does: with budgets
// one apart, runs end at each statement of the loop in turn, the same one
// on both.
TEST(AttributePaths, StepBudgetEndsTheSameStatement) {
    const auto ends_of = [](const std::string& script) {
        return chai::test::step_budget_ends(
            [&](const chai::Limits& limits) { return run(script, limits); });
    };
    const char* body = "for (var i = 0; true; ++i) {\n"
                       "b.x += 1;\n"
                       "b.y += b.x;\n"
                       "b.d = i % 5;\n"
                       "b.x -= b.x;\n"
                       "}";
    for (auto& [where, place] : places()) {
        std::vector<std::string> local = ends_of(place("var", body));
        EXPECT_EQ(local, ends_of(place("global", body))) << where;
        EXPECT_GE(std::set<std::string>(local.begin(), local.end()).size(), 4u) << where;
    }
}

} // namespace
