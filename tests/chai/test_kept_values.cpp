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

// What a run allocates and does not give back stays its engine's, whatever
// kind of value holds it: error objects, thrown and caught errors and the
// results of tasks are counted as strings are. Run as a game runs it, once
// a frame in one engine, each of these ends with the kept-memory error.
struct KeptKind {
    const char* name;
    const char* keep; // run with s, a string of 2 MB, and keep, a Vector
};

void PrintTo(const KeptKind& k, std::ostream* os) {
    *os << k.name;
}

class KeptKinds : public ::testing::TestWithParam<KeptKind> {};

TEST_P(KeptKinds, EndTheRunThatKeepsThemWithinAFewRuns) {
    chai::ChaiScript e;
    chai::Limits limits = chai::frame_script_limits();
    limits.max_time = std::chrono::milliseconds(0); // steps bound the runs, not this machine
    e.set_limits(limits);
    const std::string script =
        std::string("if (get_objects().count(\"keep\") == 0) { eval(\"var keep = []\"); }\n"
                    "{\n  var s = \"x\";\n  while (s.size() < 2000000) { s += s; }\n  ") +
        GetParam().keep + "\n}\n";
    std::string reason;
    int runs = 0;
    for (; runs < 100 && reason.empty(); ++runs) {
        try {
            e.eval(script, "keeps.chai");
        } catch (const chai::exception::budget_error& err) {
            reason = err.reason;
            EXPECT_EQ(err.filename, "keeps.chai");
            EXPECT_EQ(err.start_position.line, 2) << "the run's last statement";
        }
    }
    EXPECT_NE(reason.find(" bytes kept between runs, at most 8388608)"), std::string::npos)
        << reason;
    EXPECT_LE(runs, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptKinds,
    ::testing::Values(
        KeptKind{"error objects",
                 "for (var i = 0; i < 10; ++i) { keep.push_back(runtime_error(s)); }"},
        KeptKind{"caught errors", "for (var i = 0; i < 3; ++i) {"
                                  " try { throw(runtime_error(s + to_string(i))) }"
                                  " catch (e) { keep.push_back(e) } }"},
        KeptKind{"results of tasks", "for (var i = 0; i < 3; ++i) {"
                                     " var f = async(fun[s]() { s + \"!\" }); f.wait();"
                                     " keep.push_back(f) }"}));

// What a later run frees is no longer the engine's: a script that keeps a
// little each run and lets the last run's go runs on, the same without
// letting go is stopped.
TEST(KeptValues, WhatALaterRunFreesIsNoLongerCounted) {
    chai::ChaiScript e;
    e.set_limits(KeepAtMost(kBound));
    EXPECT_EQ(Outcome(e, "var keep = []"), "ran");
    const std::string add =
        "{ var s = \"x\"; while (s.size() < 200000) { s += s } keep.push_back(runtime_error(s)) }";
    for (int run = 0; run < 10; ++run)
        EXPECT_EQ(Outcome(e, "keep.clear(); " + add), "ran") << "run " << run;
    int more = 0;
    while (more < 10 && Outcome(e, add) == "ran")
        ++more;
    EXPECT_GE(more, 1);
    EXPECT_LE(more, 3);
}

// An engine's async tasks share its one bound: what all of its runs hold at
// once stays within max_kept + max_memory + kHeapSlack, however many tasks
// each hold less than a run may.
TEST(KeptValues, TasksShareTheEnginesBound) {
    chai::Limits l;
    l.max_memory = std::size_t{24} << 20;
    l.max_kept = std::size_t{32} << 20;
    chai::ChaiScript e;
    e.set_limits(l);
    const std::string tasks =
        "var fs = [];\n"
        "for (var i = 0; i < 8; ++i) {\n"
        "  fs.push_back(async(fun() { var s = \"x\"; while (s.size() < 6000000) { s += s } s }))\n"
        "}\n"
        "for (var i = 0; i < 8; ++i) { fs[i].wait() }\n"
        "var n = 0;\n"
        "for (var i = 0; i < 8; ++i) { n += fs[i].get().size() }\n";
    try {
        e.eval(tasks);
        ADD_FAILURE() << "eight tasks held 64 MB";
    } catch (const chai::exception::budget_error& err) {
        EXPECT_EQ(err.reason, "Memory budget exceeded");
    }
    // One task holds what a run may.
    EXPECT_EQ(Outcome(e, "async(fun() { var s = \"x\"; while (s.size() < 6000000) { s += s } "
                         "s.size() }).get()"),
              "ran");
}

// A task still working when a run ends holds what it holds under its own
// bounds (the engine's one bound on all its runs), not under what the
// engine keeps between runs; what it leaves once it ends is kept, and
// counts at the first run's end after it. The task and the runs hand the
// turn to each other at their looks at their bounds, so each run ends at a
// known point of the task's work, however fast the machine.
TEST(KeptValues, ATaskStillWorkingIsChargedToItsOwnBounds) {
    chai::Limits l = KeepAtMost(kBound);
    l.max_steps = 50'000'000; // ends every loop below should a task not go on
    chai::ChaiScript e;
    e.set_limits(l);
    // Each task makes 40,000 numbers (about 4.5 MB), tells it has, and
    // works on until it is let go.
    ASSERT_EQ(Outcome(e, "var st = [\"made\": false, \"go\": false, \"kept\": []]"), "ran");
    ASSERT_EQ(Outcome(e, "var t = async(fun[st]() { var v = generate_range(1, 40000);"
                         " st[\"made\"] = true; while (!st[\"go\"]) { } v.size() })"),
              "ran");
    // This run ends while the task holds its numbers.
    EXPECT_EQ(Outcome(e, "while (!st[\"made\"]) { }"), "ran");
    EXPECT_EQ(Outcome(e, "st[\"go\"] = true; if (t.get() != 40000) { wrong() }"), "ran");
    // A task that keeps its numbers: not counted while it works, counted
    // once it has ended.
    ASSERT_EQ(Outcome(e, "st[\"made\"] = false; st[\"go\"] = false;"
                         " var u = async(fun[st]() { st[\"kept\"] = generate_range(1, 40000);"
                         " st[\"made\"] = true; while (!st[\"go\"]) { } 1 })"),
              "ran");
    EXPECT_EQ(Outcome(e, "while (!st[\"made\"]) { }"), "ran");
    EXPECT_EQ(Outcome(e, "st[\"go\"] = true; u.get()"), "budget: Memory budget exceeded");
}

// Run after run, a script that keeps nothing leaves the engine's count where
// it was: nothing a run allocates and gives back, inside the run or at the
// start of the next (its result, its error and what rethrowing it to the
// host takes, the functions it defined and the next run replaces, a task
// and its thread), is left counted: where the count comes through the
// sanitizer's hooks, which see malloc's blocks too, as well. (Lambdas
// and containers a run makes wait for the cycle collector, which runs once
// thousands have been made: these scripts make none.)
struct Steady {
    const char* name;
    const char* script;
};

void PrintTo(const Steady& k, std::ostream* os) {
    *os << k.name;
}

class SteadyRuns : public ::testing::TestWithParam<Steady> {};

TEST_P(SteadyRuns, LeaveTheCountWhereItWas) {
    chai::ChaiScript e;
    e.set_limits(KeepAtMost(kBound));
    auto run = [&] {
        try {
            e.eval(GetParam().script);
        } catch (const chai::exception::eval_error&) {
        } catch (const chai::ThrownValue&) {
        }
    };
    for (int i = 0; i < 5; ++i)
        run();
    const std::int64_t settled = e.kept_bytes();
    for (int i = 0; i < 200; ++i)
        run();
    EXPECT_LE(e.kept_bytes(), settled + 1024);
    EXPECT_GE(e.kept_bytes(), settled - 1024);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SteadyRuns,
    ::testing::Values(
        Steady{"a run that ends normally",
               "{ var s = \"x\"; while (s.size() < 5000) { s += s } s.size() }"},
        Steady{"a string result",
               "def text() { var s = \"x\"; while (s.size() < 5000) { s += s } s } text()"},
        Steady{"functions defined anew", "def f(x) { x + 1 } def g() { f(1) } g()"},
        Steady{"an error", "{ var s = \"x\"; while (s.size() < 5000) { s += s } throw(s) }"},
        Steady{"a runtime error",
               "{ var s = \"x\"; while (s.size() < 5000) { s += s } no_such_function(s) }"},
        Steady{"a task", "def work() { var s = \"x\"; while (s.size() < 5000) { s += s } s }"
                         " async(work).get().size()"},
        Steady{"eval", "eval(\"def h() { 1 } h() + 1\")"}));

} // namespace
