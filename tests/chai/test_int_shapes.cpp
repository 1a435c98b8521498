// Statements of counting loops marked with their int shape at parse time
// (chai/Shapes.h) run on paths of their own wherever their names have
// places: in function bodies, in top-level code and in top-level blocks.
// Each row runs the same statements in each of those, where the shaped
// paths run (or give up), and once more after a declaration made on one
// path only, after which no name has a place and the general evaluator
// runs them. All must end as the row says, errors at the same line and
// column. The statements may use P, given from outside them: a parameter
// of the function, a variable declared before them elsewhere.
#include "chai/ChaiScript.h"
#include "chai/Parser.h"
#include "tests/chai/ScriptRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

struct ShapeCase {
    const char* name;
    const char* body; // statements, the last a return
    const char* expected;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

// "= <result>" or "error: <reason> at <line>:<column>". The engine has a
// constant int K, and I, a host int held by reference.
std::string run(const std::string& script, const chai::Limits& limits = chai::Limits{}) {
    chai::ChaiScript engine;
    engine.set_limits(limits);
    engine.set_print_handler([](const std::string&) {});
    engine.add_global_const(chai::const_var(5), "K");
    int host = 40;
    engine.add_global(chai::var(std::ref(host)), "I");
    return chai::test::outcome_in(engine, script);
}

// The row's statements, each starting at line 2, column 1, as a function
// body with the parameter P, as top-level code, in a top-level block and
// where nothing has a place. (P is given a fresh 3: a literal would be
// a constant.)
std::string with_parameter(const char* body) {
    return std::string("def f(P) {\n") + body + "\n}\nf(1 + 2)";
}
std::string top_level(const char* body) {
    return std::string("var P = 3;\n") + body;
}
std::string in_block(const char* body) {
    return std::string("var P = 3; {\n") + body + "\n}";
}
std::string unplaced(const char* body) {
    return std::string("var P = 3; if (true) var lost = 0;\n") + body;
}

// Names in a parsed script that have places, and statements that have
// shapes.
int placed_or_shaped(const std::string& script) {
    int found = 0;
    std::function<void(const chai::Node&)> walk = [&](const chai::Node& n) {
        if ((n.kind == chai::NodeKind::Id && n.slot >= 0) || n.shape != chai::Shape::General)
            ++found;
        for (auto& k : n.kids)
            if (k)
                walk(*k);
    };
    walk(*chai::parse(script, "shapes.chai"));
    return found;
}

// The four, for tables of their own.
std::vector<std::string> everywhere(const char* body) {
    return {with_parameter(body), top_level(body), in_block(body), unplaced(body)};
}

class IntShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(IntShapes, EndAsTheGeneralEvaluatorDoes) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(run(with_parameter(c.body)), c.expected);
    EXPECT_EQ(run(top_level(c.body)), c.expected);
    EXPECT_EQ(run(in_block(c.body)), c.expected);
    // The reference: the general evaluator alone.
    ASSERT_EQ(placed_or_shaped(unplaced(c.body)), 0);
    EXPECT_EQ(run(unplaced(c.body)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, IntShapes,
    ::testing::Values(
        ShapeCase{"sum of remainders",
                  "var s = 0; for (var i = 0; i < 100; ++i) { s += i % 7; } return s;", "= 295"},
        ShapeCase{"every comparison",
                  "var n = 0; var k = 3;\n"
                  "for (var i = 0; i < 6; ++i) { if (i < k) { ++n; } if (i <= k) { n += 10; }\n"
                  "if (i > k) { n += 100; } if (i >= k) { n += 1000; }\n"
                  "if (i == k) { n += 10000; } if (i != k) { n += 100000; } }\nreturn n;",
                  "= 513243"},
        ShapeCase{"every operator",
                  "var a = 0; var b = 100; var c = 1; var d = 1000; var e = 1000;\n"
                  "for (var i = 1; i < 4; i++) { a += i * 2; b -= i + 1; c *= i - 5;\n"
                  "d /= i + 1; e %= i * 100 - 1; }\nreturn [a, b, c, d, e];",
                  "= [12, 91, -24, 41, 10]"},
        ShapeCase{"steps down", "var s = 0; for (var i = 5; i > 0; i--) { --s; } return s;",
                  "= -5"},
        // Ints wrap, on both paths.
        ShapeCase{"sum wraps",
                  "var x = 2147483640; for (var i = 0; i < 3; ++i) { x += 5; } return x;",
                  "= -2147483641"},
        ShapeCase{"product wraps",
                  "var x = 65536; for (var i = 0; i < 1; ++i) { x *= x + 0; } return x;", "= 0"},
        ShapeCase{"step wraps",
                  "var x = 2147483647; var n = 0; while (n < 1) { ++x; ++n; } return x;",
                  "= -2147483648"},
        ShapeCase{"step down wraps",
                  "var x = -2147483647 - 1; for (var i = 0; i < 1; i++) { x--; } return x;",
                  "= 2147483647"},
        // Division by 0 and by -1 are left to the general evaluator.
        ShapeCase{"divided by zero",
                  "var x = 10; var z = 0;\nfor (var i = 0; i < 1; ++i) { x /= z; }\nreturn x;",
                  "error: Arithmetic error: divide by zero at 3:33"},
        ShapeCase{"divided by a zero difference",
                  "var x = 10; var a = 3;\nfor (var i = 0; i < 1; ++i) { x /= a - 3; }\nreturn x;",
                  "error: Arithmetic error: divide by zero at 3:33"},
        ShapeCase{"remainder of zero",
                  "var x = 10; var a = 3;\nfor (var i = 0; i < 1; ++i) { x += a % 0; }\nreturn x;",
                  "error: Arithmetic error: divide by zero at 3:38"},
        ShapeCase{"divided by minus one",
                  "var x = -7; var m = -1; for (var i = 0; i < 2; ++i) { x /= m; x %= m + 0; } "
                  "return x;",
                  "= 0"},
        // Values that are not ints.
        ShapeCase{"double counter",
                  "var s = 0; for (var i = 0.5; i < 3; ++i) { s += i; } return s;", "= 3"},
        ShapeCase{"double sum",
                  "var s = 0.5; for (var i = 0; i < 4; ++i) { s += i % 3; } return s;", "= 3.5"},
        ShapeCase{"double literals",
                  "var s = 0; var n = 0; for (var i = 0; i < 2.5; ++i) { s += 1.5; n += i * 1; } "
                  "return [s, n];",
                  "= [3, 3]"},
        ShapeCase{"double bound", "var n = 0; var x = 2.5; while (n < x) { ++n; } return n;",
                  "= 3"},
        ShapeCase{"long sum",
                  "var s = 4000000000; for (var i = 0; i < 3; ++i) { s += i; } return s;",
                  "= 4000000003"},
        ShapeCase{"string compared",
                  "var s = \"a\"; var t = \"aaa\"; var n = 0; while (s < t) { s += \"a\"; ++n; } "
                  "return n;",
                  "= 2"},
        ShapeCase{"string added to",
                  "var s = \"x\"; var k = 1;\nfor (var i = 0; i < 2; ++i) { s += k; }\nreturn s;",
                  "= x\x01\x01"},
        // A reference assignment keeps the type: an int counter cannot be
        // made a double, and one made another int's value counts that on.
        ShapeCase{"counter rebound to a double",
                  "var d = 0.5; var n = 0; for (var i = 0; i < 3; ++i) { ++n; "
                  "if (i == 1) { n := d; } } return [n, d];",
                  "error: Mismatched types in equation at 2:76"},
        ShapeCase{"counter rebound to another int",
                  "var m = 10; var n = 0; for (var i = 0; i < 3; ++i) { ++n; "
                  "if (i == 1) { n := m; } } return [n, m];",
                  "= [11, 11]"},
        // Constants are refused.
        ShapeCase{"constant summed",
                  "var &c = K;\nfor (var i = 0; i < 2; ++i) { c += i; }\nreturn c;",
                  "error: Error, cannot assign to constant value. at 3:33"},
        ShapeCase{"constant stepped",
                  "var &c = K;\nfor (var i = 0; i < 2; ++i) { ++c; }\nreturn c;",
                  "error: Error with prefix operator evaluation: cannot modify constant value. at "
                  "3:31"},
        // A host int, by reference, changes in place.
        ShapeCase{"host int", "var &h = I; for (var i = 0; i < 3; ++i) { h += i; } return I;",
                  "= 43"},
        // Variables that come, go or change box inside the loop. A body
        // that declares nothing itself runs in the loop's scope, where the
        // counter is: what eval declares there stays for the next turn.
        ShapeCase{"sum declared by eval in the body",
                  "var s = 0; for (var i = 0; i < 3; ++i) { eval(\"var s = 10\"); s += i; } "
                  "return s;",
                  "error: Variable redefined 's' at 1:1"},
        ShapeCase{"counter declared by eval in the body",
                  "var s = 0; for (var i = 0; i < 3; ++i) { eval(\"var i = 5\"); s += i; ++i; } "
                  "return s;",
                  "error: Variable redefined 'i' at 1:1"},
        // A body with a variable of its own has its own scope, made anew
        // each turn: eval's variables hide the loop's there.
        ShapeCase{"sum declared by eval in a body with a scope",
                  "var s = 0; for (var i = 0; i < 3; ++i) { var u = 0; eval(\"var s = 10\"); "
                  "s += i; } return s;",
                  "= 0"},
        ShapeCase{"counter declared by eval in a body with a scope",
                  "var s = 0; for (var i = 0; i < 3; ++i) { var u = 0; eval(\"var i = 5\"); "
                  "s += i; ++i; } return s;",
                  "= 15"},
        ShapeCase{"counter declared by eval in a while body",
                  "var s = 0; var i = 0; while (i < 3) { eval(\"var i = 5\"); ++i; } return s;",
                  "error: Variable redefined 'i' at 1:1"},
        // A block whose first statements have shapes still has its own scope
        // for what comes after them.
        ShapeCase{"eval after shaped statements",
                  "var s = 0; var t = 5; var n = 0; for (var i = 0; i < 3; ++i) { ++n; s += i; "
                  "var u = 0; eval(\"var t = 1\"); s += t; } return [s, t, n];",
                  "= [6, 5, 3]"},
        ShapeCase{"eval after shaped statements in a body without a scope",
                  "var s = 0; var t = 5; var n = 0; for (var i = 0; i < 3; ++i) { ++n; s += i; "
                  "eval(\"var t = 1\"); s += t; } return [s, t, n];",
                  "error: Variable redefined 't' at 1:1"},
        ShapeCase{
            "variable declared in the body",
            "var s = 0; for (var i = 0; i < 4; ++i) { var t = i * 2; s += t; ++s; } return s;",
            "= 16"},
        ShapeCase{"reference to the sum",
                  "var a = 1; var &r = a; for (var i = 0; i < 3; ++i) { r += i; } "
                  "return a * 1000 + r;",
                  "= 4004"},
        ShapeCase{"sum rebound each turn",
                  "var b = 100; var r = 0; for (var i = 0; i < 2; ++i) { r := b; r += 1; } "
                  "return b;",
                  "= 102"},
        // A loop bounded by what is given from outside.
        ShapeCase{"bounded by P",
                  "var s = 0; for (var i = 0; i < P; ++i) { s += i * P; } "
                  "var n = 0; while (P > n) { ++n; } return [s, n];",
                  "= [9, 3]"},
        ShapeCase{"P changed in the loop",
                  "var n = 0; for (var i = 0; i < P; ++i) { ++n; P -= 1; } return [n, P];",
                  "= [2, 1]"},
        // Literals of other types are not ints: each row gives another
        // result where one is read as the int it converts to, or as the
        // int its bytes make.
        ShapeCase{"float literal bound",
                  "var m = 0; for (var i = 5; i >= 2.5f; --i) { ++m; } return m;", "= 3"},
        ShapeCase{"double literal bound",
                  "var m = 0; for (var i = 5; i >= 2.5; --i) { ++m; } return m;", "= 3"},
        ShapeCase{"float and double literals multiplied",
                  "var y = 7; var z = 7; var w = 7; var b = 3;\n"
                  "for (var i = 0; i < 1; ++i) { y *= 2.5f; z *= 2.5; w += b * 2.5; }\n"
                  "return [y, z, w];",
                  "= [17, 17, 14]"},
        ShapeCase{"unsigned literal bound",
                  "var n = 0; for (var i = -2; i < 10u; ++i) { ++n; } return n;", "= 0"},
        ShapeCase{"unsigned literal divides",
                  "var u = -20; var w = -20; var x = 0; var a = -20;\n"
                  "for (var i = 0; i < 1; ++i) { u /= 10u; w %= 7u; x += a / 10u; }\n"
                  "return [u, w, x];",
                  "= [429496727, 5, 429496727]"},
        ShapeCase{"long literal multiplies before dividing",
                  "var t = 2000000000; var c = 1000000000;\n"
                  "for (var i = 0; i < 1; ++i) { t /= c * 3l; }\nreturn t;",
                  // Where long has 32 bits (Windows) the product wraps, as
                  // in C++.
                  sizeof(long) == 8 ? "= 0" : "= -1"},
        // A char is promoted to the int it holds ('c' is 99 either way);
        // one whose byte is no int of the same value shows a misread.
        ShapeCase{"char literals",
                  "var s = 0; var t = 0; for (var i = 0; i < 3; ++i) { s += '\\xff'; t += 'c'; } "
                  "return [s, t];",
                  "= [-3, 297]"},
        // Shifts have no int shape; one of or by a floating value fails
        // where the general evaluator fails, the loop's other statements
        // shaped or not.
        ShapeCase{"int shifts",
                  "var x = 1; var n = 2;\n"
                  "for (var i = 0; i < 3; ++i) { x <<= n; x = x >> 1; }\nreturn x;",
                  "= 8"},
        ShapeCase{"shifted by a double",
                  "var x = 3; var d = 0.5; var s = 0;\n"
                  "for (var i = 0; i < 2; ++i) { s += i; x <<= d; }\nreturn x;",
                  "error: Error with numeric operator calling: << at 3:41"},
        ShapeCase{"double shifted",
                  "var s = 0.5;\nfor (var i = 0; i < 2; ++i) { s >>= 1; }\nreturn s;",
                  "error: Error with numeric operator calling: >> at 3:33"},
        ShapeCase{"shifted by a double literal",
                  "var x = 1;\nfor (var i = 0; i < 2; ++i) { x = x << 1.5; }\nreturn x;",
                  "error: Error with numeric operator calling: << at 3:37"},
        ShapeCase{"break and continue",
                  "var s = 0; for (var i = 0; i < 10; ++i) { if (i == 2) { continue; } "
                  "if (i == 5) { break; } s += i; } return s;",
                  "= 8"}));

// A loop that never ends is still ended by the step budget, on every path.
TEST(IntShapes, RunawayLoopsEndByTheStepBudget) {
    chai::Limits limits;
    limits.max_steps = 100'000;
    for (const char* body : {"var s = 0; var i = 0; while (i < 10) { s += 1; }",
                             "var s = 0; for (var i = 0; i < 10; i += 0) { s += i % 3; }",
                             "var s = 0; for (var i = 0; i < 10; ++s) { }"}) {
        for (const std::string& script : everywhere(body)) {
            chai::ChaiScript engine;
            engine.set_limits(limits);
            try {
                engine.eval(script);
                ADD_FAILURE() << "ran to the end: " << script;
            } catch (const chai::exception::budget_error& e) {
                EXPECT_EQ(e.reason, "Run budget exceeded (100000 steps)") << script;
                EXPECT_EQ(e.start_position.line, 2) << script;
            }
        }
    }
}

// `s += i % 3` counts a step for `i % 3` as the general evaluator does:
// with two steps a turn, of two budgets one apart one ends at the loop
// and the other at the sum.
TEST(IntShapes, SumCountsItsStep) {
    for (const char* body : {"var s = 0; var i = 0; while (i < 10)\n{ s += i % 3; }",
                             "var s = 0; for (var i = 0; i < 10; i += 0)\n{ s += i % 3; }"}) {
        for (const std::string& script : everywhere(body)) {
            std::set<int> lines;
            for (std::uint64_t steps : {100'000u, 100'001u}) {
                chai::ChaiScript engine;
                chai::Limits limits;
                limits.max_steps = steps;
                engine.set_limits(limits);
                try {
                    engine.eval(script);
                    ADD_FAILURE() << "ran to the end: " << script;
                } catch (const chai::exception::budget_error& e) {
                    lines.insert(e.start_position.line);
                }
            }
            EXPECT_EQ(lines, (std::set<int>{2, 3})) << script;
        }
    }
}

// The shapes of the nodes of a parsed script that may have one, named by
// operator and operands ("#" for a literal).
std::map<std::string, chai::Shape> shapes_of(const char* script) {
    std::map<std::string, chai::Shape> shapes;
    std::function<void(const chai::Node&)> walk = [&](const chai::Node& n) {
        if (n.kind == chai::NodeKind::Binary || n.kind == chai::NodeKind::PreInc ||
            n.kind == chai::NodeKind::PostInc || n.kind == chai::NodeKind::Assign) {
            std::string name = n.text;
            for (auto& k : n.kids)
                name += " " + (k->kind == chai::NodeKind::Literal ? std::string("#") : k->text);
            EXPECT_EQ(shapes.count(name), 0u) << name << " written twice";
            shapes[name] = n.shape;
        }
        for (auto& k : n.kids)
            if (k)
                walk(*k);
    };
    walk(*chai::parse(script, "shapes.chai"));
    return shapes;
}

// The statements of the counting loop get their shapes: a change that loses
// them keeps every result but loses the speed.
TEST(IntShapes, CountingLoopIsMarked) {
    using chai::Shape;
    auto shapes = shapes_of("def work(n) { var s = 0; for (var i = 0; i < 1000; ++i) "
                            "{ s += i % 7; s -= 2; s *= i; s += 0.5; s <<= 1; s = i; i--; "
                            "i < n; s > i; s < 0.5; } }");
    const std::map<std::string, Shape> expected = {
        {"< i #", Shape::IntCompare},   {"++ i", Shape::IntStep},
        {"-- i", Shape::IntStep},       {"+= s %", Shape::IntCompound},
        {"-= s #", Shape::IntCompound}, {"*= s i", Shape::IntCompound},
        {"> s i", Shape::IntCompare},   {"% i #", Shape::General},
        {"+= s #", Shape::General},   // 0.5 is no int
        {"<<= s #", Shape::General},  // no int path for shifts
        {"= s i", Shape::General},    // plain assignment
        {"< i n", Shape::IntCompare}, // a parameter has its place
        {"< s #", Shape::General}};   // 0.5 again
    EXPECT_EQ(shapes, expected);
    // Top-level code and top-level blocks: the names the script declares
    // have places, names from elsewhere (the host's, earlier runs') none.
    const std::map<std::string, Shape> top = {{"< i #", Shape::IntCompare},
                                              {"++ i", Shape::IntStep},
                                              {"+= s i", Shape::IntCompound},
                                              {"< i N", Shape::General},
                                              {"+= t i", Shape::General}};
    EXPECT_EQ(shapes_of("var s = 0; for (var i = 0; i < 10; ++i) { s += i; i < N; t += i; }"), top);
    EXPECT_EQ(shapes_of("{ var s = 0; for (var i = 0; i < 10; ++i) { s += i; i < N; t += i; } }"),
              top);
}

// Literals of other types than int are no leaves of an int shape.
TEST(IntShapes, OtherLiteralsAreNotInts) {
    using chai::Shape;
    const std::map<std::string, Shape> expected = {
        {"+= a #", Shape::General}, {"+= b #", Shape::General}, {"+= c #", Shape::General},
        {"+= d #", Shape::General}, {"+= e *", Shape::General}, {"* i #", Shape::General},
        {"< i #", Shape::General},  {">= # i", Shape::General}, {"+= s #", Shape::IntCompound},
        {"-- i", Shape::IntStep}};
    EXPECT_EQ(shapes_of("var s = 0; var a = 0; var b = 0; var c = 0; var d = 0; var e = 0; "
                        "var i = 0; a += 2.5f; b += 10u; c += 3l; d += 'c'; e += i * 2.5; "
                        "i < 2.5; 10u >= i; s += 1; --i;"),
              expected);
}

} // namespace
