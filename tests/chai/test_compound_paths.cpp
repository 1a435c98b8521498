// Compound assignment to a local number (x op= value) is done in place when
// the value is a leaf, arithmetic, a count (s.size()) or any other
// expression. Each way must give what the general evaluator gives for a
// variable it reaches by name (a global), fail as it fails, at the same
// place, and count the same steps.
#include "tests/chai/ScriptRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// The outcome of `script` with x a local of a function, and with x a
// global (reached by name, through the general path).
std::pair<std::string, std::string> both(const std::string& script,
                                         const chai::Limits& limits = chai::Limits{}) {
    auto run = [&](const std::string& text) {
        chai::ChaiScript engine;
        engine.set_limits(limits);
        return chai::test::outcome_in(engine, text);
    };
    return {run("def f() {\nvar x = 10;\n" + script + "\n}\nf()"),
            run("def f() {\nglobal x = 10;\n" + script + "\n}\nf()")};
}

TEST(CompoundPaths, LocalGivesWhatTheGeneralPathGives) {
    const std::pair<const char*, const char*> rows[] = {
        {"var m = [\"a\": 7]; x += m[\"a\"] % 4; x", "= 13"},
        {"var v = [2, 3]; x *= v[1] - 1; x", "= 20"},
        {"x -= [1, 2, 3].size() * 2; x", "= 4"},
        {"def g() { 5 } x /= g(); x", "= 2"},
        {"def g() { 2.5 } x += g() * 2; x", "= 15"},
        {"x += 2147483647; x", "= -2147483639"},
        // The value declares a variable: the stack grows.
        {"x += (var y = 4) + 1; x + y", "= 19"},
        // A string for a number: the functions of += and + decide.
        {"x += \"a\"; x", "error: Error with function dispatch for function '+=' at 3:3"},
        {"def g() { \"a\" } x += g() + \"b\"; x",
         "error: Error with function dispatch for function '+=' at 3:19"},
        {"var m = [\"a\": 0]; x %= m[\"a\"] * 1; x",
         "error: Arithmetic error: divide by zero at 3:21"},
        {"var m = [\"a\": 0]; x += 1 / m[\"a\"]; x",
         "error: Arithmetic error: divide by zero at 3:26"},
        {"var m = [\"a\": 0]; x += m[\"a\"] % 0; x",
         "error: Arithmetic error: divide by zero at 3:31"},
        // Ints of an element and a leaf: the checks and wrapping of ints.
        {"var m = [\"a\": 7]; x *= m[\"a\"] % -1; x", "= 0"},
        {"var m = [\"a\": 5]; x /= m[\"a\"] % 5; x",
         "error: Arithmetic error: divide by zero at 3:21"},
        {"var m = [\"a\": 2147483647]; x += m[\"a\"] * 2; x", "= 8"},
        {"var m = [\"a\": 7]; var k = 3; x -= m[\"a\"] % k; x", "= 9"},
        {"var m = [\"a\": 7]; var k = \"b\"; x += m[\"a\"] % k; x",
         "error: Error with function dispatch for function '%' at 3:44"},
        {"var m = [\"a\": 7.5]; x += m[\"a\"] * 2; x", "= 25"},
        // Shifts take whole numbers only: the shift's own place, the
        // operator's name for a compound one too.
        {"x <<= 2u; x >>= 1l; x", "= 20"},
        {"x <<= 1.5; x", "error: Error with numeric operator calling: << at 3:3"},
        {"var d = 2.0; x >>= d; x", "error: Error with numeric operator calling: >> at 3:16"},
        {"var m = [\"a\": 1.5]; x <<= m[\"a\"]; x",
         "error: Error with numeric operator calling: << at 3:23"},
        {"var d = 0.5; x += 1 << d; x", "error: Error with numeric operator calling: << at 3:21"},
        {"def g() { 1 } x += g() << 1.5; x",
         "error: Error with numeric operator calling: << at 3:24"},
        {"var m = [\"a\": 4]; x += m[\"a\"] >> 0.5f; x",
         "error: Error with numeric operator calling: >> at 3:31"},
    };
    for (auto& [script, outcome] : rows) {
        auto [local, global] = both(script);
        EXPECT_EQ(local, outcome) << script;
        EXPECT_EQ(global, outcome) << script;
    }
}

// With step budgets one apart, runs end at the same places whichever way
// the assignments go.
TEST(CompoundPaths, StepBudgetEndsTheSamePlaces) {
    const std::string body = "var m = [\"k\": 3]; var s = \"ab\";\n"
                             "for (var i = 0; true; ++i) {\n"
                             "x += m[\"k\"] % 2;\n"
                             "x -= s.size();\n"
                             "x += m[\"k\"];\n"
                             "}";
    const auto ends = [&](bool global) {
        return chai::test::step_budget_ends(
            [&](const chai::Limits& limits) {
                auto outcomes = both(body, limits);
                return global ? outcomes.second : outcomes.first;
            },
            10);
    };
    const std::vector<std::string> local = ends(false);
    const std::vector<std::string> global = ends(true);
    EXPECT_EQ(local, global);
    EXPECT_GE(std::set<std::string>(local.begin(), local.end()).size(), 4u);
}

} // namespace
