// Calls the evaluator answers without dispatch while their names still mean
// the standard library's functions only: joining strings with + (in place
// when the left or right side is a fresh string nothing else holds),
// to_string of numbers, strings and bools, and size() of strings, Vectors
// and Maps. They must give what dispatch gives, and step aside as soon as a
// script adds to or hides the name.
#include "tests/chai/ScriptRun.h"

#include "chai/Native.h"
#include "chai/StandardNames.h"
#include "chai/stdlib/Library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using Case = chai::test::ScriptCase;

CHAI_RESULT_TABLE(StandardPaths, GiveWhatDispatchGives)

CHAI_OUTPUT_TABLE(StandardPathsPrinted, GiveWhatDispatchGives)

INSTANTIATE_TEST_SUITE_P(
    Join, StandardPaths,
    ::testing::Values(
        Case{"\"ab\" + \"cd\"", "abcd"}, Case{"\"\" + \"\"", ""},
        Case{"var a = \"x\"; var b = a + a; b += \"y\"; a + b", "xxxy"},
        // The result is a new string, not the left operand.
        Case{"var a = \"x\"; var b = a + \"y\"; b += \"z\"; a", "x"},
        Case{"def f() { var s = \"\"; for (var i = 0; i < 3; ++i) { s = s + "
             "to_string(i); } s } f()",
             "012"},
        // A script's own + beside the standard ones: strings still join.
        Case{"def `+`(string a, int b) { \"mixed\" } \"a\" + \"b\" + 1", "mixed"},
        Case{"def `+`(string a, int b) { \"mixed\" } \"a\" + \"b\"", "ab"},
        Case{"def `+`(string a, string b) : a == \"x\" { \"guarded\" } \"x\" + \"b\"", "xb"},
        // A fresh result joins in place; whatever else holds a
        // string (a variable, a container, a literal, a function's
        // result kept elsewhere) keeps it as it was.
        Case{"var a = to_string(1); var b = a + \"x\"; a + \"|\" + b", "1|1x"},
        Case{"var v = [\"p\"]; var b = v[0] + \"q\"; v[0] + \"|\" + b", "p|pq"},
        Case{"var m = [\"k\": \"p\"]; var b = \"q\" + m[\"k\"]; m[\"k\"] + \"|\" + b", "p|qp"},
        Case{"def f() { \"ab\" } var x = f() + \"c\"; var y = f() + \"d\"; x + y", "abcabd"},
        Case{"var v = [to_string(7)]; def f(w) { w[0] } var b = f(v) + \"x\"; v[0] + \"|\" + b",
             "7|7x"},
        Case{"var s = \"\"; for (var i = 0; i < 3; ++i) { s = s + (to_string(i) + "
             "\"-\") } s",
             "0-1-2-"},
        // Past the string's own buffer, from either side.
        Case{"to_string(1234567890) + \"abcdefghijk\"", "1234567890abcdefghijk"},
        Case{"\"abcdefghijk\" + to_string(1234567890)", "abcdefghijk1234567890"},
        Case{"var k = \"k\"; var t = k + to_string(5); k + t", "kk5"},
        // Text and a whole number's text joined at once; other values,
        // longer texts and a script's + go the general way.
        Case{"var i = -12; \"k\" + to_string(i)", "k-12"},
        Case{"var i = 7; to_string(i) + \"x\"", "7x"}, Case{"\"\" + to_string(0)", "0"},
        Case{"var n = 4000000000u; \"u\" + to_string(n)", "u4000000000"},
        Case{"var n = -9223372036854775807ll; \"\" + to_string(n)", "-9223372036854775807"},
        Case{"\"k\" + to_string(2.5) + to_string(true) + to_string('c')", "k2.5truec"},
        Case{"var i = 123456; \"abcdefghij\" + to_string(i)", "abcdefghij123456"},
        Case{"var a = \"k\" + to_string(1); var b = a; b += \"z\"; a + \"|\" + b", "k1|k1z"},
        Case{"def `+`(string a, int b) { \"mixed\" } var i = 1; \"k\" + to_string(i) + \"|\" + "
             "(\"j\" + to_string(i) + 2)",
             "k1|mixed"}));

INSTANTIATE_TEST_SUITE_P(
    Size, StandardPaths,
    ::testing::Values(Case{"\"abc\".size()", "3"}, Case{"\"\".size()", "0"},
                      Case{"[1, 2].size()", "2"}, Case{"[\"a\": 1, \"b\": 2].size()", "2"},
                      Case{"\"abc\".size().is_type(\"size_t\")", "true"},
                      Case{"var n = 1; n += \"abcd\".size(); n", "5"},
                      Case{"var n = 1; n -= \"abcd\".size(); n", "-3"},
                      Case{"var n = 2147483647; n += \"a\".size(); n", "-2147483648"},
                      Case{"var n = 1.5; n += \"ab\".size(); n", "3.5"},
                      // A script's overload for strings takes strings; others keep the
                      // standard one.
                      Case{"def size(int i) { 42 } 5.size() + \"abc\".size() + [1].size()", "46"},
                      Case{"class C { def size() { 9 } } C().size() + \"ab\".size()", "11"},
                      // Counts of local containers in conditions and updates.
                      Case{"def f() { var v = [1, 2, 3]; var n = 0; for (var i = 0; i < "
                           "v.size(); ++i) { n += v.size(); } n } f()",
                           "9"},
                      Case{"var s = \"abcd\"; var k = 0; while (s.size() > k) { k += 1; } k", "4"},
                      Case{"var m = [\"a\": 1]; var n = 0; n = m.size(); n", "1"},
                      Case{"var s = \"ab\"; s.size() == 2 && 2 <= s.size()", "true"}));

INSTANTIATE_TEST_SUITE_P(
    ToString, StandardPaths,
    ::testing::Values(
        Case{"to_string(42)", "42"}, Case{"to_string(-7)", "-7"},
        Case{"to_string(4000000000u)", "4000000000"}, Case{"to_string(2.5)", "2.5"},
        Case{"to_string('c')", "c"}, Case{"to_string(true)", "true"}, Case{"to_string(\"s\")", "s"},
        Case{"to_string([1, 2])", "[1, 2]"},
        // A script's overload for int takes ints; others keep the standard one.
        Case{"def to_string(int i) { \"int\" } to_string(3) + to_string(2.5)", "int2.5"},
        // A variable of the same name is called instead.
        Case{"var to_string = fun(x) { \"global\" }; to_string(3)", "global"},
        Case{"def f() { var to_string = fun(x) { \"local\" }; to_string(3) } f()", "local"},
        Case{"def f(to_string) { to_string(3) } f(fun(x) { \"param\" })", "param"}));

// A global object of the name is called instead, from the moment it is
// declared: by a script before or after the direct path has answered, in a
// function, in a loop.
INSTANTIATE_TEST_SUITE_P(
    GlobalToString, StandardPathsPrinted,
    ::testing::Values(
        Case{"global to_string = fun(x) { \"global\" }; print(to_string(3))", "global\n"},
        Case{"print(to_string(1)); global to_string = fun(x) { \"g\" }; print(to_string(3))",
             "1\ng\n"},
        Case{"def f() { to_string(3) } print(f()); global to_string = fun(x) { \"g\" }; print(f())",
             "3\ng\n"},
        Case{"var r = \"\"; for (var i = 0; i < 3; ++i) { if (i == 1) { global to_string = fun(x) "
             "{ \"g\" } } r += to_string(i) } print(r)",
             "0gg\n"},
        // Operators call functions only: a global `+` is reached by calling it.
        Case{
            "global `+` = fun(a, b) { \"global\" }; print(\"a\" + \"b\"); print(`+`(\"a\", \"b\"))",
            "ab\nglobal\n"}));

// Counts of what has no size, or compared with what is no number, fail as
// the call and the comparison fail through dispatch, at the same places.
TEST(StandardPaths, SizeOfOtherValuesFailsAsDispatchDoes) {
    const std::pair<const char*, const char*> rows[] = {
        {"var x = 3; var n = 0; n += x.size(); n",
         "error: Error with function dispatch for function 'size' at 1:30"},
        {"var s = \"ab\"; s.size() < \"c\"",
         "error: Error with function dispatch for function '<' at 1:24"},
        {"var s = \"ab\"; if (s.size() < \"c\") { 1 }",
         "error: Error with function dispatch for function '<' at 1:28"}};
    for (auto& [script, outcome] : rows) {
        chai::ChaiScript engine;
        EXPECT_EQ(chai::test::outcome_in(engine, script), outcome) << script;
    }
}

// Where runs end under step budgets one apart.
std::vector<std::string> step_ends(const std::string& script) {
    return chai::test::step_budget_ends(
        [&](const chai::Limits& limits) {
            chai::ChaiScript engine;
            engine.set_limits(limits);
            return chai::test::outcome_in(engine, script);
        },
        8);
}

// Counts taken without dispatch cost the steps dispatch costs: with budgets
// one apart, runs end at the same places whether size is the library's
// alone or a script has added to it (for another type).
TEST(StandardPaths, SizeCountsTheStepsOfItsCall) {
    const char* body = "var s = \"abc\"; var v = [1]; var n = 0;\n"
                       "for (var i = 0; true; ++i) {\n"
                       "n += s.size();\n"
                       "if (i < v.size()) { n = 0; }\n"
                       "if (v.size() >= n) { n = 1; }\n"
                       "}";
    const std::string general = std::string("def size(int x) { 0 }\n") + body;
    for (const char* place : {"def f() {\n%s\n} f()", "%s", "{\n%s\n}"}) {
        auto wrap = [&](const std::string& b) {
            std::string text = place;
            return text.replace(text.find("%s"), 2, b);
        };
        // Both start with a definition, one step: the general script's
        // adds to size.
        std::vector<std::string> fast =
            step_ends(wrap(std::string("def other(int x) { 0 }\n") + body));
        EXPECT_EQ(fast, step_ends(wrap(general))) << place;
        EXPECT_GE(std::set<std::string>(fast.begin(), fast.end()).size(), 3u) << place;
    }
}

// A text joined to a local whole number's text is made at once; to a
// global's (left to the general evaluator) as it always was. With step
// budgets one apart, and with memory budgets a few bytes apart, runs end
// at the same places either way: the call and the join count and are
// charged as before.
TEST(StandardPaths, JoinedNumberTextCountsAndChargesAsBefore) {
    const auto script = [](const char* n) {
        std::string text = "def f() {\nvar m = Map(); global g = 0; var s = 0;\n"
                           "for (var i = 0; true; ++i) {\ng = i;\n"
                           "m[\"k\" + to_string(N)] = i;\n"
                           "s += (to_string(N) + \"x\").size();\n}\n} f()";
        for (size_t at = text.find('N'); at != std::string::npos; at = text.find('N'))
            text.replace(at, 1, n);
        return text;
    };
    const std::vector<std::string> steps = step_ends(script("i"));
    EXPECT_EQ(steps, step_ends(script("g")));
    EXPECT_GE(std::set<std::string>(steps.begin(), steps.end()).size(), 3u);
    const auto memory_ends = [](const std::string& text) {
        std::vector<std::string> at;
        for (std::size_t bytes = 200'000; bytes < 200'000 + 40 * 7; bytes += 7) {
            chai::ChaiScript engine;
            chai::Limits limits;
            limits.max_memory = bytes;
            engine.set_limits(limits);
            const std::string r = chai::test::outcome_in(engine, text);
            at.push_back(r.substr(r.rfind(' ') + 1));
        }
        return at;
    };
    const std::vector<std::string> memory = memory_ends(script("i"));
    EXPECT_EQ(memory, memory_ends(script("g")));
    EXPECT_GE(std::set<std::string>(memory.begin(), memory.end()).size(), 3u);
}

// The table the evaluator asks: a name stops meaning only the standard
// library's functions once a global object takes it or a function is added.
TEST(StandardNames, StepAsideForGlobalsAndOverloads) {
    const std::pair<chai::StandardName, const char*> names[] = {
        {chai::StandardName::Plus, "+"}, {chai::StandardName::ToString, "to_string"}};
    for (auto [name, text] : names) {
        for (bool global : {true, false}) {
            chai::Tables tables(chai::standard_library());
            chai::StandardNames standard;
            auto read = [&](auto&& f) { f(static_cast<const chai::Tables&>(tables)); };
            std::uint64_t generation = 1;
            EXPECT_TRUE(standard.unchanged(name, generation, read)) << text;
            if (global)
                tables.set_global(text, chai::Value::make(1));
            else
                tables.add_function(text,
                                    chai::native(2, [](chai::Interp&, std::span<chai::Value>) {
                                        return chai::Value::make(0);
                                    }));
            // Asked again at the same generation, the table is not read again.
            EXPECT_TRUE(standard.unchanged(name, generation, read)) << text;
            EXPECT_FALSE(standard.unchanged(name, ++generation, read)) << text << " " << global;
            // The other name is untouched.
            auto other = name == chai::StandardName::Plus ? chai::StandardName::ToString
                                                          : chai::StandardName::Plus;
            EXPECT_TRUE(standard.unchanged(other, generation, read)) << text;
        }
    }
}

} // namespace
