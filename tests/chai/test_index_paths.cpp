// Assignments to Map entries and Vector elements (c[k] = v) take a path of
// their own (Interp::assign_index): a new Map entry is made holding a copy
// of a number or bool from a literal or local variable, and an element
// holding a number takes one in place. Each row runs the same statements
// with the value `v` in a local variable, which that path reads, and in a
// global, which it leaves to the general evaluator, in a function, at top
// level and in a top-level block. All must end as the row says, errors at
// the same line and column, and a step budget must end them at the same
// statement.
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

struct IndexCase {
    const char* name;
    const char* body; // statements from line 2, the last a return
    const char* expected;
};

void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.name;
}

// "= <result>" or "error: <reason> at <line>:<column>". The engine has a
// constant Map C holding "a": 1 and a constant "k": 2.
std::string run(const std::string& script, const chai::Limits& limits = chai::Limits{}) {
    chai::ChaiScript engine;
    engine.set_limits(limits);
    engine.set_print_handler([](const std::string&) {});
    chai::Map c;
    c.emplace("a", chai::var(1));
    c.emplace("k", chai::const_var(2));
    engine.add_global_const(chai::const_var(c), "C");
    return chai::test::outcome_in(engine, script);
}

// The row's statements (from line 2) in a function, at top level and in a
// top-level block (chai::test::places).
const std::vector<std::pair<const char*, chai::test::Place>>& places() {
    static const auto all = chai::test::places("", " v = 1;\n");
    return all;
}

class IndexPaths : public ::testing::TestWithParam<IndexCase> {};

TEST_P(IndexPaths, EndAsTheGeneralEvaluatorDoes) {
    const IndexCase& c = GetParam();
    for (auto& [where, place] : places()) {
        EXPECT_EQ(run(place("var", c.body)), c.expected) << where;
        EXPECT_EQ(run(place("global", c.body)), c.expected) << where << ", global";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Assignments, IndexPaths,
    ::testing::Values(
        IndexCase{"new entries hold copies",
                  "var m = Map(); m[\"a\"] = v; m[\"b\"] = 2.5; m[\"c\"] = true; v = 7; "
                  "m[\"d\"] = v; v = 9;\nreturn [m[\"a\"], m[\"b\"], m[\"c\"], m[\"d\"], v];",
                  "= [1, 2.5, true, 7, 9]"},
        IndexCase{"new entries keep the value's type",
                  "var m = Map(); m[\"d\"] = 2.5; m[\"i\"] = v; m[\"d\"] = 4; v = 2.5;\n"
                  "return [type_name(m[\"d\"]), m[\"d\"], type_name(m[\"i\"]), v];",
                  "= [double, 4, int, 2]"},
        IndexCase{"entries keep their type",
                  "var m = [\"a\": 1, \"d\": 0.5]; v = 2.75; m[\"a\"] = v; v = 3; "
                  "m[\"d\"] = v;\nreturn [m[\"a\"], m[\"d\"], type_name(m[\"d\"])];",
                  "= [2, 3, double]"},
        IndexCase{"an entry held elsewhere sees the change",
                  "var m = [\"a\": 1]; var &r = m[\"a\"]; v = 5; m[\"a\"] = v;\nreturn r;", "= 5"},
        IndexCase{"an undefined entry",
                  "var m = Map(); m[\"a\"]; v = 4; m[\"a\"] = v;\nreturn [m.size(), m[\"a\"]];",
                  "= [1, 4]"},
        IndexCase{"strings and numbers",
                  "var m = [\"s\": \"x\"]; m[\"t\"] = \"y\"; m[\"s\"] = v;\nreturn m;",
                  "error: Mismatched types in equation at 2:42"},
        IndexCase{"keys built and kept",
                  "var k = \"key\"; var m = Map(); var l = \"abcdefghijklmnopqrstuvwxyz\";\n"
                  "m[k] = v; m[k + \"2\"] = v; m[l + l] = 2; m[to_string(v)] = 3;\n"
                  "return [k, m.size(), m[\"key2\"], m[l + l], m[\"1\"], m[k]];",
                  "= [key, 4, 1, 2, 3, 1]"},
        IndexCase{"the value changes the map",
                  "var m = Map(); def fill(mm) { for (var j = 0; j < 20; ++j) { "
                  "mm[\"z\" + to_string(j)] = j; } return 7; }\n"
                  "m[\"a\"] = fill(m); m[\"b\"] = v;\nreturn [m[\"a\"], m[\"b\"], m.size()];",
                  "= [7, 1, 22]"},
        IndexCase{"nested containers",
                  "var m = [\"a\": Map(), \"v\": [1, 2]]; m[\"a\"][\"b\"] = v; "
                  "m[\"v\"][1] = v;\nreturn [m[\"a\"][\"b\"], m[\"v\"]];",
                  "= [1, [1, 1]]"},
        IndexCase{"vector elements",
                  "var x = [1, 2.5, \"s\", 4]; v = 4; x[0] = v; x[1] = v; x[2] = \"t\"; "
                  "x[3] = 1.5;\nreturn [x, type_name(x[1])];",
                  "= [[4, 4, t, 1], double]"},
        IndexCase{"vector index out of range", "var x = [1];\nx[0] = v; x[3] = v;\nreturn x;",
                  "error: Index out of range: 3 (size 1) at 3:12"},
        IndexCase{"a constant map", "C[\"a\"] = v;\nC[\"b\"] = v;\nreturn C;",
                  "error: Key not found: b at 3:2"},
        IndexCase{"a constant entry", "C[\"a\"] = v;\nC[\"k\"] = v;\nreturn C;",
                  "error: Error, cannot assign to constant value. at 3:8"},
        IndexCase{"a number key", "var m = Map();\nm[1] = v;\nreturn m;",
                  "error: Can not find object: [] at 3:2"},
        // A string's char is set from the number, as a char variable is.
        IndexCase{"a string", "var s = \"abc\";\ns[1] = v;\nreturn s;",
                  "= a\x01"
                  "c"},
        IndexCase{"an object's attribute",
                  "var o = Dynamic_Object();\no[\"n\"] = v; o[\"n\"] = 3;\nreturn o.n;", "= 3"}));

// The assignments count their steps as the general evaluator does: with
// budgets one apart, runs end at each statement of the loop in turn, the
// same one with the value in a local as in a global.
TEST(IndexPaths, StepBudgetEndsTheSameStatement) {
    const auto ends_of = [](const std::string& script) {
        return chai::test::step_budget_ends(
            [&](const chai::Limits& limits) { return run(script, limits); });
    };
    const char* body = "var m = Map(); var x = [0, 0, 0];\n"
                       "for (var i = 0; true; ++i) {\n"
                       "m[\"k\" + to_string(i % 1000)] = v;\n"
                       "x[i % 3] = v;\n"
                       "m[to_string(i)] = v;\n"
                       "m[\"a\"] = i;\n"
                       "}";
    for (auto& [where, place] : places()) {
        std::vector<std::string> local = ends_of(place("var", body));
        EXPECT_EQ(local, ends_of(place("global", body))) << where;
        EXPECT_GE(std::set<std::string>(local.begin(), local.end()).size(), 4u) << where;
    }
}

// A Map that may grow no further ends the run at the entry that would grow
// it, whether the entry's value is a local variable or a global; the memory
// budget alike.
TEST(IndexPaths, SizeAndMemoryLimitsEndTheSameEntry) {
    const char* body = "var m = Map();\n"
                       "for (var i = 0; true; ++i) {\n"
                       "m[\"a\"] = v; m[to_string(i)] = v;\n"
                       "}";
    chai::Limits sized;
    sized.max_size = 50;
    chai::Limits memory;
    memory.max_memory = 200'000;
    for (const chai::Limits& limits : {sized, memory})
        for (auto& [where, place] : places()) {
            const std::string local = run(place("var", body), limits);
            EXPECT_EQ(local.rfind("error: ", 0), 0u) << where << ": " << local;
            EXPECT_NE(local.find(" at 4:"), std::string::npos) << where << ": " << local;
            EXPECT_EQ(local, run(place("global", body), limits)) << where;
        }
}

// The least bound on kept values a run of `script` stays within: what the
// engine counts its globals as holding.
std::size_t kept_by(const std::string& script) {
    std::size_t fails = 0;
    std::size_t passes = std::size_t{1} << 20;
    while (passes - fails > 1) {
        const std::size_t bound = fails + (passes - fails) / 2;
        chai::ChaiScript engine;
        chai::Limits limits;
        limits.max_kept = bound;
        engine.set_limits(limits);
        try {
            engine.eval(script);
            passes = bound;
        } catch (const chai::exception::budget_error&) {
            fails = bound;
        }
    }
    return passes;
}

// A key built for the entry alone (a fresh string nothing else holds) may
// go into the entry as it is, but the table then holds what a copy of it
// would: a join leaves spare room in a long string, which a copy has not.
TEST(IndexPaths, KeysFromFreshStringsAreKeptAsCopies) {
    for (const char* value : {"i", "\"x\""}) {
        const std::string head = "global m = Map(); for (var i = 0; i < 40; ++i) { ";
        const std::string key = "\"abcdefghijklmnop\" + to_string(i)";
        const std::size_t fresh = kept_by(head + "m[" + key + "] = " + value + "; }");
        const std::size_t held = kept_by(head + "var k = " + key + "; m[k] = " + value + "; }");
        EXPECT_GT(fresh, 40u * 18u) << value;
        // What the engine keeps is counted from its real allocations: the
        // second form's variable leaves the thread's variables a little
        // larger, once; spare room in each key would be 40 times more.
        const std::size_t apart = fresh > held ? fresh - held : held - fresh;
        EXPECT_LT(apart, 40u * 8u) << value << ": " << fresh << " and " << held;
    }
}

} // namespace
