// Every way a script copies, hashes or compares a long string, a big Vector
// or a Map with a long key is counted where the work is done, whatever
// the form: each loop below does a few thousand cheap turns of the
// evaluator, and would finish well inside a run's steps and memory if the
// work of its copies, look-ups and comparisons were not counted. Counted,
// it ends with the run's budget at its own line, under the step budget
// alone and (where it makes anything) under the memory budget alone.
#include "tests/chai/Endings.h"

#include "chai/ChaiScript.h"
#include "chai/Interpreter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

using chai::test::Ending;
using chai::test::ending_of;

// The frame's step budget, with no time or memory bound.
chai::Limits steps_alone() {
    chai::Limits l = chai::frame_script_limits();
    l.max_time = std::chrono::milliseconds(0);
    l.max_memory = SIZE_MAX;
    l.max_kept = SIZE_MAX;
    return l;
}

// A memory budget of 32 MB, with no step or time bound.
chai::Limits memory_alone() {
    chai::Limits l;
    l.max_memory = std::size_t{32} << 20;
    l.max_kept = SIZE_MAX;
    return l;
}

// Line 1 makes the values: `s` a string of 64 KB, `w` a Vector of 16,384
// numbers, `m` a Map holding `s` as a key, `n` a Vector holding `w`, `o`
// an object with `s` as an attribute. Line 2 is the form, 2,000 times.
const char* kSetUp = "var s = \"x\"; for (var i = 0; i < 16; ++i) { s += s }; "
                     "var w = generate_range(0, 16383); var m = Map(); m[s] = 1; "
                     "var n = [w, w]; var o = Dynamic_Object(); o.a = s;\n";

struct FormCase {
    const char* name;
    const char* form;
    // The form makes what it copies: the memory budget alone ends it too.
    bool makes;
};

void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.form;
}

const FormCase kForms[] = {
    {"AssignStringToVariable", "var t = \"\"; for (var i = 0; i < 2000; ++i) { t = s }", true},
    {"AssignStringToElement", "var a = [\"\", \"\"]; for (var i = 0; i < 2000; ++i) { a[1] = s }",
     true},
    {"AssignVectorToVariable", "var v = []; for (var i = 0; i < 2000; ++i) { v = w }", true},
    {"AssignVectorToElement", "var a = [[], []]; for (var i = 0; i < 2000; ++i) { a[1] = w }",
     true},
    {"AssignMapToVariable", "var c = Map(); for (var i = 0; i < 2000; ++i) { c = m }", true},
    {"AssignMapToElement", "var a = [Map()]; for (var i = 0; i < 2000; ++i) { a[0] = m }", true},
    {"AssignObject", "var p = Dynamic_Object(); for (var i = 0; i < 2000; ++i) { p = o }", true},
    {"DeclareCopyOfMap", "for (var i = 0; i < 2000; ++i) { var c = m }", true},
    {"DeclareCopyOfString", "for (var i = 0; i < 2000; ++i) { var c = s }", true},
    {"NestedVectorLiteral", "for (var i = 0; i < 2000; ++i) { var t = [w, w] }", true},
    {"LookUp", "for (var i = 0; i < 2000; ++i) { m[s] }", false},
    {"Count", "for (var i = 0; i < 2000; ++i) { m.count(s) }", false},
    {"Contains", "for (var i = 0; i < 2000; ++i) { m.contains(s) }", false},
    {"CountMissing", "var k = s + \"z\"; for (var i = 0; i < 2000; ++i) { m.count(k) }", false},
    {"EraseAndInsert", "for (var i = 0; i < 2000; ++i) { m.erase(s); m[s] = i }", true},
    {"CompareMaps", "var c = m; for (var i = 0; i < 2000; ++i) { c == m }", false},
    {"CompareStrings", "var t = s; for (var i = 0; i < 2000; ++i) { t == s }", false},
    {"InsertLongKey", "for (var i = 0; i < 2000; ++i) { var c = Map(); c[s] = i }", true},
    {"InsertMap", "for (var i = 0; i < 2000; ++i) { var c = Map(); c.insert(m) }", true},
    {"ManyLongKeys", "var k = s; for (var i = 0; i < 2000; ++i) { m[k] = i; k += \"y\" }", true},
    {"PushMap", "var v = []; for (var i = 0; i < 2000; ++i) { v.push_back(m) }", true},
    {"ReturnString", "def f(x) { return x } for (var i = 0; i < 2000; ++i) { var r = f(s) }", true},
};

class BudgetForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(BudgetForms, EndByStepsAtTheirLine) {
    const FormCase& c = GetParam();
    const Ending e = ending_of(std::string(kSetUp) + c.form, steps_alone());
    EXPECT_EQ(e.reason, "Run budget exceeded (1000000 steps)");
    EXPECT_EQ(e.line, 2);
}

TEST_P(BudgetForms, EndByMemoryAtTheirLine) {
    const FormCase& c = GetParam();
    if (!c.makes)
        GTEST_SKIP() << "makes nothing: its work is bounded by steps";
    const Ending e = ending_of(std::string(kSetUp) + c.form, memory_alone());
    EXPECT_EQ(e.reason, "Memory budget exceeded");
    EXPECT_EQ(e.line, 2);
}

INSTANTIATE_TEST_SUITE_P(BudgetForms, BudgetForms, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

// The same forms with short keys and small values stay far inside: the
// counting is in proportion to what is copied, not a price per operation.
TEST(BudgetForms, SmallValuesStayInside) {
    const std::string small = "var s = \"short\"; var w = [1, 2, 3]; var m = Map(); m[s] = 1; "
                              "var n = [w, w]; var o = Dynamic_Object(); o.a = s;\n";
    chai::Limits limits = steps_alone();
    limits.max_memory = chai::Limits{}.max_memory;
    for (const FormCase& c : kForms) {
        const Ending e = ending_of(small + c.form, limits);
        EXPECT_EQ(e.reason, "no error") << c.form;
    }
}

// --- Each part of a long key's work is counted --------------------------------

// Line 1 makes `s`, a string of 16,384 bytes: a key of it is read for 256
// steps. The cases below take each part of a Map's work on such keys
// apart: hashing, comparing with the keys of the same length that a
// look-up meets, and comparing keys to sort them for a walk.
const char* kLongKeys = "var s = \"x\"; for (var i = 0; i < 14; ++i) { s += s }\n";
constexpr std::uint64_t kKeySteps = 16384 / 64;

struct KeyWorkCase {
    const char* name;
    const char* setup; // after kLongKeys
    const char* work;  // what is counted
    // The least it must take: its hashing and comparisons, in key readings.
    std::uint64_t readings;
};

void PrintTo(const KeyWorkCase& c, std::ostream* os) {
    *os << c.work;
}

const KeyWorkCase kKeyWork[] = {
    // A table of eight has no index: a look-up compares the key with each
    // of the same length until it is found (the last one added here).
    {"LookUpInPlace",
     "var m = Map(); for (var c : \"abcdefgh\") { m[s + to_string(c)] = 1 } var k = s + \"h\"",
     "m.count(k)", 1 + 8},
    // With an index, the one key whose slot tag matches is compared: a
    // hash and a comparison for each of ten look-ups.
    {"LookUpThroughTheIndex",
     "var m = Map(); for (var i = 0; i < 20; ++i) { m[s + to_string(i + 10)] = i } "
     "var k = s + \"15\"",
     "for (var i = 0; i < 10; ++i) { m.count(k) }", 10 * 2},
    // A walk sorts the keys added since the last one: 32 keys equal in
    // their first 16,384 bytes take at least 31 comparisons, each reading
    // them that far.
    {"SortForAWalk", "var m = Map(); for (var i = 0; i < 32; ++i) { m[s + to_string(i + 10)] = i }",
     "for (var p : m) { }", 31},
};

class KeyWork : public ::testing::TestWithParam<KeyWorkCase> {};

TEST_P(KeyWork, CountsEachReadingOfTheKey) {
    const KeyWorkCase& c = GetParam();
    chai::ChaiScript engine;
    engine.add(chai::fun([]() {
                   return static_cast<std::int64_t>(chai::MemoryScope::current()->run->steps);
               }),
               "steps_now");
    const auto steps =
        engine.eval<std::int64_t>(std::string(kLongKeys) + c.setup + "\nvar s0 = steps_now();\n" +
                                  c.work + "\nsteps_now() - s0");
    EXPECT_GE(static_cast<std::uint64_t>(steps), c.readings * kKeySteps);
}

INSTANTIATE_TEST_SUITE_P(BudgetForms, KeyWork, ::testing::ValuesIn(kKeyWork),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Declarations in one scope ------------------------------------------------

// Each declaration compares its name with every variable of its scope: a
// scope of thousands is bounded by the step budget (the 20,000 lines take
// a few dozen thousand evaluator steps, their comparisons 200 million),
// while one of a thousand stays well inside.
TEST(BudgetForms, DeclarationsInOneScopeCountTheirComparisons) {
    struct Case {
        int lines;
        bool ends;
    };
    for (const Case c : {Case{1000, false}, Case{20000, true}}) {
        std::string script;
        for (int i = 0; i < c.lines; ++i)
            script += "var a" + std::to_string(i) + " = " + std::to_string(i) + "\n";
        script += "a0 + a1";
        const Ending e = ending_of(script, steps_alone());
        if (!c.ends) {
            EXPECT_EQ(e.reason, "no error") << c.lines;
            continue;
        }
        EXPECT_EQ(e.reason, "Run budget exceeded (1000000 steps)") << c.lines;
        // At a declaration: steps are counted before its comparisons.
        EXPECT_GT(e.line, 1000) << c.lines;
        EXPECT_LE(e.line, c.lines) << c.lines;
        EXPECT_EQ(e.column, 1) << c.lines;
    }
}

} // namespace
