// What an engine keeps between runs (its top-level variables and global
// objects, with all they hold) is bounded: a run that leaves more ends like
// any budget error, and the top-level variables it declared go with it.
#include "chai/ChaiScript.h"

#include <gtest/gtest.h>

namespace {

constexpr std::size_t kBound = std::size_t{1} << 20;

chai::Limits KeepAtMost(std::size_t bytes) {
    chai::Limits l;
    l.max_kept = bytes;
    return l;
}

std::string Outcome(chai::ChaiScript& e, const std::string& script) {
    try {
        e.eval(script);
        return "ran";
    } catch (const chai::exception::budget_error& err) {
        return "budget: " + err.reason.substr(0, err.reason.find(" ("));
    } catch (const chai::exception::eval_error& err) {
        return "error: " + err.reason;
    }
}

struct Kept {
    const char* name;
    const char* script;
    const char* outcome;
};

void PrintTo(const Kept& k, std::ostream* os) {
    *os << k.name;
}

class KeptValues : public ::testing::TestWithParam<Kept> {};

TEST_P(KeptValues, AreBoundedAtTheEndOfEachRun) {
    chai::ChaiScript e;
    e.set_limits(KeepAtMost(kBound));
    EXPECT_EQ(Outcome(e, GetParam().script), GetParam().outcome);
}

// Each keeps about 2 MB, or makes that much and keeps none of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptValues,
    ::testing::Values(
        Kept{"vector of strings",
             "var big = []; for (var i = 0; i < 20000; ++i) { big.push_back(\"s\" + "
             "to_string(i) + \"..........................................................\") }",
             "budget: Memory budget exceeded"},
        Kept{"string", "var s = \"x\"; while (s.size() < 2000000) { s += s }",
             "budget: Memory budget exceeded"},
        Kept{"global", "global g = \"x\"; while (g.size() < 2000000) { g += g }",
             "budget: Memory budget exceeded"},
        Kept{"map", "var m = Map(); for (var i = 0; i < 20000; ++i) { m[to_string(i)] = i }",
             "budget: Memory budget exceeded"},
        Kept{"object holding itself",
             "var o = Dynamic_Object(); o.self = o; o.s = \"x\";"
             " while (o.s.size() < 2000000) { o.s += o.s }",
             "budget: Memory budget exceeded"},
        Kept{"lambda capture",
             "var held = []; { var s = \"x\"; while (s.size() < 2000000) { s += s }"
             " held.push_back(fun[s]() { s.size() }) }",
             "budget: Memory budget exceeded"},
        Kept{"only inside a block", "{ var s = \"x\"; while (s.size() < 2000000) { s += s } }",
             "ran"},
        Kept{"only inside a function",
             "def make() { var s = \"x\"; while (s.size() < 2000000) { s += s } s.size() } make()",
             "ran"},
        Kept{"made and dropped",
             "var s = \"\"; for (var i = 0; i < 100; ++i) { s = \"x\"; var t = \"y\";"
             " while (t.size() < 50000) { t += t } }",
             "ran"}));

TEST(KeptValues, TheRunsDeclarationsGoAndTheErrorNamesItsLastStatement) {
    chai::ChaiScript e;
    e.set_limits(KeepAtMost(kBound));
    e.eval("var before = 1");
    try {
        e.eval("var big = \"x\"\nwhile (big.size() < 2000000) { big += big }\nvar after = 2\n",
               "keeps.chai");
        ADD_FAILURE() << "ran";
    } catch (const chai::exception::budget_error& err) {
        EXPECT_EQ(err.reason.rfind("Memory budget exceeded (", 0), 0u) << err.reason;
        EXPECT_NE(err.reason.find(" bytes kept between runs, at most 1048576)"), std::string::npos)
            << err.reason;
        EXPECT_EQ(err.filename, "keeps.chai");
        EXPECT_EQ(err.start_position.line, 3);
        EXPECT_EQ(err.start_position.column, 1);
    }
    EXPECT_EQ(Outcome(e, "big"), "error: Can not find object: big");
    EXPECT_EQ(Outcome(e, "after"), "error: Can not find object: after");
    EXPECT_EQ(e.eval<int>("before"), 1);
    // The engine runs on, and the same script can be tried again.
    EXPECT_EQ(Outcome(e, "var big = \"x\"; while (big.size() < 2000000) { big += big }"),
              "budget: Memory budget exceeded");
    EXPECT_EQ(e.eval<int>("before + 1"), 2);
}

// A run that ends with an error of its own reports it, and its
// declarations go all the same when they keep too much.
TEST(KeptValues, ARunEndingWithAnErrorLeavesNothingOverTheBound) {
    chai::ChaiScript e;
    e.set_limits(KeepAtMost(kBound));
    const std::string keep = "var big = \"x\"; while (big.size() < 2000000) { big += big }";
    EXPECT_THROW(e.eval(keep + "; throw(1)"), chai::ThrownValue);
    EXPECT_EQ(Outcome(e, keep + "; no_such_function()"),
              "error: Can not find object: no_such_function");
    EXPECT_EQ(Outcome(e, keep + "; while (true) { big += big }"), "budget: Size limit exceeded");
    EXPECT_EQ(Outcome(e, "big"), "error: Can not find object: big");
    // Under the bound, what a failed run declared stays, as it always has.
    EXPECT_THROW(e.eval("var small = \"x\"; throw(1)"), chai::ThrownValue);
    EXPECT_EQ(e.eval<std::string>("small"), "x");
}

// Growth of what was kept is counted over several runs, as is growth made
// by a task.
TEST(KeptValues, GrowthOverSeveralRunsIsCounted) {
    chai::ChaiScript e;
    e.set_limits(KeepAtMost(kBound));
    EXPECT_EQ(Outcome(e, "var v = []"), "ran");
    const std::string add =
        "for (var i = 0; i < 2000; ++i) {"
        " v.push_back(\"..................................................\") }";
    int runs = 0;
    while (Outcome(e, add) == "ran" && runs < 100)
        ++runs;
    EXPECT_GE(runs, 2);
    EXPECT_LT(runs, 20);
    EXPECT_EQ(Outcome(e, "1"), "budget: Memory budget exceeded") << "it is still kept";

    chai::ChaiScript t;
    t.set_limits(KeepAtMost(kBound));
    EXPECT_EQ(Outcome(t, "global w = []"), "ran");
    EXPECT_EQ(Outcome(t, "async(fun() { for (var i = 0; i < 40000; ++i) {"
                         " w.push_back(\"..................................................\") } })"
                         ".wait()"),
              "budget: Memory budget exceeded");
}

// Values the host owns and lends by reference are not the script's; a copy
// of one is.
TEST(KeptValues, HostObjectsLentByReferenceDoNotCount) {
    std::string host(4 << 20, 'h');
    chai::ChaiScript e;
    e.set_limits(KeepAtMost(kBound));
    e.add(chai::var(std::ref(host)), "lent");
    EXPECT_EQ(Outcome(e, "lent.size()"), "ran");
    EXPECT_EQ(Outcome(e, "var copy = lent"), "budget: Memory budget exceeded");
    EXPECT_EQ(Outcome(e, "lent.size()"), "ran");
}

} // namespace
