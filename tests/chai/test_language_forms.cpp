// Language forms scripts written for ChaiScript rely on: literals and escapes,
// source names, initialisers, namespaces, dynamic objects, annotations and
// operators a script defines. Each script with its result or its error.
#include "tests/chai/ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Case = chai::test::ScriptCase;

// Declares the suite used by the result tables below. Rows that provoke an error here catch it
// inside the script and return its text; errors that leave the script belong to FormErrors.
CHAI_RESULT_TABLE(Forms, GiveExpectedResult)

INSTANTIATE_TEST_SUITE_P(Literals, Forms,
                         ::testing::Values(Case{"012", "10"}, Case{"type_name(012)", "int"},
                                           Case{"0", "0"}, Case{"0.5 + 0.25", "0.75"},
                                           Case{"0b11 + 0B100", "7"},
                                           Case{"type_name(017u)", "uint32_t"},
                                           Case{"type_name(5ul)", chai::test::kUnsignedLongName},
                                           Case{"type_name(5ll)", chai::test::kLongLongName},
                                           Case{"type_name(5l)", chai::test::kLongName},
                                           Case{"type_name(10f)", "float"}, Case{"10f / 4", "2.5"},
                                           Case{"type_name(0b1u)", "uint32_t"}));

INSTANTIATE_TEST_SUITE_P(Escapes, Forms,
                         ::testing::Values(Case{"\"\\x41\\x62\"", "Ab"},
                                           Case{"\"\\101\\0102\"", "A\x08"
                                                                   "2"},
                                           Case{"\"\\u00e9\"", "\xC3\xA9"},
                                           Case{"\"\\u20AC\"", "\xE2\x82\xAC"},
                                           Case{"\"\\U0001F600\"", "\xF0\x9F\x98\x80"},
                                           Case{"\"a\\x7\"", "a\x07"},
                                           Case{"\"\\u0041\".size()", "1"}, Case{"'\\x41'", "A"},
                                           Case{"\"\\0\".size()", "1"}));

// Lines count from 1, so two newlines put `__LINE__` on 3. The last row checks that the function
// name applies only inside the body and is back to its default after the definition.
INSTANTIATE_TEST_SUITE_P(
    SourceNames, Forms,
    ::testing::Values(
        Case{"\n\n__LINE__", "3"}, Case{"__FILE__", "__EVAL__"},
        Case{"__FUNC__", "NOT_IN_FUNCTION"}, Case{"__CLASS__", "NOT_IN_CLASS"},
        Case{"def f() { __FUNC__ } f()", "f"},
        Case{"class C { def C() {} def m() { __CLASS__ + \".\" + __FUNC__ } } C().m()", "C.m"},
        Case{"def f() { 1 } __FUNC__", "NOT_IN_FUNCTION"}));

// A variable declared in the head of an `if` is visible in the `else` branch too, which is how r
// becomes 1. Declaring an existing global again assigns to it: 2.5 is stored as 2 because g stays
// an int, and a reference taken earlier sees the new value. `global &r` differs, since a second
// declaration binds r to another variable: with r = 5, x keeps 1 and y becomes 5.
INSTANTIATE_TEST_SUITE_P(
    Statements, Forms,
    ::testing::Values(
        Case{"def f { 42 } f()", "42"},
        Case{"class A { var v; def A() { this.v = 2 } def twice { this.v * 2 } } A().twice()", "4"},
        Case{"if (var x = 5; x > 3) { x * 2 } else { 0 }", "10"},
        Case{"var r = 0; if (var x = 1; x > 3) { r = 1 } else { r = x } r", "1"},
        Case{"var r = 0; switch (var y = 3; y) { case (3) { r = y * 10; break } default { r = 1 } "
             "} r",
             "30"},
        Case{"var s = \"ab\" +\n  \"cd\" +\n  \"ef\"\ns", "abcdef"},
        Case{"var v = [3, 1, 2]\nv\n  .size()", "3"}, Case{"\"a b\"\n  .size() *\n  2", "6"},
        Case{"global g = 1; global g = 2; g", "2"},
        Case{"global g = 1; global g = 2.5; [g, type_name(g)]", "[2, int]"},
        Case{"global g = 1; var &r = g; global g = 4; r", "4"},
        Case{"var a = 1; global &r = a; a = 7; r", "7"},
        Case{"global g = 1; def f() { var v := g; v = 9 } f(); g", "9"},
        Case{"var x = 1; var y = 2; global &r = x; global &r = y; r = 5; [x, y]", "[1, 5]"},
        Case{"global g = 1; def f() { var v = g; v = 9 } f(); g", "1"}));

// Where statements end. A line's end ends a statement once it is complete:
// what starts the next line (an operator, `(`, `[`, `++`, `--`) starts a new
// statement. An operator at a line's end, a `.` starting the next line and
// anything inside parentheses or brackets continue the expression. Each
// script prints the same at top level and as a function's body, where
// counting loops run on their int paths.
class LineEnds : public ::testing::TestWithParam<Case> {};

// Compares printed output and not the script's value, because wrapping a script in a function must
// not change what is seen. Both checks are EXPECTs, so a failure at top level still lets the
// second run report.
TEST_P(LineEnds, EndStatementsAsChaiScriptDoes) {
    const Case& c = GetParam();
    EXPECT_EQ(chai::test::printed_by(c.script), c.expected) << "at top level";
    // Inside `body__` the script's variables become locals, which is what brings in the other path
    // for loops. The newline before the closing brace ends the script's last statement, and the
    // call stands on its own line for the same reason. Starting from a std::string makes each `+`
    // a concatenation.
    EXPECT_EQ(chai::test::printed_by(std::string("def body__() {\n") + c.script + "\n}\nbody__()"),
              c.expected)
        << "in a function";
}

// The scripts are built so that joining two lines would change the output. In the first row `++g`
// must act on g, giving i = 1 and g = 2; read as `g = i++` it would raise i instead. In the last
// row i is 0, 2 and 4 when s is updated, so s is 0 + 2 + 0 = 2 and i ends at 6. In the `map` row,
// `-1` is a statement of its own within the block, so both elements become -1.
INSTANTIATE_TEST_SUITE_P(
    Statements, LineEnds,
    ::testing::Values(
        Case{"var i = 1\nvar g = 10\ng = i\n++g\nprint(i)\nprint(g)", "1\n2\n"},
        Case{"var a = 2\nvar b = a\n--b\nprint([a, b])", "[2, 1]\n"},
        Case{"def f(x) { x * 2 }\nvar h = f\n(3)\nprint(type_name(h))\nprint(h(4))",
             "Function\n8\n"},
        Case{"var v = [5, 6]\nvar w = v\n[0]\nprint(w)", "[5, 6]\n"},
        Case{"var a = 4\nvar b = a\n-1\nprint(b)", "4\n"}, Case{"var a = 5\n+ 2\nprint(a)", "5\n"},
        Case{"var i = 3\nvar s = 0\ns = i - 1\n--i\nprint([s, i])", "[2, 2]\n"},
        // A comment ends its line too.
        Case{"var a = [1] // one element\n[0]\nprint(a)", "[1]\n"},
        // The last statement of a body is its value; a bare return gives none.
        Case{"def g(x) {\n  var y = x * 2\n  -y\n}\nprint(g(3))", "-6\n"},
        Case{"def r() {\n  return\n  5\n}\nprint(type_name(r()))", "void\n"},
        // What a statement still needs is looked for on the next lines.
        Case{"var x = 1 +\n  2\nprint(x)", "3\n"},
        Case{"var k = 0\nif (k == 0)\n  k = 5\nprint(k)", "5\n"},
        Case{"if (false) { print(1) }\nelse { print(2) }", "2\n"},
        Case{"var n = [1, 2, 3]\n  .size()\nprint(n)", "3\n"},
        // Inside parentheses and brackets expressions span lines; a block
        // inside them has statements that end at line ends again.
        Case{"var t = (1\n  + 2)\nprint(t)", "3\n"},
        Case{"var m = [\"a\": 1,\n  \"b\": [2,\n    3]]\nprint(m[\"b\"]\n  [1])\nprint(max(4,\n  "
             "-9))",
             "3\n4\n"},
        Case{"var r = [1, 2].map(fun(x) {\n  var y = x\n  -1\n})\nprint(r)", "[-1, -1]\n"},
        // Loop bodies, where steps and sums run on the int paths.
        Case{"var s = 0\nfor (var i = 0; i < 4; ++i) {\n  s = i\n  ++s\n  print(s)\n}",
             "1\n2\n3\n4\n"},
        Case{"var n = 0\nvar t = 10\nwhile (n < 3) {\n  t = t - n\n  --n\n  n += 2\n}\n"
             "print([n, t])",
             "[3, 7]\n"},
        Case{"var s = 0\nvar i = 0\nwhile (i < 6) {\n  s += i % 4\n  ++i\n  i\n  ++i\n}\n"
             "print([s, i])",
             "[2, 6]\n"}));

// Calling `namespace` with a name that already exists gives back the same namespace, as the fourth
// row shows by reading x through a second call. A dotted name creates the nested levels in one
// call. Function bodies can reach a namespace by name without receiving it as an argument.
INSTANTIATE_TEST_SUITE_P(
    Namespaces, Forms,
    ::testing::Values(Case{"namespace(\"math\"); math.sq = fun(x) { x * x }; math.sq(4)", "16"},
                      Case{"namespace(\"m\"); m.pi = 3; def f() { m.pi * 2 } f()", "6"},
                      Case{"namespace(\"o.i\"); o.i.k = 5; o.i.k + 1", "6"},
                      Case{"namespace(\"n\"); n.x = 1; namespace(\"n\").x", "1"},
                      Case{"namespace(\"n\"); type_name(n)", "Namespace"}));

// `o["x"]` and `o.x` reach the same attribute. An explicit object refuses new attributes but still
// lets existing ones change. `method_missing` receives the name that was not found and, if it
// takes a Vector, the call's arguments as well, hence "f2" for two of them. Dynamic objects
// compare by their attributes, while functions compare by identity: f and h have equal bodies and
// are still unequal.
INSTANTIATE_TEST_SUITE_P(
    DynamicObjects, Forms,
    ::testing::Values(
        Case{"var o = Dynamic_Object(); o[\"x\"] = 3; o.x", "3"},
        Case{"var o = Dynamic_Object(); o.x = 3; o[\"x\"] + 1", "4"},
        Case{"var o = Dynamic_Object(); o.x = 1; o.set_explicit(true); o.x = 2; o.x", "2"},
        Case{"var o = Dynamic_Object(); o.set_explicit(true); o.is_explicit()", "true"},
        Case{"var o = Dynamic_Object(); is_explicit(o)", "false"},
        Case{"def method_missing(Dynamic_Object o, string n) { \"no \" + n } "
             "Dynamic_Object().hello()",
             "no hello"},
        Case{"def method_missing(Dynamic_Object o, string n, Vector a) { n + to_string(a.size()) } "
             "Dynamic_Object().f(1, 2)",
             "f2"},
        Case{"class K { def K() {} def method_missing(string n) { n } } K().anything()",
             "anything"},
        Case{"var a = Dynamic_Object(); a.x = 1; var b = Dynamic_Object(); b.x = 1; a == b",
             "true"},
        Case{"var a = Dynamic_Object(); a.x = 1; var b = Dynamic_Object(); b.x = 2; a == b",
             "false"},
        Case{"var a = Dynamic_Object(); a.x = 1; var b = Dynamic_Object(); b.x = 2; a != b",
             "true"},
        Case{"var a = Dynamic_Object(); a == a", "true"},
        Case{"def f(x) { x } var g = f; g == f", "true"},
        Case{"def f(x) { x } def h(x) { x } f == h", "false"},
        Case{"var l = fun(x) { x }; l != l", "false"}));

// Lines starting with `#` directly before a `def` become its annotation, with the `#` kept and
// several lines joined by newlines. A statement in between breaks the link and leaves the
// annotation empty. Elsewhere such a line is an ordinary comment.
INSTANTIATE_TEST_SUITE_P(
    Annotations, Forms,
    ::testing::Values(Case{"# checks the door\ndef f(x) { x }\nget_annotation(f)",
                           "# checks the door"},
                      Case{"#one\n#two\ndef f() { 1 }\nget_annotation(f)", "#one\n#two"},
                      Case{"# note\nvar x = 1\ndef f() { 1 }\nget_annotation(f)", ""},
                      Case{"# a comment line\n1 + 1", "2"}));

// The bodies use the same operator they define, but on other operand types, so they do not call
// themselves: `+` for string and int joins two strings, and `<` for P compares two ints. The `==`
// row compares two separate objects, so true can only come from the script's definition.
INSTANTIATE_TEST_SUITE_P(
    ScriptOperators, Forms,
    ::testing::Values(
        Case{"def `+`(string a, int b) { a + to_string(b) } \"n\" + 5", "n5"},
        Case{"class P { var v; def P(x) { this.v = x } } def `+`(P a, P b) { P(a.v + b.v) } "
             "(P(1) + P(2)).v",
             "3"},
        Case{"class P { var v; def P(x) { this.v = x } } def `*`(P a, int k) { P(a.v * k) } "
             "(P(4) * 3).v",
             "12"},
        Case{"class P { var v; def P(x) { this.v = x } } def `<`(P a, P b) { a.v < b.v } "
             "P(1) < P(2)",
             "true"},
        Case{"class P { var v; def P(x) { this.v = x } } def `==`(P a, P b) { a.v == b.v } "
             "P(1) == P(1)",
             "true"}));

// The incomplete code sits in a nested `eval` so that it fails while the script runs, where the
// `try` can catch it; written directly, it would stop the whole script from parsing. `what()`
// wraps the reason in `Error: "..." ` and the trailing space is part of the text. `reason` can
// also be read without parentheses.
INSTANTIATE_TEST_SUITE_P(
    ErrorText, Forms,
    ::testing::Values(Case{"try { eval(\"1 +\") } catch (e) { e.what() }",
                           "Error: \"Incomplete expression\" "},
                      Case{"try { eval(\"1 +\") } catch (e) { e.reason }", "Incomplete expression"},
                      Case{"try { (1 + 2) = 4 } catch (e) { e.what() }",
                           "Error: \"Error, cannot assign to temporary value.\" "}));

// Arithmetic on locals takes a path that boxes nothing: it keeps the types
// and the errors of the general one.
INSTANTIATE_TEST_SUITE_P(
    LocalArithmetic, Forms,
    ::testing::Values(Case{"var x = 1; x = 2.75; x", "2"}, Case{"var d = 1.5; d += 2; d", "3.5"},
                      Case{"var a = 7; var b = 2; a / b + a % b", "4"},
                      Case{"var a = 2147483647; var b = 1; type_name(a + b)", "int"},
                      Case{"var a = 2147483647; a += 1; a", "-2147483648"},
                      Case{"var a = -7; var b = -1; a / b", "7"},
                      Case{"var a = 3; var b = 2.0; type_name(a * b)", "double"},
                      Case{"var u = 3u; var i = 5; type_name(u + i)", "uint32_t"},
                      Case{"var s = 0; for (var i = 0; i < 10; ++i) { s += i % 3 * 2 - 1; } s",
                           "8"},
                      Case{"var c = 0; var x = 5; while (c < x * 2) { ++c; } c", "10"},
                      Case{"var x = 5; x = x * x - x; x", "20"}));

// Holds pointers only, so the strings must outlive the tests; the table's string literals do.
struct ErrorCase {
    // Must let its error escape, since one caught inside the script would leave nothing to
    // compare.
    const char* script;
    // The bare reason, without the `Error: "..." ` wrapping that `what()` adds.
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrorCase. Without it a failure would show the struct's raw bytes and not the script.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.script;
}

class FormErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FormErrors, RaiseEvalErrorWithReason) {
    EXPECT_EQ(chai::test::error_of(GetParam().script), GetParam().reason);
}

// The table mixes errors found while parsing with those raised while running. In `09` the leading
// 0 announces octal, where 9 is no digit. U+D800 is half of a surrogate pair and 0x110000 lies one
// past the last code point. The two depth rows recurse without end: one compares objects that
// contain themselves, the other has `method_missing` call a method that is missing too. The limit
// must turn both into errors before the native stack runs out.
INSTANTIATE_TEST_SUITE_P(
    All, FormErrors,
    ::testing::Values(
        ErrorCase{"09", "Malformed number"},
        ErrorCase{"\"\\u12\"", "Incomplete unicode escape sequence"},
        ErrorCase{"\"\\U00110000\"", "Invalid 32 bit universal character"},
        ErrorCase{"\"\\uD800\"", "Invalid 32 bit universal character"},
        ErrorCase{"\"\\q\"", "Unknown escaped sequence in string: \\q"},
        ErrorCase{"if (var x = 1; false) { } x", "Can not find object: x"},
        ErrorCase{"var o = Dynamic_Object(); o.set_explicit(true); o.y = 1",
                  "Can not add attribute 'y' to an explicit object"},
        ErrorCase{"var o = Dynamic_Object(); o.set_explicit(true); o[\"y\"]",
                  "Can not add attribute 'y' to an explicit object"},
        ErrorCase{"(1 + 2) = 4", "Error, cannot assign to temporary value."},
        ErrorCase{"def f() { [1] } f() = [2]", "Error, cannot assign to temporary value."},
        ErrorCase{"1 = 2", "Error, cannot assign to constant value."},
        ErrorCase{"namespace(\"\")", "Namespace name is empty"},
        // Assigning a to the object a.me copies a into it, so a.me.me is a.me.
        ErrorCase{"var a = Dynamic_Object(); a.me = Dynamic_Object(); a.me = a; "
                  "var b = Dynamic_Object(); b.me = Dynamic_Object(); b.me = b; a == b",
                  "Maximum evaluation depth exceeded (1000)"},
        ErrorCase{"def method_missing(Dynamic_Object o, string n) { o.other() } "
                  "Dynamic_Object().x()",
                  "Maximum call depth exceeded (400)"},
        ErrorCase{"var a = 1; var b = 0; var c = a / b", "Arithmetic error: divide by zero"},
        ErrorCase{"var a = 1; var b = 0; a %= b", "Arithmetic error: divide by zero"},
        ErrorCase{"var a = 1; var b = 0; if (a % b < 1) { }", "Arithmetic error: divide by zero"},
        ErrorCase{"var o = 1; global v = 2; namespace(\"v\")", "Not a namespace: v"},
        ErrorCase{"Dynamic_Object().missing()", "Can not find object: missing"}));

// A plain test, as it needs the engine itself to check an int result and the exception's type. It
// shares the name Forms without mixing with the tables, whose suites carry their instantiation's
// prefix.
TEST(Forms, ByteOrderMarkAtFileStartIsSkipped) {
    chai::ChaiScript engine;
    // The literal is split after the mark because a C++ hex escape takes as many hex digits as
    // follow, and the 1 would become part of `\xBF`.
    EXPECT_EQ(engine.eval<int>("\xEF\xBB\xBF"
                               "1 + 2"),
              3);
    // The same three bytes are skipped only at the very start of the source; in the middle of an
    // expression they are an error.
    EXPECT_THROW(engine.eval("1 + \xEF\xBB\xBF"
                             "2"),
                 chai::exception::eval_error);
}

} // namespace
