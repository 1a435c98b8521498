// What a name keeps: a value bound to a name (a parameter of a function, a
// lambda or a method, a capture, a caught value, a bound argument, a
// parameter a guard looked at, a reference) is the value the name was
// given, and `var b = a` copies it, whatever made it. Each binding form
// runs each row: a freshly made value given to the name, a change made to
// the copy `b`, and [a, b] as ChaiScript gives them (the copy changed, the
// name's value as it was given).
#include "tests/chai/ScriptRun.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Names the rows' sources call.
const char* const kPrelude = R"(
class P { var x; def P() { this.x = 1; } }
def two() { return 1 + 1; }
def pair() { return [1, 2]; }
def word() { return "ab" + "c"; }
def keyed() { return ["k": 1]; }
)";

struct Form {
    const char* name;
    // The script: BODY is "var b = a; <change>; return <result>" for a
    // name `a` given SRC.
    const char* script;
};

void PrintTo(const Form& f, std::ostream* os) {
    *os << f.name;
}

const Form kForms[] = {
    {"def", "def f(a) { BODY } f(SRC)"},
    {"lambda", "var f = fun(a) { BODY }; f(SRC)"},
    {"method", "class C { def C() {} def m(a) { BODY } } C().m(SRC)"},
    {"method added to a class", "class D { def D() {} } def D::m(a) { BODY } D().m(SRC)"},
    {"capture", "def f(a) { var g = fun[a]() { BODY }; return g(); } f(SRC)"},
    {"catch", "var r; try { throw(SRC) } catch (a) { r = fun(a) { BODY }(a); } r"},
    {"catch, in its block",
     "var r; try { throw(SRC) } catch (a) { var b = a; CHANGE; r = RESULT; } r"},
    // The bound value is given to every call: the second call sees it as
    // the first did.
    {"bind", "var f = bind(fun(a) { BODY }, SRC); f(); f()"},
    {"guard", "def f(a) : a == a { BODY } f(SRC)"},
    {"reference", "var a := SRC; var b = a; CHANGE; RESULT"},
    {"reference assigned", "var a; a := SRC; var b = a; CHANGE; RESULT"},
};

struct Row {
    const char* source;
    const char* change;
    const char* result; // of `a` and `b`
    const char* expected;
};

void PrintTo(const Row& r, std::ostream* os) {
    *os << r.source << " / " << r.change;
}

const Row kRows[] = {
    // Numbers: arithmetic, negation, a literal, a call's result.
    {"1 + 1", "b += 1", "[a, b]", "[2, 3]"},
    {"1 + 1", "b = b * 10", "[a, b]", "[2, 20]"},
    {"3 + 4", "++b", "[a, b]", "[7, 8]"},
    {"-(1 + 1)", "b -= 1", "[a, b]", "[-2, -3]"},
    {"2", "b += 1", "[a, b]", "[2, 3]"},
    {"2.5", "b = 4.0", "[a, b]", "[2.5, 4]"},
    {"two()", "b *= 5", "[a, b]", "[2, 10]"},
    {"to_int(\"7\")", "b += 1", "[a, b]", "[7, 8]"},
    // Strings: made by `+`, by a script's call, by a library call.
    {"\"ab\" + \"c\"", "b += \"d\"", "[a, b]", "[abc, abcd]"},
    {"word()", "b.push_back('x')", "[a, b]", "[abc, abcx]"},
    {"to_string(12)", "b[0] = 'z'", "[a, b]", "[12, z2]"},
    // Vectors: a literal, ranges, map(), a call's result.
    {"[1, 2]", "b.push_back(9)", "[a, b]", "[[1, 2], [1, 2, 9]]"},
    // A copy of a container holds the same elements: an element set
    // through it is set for both, for a name's value as for any other.
    {"[1, 2]", "b[0] = 5", "[a, b]", "[[5, 2], [5, 2]]"},
    {"[1, 2]", "b = [7]", "[a, b]", "[[1, 2], [7]]"},
    {"[1..3]", "b.push_back(4)", "[a, b]", "[[1, 2, 3], [1, 2, 3, 4]]"},
    {"generate_range(1, 2)", "b.push_back(5)", "[a, b]", "[[1, 2], [1, 2, 5]]"},
    {"map([1, 2], fun(x) { x * 2 })", "b.push_back(6)", "[a, b]", "[[2, 4], [2, 4, 6]]"},
    {"pair()", "b.push_back(3)", "[a, b]", "[[1, 2], [1, 2, 3]]"},
    // Maps: a literal, a call's result.
    {"[\"k\": 1]", "b[\"j\"] = 2", "[a, b]", "[[<k, 1>], [<j, 2>, <k, 1>]]"},
    {"[\"k\": 1]", "b[\"k\"] = 2", "[a, b]", "[[<k, 2>], [<k, 2>]]"},
    {"keyed()", "b[\"n\"] = 3", "[a, b]", "[[<k, 1>], [<k, 1>, <n, 3>]]"},
    // Objects: a class's constructor; an attribute set on the copy.
    {"P()", "b.x = 5", "[a.x, b.x]", "[1, 5]"},
    {"P()", "b.x += 5", "[a.x, b.x]", "[1, 6]"},
};

std::string replaced(std::string s, const std::string& what, const std::string& with) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

std::string script_of(const Form& f, const Row& r) {
    std::string body = std::string("var b = a; ") + r.change + "; return " + r.result + ";";
    std::string s = replaced(f.script, "BODY", body);
    s = replaced(s, "CHANGE", r.change);
    s = replaced(s, "RESULT", r.result);
    return kPrelude + replaced(s, "SRC", r.source);
}

class NamedValues : public ::testing::TestWithParam<std::tuple<Form, Row>> {};

TEST_P(NamedValues, KeepWhatTheNameWasGiven) {
    const auto& [form, row] = GetParam();
    const std::string script = script_of(form, row);
    EXPECT_EQ(chai::test::result_of(script), row.expected) << script;
}

INSTANTIATE_TEST_SUITE_P(EveryForm, NamedValues,
                         ::testing::Combine(::testing::ValuesIn(kForms),
                                            ::testing::ValuesIn(kRows)));

using Case = chai::test::ScriptCase;

CHAI_RESULT_TABLE(NamedObjects, KeepTheirOwnObject)

// A class's `this`, bound in its constructor and methods, is copied by a
// declaration as any name's object is; the object a constructor makes is
// the caller's, and a declaration from the call takes it.
INSTANTIATE_TEST_SUITE_P(
    This, NamedObjects,
    ::testing::Values(
        Case{"class Q { var x; def Q() { this.x = 1; var t = this; t.x = 5; } } Q().x", "1"},
        Case{"class Q { var x; def Q() { this.x = 1; } def m() { var t = this; t.x = 7; "
             "return this; } } Q().m().x",
             "1"},
        Case{"class Q { var x; def Q() { this.x = [1]; } } var q = Q(); q.x.push_back(2); "
             "var r = q; r.x.push_back(3); [q.x, r.x]",
             "[[1, 2], [1, 2, 3]]"},
        // A value bound to a library function is copied by each call, as a
        // variable given to it is.
        Case{"var v = []; var f = bind(push_back, v, [1]); f(); v[0].push_back(2); f(); v",
             "[[1, 2], [1]]"},
        // A parameter is the argument itself: a change to it is the caller's.
        Case{"def add(v) { v.push_back(3); } var w = [1]; add(w); w", "[1, 3]"},
        Case{"def inc(n) { n += 1; } var k = 1; inc(k); k", "2"}));

// A parameter given a worked-out value takes an assignment, whatever worked
// it out; one given a literal is a constant.
INSTANTIATE_TEST_SUITE_P(
    Assigned, NamedObjects,
    ::testing::Values(Case{"def sets(a) { a = 9; return a; } sets(1 + 1)", "9"},
                      Case{"def sets(a) { a = 9; return a; } var x = 1; [sets(x + 1), x]",
                           "[9, 1]"},
                      Case{"def two() { 1 + 1 } def sets(a) { a = 9; return a; } sets(two())", "9"},
                      Case{"def sets(a) { a += 1; return a; } sets([1][0] + 1)", "3"}));

CHAI_ERROR_TABLE(ConstantParameters, RefuseAnAssignment)

INSTANTIATE_TEST_SUITE_P(Literal, ConstantParameters,
                         ::testing::Values(Case{"def sets(a) { a = 9; return a; } sets(2)",
                                                "Error, cannot assign to constant value."},
                                           Case{"def sets(a) { a += 1; } sets(-2)",
                                                "Error, cannot assign to constant value."}));

// Values a host makes are fresh until a name holds them: the host's
// variables and globals, and the elements of a host's Vector a loop walks,
// are copied by a declaration from their names.
TEST(NamedValues, FromTheHostAreCopiedFromTheirNames) {
    chai::ChaiScript e;
    e.add(chai::Value::make(5), "x");
    e.add_global(chai::Value::make(std::string("ab")), "g");
    e.add(chai::Value::make(chai::Vector{chai::Value::make(7)}), "hv");
    EXPECT_EQ(
        e.eval<std::string>("var b = x; b += 1; var t = g; t += \"c\"; "
                            "for (a : hv) { var c = a; c += 1; } to_string([x, b, g, t, hv])"),
        "[5, 6, ab, abc, [7]]");
}

// A constructor's new object is fresh for its caller only while nothing
// but the constructor holds it: one the body handed on (here to the host,
// which keeps it) is copied by the caller's declaration like any named
// value, so that a change to the copy leaves the one held. (Taken over
// instead, the declaration would also write the held object's fresh mark,
// which a task holding it may be reading: tests/chai/test_threads.cpp.)
TEST(NamedValues, AConstructedObjectHandedOnIsCopiedByTheDeclaration) {
    chai::ChaiScript e;
    std::vector<chai::Value> kept;
    e.add(chai::fun([&kept](const chai::Value& v) { kept.push_back(v); }), "keep");
    e.eval("class T { var x; def T(held) { this.x = 1; if (held) { keep(this) } } }");
    EXPECT_EQ(e.eval<std::string>("var a = T(true); a.x = 2; var b = T(false); b.x = 3; "
                                  "to_string([a.x, b.x])"),
              "[2, 3]");
    ASSERT_EQ(kept.size(), 1u);
    e.add(kept.front(), "held");
    EXPECT_EQ(e.eval<int>("held.x"), 1) << "the declaration took over the object handed on";
}

} // namespace
