// Scripts too deeply nested, or whose tree would hold too many nodes or too
// many bytes, are refused where the tree being built passes the bound,
// without reading (or keeping) the rest of the script; a container literal
// past a run's budget ends the run at the literal.
#include "chai/ChaiScript.h"
#include "chai/FileCache.h"
#include "chai/HeapCount.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::string Repeat(const std::string& text, int n) {
    std::string s;
    s.reserve(text.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        s += text;
    return s;
}

struct TooDeep {
    const char* name;
    std::string script;
    int column;
};

void PrintTo(const TooDeep& c, std::ostream* os) {
    *os << c.name;
}

class ParseBound : public ::testing::TestWithParam<TooDeep> {};

// The script ends in a character no token starts with: refusing before it
// is reached shows the rest was never read.
TEST_P(ParseBound, RefusesWhereTheTreePassesTheBound) {
    const TooDeep& c = GetParam();
    const std::string script = c.script + " @";
    for (bool fromFile : {false, true}) {
        chai::test::TempDir dir;
        chai::ChaiScript engine;
        try {
            if (fromFile)
                engine.eval_file(dir.write("deep.chai", script));
            else
                engine.eval(script);
            ADD_FAILURE() << "ran";
        } catch (const chai::exception::eval_error& e) {
            EXPECT_EQ(e.reason, "Script nested too deeply");
            EXPECT_EQ(e.start_position.line, 1);
            EXPECT_EQ(e.start_position.column, c.column) << (fromFile ? "file" : "eval");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ParseBound,
    ::testing::Values(TooDeep{"long_sum", "1" + Repeat("+1", 400'000), 2000},
                      TooDeep{"products", "2" + Repeat(" * 2", 100'000), 3999},
                      TooDeep{"attribute_chain", "x" + Repeat(".a", 100'000), 2000},
                      TooDeep{"call_chain", "f" + Repeat("(1)", 100'000), 2999},
                      TooDeep{"or_chain", "true" + Repeat("||true", 100'000), 5999},
                      TooDeep{"index_chain", "v" + Repeat("[0]", 100'000), 2999},
                      TooDeep{"parentheses", Repeat("(", 100'000) + "1", 100}));

TEST(ParseBound, ChainsUpToTheBoundRun) {
    chai::ChaiScript engine;
    EXPECT_EQ(engine.eval<int>("1" + Repeat("+1", 998)), 999);
    EXPECT_EQ(engine.eval<bool>("false" + Repeat("||false", 900) + "||true"), true);
    EXPECT_THROW(engine.eval("1" + Repeat("+1", 999)), chai::exception::eval_error);
}

std::string NodesReason() {
    return "Script too large (more than " + std::to_string(chai::kMaxSyntaxNodes) +
           " syntax nodes)";
}

std::string BytesReason() {
    return "Script too large (its syntax tree holds more than " +
           std::to_string(chai::kMaxSyntaxTreeBytes) + " bytes)";
}

struct TooLarge {
    const char* name;
    std::string script;
    std::string reason;
    // Where it is refused: exactly, or (lines_up_to > 0) at column 1 of a
    // line after the first and up to lines_up_to (where the bytes pass the
    // bound depends on how the allocator sizes blocks).
    int line;
    int column;
    int lines_up_to = 0;
};

void PrintTo(const TooLarge& c, std::ostream* os) {
    *os << c.name;
}

void ExpectPlace(const TooLarge& c, const chai::exception::eval_error& e, const std::string& how) {
    EXPECT_EQ(e.reason, c.reason) << how;
    if (c.lines_up_to > 0) {
        EXPECT_GT(e.start_position.line, 1) << how;
        EXPECT_LE(e.start_position.line, c.lines_up_to) << how;
        EXPECT_EQ(e.start_position.column, 1) << how;
    } else {
        EXPECT_EQ(e.start_position.line, c.line) << how;
        EXPECT_EQ(e.start_position.column, c.column) << how;
    }
}

class TreeBound : public ::testing::TestWithParam<TooLarge> {};

// However it is asked for (by the host or by a script, as a file or as a
// string), a script past a bound is refused at the same place with the
// same error, and nothing of its tree is kept.
TEST_P(TreeBound, RefusesWhereTheTreePassesTheBound) {
    const TooLarge& c = GetParam();
    chai::test::TempDir dir;
    const std::string file = dir.write("large.chai", c.script);
    struct Way {
        const char* name;
        bool reads_file;
        std::function<void(chai::ChaiScript&)> run;
    };
    const Way ways[] = {
        {"host eval", false, [&](chai::ChaiScript& e) { e.eval(c.script); }},
        {"host eval_file", true, [&](chai::ChaiScript& e) { e.eval_file(file); }},
        {"script eval_file", true,
         [&](chai::ChaiScript& e) { e.eval("eval_file(\"large.chai\")"); }},
        {"script use", true, [&](chai::ChaiScript& e) { e.eval("use(\"large.chai\")"); }},
        {"script eval", false, [&](chai::ChaiScript& e) { e.eval("eval(text)"); }},
    };
    for (const Way& way : ways) {
        // Each way twice, in engines of their own: a file is parsed the
        // first time only, and its failure remembered, not its tree.
        const auto parsesBefore = chai::FileCache::process().parses();
        for (int attempt = 0; attempt < 2; ++attempt) {
            const std::string how = std::string(way.name) + " attempt " + std::to_string(attempt);
            chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"});
            engine.add(chai::var(c.script), "text");
            chai::HeapWatch watch;
            try {
                way.run(engine);
                ADD_FAILURE() << "ran: " << how;
            } catch (const chai::exception::eval_error& e) {
                ExpectPlace(c, e, how);
            }
            EXPECT_LT(watch.counts().live, std::int64_t{1} << 20) << "kept: " << how;
        }
        if (way.reads_file) {
            EXPECT_LE(chai::FileCache::process().parses() - parsesBefore, 1u) << way.name;
        }
    }
}

// The bytes case: a function's name copied by each __FUNC__ in its body.
std::string NamedOften(int uses) {
    return "def " + std::string(60'000, 'f') + "() {\n" + Repeat("__FUNC__\n", uses) + "}\n";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TreeBound,
    ::testing::Values(
        // The root is the first node: the bound's last node is the
        // statement before the one refused.
        TooLarge{"empty_statements", Repeat(";", static_cast<int>(chai::kMaxSyntaxNodes) + 10),
                 NodesReason(), 1, static_cast<int>(chai::kMaxSyntaxNodes)},
        TooLarge{"a_block_a_line", Repeat("{}\n", static_cast<int>(chai::kMaxSyntaxNodes) + 10),
                 NodesReason(), static_cast<int>(chai::kMaxSyntaxNodes), 1},
        TooLarge{"a_long_name_copied", NamedOften(2000), BytesReason(), 0, 0, 2001}));

// Scripts up to the bounds parse and run.
TEST(TreeBound, ScriptsWithinTheBoundsRun) {
    chai::ChaiScript engine;
    const int nodes = static_cast<int>(chai::kMaxSyntaxNodes);
    EXPECT_NO_THROW(engine.eval(Repeat(";", nodes - 1)));
    EXPECT_EQ(engine.eval<int>("var n = 0\n" + Repeat("++n\n", nodes / 3 - 1) + "n"),
              nodes / 3 - 1);
    EXPECT_NO_THROW(engine.eval(NamedOften(200)));
}

struct LongLiteral {
    const char* name;
    std::string literal;
    std::function<void(chai::Limits&)> limit;
    std::string reason;
};

void PrintTo(const LongLiteral& c, std::ostream* os) {
    *os << c.name;
}

class LiteralBound : public ::testing::TestWithParam<LongLiteral> {};

// A container literal's elements count as they are made: a run past its
// memory or steps ends at the literal, and the statement after it does
// not run.
TEST_P(LiteralBound, RunEndsAtTheLiteral) {
    const LongLiteral& c = GetParam();
    chai::ChaiScript engine;
    chai::Limits limits = engine.limits();
    c.limit(limits);
    engine.set_limits(limits);
    std::string printed;
    engine.set_print_handler([&](const std::string& s) { printed += s; });
    try {
        engine.eval("var before = 1\nvar v = " + c.literal + "\nprint(\"after\")\n");
        ADD_FAILURE() << "ran";
    } catch (const chai::exception::eval_error& e) {
        EXPECT_EQ(e.reason, c.reason);
        EXPECT_EQ(e.start_position.line, 2);
        EXPECT_EQ(e.start_position.column, 9);
    }
    EXPECT_EQ(printed, "");
}

// The elements are charged before they are made: a run over its memory
// does not make a long literal's elements first and stop at its next look
// at the heap, past its bound.
TEST(LiteralBound, ElementsAreChargedBeforeTheyAreMade) {
    chai::ChaiScript engine;
    chai::Limits limits = engine.limits();
    limits.max_memory = 64 << 10;
    engine.set_limits(limits);
    // Parsed (outside the run) before the watch starts.
    engine.eval("def make() { [1" + Repeat(",1", 150'000) + "] }");
    chai::HeapWatch watch;
    const std::int64_t before = watch.counts().live;
    try {
        engine.eval("var v = make()");
        ADD_FAILURE() << "ran";
    } catch (const chai::exception::eval_error& e) {
        EXPECT_EQ(e.reason, "Memory budget exceeded");
        EXPECT_EQ(e.start_position.column, 14);
    }
    EXPECT_LT(watch.counts().peak - before,
              static_cast<std::int64_t>(limits.max_memory + chai::kHeapSlack));
}

INSTANTIATE_TEST_SUITE_P(
    Literals, LiteralBound,
    ::testing::Values(
        LongLiteral{"vector_memory", "[1" + Repeat(",1", 20'000) + "]",
                    [](chai::Limits& l) { l.max_memory = 64 << 10; }, "Memory budget exceeded"},
        LongLiteral{"map_memory", "[\"k\": 1" + Repeat(", \"k\": 1", 20'000) + "]",
                    [](chai::Limits& l) { l.max_memory = 64 << 10; }, "Memory budget exceeded"},
        LongLiteral{"vector_size", "[1" + Repeat(",1", 2'000) + "]",
                    [](chai::Limits& l) { l.max_size = 1'000; }, "Size limit exceeded (1000)"},
        LongLiteral{"vector_steps", "[1" + Repeat(",1", 20'000) + "]",
                    [](chai::Limits& l) { l.max_steps = 5'000; },
                    "Run budget exceeded (5000 steps)"},
        LongLiteral{"map_steps", "[\"k\": 1" + Repeat(", \"k\": 1", 20'000) + "]",
                    [](chai::Limits& l) { l.max_steps = 5'000; },
                    "Run budget exceeded (5000 steps)"}));

} // namespace
