// Helpers shared by the engine's tests.
#pragma once

#include "chai/ChaiScript.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace chai::test {

// The language's names of the number types whose width is the platform's:
// long is 64 bits on Linux (int64_t) and 32 on Windows, where long long is
// int64_t; unsigned long is size_t only where it is 64 bits.
inline constexpr bool kLongHas64Bits = sizeof(long) == 8;
inline constexpr const char* kLongName = kLongHas64Bits ? "int64_t" : "long";
inline constexpr const char* kLongLongName = kLongHas64Bits ? "long_long" : "int64_t";
inline constexpr const char* kUnsignedLongName =
    std::is_same_v<std::size_t, unsigned long> ? "size_t" : "unsigned_long";

// One row of a table of scripts: the script and its result or error text.
struct ScriptCase {
    const char* script;
    const char* expected;
};

// gtest names a failing row by its script.
inline void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.script;
}

// Evaluates a script in a fresh engine and gives its result as text.
inline std::string result_of(const std::string& script) {
    ChaiScript engine;
    engine.set_print_handler([](const std::string&) {});
    Value v = engine.eval(script);
    engine.add(v, "result__");
    return engine.eval<std::string>("to_string(result__)");
}

// The reason of the eval_error a script raises, or "no error".
inline std::string error_of(const std::string& script) {
    ChaiScript engine;
    engine.set_print_handler([](const std::string&) {});
    try {
        engine.eval(script);
    } catch (const exception::eval_error& e) {
        return e.reason;
    }
    return "no error";
}

// What a script prints (each print a line), then "error: <reason>" if it
// raises an eval_error.
inline std::string printed_by(const std::string& script) {
    ChaiScript engine;
    std::string out;
    engine.set_print_handler([&](const std::string& s) { out += s; });
    try {
        engine.eval(script);
    } catch (const exception::eval_error& e) {
        out += "error: " + e.reason;
    }
    return out;
}

// What a script run in a prepared engine ends with: "= <result>", or
// "error: <reason> at <line>:<column>" for an eval_error.
inline std::string outcome_in(ChaiScript& engine, const std::string& script) {
    try {
        Value v = engine.eval(script);
        engine.add(v, "result__");
        return "= " + engine.eval<std::string>("to_string(result__)");
    } catch (const exception::eval_error& e) {
        return "error: " + e.reason + " at " + std::to_string(e.start_position.line) + ":" +
               std::to_string(e.start_position.column);
    }
}

// A row's statements in the three places scripts run: in a function, as
// top-level code and in a top-level block, after `prelude` and a variable
// declared by `declare` ("var" or "global") as `declare` + `variable`
// (" v = 1;\n"), on the line after the prelude's last.
using Place = std::function<std::string(const char* declare, const char* body)>;
inline std::vector<std::pair<const char*, Place>> places(const std::string& prelude,
                                                         const std::string& variable) {
    return {{"function",
             [=](const char* declare, const char* body) {
                 return prelude + "def f() { " + declare + variable + body + "\n}\nf()";
             }},
            {"top level", [=](const char* declare,
                              const char* body) { return prelude + declare + variable + body; }},
            {"block", [=](const char* declare, const char* body) {
                 return prelude + "{ " + declare + variable + body + "\n}";
             }}};
}

// Where runs end under the step budgets first, first + 1, ... (`count` of
// them): the place ("<line>:<column>") each outcome names. `run` gives a
// run's outcome (outcome_in()) under the limits it is given.
template <class Run>
std::vector<std::string> step_budget_ends(Run&& run, int count = 6, std::uint64_t first = 100'000) {
    std::vector<std::string> at;
    for (std::uint64_t steps = first; steps < first + static_cast<std::uint64_t>(count); ++steps) {
        Limits limits;
        limits.max_steps = steps;
        std::string r = run(limits);
        at.push_back(r.substr(r.rfind(' ') + 1));
    }
    return at;
}

} // namespace chai::test

// A table of scripts (instantiate it with INSTANTIATE_TEST_SUITE_P): each
// row's script gives the row's text as its result...
#define CHAI_RESULT_TABLE(Suite, Test)                                                             \
    class Suite : public ::testing::TestWithParam<::chai::test::ScriptCase> {};                    \
    TEST_P(Suite, Test) {                                                                          \
        EXPECT_EQ(::chai::test::result_of(GetParam().script), GetParam().expected);                \
    }

// ...or raises an eval_error with the row's text as its reason.
#define CHAI_ERROR_TABLE(Suite, Test)                                                              \
    class Suite : public ::testing::TestWithParam<::chai::test::ScriptCase> {};                    \
    TEST_P(Suite, Test) {                                                                          \
        EXPECT_EQ(::chai::test::error_of(GetParam().script), GetParam().expected);                 \
    }

// ...or prints the row's text.
#define CHAI_OUTPUT_TABLE(Suite, Test)                                                             \
    class Suite : public ::testing::TestWithParam<::chai::test::ScriptCase> {};                    \
    TEST_P(Suite, Test) {                                                                          \
        EXPECT_EQ(::chai::test::printed_by(GetParam().script), GetParam().expected);               \
    }
