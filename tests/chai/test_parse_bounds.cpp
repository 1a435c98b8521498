// Scripts too deeply nested are refused where the tree being built passes
// the bound, without reading (or keeping) the rest of the script.
#include "chai/ChaiScript.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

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
    ::testing::Values(TooDeep{"million_term_sum", "1" + Repeat("+1", 1'000'000), 2000},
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

} // namespace
