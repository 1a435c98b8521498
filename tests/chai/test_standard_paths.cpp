// Calls the evaluator answers without dispatch while their names still mean
// the standard library's functions only: joining strings with + and
// to_string of numbers, strings and bools. They must give what dispatch
// gives, and step aside as soon as a script adds to or hides the name.
#include "tests/chai/ScriptRun.h"

#include <gtest/gtest.h>

namespace {

using Case = chai::test::ScriptCase;

CHAI_RESULT_TABLE(StandardPaths, GiveWhatDispatchGives)

INSTANTIATE_TEST_SUITE_P(
    Join, StandardPaths,
    ::testing::Values(Case{"\"ab\" + \"cd\"", "abcd"}, Case{"\"\" + \"\"", ""},
                      Case{"var a = \"x\"; var b = a + a; b += \"y\"; a + b", "xxxy"},
                      // The result is a new string, not the left operand.
                      Case{"var a = \"x\"; var b = a + \"y\"; b += \"z\"; a", "x"},
                      Case{"def f() { var s = \"\"; for (var i = 0; i < 3; ++i) { s = s + "
                           "to_string(i); } s } f()",
                           "012"},
                      // A script's own + beside the standard ones: strings still join.
                      Case{"def `+`(string a, int b) { \"mixed\" } \"a\" + \"b\" + 1", "mixed"},
                      Case{"def `+`(string a, int b) { \"mixed\" } \"a\" + \"b\"", "ab"},
                      Case{"def `+`(string a, string b) : a == \"x\" { \"guarded\" } \"x\" + \"b\"",
                           "xb"}));

INSTANTIATE_TEST_SUITE_P(
    ToString, StandardPaths,
    ::testing::Values(
        Case{"to_string(42)", "42"}, Case{"to_string(-7)", "-7"},
        Case{"to_string(4000000000u)", "4000000000"}, Case{"to_string(2.5)", "2.5"},
        Case{"to_string('c')", "c"}, Case{"to_string(true)", "true"}, Case{"to_string(\"s\")", "s"},
        Case{"to_string([1, 2])", "[1, 2]"},
        // A script's overload for int takes ints; others keep the standard one.
        Case{"def to_string(int i) { \"int\" } to_string(3) + to_string(2.5)", "int2.5"},
        // A variable of the same name is called instead.
        Case{"var to_string = fun(x) { \"global\" }; to_string(3)", "global"},
        Case{"def f() { var to_string = fun(x) { \"local\" }; to_string(3) } f()", "local"},
        Case{"def f(to_string) { to_string(3) } f(fun(x) { \"param\" })", "param"}));

} // namespace
