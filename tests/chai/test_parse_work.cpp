// A script's eval string is read and parsed as a script file is: the same
// steps for its text and its nodes, the clock looked at as often, so a
// parse that outlasts its run ends there. Every budget error names a file
// and a place.
#include "chai/ChaiScript.h"
#include "chai/Limits.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;

// A clock that moves by 1 ms at every reading.
struct TickingClock final : chai::RunClock {
    mutable std::chrono::nanoseconds at{0};
    std::chrono::nanoseconds now() const override { return at += 1ms; }
};

// The error a call ends with, if any.
template <class F> std::optional<chai::exception::eval_error> Error(F&& f) {
    try {
        f();
    } catch (const chai::exception::eval_error& e) {
        return e;
    }
    return std::nullopt;
}

// A text of many short definitions (three nodes each) left unclosed: the
// parse would make more nodes than any parse may before it failed.
const char* const kLongEval = "var s = \"def f(){1}\\n\"\n"
                              "while (s.size() < 900000) { s = s + s }\n"
                              "eval(s + \"(\")\n";

TEST(ParseWork, AnEvalStringsParseEndsWithItsRunsTime) {
    TickingClock clock;
    chai::ChaiScript engine;
    chai::Limits limits = chai::frame_script_limits();
    limits.clock = &clock;
    engine.set_limits(limits);
    const auto e = Error([&] { engine.eval(kLongEval, "long.chai"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->reason, "Run budget exceeded (50 ms)");
    // Stopped at the call that parses.
    EXPECT_EQ(e->filename, "long.chai");
    EXPECT_EQ(e->start_position.line, 3);
}

// The same text costs the same steps whether it is a file or an eval string.
TEST(ParseWork, AnEvalStringAndAFileOfTheSameTextTakeTheSameSteps) {
    chai::test::TempDir dir;
    // 2,000 statements of some ten nodes each, in a branch never taken.
    std::string text = "if (false) {\n";
    for (int i = 0; i < 2000; ++i)
        text += "    x = x + " + std::to_string(i) + " * 3;\n";
    text += "}\n1\n";
    struct Case {
        const char* name;
        std::string script;
    };
    const Case cases[] = {
        {"eval_file", "eval_file(file)"},
        {"eval", "eval(text)"},
    };
    // The largest step budget each passes with, found by halving.
    std::uint64_t found[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        std::uint64_t low = 1, high = 1'000'000;
        while (low + 1 < high) {
            const std::uint64_t mid = (low + high) / 2;
            chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"});
            engine.add(chai::var(text), "text");
            // A file of its own each time: parsed afresh, as an eval string is.
            const std::string name = "f" + std::to_string(i) + "_" + std::to_string(mid) + ".chai";
            dir.write(name, text);
            engine.add(chai::var(name), "file");
            chai::Limits limits;
            limits.max_steps = mid;
            engine.set_limits(limits);
            (Error([&] { engine.eval(cases[i].script); }) ? low : high) = mid;
        }
        found[i] = high;
        // Ten steps a node: far more than the text's bytes at four a step.
        EXPECT_GT(found[i], 100'000u);
    }
    // The script around each differs by a step or two.
    EXPECT_NEAR(static_cast<double>(found[0]), static_cast<double>(found[1]), 16.0);
}

// A budget error always names a file and a place in it, wherever the run
// was stopped.
TEST(ParseWork, EveryBudgetErrorNamesItsFileAndPlace) {
    chai::test::TempDir dir;
    const std::string file = dir.write("f.chai", "var x = 1\nx + 1\n");
    struct Case {
        const char* name;
        std::string script; // empty: the host's eval_file of f.chai
        std::string in;     // the file the error names
    };
    const Case cases[] = {
        {"the host's file, past its time at once", "", file},
        {"an eval string's parse", kLongEval, "run.chai"},
        // Stopped inside the file it runs (or at its call).
        {"a script's eval_file", "while (true) { eval_file(\"f.chai\") }", file},
        {"a loop", "var i = 0\nwhile (true) { ++i }", "run.chai"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickingClock clock;
        chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"});
        chai::Limits limits = chai::frame_script_limits();
        limits.clock = &clock;
        if (c.script.empty())
            limits.max_time = 1ms; // past at the run's end, its only look after its start
        engine.set_limits(limits);
        const auto e = Error([&] {
            if (c.script.empty())
                engine.eval_file(file);
            else
                engine.eval(c.script, "run.chai");
        });
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->filename == c.in || e->filename == "run.chai") << e->filename;
        EXPECT_GE(e->start_position.line, 1);
        EXPECT_GE(e->start_position.column, 1);
    }
}

} // namespace
