// Every run ended by a budget names the file, line and column where it was
// stopped, whichever budget it was.
#include "chai/ChaiScript.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <new>

namespace {

// Writes scripts that overrun a limit to temporary files, evaluates them with eval_file and checks
// the budget_error that comes out. Rows of this struct pair a script with the reason and the exact
// position expected, and the parameterized test runs each under the limits of Small(). Two
// separate tests cover what a row cannot express: a host function that throws std::bad_alloc, and
// a time bound measured by a clock that moves only when it is read. Every test builds its own
// engine and directory, so no state passes between them.
struct Stopped {
    const char* name;
    const char* script;
    const char* reason;
    int line;
    int column;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Stopped; a failing row is then shown by its name.
void PrintTo(const Stopped& c, std::ostream* os) {
    *os << c.name;
}

// The expected reasons quote these numbers, 200000 and 50000, and the range row makes 50,001
// elements to pass the size bound by one. Changing a limit here means changing those rows too.
chai::Limits Small() {
    chai::Limits l;
    l.max_steps = 200'000;
    // 4 MB has to be roomy enough for the size rows to reach 50,000 elements or characters first,
    // yet small enough for the memory rows to reach it within 200,000 steps.
    l.max_memory = std::size_t{4} << 20;
    l.max_size = 50'000;
    return l;
}

class BudgetReport : public ::testing::TestWithParam<Stopped> {};

TEST_P(BudgetReport, NamesFileLineAndColumn) {
    const Stopped& c = GetParam();
    chai::test::TempDir dir;
    // The path returned here is kept because the error's filename must equal it exactly.
    std::string file = dir.write("run.chai", c.script);
    chai::ChaiScript engine;
    engine.set_limits(Small());
    engine.set_print_handler([](const std::string&) {});
    try {
        engine.eval_file(file);
        // Without this, a script that ran to its end would pass, since every expectation sits in
        // the catch block.
        ADD_FAILURE() << "ran to the end";
    } catch (const chai::exception::budget_error& e) {
        EXPECT_EQ(e.reason, c.reason);
        EXPECT_EQ(e.filename, file);
        EXPECT_EQ(e.start_position.line, c.line);
        EXPECT_EQ(e.start_position.column, c.column);
        // The readable text must carry the same place as the fields; for the first row it contains
        // "at (3, 1)" after the file name.
        EXPECT_NE(e.pretty_print().find("in '" + file + "' at (" + std::to_string(c.line) + ", " +
                                        std::to_string(c.column) + ")"),
                  std::string::npos)
            << e.pretty_print();
    }
}

// Columns count from 1 and point inside an expression: in "while (true) { v.push_back(v) }" column
// 17 is the dot, and in "{ s += s }" column 18 is the operator. The names contain spaces, which
// GoogleTest does not allow in test names, so no name generator is passed and the rows are
// numbered.
INSTANTIATE_TEST_SUITE_P(
    EachBudget, BudgetReport,
    ::testing::Values(
        Stopped{"steps", "var i = 0\n\nwhile (true) { ++i }\n",
                "Run budget exceeded (200000 steps)", 3, 1},
        Stopped{"memory", "var v = []\nwhile (true) { v.push_back(v) }\n", "Memory budget exceeded",
                2, 17},
        // At the key's call: the value's elements are charged as they are
        // made, before the key (an assignment's value comes first).
        Stopped{"memory in a map",
                "var m = [\"a\": 1]\n"
                "for (var i = 0; true; ++i) { m[to_string(i)] = [1, 2, 3] }\n",
                "Memory budget exceeded", 2, 41},
        Stopped{"memory of numbers' text", "var n = 0\nwhile (true) { n += to_string(n).size() }\n",
                "Memory budget exceeded", 2, 30},
        Stopped{
            "memory of a text joined to a fresh one",
            "var n = 0\nwhile (true) { n += (\"abcdefghijklmnopqrst\" + to_string(n)).size() }\n",
            "Memory budget exceeded", 2, 45},
        Stopped{
            "memory of a fresh text joined to another",
            "var n = 0\nwhile (true) { n += (to_string(n) + \"abcdefghijklmnopqrst\").size() }\n",
            "Memory budget exceeded", 2, 35},
        Stopped{"memory in a map of numbers",
                "var m = Map()\nfor (var i = 0; true; ++i) { m[\"k\" + to_string(i)] = i }\n",
                "Memory budget exceeded", 2, 31},
        Stopped{"size of a string", "var s = \"x\"\nwhile (true) { s += s }\n",
                "Size limit exceeded (50000)", 2, 18},
        Stopped{"size of a joined string", "var s = \"x\"\nwhile (true) { s = s + s }\n",
                "Size limit exceeded (50000)", 2, 22},
        Stopped{"size of a range", "var a = 1\nvar r = [1 .. 50001]\n",
                "Size limit exceeded (50000)", 2, 9},
        Stopped{"size of a vector", "var v = []\nwhile (true) {\n  v.push_back(1)\n}\n",
                "Size limit exceeded (50000)", 3, 4},
        Stopped{"inside a function",
                "def grow(v) {\n  v.push_back(v)\n}\nvar v = []\nwhile (true) { grow(v) }\n",
                "Memory budget exceeded", 2, 4},
        Stopped{"steps in a block", "{\n  var i = 0\n  while (true) { ++i }\n}\n",
                "Run budget exceeded (200000 steps)", 3, 3},
        Stopped{"steps of a sum in a block",
                "{\n  var s = 0\n  var t = 0\n  for (var i = 0; true; ++i) {\n    s += i % 7\n"
                "  }\n}\n",
                "Run budget exceeded (200000 steps)", 5, 12},
        Stopped{"steps of a loop bounded by a parameter",
                "def f(n) {\n  var s = 0\n  for (var i = 0; i < n; ++i) {\n    s += i % 7\n"
                "  }\n}\nf(1000000)\n",
                "Run budget exceeded (200000 steps)", 3, 3},
        Stopped{"steps of attribute updates in a block",
                "{\n  var o = Dynamic_Object()\n  o.n = 0\n  o.m = 0\n  while (true) {\n"
                "    o.n += 1\n    o.m += o.n\n  }\n}\n",
                "Run budget exceeded (200000 steps)", 7, 6},
        Stopped{"memory in a block", "{\n  var v = []\n  while (true) { v.push_back(v) }\n}\n",
                "Memory budget exceeded", 3, 19},
        Stopped{"inside a task",
                "async(fun() {\n  var v = []\n  while (true) { v.push_back(v) }\n"
                "}).get()\n",
                "Memory budget exceeded", 3, 19}));

// A host function that runs out of memory ends the run at its call.
TEST(BudgetReport, OutOfMemoryInAHostFunction) {
    chai::test::TempDir dir;
    std::string file = dir.write("oom.chai", "var a = 1\n  exhaust()\n");
    chai::ChaiScript engine;
    // The return type is spelled out because a body that only throws would be deduced as void.
    engine.add(chai::fun([]() -> int { throw std::bad_alloc(); }), "exhaust");
    try {
        engine.eval_file(file);
        ADD_FAILURE() << "ran to the end";
    } catch (const chai::exception::budget_error& e) {
        EXPECT_EQ(e.reason, "Out of memory");
        EXPECT_EQ(e.filename, file);
        EXPECT_EQ(e.start_position.line, 2);
        // Two spaces put "exhaust" in columns 3 to 9, so column 10 is its opening parenthesis.
        EXPECT_EQ(e.start_position.column, 10);
    }
}

// A time budget ends a loop that never ends however fast the machine is;
// only where it ends is looked at.
TEST(BudgetReport, TimeBudgetNamesTheLoop) {
    // The run's clock is the test's own, moved on at each reading: however
    // long the thread waits for a core, the run's first line takes only its
    // first reading, far within the bound.
    class StepClock final : public chai::RunClock {
    public:
        std::chrono::nanoseconds now() const override {
            // Advances before returning, so the first reading is 20 microseconds and the 51st is 1
            // ms after it.
            return m_now += std::chrono::microseconds(20);
        }
        // Mutable because now() is const in the interface yet has to move the time.
        mutable std::chrono::nanoseconds m_now{0};
    } clock;
    chai::test::TempDir dir;
    std::string file = dir.write("time.chai", "var i = 0\nwhile (true) {\n  ++i\n}\n");
    chai::ChaiScript engine;
    chai::Limits l;
    l.max_time = std::chrono::milliseconds(1);
    // The limits hold only a pointer; the clock is declared before the engine and so outlives it.
    l.clock = &clock;
    engine.set_limits(l);
    try {
        engine.eval_file(file);
        ADD_FAILURE() << "ran to the end";
    } catch (const chai::exception::budget_error& e) {
        EXPECT_EQ(e.reason, "Run budget exceeded (1 ms)");
        EXPECT_EQ(e.filename, file);
        // The reading that passes the bound may fall on the loop's own line or on its body, so
        // both 2 and 3 are accepted.
        EXPECT_GE(e.start_position.line, 2);
        EXPECT_LE(e.start_position.line, 3);
        EXPECT_GT(e.start_position.column, 0);
    }
}

} // namespace
