// A string's chars are set through `s[k]`: `=`, the compound assignments
// and `++`/`--` change the string itself (or the caller's string, through a
// parameter), a number is converted as for a char variable, and an index
// out of range is the read's error, an out_of_range a typed catch takes.
#include "tests/chai/ScriptRun.h"

#include <gtest/gtest.h>

namespace {

using Case = chai::test::ScriptCase;

CHAI_RESULT_TABLE(StringChars, AreSetInTheString)

CHAI_ERROR_TABLE(StringCharErrors, LeaveTheStringAsItWas)

INSTANTIATE_TEST_SUITE_P(
    Writes, StringChars,
    ::testing::Values(
        Case{"var s = \"abc\"; s[0] = 'z'; s", "zbc"},
        Case{"var s = \"abc\"; s[2] = 'z'; s[1] = s[2]; s", "azz"},
        Case{"var s = \"abc\"; s[1] = 66; s", "aBc"},
        Case{"var s = \"abc\"; s[0] += 1; s[1] -= 1; s", "bac"},
        Case{"var s = \"abc\"; ++s[0]; --s[2]; s", "bbb"},
        Case{"var s = \"abc\"; var old = s[0]++; to_string(old) + s", "abbc"},
        Case{"var s = \"abc\"; var i = 1; s[i + 1] = 'q'; s", "abq"},
        // The char read is a copy: changing it leaves the string.
        Case{"var s = \"abc\"; var c = s[0]; c = 'z'; s", "abc"},
        // Through a parameter, an element and an attribute.
        Case{"def up(x) { x[0] = 'X'; return x; } var t = \"yes\"; up(t) + t", "XesXes"},
        Case{"var v = [\"ab\"]; v[0][1] = 'x'; v", "[ax]"},
        Case{"var m = [\"k\": \"hey\"]; m[\"k\"][0] = 'H'; m", "[<k, Hey>]"},
        Case{"class T { var s; def T() { this.s = \"pq\"; } } var o = T(); o.s[0] = 'r'; o.s",
             "rq"},
        Case{"global g = \"ab\"; g[0] = 'c'; g", "cb"},
        Case{"var s = \"abc\"; try { s[3] = 'q' } catch (out_of_range e) { s + \" \" + "
             "e.what() }",
             "abc Index out of range: 3 (size 3)"},
        // A read out of range is the same error, the index just past the
        // last char among them.
        Case{"try { \"abc\"[5] } catch (out_of_range e) { e.what() }",
             "Index out of range: 5 (size 3)"},
        Case{"try { \"abc\"[3] } catch (out_of_range e) { e.what() }",
             "Index out of range: 3 (size 3)"},
        Case{"var s = \"abc\"; try { s[s.size()] } catch (out_of_range e) { e.what() }",
             "Index out of range: 3 (size 3)"},
        Case{"try { [1][-1] } catch (out_of_range e) { e.what() }",
             "Index out of range: -1 (size 1)"}));

INSTANTIATE_TEST_SUITE_P(
    Refused, StringCharErrors,
    ::testing::Values(Case{"var s = \"abc\"; s[3] = 'q'", "Index out of range: 3 (size 3)"},
                      Case{"\"abc\"[3]", "Index out of range: 3 (size 3)"},
                      Case{"var s = \"\"; s[0]", "Index out of range: 0 (size 0)"},
                      Case{"def at(x, k) { x[k] } at(\"ab\", 2)", "Index out of range: 2 (size 2)"},
                      Case{"var s = \"abc\"; s[-1] += 1", "Index out of range: -1 (size 3)"},
                      Case{"var s = \"abc\"; s[0] = \"z\"", "Mismatched types in equation"},
                      Case{"\"abc\"[0] = 'z'", "Error, cannot assign to constant value."},
                      Case{"++\"abc\"[1]", "Error, cannot assign to constant value."},
                      Case{"def f(x) { x[0] = 'z'; } f(\"abc\")",
                           "Error, cannot assign to constant value."}));

} // namespace
