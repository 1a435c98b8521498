// Work done inside the library's functions counts against a run's budgets:
// a script that calls them on large values ends within its steps, its time
// and its memory as a loop of its own would, at the call that did the work.
// The run's clock is a test clock, so nothing here depends on how fast the
// machine is.
#include "tests/chai/Endings.h"
#include "tests/chai/Waits.h"

#include "chai/ChaiScript.h"
#include "chai/HeapCount.h"
#include "chai/Interpreter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace {

// A clock the test drives: it moves by `step` at every reading and counts
// its readings. All of its time is the work of the one thread that runs
// here; reading that moves nothing.
class TestClock final : public chai::RunClock {
public:
    explicit TestClock(std::chrono::nanoseconds step) : m_step(step) {}
    std::chrono::nanoseconds now() const override {
        ++m_readings;
        m_now += m_step;
        return m_now;
    }
    std::chrono::nanoseconds thread_time() const override { return m_now; }
    int readings() const { return m_readings; }

private:
    mutable std::chrono::nanoseconds m_now{0};
    mutable int m_readings = 0;
    std::chrono::nanoseconds m_step;
};

using chai::test::Ending;
using chai::test::ending_of;

// The run ended with `reason` at the call `call` of the one-line script
// (an expression's place is inside its text: where its operator or its
// parentheses stand).
void expect_ended_at(const Ending& got, const std::string& reason, const std::string& script,
                     const std::string& call) {
    EXPECT_EQ(got.reason, reason);
    EXPECT_EQ(got.line, 1);
    const size_t at = script.find(call);
    ASSERT_NE(at, std::string::npos) << call;
    EXPECT_GE(got.column, static_cast<int>(at) + 1) << call;
    EXPECT_LE(got.column, static_cast<int>(at + call.size())) << call;
}

// --- Heavy scripts under the frame limits -----------------------------------

// A script whose turns each call one function on a large value: the work of
// all turns is far above a run's steps, while the evaluator itself makes
// only a few hundred steps.
struct HeavyCase {
    const char* name;
    const char* script;
    const char* call; // the call that the run must end at
};

void PrintTo(const HeavyCase& c, std::ostream* os) {
    *os << c.script;
}

// Values of 100,000 elements (a tenth of the frame's steps to make).
#define V100K "var v = [0..99999]; "

const HeavyCase kHeavy[] = {
    {"CompareVectors", V100K "for (var i = 0; i < 20; ++i) { v == v }", "v == v"},
    {"CompareNestedVectors",
     "var v = [0..9999]; var w = [v, v, v, v, v, v, v, v, v, v]; "
     "for (var i = 0; i < 20; ++i) { w != w }",
     "w != w"},
    {"CompareMaps",
     "var m = Map(); for (var i = 0; i < 5000; ++i) { m[to_string(i)] = i } "
     "for (var i = 0; i < 1000; ++i) { m == m }",
     "m == m"},
    {"Range", V100K "for (var i = 0; i < 400; ++i) { range(v) }", "range(v)"},
    {"Retro", V100K "for (var i = 0; i < 400; ++i) { retro(v) }", "retro(v)"},
    {"ToString", V100K "for (var i = 0; i < 60; ++i) { to_string(v) }", "to_string(v)"},
    {"ToStringNested",
     "var v = [0..9999]; var m = [\"a\": v, \"b\": [v, v], \"c\": [\"d\": v]]; "
     "for (var i = 0; i < 60; ++i) { to_string(m) }",
     "to_string(m)"},
    {"ToJson", V100K "for (var i = 0; i < 60; ++i) { to_json(v) }", "to_json(v)"},
    {"FromJson", "var t = to_json([0..49999]); for (var i = 0; i < 60; ++i) { from_json(t) }",
     "from_json(t)"},
    {"Zip", V100K "for (var i = 0; i < 60; ++i) { zip(v, v) }", "zip(v, v)"},
    {"Concat", V100K "for (var i = 0; i < 60; ++i) { concat(v, v) }", "concat(v, v)"},
    {"Join", V100K "for (var i = 0; i < 60; ++i) { join(v, \", \") }", "join(v, \", \")"},
    {"Sum", V100K "for (var i = 0; i < 60; ++i) { sum(v) }", "sum(v)"},
    {"Product", V100K "for (var i = 0; i < 60; ++i) { product(v) }", "product(v)"},
    {"Reverse", V100K "for (var i = 0; i < 60; ++i) { reverse(v) }", "reverse(v)"},
    {"Take", V100K "for (var i = 0; i < 60; ++i) { take(v, 99999) }", "take(v, 99999)"},
    {"Contains", V100K "for (var i = 0; i < 60; ++i) { contains(v, -1) }", "contains(v, -1)"},
    {"Copy", V100K "for (var i = 0; i < 200; ++i) { var w = v }", "var w = v"},
    {"Clone", V100K "for (var i = 0; i < 200; ++i) { clone(v) }", "clone(v)"},
    {"VectorCopy", V100K "for (var i = 0; i < 200; ++i) { Vector(v) }", "Vector(v)"},
    {"MapCopy",
     "var m = Map(); for (var i = 0; i < 5000; ++i) { m[to_string(i)] = i } "
     "for (var i = 0; i < 1000; ++i) { Map(m) }",
     "Map(m)"},
    {"MapReverse",
     "var m = Map(); for (var i = 0; i < 5000; ++i) { m[to_string(i)] = i } "
     "for (var i = 0; i < 1000; ++i) { reverse(m) }",
     "reverse(m)"},
    {"GenerateRange", "for (var i = 0; i < 20; ++i) { generate_range(0, 99999) }",
     "generate_range(0, 99999)"},
    {"RangeLiteral", "for (var i = 0; i < 20; ++i) { [0..99999] }", "[0..99999]"},
    {"StringFind",
     "var s = to_string([0..29999]); for (var i = 0; i < 2000; ++i) { s.find(\"x\") }",
     "s.find(\"x\")"},
    {"StringRfind",
     "var s = to_string([0..29999]); for (var i = 0; i < 2000; ++i) { s.rfind(\"x\") }",
     "s.rfind(\"x\")"},
    {"StringFindFirstOf",
     "var s = to_string([0..29999]); for (var i = 0; i < 2000; ++i) { s.find_first_of(\"x\") }",
     "s.find_first_of(\"x\")"},
    {"StringCompare",
     "var s = to_string([0..29999]); var t = s; for (var i = 0; i < 2000; ++i) { s == t }",
     "s == t"},
    {"StringJoin", "var s = to_string([0..29999]); for (var i = 0; i < 2000; ++i) { s + s }",
     "s + s"},
};

class HeavyScripts : public ::testing::TestWithParam<HeavyCase> {};

// With the clock standing still the run's steps end it: a tenth of the
// work inside the calls would already pass them.
TEST_P(HeavyScripts, EndByStepsAtTheCall) {
    const HeavyCase& c = GetParam();
    TestClock clock(std::chrono::nanoseconds(0));
    chai::Limits limits = chai::frame_script_limits();
    limits.clock = &clock;
    chai::ChaiScript engine;
    engine.set_limits(limits);
    expect_ended_at(ending_of(engine, c.script), "Run budget exceeded (1000000 steps)", c.script,
                    c.call);
}

// With time passing at every look at the clock (and no step bound) the
// clock is looked at while the calls work, so the run ends at the first
// look after its 50 ms, not once the script is over.
TEST_P(HeavyScripts, EndByTimeAtTheFirstLookPastIt) {
    const HeavyCase& c = GetParam();
    TestClock clock(std::chrono::milliseconds(1));
    chai::Limits limits = chai::frame_script_limits();
    limits.max_steps = 0;
    limits.clock = &clock;
    chai::ChaiScript engine;
    engine.set_limits(limits);
    expect_ended_at(ending_of(engine, c.script), "Run budget exceeded (50 ms)", c.script, c.call);
    // The run's timer read the clock once when it started and once at every
    // look: the 51st reading is 50 ms after the first.
    EXPECT_EQ(clock.readings(), 51);
}

INSTANTIATE_TEST_SUITE_P(BuiltinBudgets, HeavyScripts, ::testing::ValuesIn(kHeavy),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Builders: refused before they build -------------------------------------

// Functions that make a container or a string from large arguments. The
// arguments come from the host (made outside any run), so that the row
// measures the builder alone.
struct BuilderCase {
    const char* name;
    const char* script;
    const char* call;
    const char* reason; // under the frame limits
};

void PrintTo(const BuilderCase& c, std::ostream* os) {
    *os << c.script;
}

const BuilderCase kBuilders[] = {
    {"GenerateRangeInts", "var r = generate_range(0, 9999999)", "generate_range(0, 9999999)",
     "Memory budget exceeded"},
    {"GenerateRangeDoubles", "var r = generate_range(0.0, 9999999.0)",
     "generate_range(0.0, 9999999.0)", "Memory budget exceeded"},
    {"RangeLiteral", "var r = [0..9999999]", "[0..9999999]", "Memory budget exceeded"},
    // `chars`: 7,000,000 characters; `many`: 100,000 strings of 200.
    {"RangeOfString", "var r = range(chars)", "range(chars)", "Memory budget exceeded"},
    {"MapOfString", "var r = map(chars, fun(c) { c })", "map(chars, fun(c) { c })",
     "Memory budget exceeded"},
    {"FilterOfString", "var r = filter(chars, fun(c) { true })", "filter(chars, fun(c) { true })",
     "Memory budget exceeded"},
    {"ZipOfStrings", "var r = zip(chars, chars)", "zip(chars, chars)", "Memory budget exceeded"},
    {"ConcatOfStringsAsRanges", "var r = concat(range(\"ab\"), chars)",
     "concat(range(\"ab\"), chars)", "Memory budget exceeded"},
    {"ConcatOfStrings", "var r = concat(chars, chars)", "concat(chars, chars)",
     "Size limit exceeded (10000000)"},
    {"JoinedStrings", "var r = chars + chars", "chars + chars", "Size limit exceeded (10000000)"},
    {"JoinOfVector", "var r = join(many, \"-----\")", "join(many, \"-----\")",
     "Size limit exceeded (10000000)"},
    {"ToStringOfVector", "var r = to_string(many)", "to_string(many)",
     "Size limit exceeded (10000000)"},
    {"ToJsonOfVector", "var r = to_json(many)", "to_json(many)", "Size limit exceeded (10000000)"},
    {"Interpolation", "var r = \"${chars}${chars}\"", "\"${chars}${chars}\"",
     "Size limit exceeded (10000000)"},
};

class Builders : public ::testing::TestWithParam<BuilderCase> {
protected:
    static void SetUpTestSuite() {
        s_chars.emplace(chai::Value::make(std::string(7'000'000, 'x'), false));
        chai::Vector many(100'000, chai::Value::make(std::string(200, 'y'), false));
        s_many.emplace(chai::Value::make(std::move(many), false));
    }
    static void TearDownTestSuite() {
        s_chars.reset();
        s_many.reset();
    }
    static std::optional<chai::Value> s_chars, s_many;
};

std::optional<chai::Value> Builders::s_chars, Builders::s_many;

// Under the frame limits each builder ends with the memory or size bound at
// its call, before doing the work its result would take (which is far
// more than the run's steps), and before it has taken the memory: the run
// never holds more than a text at the size bound would (10 MB, twice while
// it grows), against hundreds of megabytes for each result.
TEST_P(Builders, AreRefusedBeforeTheyBuild) {
    const BuilderCase& c = GetParam();
    TestClock clock(std::chrono::nanoseconds(0));
    chai::Limits limits = chai::frame_script_limits();
    limits.clock = &clock;
    chai::ChaiScript engine;
    engine.set_limits(limits);
    engine.add(*s_chars, "chars");
    engine.add(*s_many, "many");
    chai::HeapWatch watch;
    expect_ended_at(ending_of(engine, c.script), c.reason, c.script, c.call);
    EXPECT_LT(watch.counts().peak, std::int64_t{48} << 20);
}

// The memory budget alone bounds them: with no step or time bound and a
// budget of 64 MB, each ends with the memory or size bound.
TEST_P(Builders, AreBoundedByMemoryAlone) {
    const BuilderCase& c = GetParam();
    chai::Limits limits;
    limits.max_memory = std::size_t{64} << 20;
    chai::ChaiScript engine;
    engine.set_limits(limits);
    engine.add(*s_chars, "chars");
    engine.add(*s_many, "many");
    const Ending got = ending_of(engine, c.script);
    EXPECT_TRUE(got.reason == "Memory budget exceeded" ||
                got.reason == "Size limit exceeded (10000000)")
        << got.reason;
}

INSTANTIATE_TEST_SUITE_P(BuiltinBudgets, Builders, ::testing::ValuesIn(kBuilders),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Charges in proportion to the work -----------------------------------------

// What one call takes of the run: its steps and the memory charged, read
// by the script itself around the call; and the bytes it wrote.
struct Taken {
    std::uint64_t steps = 0;
    std::int64_t bytes = 0;
    std::size_t written = 0;
};

Taken taken_by(const std::string& setup, const std::string& call) {
    chai::ChaiScript engine;
    std::size_t written = 0;
    engine.set_print_handler([&](const std::string& text) { written += text.size(); });
    engine.add(chai::fun([]() {
                   return static_cast<std::int64_t>(chai::MemoryScope::current()->run->steps);
               }),
               "steps_now");
    engine.add(
        chai::fun([]() { return static_cast<std::int64_t>(chai::MemoryScope::current()->left); }),
        "left_now");
    const auto v =
        engine.eval<chai::Vector>(setup + "\nvar s0 = steps_now(); var l0 = left_now();\n" + call +
                                  "\n[steps_now() - s0, l0 - left_now()]");
    return {static_cast<std::uint64_t>(chai::boxed_cast<std::int64_t>(v[0])),
            chai::boxed_cast<std::int64_t>(v[1]), written};
}

struct ChargeCase {
    const char* call;
    // The least the call must take on 40,000 elements (or characters): a
    // step per element it visits, makes or compares, per four handles it
    // copies, per 64 bytes of text; the handles or boxes it makes.
    std::uint64_t steps;
    std::int64_t bytes;
};

void PrintTo(const ChargeCase& c, std::ostream* os) {
    *os << c.call;
}

constexpr std::uint64_t kN = 40'000;
constexpr std::int64_t kHandle = sizeof(chai::Value);
constexpr std::int64_t kEntry = sizeof(chai::MapEntry);
constexpr std::int64_t kBox = chai::kBoxBytes;

const ChargeCase kCharges[] = {
    {"sum(v)", kN, 0},
    {"product(v)", kN, 0},
    {"take(v, 40000)", kN / 4, kN* kHandle},
    {"drop(v, 0)", kN / 4, kN* kHandle},
    {"reverse(v)", kN / 4, kN* kHandle},
    {"concat(v, v)", 2 * kN / 4, 2 * kN* kHandle},
    {"var c = v", kN / 4, kN* kHandle},
    {"Vector(v)", kN / 4, kN* kHandle},
    {"w = v", kN / 4, kN* kHandle},
    {"range(t)", kN, kN* kHandle},
    {"map(v, fun(x) { x })", kN, kN* kHandle},
    {"filter(v, fun(x) { true })", kN, kN* kHandle},
    {"zip(v, v)", kN, kN* kHandle},
    {"contains(v, -1)", kN, 0},
    {"v == v", kN, 0},
    {"to_string(v)", kN, 0},
    {"join(v, \",\")", kN, 0},
    {"generate_range(1, 40000)", kN, kN* kHandle},
    {"t + t", 2 * kN / 64, 2 * kN},
    {"var u = t", kN / 64, kN},
    {"q = t", kN / 64, kN},
    {"var d = m", kN, kN* kHandle},
    {"Map(m)", kN, kN* kHandle},
    // A copy of the Map's entries, and a value of its own for each: a step
    // and a box per entry beyond the copy's.
    {"reverse(m)", 2 * kN, kN*(kEntry + kBox)},
    {"map(t, fun(c) { c })", kN, kN* kHandle},
    {"e = m", kN, kN* kHandle},
    {"m == m", kN, 0},
    // foldl's accumulator is a copy of the initial value, whatever it folds.
    {"foldl(\"a\", fun(c, so_far) { \"\" }, t)", kN / 64, kN},
    {"foldl(range([1]), fun(e, so_far) { \"\" }, t)", kN / 64, kN},
};

class Charges : public ::testing::TestWithParam<ChargeCase> {};

TEST_P(Charges, AreInProportionToTheWork) {
    const ChargeCase& c = GetParam();
    const Taken got = taken_by("var v = generate_range(1, 40000); var w = []; "
                               "var t = to_string(v).substr(0, 40000); var q = \"\"; "
                               "var m = Map(); for (x : v) { m[to_string(x)] = x }; var e = Map()",
                               c.call);
    EXPECT_GE(got.steps, c.steps);
    EXPECT_GE(got.bytes, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(BuiltinBudgets, Charges, ::testing::ValuesIn(kCharges));

// Writing is work: every function that writes takes a step per 64 bytes it
// writes, whatever it writes about.
struct WriterCase {
    const char* call;
    std::size_t writes_at_least;
};

void PrintTo(const WriterCase& c, std::ostream* os) {
    *os << c.call;
}

const WriterCase kWriters[] = {
    {"print(t)", kN},       {"puts(t)", kN},         {"dump_object(o)", kN},
    {"dump_object(t)", kN}, {"dump_system()", 1000},
};

class Writers : public ::testing::TestWithParam<WriterCase> {};

TEST_P(Writers, TakeAStepPer64BytesWritten) {
    const WriterCase& c = GetParam();
    const Taken got = taken_by("var t = to_string(generate_range(1, 40000)).substr(0, 40000); "
                               "var o = Dynamic_Object(); o.a = t",
                               c.call);
    EXPECT_GE(got.written, c.writes_at_least);
    EXPECT_GE(got.steps, got.written / 64);
}

INSTANTIATE_TEST_SUITE_P(BuiltinBudgets, Writers, ::testing::ValuesIn(kWriters));

// --- Growth is refused before it is allocated ---------------------------------

// Containers that grow by doubling their buffer, under a small memory
// budget alone: each ends with the memory error, and what the run really
// held at its most stays within its bound (the budget and kHeapSlack) and
// a small margin; a larger buffer the run could not hold is never
// allocated to be found out at the next step.
struct GrowthCase {
    const char* name;
    const char* script;
};

void PrintTo(const GrowthCase& c, std::ostream* os) {
    *os << c.script;
}

const GrowthCase kGrowth[] = {
    {"VectorPushBack", "var v = []; while (true) { v.push_back(1) }"},
    {"StringAppend", "var s = \"x\"; while (true) { s += s }"},
    {"MapInsert", "var m = Map(); var i = 0; while (true) { m[to_string(i)] = i; ++i }"},
    {"ObjectAttributes",
     "var o = Dynamic_Object(); var i = 0; while (true) { o[to_string(i)] = i; ++i }"},
    {"ToString", "var v = [0..99999]; var w = [v, v, v, v, v, v, v, v]; "
                 "var s = \"\"; while (true) { s = to_string([w, w, w, w, w, w, w, w]) + s }"},
};

class Growth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(Growth, StaysWithinTheBoundAtItsPeak) {
    const GrowthCase& c = GetParam();
    constexpr std::int64_t kMargin = std::int64_t{1} << 20;
    // Budgets at which the buffers' doublings fall differently.
    for (const std::size_t megabytes : {24, 48, 64}) {
        chai::Limits limits;
        limits.max_memory = megabytes << 20;
        limits.max_size = std::size_t{1} << 30;
        limits.max_kept = SIZE_MAX;
        chai::ChaiScript engine;
        engine.set_limits(limits);
        chai::HeapWatch watch;
        const Ending e = ending_of(engine, c.script);
        EXPECT_EQ(e.reason, "Memory budget exceeded") << megabytes << " MB";
        EXPECT_LE(watch.counts().peak,
                  static_cast<std::int64_t>(limits.max_memory + chai::kHeapSlack) + kMargin)
            << megabytes << " MB";
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltinBudgets, Growth, ::testing::ValuesIn(kGrowth),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Ordinary work stays inside ----------------------------------------------

// Comparing, printing and converting a 1,000-element vector 50 times takes
// a small part of one frame's steps.
TEST(BuiltinBudgets, OrdinaryWorkStaysWellInside) {
    TestClock clock(std::chrono::nanoseconds(0));
    chai::Limits limits = chai::frame_script_limits();
    limits.max_steps = 300'000; // under a third of the frame's
    limits.clock = &clock;
    chai::ChaiScript engine;
    engine.set_limits(limits);
    EXPECT_EQ(engine.eval<int>(R"(
        var v = [0..999]
        var w = [0..999]
        var n = 0
        for (var i = 0; i < 50; ++i) {
            if (v == w) { ++n }
            if (to_string(v).size() == 4890) { ++n }
            if (to_json(v).size() == 4890) { ++n }
        }
        n
    )"),
              150);
}

// The other helpers on values of that size: fifty turns of all of them fit
// in a frame.
TEST(BuiltinBudgets, OrdinaryHelpersFitAFrame) {
    TestClock clock(std::chrono::nanoseconds(0));
    chai::Limits limits = chai::frame_script_limits();
    limits.clock = &clock;
    chai::ChaiScript engine;
    engine.set_limits(limits);
    EXPECT_EQ(engine.eval<int>(R"(
        var v = [0..999]
        var m = Map()
        for (var i = 0; i < 100; ++i) { m[to_string(i)] = [i, "x${i}"] }
        var s = to_string(v)
        var n = 0
        for (var i = 0; i < 50; ++i) {
            if (from_json(to_json(v)).size() == 1000) { ++n }
            if (join(v, ",").size() == 3889) { ++n }
            if (sum(v) == 499500) { ++n }
            if (to_string(m).size() > 0) { ++n }
            if (zip(v, v).size() == 1000) { ++n }
            if (s.find("999]") == 4886) { ++n }
            if (concat(v, v).size() == 2000) { ++n }
            if (m == m) { ++n }
        }
        n
    )"),
              400);
}

// A run's budget errors from inside a call leave the engine as it was: the
// next run has its whole budget.
TEST(BuiltinBudgets, TheNextRunHasItsWholeBudget) {
    TestClock clock(std::chrono::nanoseconds(0));
    chai::Limits limits = chai::frame_script_limits();
    limits.clock = &clock;
    chai::ChaiScript engine;
    engine.set_limits(limits);
    engine.eval("var v = [0..49999]");
    EXPECT_THROW(engine.eval("for (var i = 0; i < 20; ++i) { v == v }"),
                 chai::exception::budget_error);
    EXPECT_TRUE(engine.eval<bool>("v == v && v.size() == 50000"));
}

// A script whose time goes into library calls still lets another thread
// of its engine in: the turn a look at the bounds inside a call owes is
// given once the call returns.
TEST(BuiltinBudgets, WaitingThreadsGetTheirTurnDuringHeavyCalls) {
    chai::ChaiScript engine;
    std::atomic<bool> started{false};
    std::atomic<bool> otherRan{false};
    engine.add(chai::fun([&started]() { started = true; }), "started");
    engine.add(chai::fun([&otherRan]() { return otherRan.load(); }), "other_ran");
    std::thread other([&] {
        // A script that never reaches started() ends its loop by itself and
        // fails the count below; this thread then stays out.
        if (!chai::test::wait_until([&] { return started.load(); }))
            return;
        engine.eval("1 + 1");
        otherRan = true;
    });
    // Each comparison is several looks' worth of work; the loop itself
    // makes a few steps a turn.
    const int turns = engine.eval<int>(R"(
        var v = [0..9999]
        started()
        var n = 0
        while (!other_ran() && n < 1000) { v == v; ++n }
        n
    )");
    other.join();
    EXPECT_LT(turns, 1000);
}

} // namespace
