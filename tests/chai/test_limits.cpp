// The engine's bounds as a host sees them: run budgets, memory running out,
// async tasks beside their engine and after it, and reference cycles.
#include "tests/chai/HostileRun.h"
#include "tests/chai/Waits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>

namespace {

using chai::test::outcome;

// A clock the test drives: it moves only when told, or by `step` at every
// reading (time passing while the script evaluates). All of its time is the
// work of the one thread that runs here; reading that moves nothing.
class TestClock final : public chai::RunClock {
public:
    std::chrono::nanoseconds now() const override {
        m_now += m_step;
        return m_now;
    }
    std::chrono::nanoseconds thread_time() const override { return m_now; }
    void advance(std::chrono::nanoseconds d) { m_now += d; }
    void set_step(std::chrono::nanoseconds d) { m_step = d; }

private:
    mutable std::chrono::nanoseconds m_now{0};
    std::chrono::nanoseconds m_step{0};
};

TEST(RunBudget, TimeBudgetEndsALoopAndTheEngineRunsOn) {
    TestClock clock;
    clock.set_step(std::chrono::milliseconds(1));
    chai::ChaiScript e;
    chai::Limits l;
    l.max_time = std::chrono::milliseconds(50);
    l.clock = &clock;
    e.set_limits(l);
    try {
        e.eval("while (true) { }");
        FAIL() << "no error";
    } catch (const chai::exception::budget_error& err) {
        EXPECT_EQ(err.reason, "Run budget exceeded (50 ms)");
    }
    // The run started at the clock's first reading (1 ms) and ended at the
    // first reading after its 50 ms had passed, not later.
    clock.set_step(std::chrono::nanoseconds(0));
    EXPECT_EQ(clock.now(), std::chrono::milliseconds(51));
    // Each run has its own budget.
    EXPECT_EQ(e.eval<int>("var i = 0; while (i < 1000) { ++i } i"), 1000);
}

// Time a host function spends inside a PauseRunTime is not the script's;
// time it spends otherwise is.
struct HostTimeCase {
    const char* name;
    bool paused;
    int hostMs; // what one call of the host function takes
    int calls;
    const char* expected; // outcome of the run
};

class HostTime : public ::testing::TestWithParam<HostTimeCase> {};

TEST_P(HostTime, CountsOnlyWhenNotPaused) {
    const HostTimeCase& c = GetParam();
    TestClock clock;
    chai::ChaiScript e;
    chai::Limits l;
    l.max_time = std::chrono::milliseconds(50);
    l.clock = &clock;
    e.set_limits(l);
    e.add(chai::fun([&clock, &c]() {
              std::optional<chai::PauseRunTime> pause;
              if (c.paused)
                  pause.emplace();
              clock.advance(std::chrono::milliseconds(c.hostMs));
          }),
          "Wait");
    // Enough turns after each call that the budget is looked at.
    std::string script = "var n = 0; for (var k = 0; k < " + std::to_string(c.calls) +
                         "; ++k) { Wait(); for (var i = 0; i < 5000; ++i) { ++n } } n";
    std::string got;
    try {
        got = "= " + std::to_string(e.eval<int>(script));
    } catch (const chai::exception::budget_error& err) {
        got = "budget: " + err.reason;
    }
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    RunBudget, HostTime,
    ::testing::Values(HostTimeCase{"PausedWaitsNeverCount", true, 250, 4, "= 20000"},
                      HostTimeCase{"PausedWaitsPastAnyBudget", true, 100000, 2, "= 10000"},
                      HostTimeCase{"UnpausedTimeCounts", false, 30, 4,
                                   "budget: Run budget exceeded (50 ms)"},
                      HostTimeCase{"UnpausedUnderTheBound", false, 10, 4, "= 20000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nested timers (a runner's around an engine's) are each paused, and a
// timer made inside a pause counts from its making.
TEST(RunTimer, NestedTimersArePausedTogether) {
    TestClock clock;
    chai::RunTimer outer(clock);
    clock.advance(std::chrono::milliseconds(3));
    {
        chai::RunTimer inner(clock);
        clock.advance(std::chrono::milliseconds(2));
        {
            chai::PauseRunTime pause;
            chai::PauseRunTime again; // nested pauses count once
            clock.advance(std::chrono::milliseconds(100));
            EXPECT_EQ(inner.elapsed(), std::chrono::milliseconds(2));
            chai::RunTimer during(clock);
            clock.advance(std::chrono::milliseconds(7));
            EXPECT_EQ(during.elapsed(), std::chrono::milliseconds(7));
        }
        clock.advance(std::chrono::milliseconds(1));
        EXPECT_EQ(inner.elapsed(), std::chrono::milliseconds(3));
    }
    EXPECT_EQ(outer.elapsed(), std::chrono::milliseconds(6));
    // No timer on the thread: a pause changes nothing.
    chai::PauseRunTime alone;
}

TEST(RunBudget, StepsCountPerRunAndNoBoundByDefault) {
    chai::ChaiScript e;
    EXPECT_EQ(e.limits().max_steps, 0u);
    EXPECT_EQ(e.eval<int>("var i = 0; while (i < 300000) { ++i } i"), 300000);
    chai::Limits l;
    l.max_steps = 10000;
    e.set_limits(l);
    EXPECT_THROW(e.eval("var j = 0; while (j < 300000) { ++j }"), chai::exception::budget_error);
    EXPECT_EQ(e.eval<int>("var k = 0; while (k < 100) { ++k } k"), 100);
}

TEST(Memory, AllocationFailureInAHostFunctionEndsTheRun) {
    chai::ChaiScript e;
    e.add(chai::fun([]() -> int { throw std::bad_alloc(); }), "Allocate");
    try {
        e.eval("try { Allocate() } catch (err) { 1 }");
        FAIL() << "no error";
    } catch (const chai::exception::budget_error& err) {
        EXPECT_EQ(err.reason, "Out of memory");
    }
    EXPECT_EQ(e.eval<int>("2"), 2);
}

// Closing the engine ends a task that would run for ever: the engine waits
// for its tasks, so a task left running would hang here (the suite's
// timeout ends that), and the task's own variables are gone with it.
TEST(Async, ATaskStillRunningEndsWithItsEngine) {
    struct Token {};
    std::weak_ptr<Token> token;
    std::atomic<int> turns{0};
    {
        chai::ChaiScript e;
        e.add(chai::fun([&token]() {
                  auto t = std::make_shared<Token>();
                  token = t;
                  return t;
              }),
              "token");
        e.add(chai::fun([&turns]() { ++turns; }), "turn");
        e.eval("global busy = async(fun() { var t = token(); while (true) { turn() } });"
               "global idle = async(fun() { 1 });");
        // The busy task is under way before its engine closes.
        ASSERT_TRUE(chai::test::wait_until([&] { return turns.load() > 0; }))
            << "the busy task never took a turn";
        EXPECT_FALSE(token.expired());
    }
    EXPECT_TRUE(token.expired());
}

TEST(Async, ATaskWaitingForItselfEndsWithItsEngine) {
    {
        chai::ChaiScript e;
        e.eval("global f; f = async(fun() { f.get() });");
    }
    SUCCEED();
}

TEST(Async, TasksAndTheScriptShareAVectorSafely) {
    chai::ChaiScript e;
    int n =
        e.eval<int>("global v = [];"
                    "var a = async(fun() { for (var i = 0; i < 20000; ++i) { v.push_back(i) } });"
                    "var b = async(fun() { for (var i = 0; i < 20000; ++i) { v.push_back(i) } });"
                    "for (var i = 0; i < 20000; ++i) { v.push_back(i) }"
                    "a.get(); b.get(); v.size()");
    EXPECT_EQ(n, 60000);
}

TEST(Async, TasksAtOnceAreBounded) {
    chai::Limits l = chai::test::small_limits();
    l.max_tasks = 2;
    EXPECT_EQ(outcome("var t = []; for (var i = 0; i < 3; ++i) {"
                      " t.push_back(async(fun() { while (true) {} })) }",
                      l),
              "error: Too many async tasks running (2)");
    // A task whose result the script has got no longer counts.
    EXPECT_EQ(
        outcome("var s = 0; for (var i = 0; i < 50; ++i) { s += async(fun() { 2 }).get() } s", l),
        "= 100");
}

// A host value that counts the script values holding it.
struct Probe {
    Probe() = default;
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
};

struct CycleCase {
    const char* name;
    const char* script;
};

class Cycles : public ::testing::TestWithParam<CycleCase> {};

TEST_P(Cycles, AreFreedWhileTheEngineRunsAndWhenItGoes) {
    auto probe = std::make_shared<Probe>();
    {
        chai::ChaiScript e;
        e.add_global(chai::var(probe), "probe");
        long base = probe.use_count();
        // Many cycles in one run: a collection runs before the run returns.
        e.eval(std::string("for (var i = 0; i < 10000; ++i) { ") + GetParam().script + " }");
        EXPECT_LE(probe.use_count(), base + 4096) << "cycles were not collected";
        // A cycle the engine's top scope keeps lives through a collection
        // and is freed with the engine.
        e.eval(GetParam().script);
        e.eval("for (var i = 0; i < 10000; ++i) { var c = Dynamic_Object(); c.c = c; }");
        EXPECT_GT(probe.use_count(), base) << "a live cycle was freed";
    }
    EXPECT_EQ(probe.use_count(), 1) << "cycles outlived their engine";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Cycles,
    ::testing::Values(
        CycleCase{"ObjectHoldingItself", "var o = Dynamic_Object(); o.x = o; o.p = probe;"},
        CycleCase{"ObjectHoldingItselfAndStrings",
                  "var o = Dynamic_Object(); o.s = to_string(3) + \"s\"; o.x = o; o.p = probe; "
                  "o.t = o.s + to_string(4);"},
        CycleCase{"VectorHoldingItself", "var v = [probe, []]; v[1] = v;"},
        CycleCase{"LambdaCapturingItsVariable", "var f; var p = probe; f = fun[f, p]() { p };"},
        CycleCase{"MapAndObject",
                  "var m = [\"a\": probe]; var o = Dynamic_Object(); o.m = m; m[\"o\"] = o;"},
        CycleCase{"BoundFunction",
                  "var g = fun(x, y) { x }; var b; b = bind(g, [probe], _); g = b;"},
        CycleCase{"RangeInTheMapItWalks", "var m = [\"p\": probe]; m[\"r\"] = range(m);"},
        CycleCase{"RangeOverAVectorHoldingIt", "var m = [[probe]]; m[0].push_back(range(m));"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cycles, ValuesTheHostHoldsSurviveCollection) {
    chai::ChaiScript e;
    // Only the host holds this cycle.
    // Assigning o to the object o.x copies o into it: o.x.x is o.x itself.
    chai::Value kept =
        e.eval("fun() { var o = Dynamic_Object(); o.n = 5; o.x = Dynamic_Object(); o.x = o; o }()");
    // Enough made to trigger collections.
    e.eval("for (var i = 0; i < 10000; ++i) { var c = Dynamic_Object(); c.c = c; }");
    e.add(kept, "back");
    kept = chai::Value();
    EXPECT_EQ(e.eval<int>("back.x.x.n"), 5);
    // A cycle the host still holds when the engine goes is the host's to free.
}

// Graphs of many more values than were tracked (a Vector's elements are not
// tracked themselves): the collection walks them whole, freeing a large
// cycle and keeping every value of a large one a variable still holds.
TEST(Cycles, LargeGraphsAreWalkedWhole) {
    auto probe = std::make_shared<Probe>();
    {
        chai::ChaiScript e;
        e.add_global(chai::var(probe), "probe");
        const long base = probe.use_count();
        const std::string cycle =
            "[probe, []]; for (var j = 0; j < 30000; ++j) { c.push_back(j); } "
            "c[1] = c; c.push_back(Dynamic_Object()); c[30002].c = c[1];";
        const char* collect =
            "for (var i = 0; i < 20000; ++i) { var d = Dynamic_Object(); d.d = d; }";
        e.eval("{ var c = " + cycle + " }");
        e.eval("var c = " + cycle);
        const long both = probe.use_count();
        e.eval(collect);
        const long live = probe.use_count();
        EXPECT_LT(live, both) << "the dropped cycle was not freed";
        EXPECT_GT(live, base) << "the cycle a variable holds was freed";
        EXPECT_TRUE(e.eval<bool>(
            "c[1].size() == 30002 && c[1][1].size() == 30002 && c[30002].c[30001] == 29999"));
        // A dead cycle holding a copy of the live one: only its own go.
        e.eval("{ var a = [c, []]; a[1] = a; }");
        e.eval(collect);
        EXPECT_EQ(probe.use_count(), live) << "a value reached through a dead cycle was freed";
        EXPECT_TRUE(e.eval<bool>("c[30002].c[2] == 0 && c[1][1][30001] == 29999"));
    }
    EXPECT_EQ(probe.use_count(), 1);
}

} // namespace
