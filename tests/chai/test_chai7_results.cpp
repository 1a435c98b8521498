// Results a script writer checks against ChaiScript 7: JSON numbers, ranges
// shown, which typed catch takes a library function's failure, the
// fixed-width number names and their conversions, reference assignment and
// a Map's missing and walked elements, the readers' errors and a Map as a
// container of its pairs. Each script with what ChaiScript 7 prints (or,
// where docs/scripting.md lists a difference, what Kestrin prints), then
// "error: <reason>" when it ends with an error.
#include "tests/chai/ScriptRun.h"

#include <gtest/gtest.h>

namespace {

using Case = chai::test::ScriptCase;

CHAI_OUTPUT_TABLE(Chai7Results, PrintAsChaiScriptDoes)

// A JSON document's whole numbers are int64_t: arithmetic on them does
// not wrap at 32 bits.
INSTANTIATE_TEST_SUITE_P(
    JsonNumbers, Chai7Results,
    ::testing::Values(Case{"print(from_json(\"5\") * 1000000000)", "5000000000\n"},
                      Case{"print(type_name(from_json(\"5\")))", "int64_t\n"},
                      Case{"print(type_name(from_json(\"-2147483649\")))", "int64_t\n"},
                      Case{"print(type_name(from_json(\"123456789012\")))", "int64_t\n"},
                      Case{"var m = from_json(\"{\\\"n\\\": 3000000000}\"); print(m[\"n\"] + 1)",
                           "3000000001\n"},
                      Case{"print(from_json(\"[1, 2]\")[1] * 2147483647)", "4294967294\n"},
                      Case{"print(type_name(from_json(\"1.5\")))", "double\n"},
                      Case{"print(to_json(from_json(\"[9000000000, 1]\")))", "[9000000000, 1]\n"}));

// A range shows its remaining elements as a Vector does, alone, inside
// to_string and inside a container.
INSTANTIATE_TEST_SUITE_P(
    RangesShown, Chai7Results,
    ::testing::Values(Case{"print([1, 2].range())", "[1, 2]\n"},
                      Case{"print(find(\"abc\", 'b'))", "[b, c]\n"},
                      Case{"print(retro([1, 2, 3].range()))", "[3, 2, 1]\n"},
                      Case{"print(to_string([1, 2].range()))", "[1, 2]\n"},
                      Case{"print([[1, 2].range(), 3])", "[[1, 2], 3]\n"},
                      Case{"var r = [1, 2, 3].range(); r.pop_front(); print(r)", "[2, 3]\n"},
                      Case{"print(Vector().range())", "[]\n"},
                      Case{"print([\"a\": 1].range())", "[<a, 1>]\n"}));

// A library function's failure is caught as the language boxes it:
// out_of_range, or runtime_error for the runtime kinds.
INSTANTIATE_TEST_SUITE_P(
    TypedCatches, Chai7Results,
    ::testing::Values(
        Case{"try { Vector().front() } catch (out_of_range e) { print(\"oor\") } catch "
             "(runtime_error e) { print(\"rt\") }",
             "rt\n"},
        Case{"try { Vector().back() } catch (out_of_range e) { print(\"oor\") } catch "
             "(runtime_error e) { print(\"rt\") }",
             "rt\n"},
        Case{"try { [1][5] } catch (e) { print(type_name(e)) }", "out_of_range\n"},
        Case{"try { [1][5] } catch (out_of_range e) { print(\"oor\") }", "oor\n"},
        Case{"try { 1 / 0 } catch (e) { print(type_name(e)) }", "runtime_error\n"},
        Case{"try { Map().at(\"q\") } catch (e) { print(type_name(e)) }", "out_of_range\n"},
        Case{"try { Vector().front() } catch (e) { print(type_name(e)) }", "runtime_error\n"},
        // The engine's own errors stay eval_error.
        Case{"try { [1].size(2) } catch (e) { print(type_name(e)) }", "eval_error\n"},
        Case{"try { 1 / 0 } catch (eval_error e) { print(\"ev\") }", "ev\n"}));

// The fixed-width and character names, their conversions, and reading
// whole numbers of each kind from a text.
INSTANTIATE_TEST_SUITE_P(
    NumberNames, Chai7Results,
    ::testing::Values(
        Case{"print(int64_t(5)); print(type_name(int64_t(5)))", "5\nint64_t\n"},
        Case{"print(type_name(int32_t(5))); print(type_name(uint32_t(5)))", "int\nuint32_t\n"},
        Case{"print(type_name(uint64_t(5))); print(uint64_t(7))", "size_t\n7\n"},
        Case{"print(to_int64_t(2.5) * 4000000000)", "8000000000\n"},
        Case{"print(to_uint32_t(-1))", "4294967295\n"},
        Case{"print(char16_t(65)); print(type_name(char16_t(65)))", "65\nuint16_t\n"},
        Case{"print(type_name(char32_t(65))); print(to_char32_t(66))", "uint32_t\n66\n"},
        Case{"print(wchar_t(65))", "65\n"},
        Case{"print(to_int8_t(\"-5\")); print(type_name(to_int8_t(\"-5\")))", "-5\nint8_t\n"},
        Case{"print(to_uint8_t(\"200\")); print(to_int16_t(\"-300\")); print(to_uint16_t(\"7\"))",
             "200\n-300\n7\n"},
        Case{"print(to_char(\"A\")); print(type_name(to_char(\"A\")))", "A\nchar\n"},
        Case{"print(to_unsigned_int(\"4000000000\")); print(type_name(to_unsigned_int(\"1\")))",
             "4000000000\nuint32_t\n"},
        Case{"print(to_unsigned_long_long(\"18446744073709551615\"))", "18446744073709551615\n"},
        Case{"print(type_name(-1ll)); print(-1ll * 3000000000)", "int64_t\n-3000000000\n"},
        Case{"print(type_name(~1ll))", "int64_t\n"},
        Case{"print(int()); print(type_name(int())); print(double())", "0\nint\n0\n"},
        Case{"add_global_const(5, \"k\"); print(k)", "5\n"},
        Case{"add_global_const(5, \"k\"); k = 6", "error: Error, cannot assign to constant value."},
        Case{"add_global_const(5, \"k\"); add_global_const(6, \"k\")",
             "error: Name already exists in current context k"}));

// `:=` keeps the type of a place that has a value, and makes the place's
// value the right side's object itself wherever the place is held: an
// attribute, a walked Map's element, an element concat shares.
INSTANTIATE_TEST_SUITE_P(
    ReferenceAssignment, Chai7Results,
    ::testing::Values(
        Case{"var x = 1; x := \"s\"", "error: Mismatched types in equation"},
        Case{"global g = 1; g := 2.5", "error: Mismatched types in equation"},
        Case{"var x = [1]; x[0] := \"s\"", "error: Mismatched types in equation"},
        Case{"var x; x := \"s\"; print(x)", "s\n"},
        Case{"var x = 1; var y = 2; x := y; x = 7; print(y)", "7\n"},
        Case{"class O { var a; def O() { this.a = 1 } } var o = O(); var n = 2; o.a := n; n = 5; "
             "print(o.a)",
             "5\n"},
        Case{"var m = [\"a\": 1]; for (e : m) { e.second := 7 } print(m)", "[<a, 7>]\n"},
        Case{"var x = [1, 2]; var c = concat(x, [3]); c[0] := 5; print(x); print(c)",
             "[5, 2]\n[5, 2, 3]\n"},
        Case{"var s = \"ab\"; var m = [\"k\": \"q\"]; m[\"k\"] := s; s += \"c\"; print(m)",
             "[<k, abc>]\n"},
        Case{"var p = Pair(1, 2); p.first := 5",
             "error: Error, cannot assign to constant value."}));

// A Map's element read before it was set is made by the read, and its
// undefined value is kept nowhere; a walk's key is no place to store.
INSTANTIATE_TEST_SUITE_P(
    MapElements, Chai7Results,
    ::testing::Values(
        Case{"var m = [\"a\": 1]; var v = [1]; try { v.push_back(m[\"b\"]) } catch (e) { } "
             "print(v.size()); print(m.size())",
             "1\n2\n"},
        Case{"var m = [\"a\": 1]; var v = [1]; try { v.push_front(m[\"b\"]) } catch (e) { } "
             "print(v)",
             "[1]\n"},
        Case{"var m = [\"a\": 1]; try { m[\"c\"] = m[\"d\"] } catch (e) { } print(m.size())",
             "3\n"},
        Case{"var m = [\"a\": 1]; for (e : m) { e.first = \"z\" }",
             "error: Error, cannot assign to temporary value."},
        Case{"var m = [\"a\": 1]; for (e : m) { print(e.first + \"!\") }", "a!\n"}));

// The texts of errors a script reads (what(), reason), as ChaiScript words
// them.
INSTANTIATE_TEST_SUITE_P(
    ErrorTexts, Chai7Results,
    ::testing::Values(
        Case{"var x = 5.5; x % 2", "error: Error with numeric operator calling: %"},
        Case{"try { 5.0 % 2.0 } catch (e) { print(e.what()) }",
             "Error: \"Error with numeric operator calling: %\" \n"},
        Case{"++1", "error: Error with prefix operator evaluation: cannot modify constant value."},
        Case{"def f(x) { ++x } f(2)",
             "error: Error with prefix operator evaluation: cannot modify constant value."},
        Case{"var q = 1; q = fun(x) { x }", "error: Unable to find appropriate'=' operator."},
        Case{"var q = 1; q = \"s\"", "error: Mismatched types in equation"},
        Case{"var p = Pair(1, 2); p.first = 5", "error: Error, cannot assign to constant value."},
        Case{"(1 + 2) = 4", "error: Error, cannot assign to temporary value."}));

// A text that gives no number, or one too large for the type, read by
// to_int and the other readers: Kestrin's own words (docs/scripting.md's
// differences), naming the reader and the text, with the error's kind
// as it was (a catch by type takes it as before). What reads today reads
// the same.
INSTANTIATE_TEST_SUITE_P(
    ReaderErrors, Chai7Results,
    ::testing::Values(
        Case{"try { to_int(\"abc\") } catch (e) { print(e.what()); print(type_name(e)) }",
             "to_int: \"abc\" is not a number\nexception\n"},
        Case{"try { to_int(\"99999999999\") } catch (e) { print(e.what()); print(type_name(e)) }",
             "to_int: \"99999999999\" is out of range\nout_of_range\n"},
        Case{"try { to_double(\"x\") } catch (e) { print(e.what()) }",
             "to_double: \"x\" is not a number\n"},
        Case{"try { to_double(\"1e999\") } catch (e) { print(e.what()) }",
             "to_double: \"1e999\" is out of range\n"},
        Case{"try { to_float(\"\") } catch (e) { print(e.what()) }",
             "to_float: \"\" is not a number\n"},
        Case{"try { to_long(\"-\") } catch (e) { print(e.what()) }",
             "to_long: \"-\" is not a number\n"},
        Case{"try { to_int8_t(\"q\") } catch (e) { print(e.what()) }",
             "to_int8_t: \"q\" is not a number\n"},
        Case{
            "try { to_unsigned_long_long(\"99999999999999999999\") } catch (e) { print(e.what()) }",
            "to_unsigned_long_long: \"99999999999999999999\" is out of range\n"},
        Case{"try { to_int(\"abc\") } catch (invalid_argument e) { print(\"ia\") }", "ia\n"},
        Case{"try { to_int(\"99999999999\") } catch (out_of_range e) { print(\"oor\") }", "oor\n"},
        // A long text is shown by its first 40 bytes.
        Case{"var s = \"q\"; for (var i = 0; i < 6; ++i) { s += s } try { to_int(s) } catch (e) "
             "{ print(e.what()) }",
             "to_int: \"qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq...\" is not a number\n"},
        Case{"to_int(\"abc\")", "error: to_int: \"abc\" is not a number"},
        Case{"print(to_int(\"12abc\")); print(to_double(\" 2.5x\"))", "12\n2.5\n"}));

// A Map as a container of its elements: contains of a pair, and its
// reversed copy (a Map keeps its keys in order, so that is a copy of it).
// contains of a string is the Map's key membership, as before.
INSTANTIATE_TEST_SUITE_P(
    MapAsContainer, Chai7Results,
    ::testing::Values(
        Case{"var m = [\"a\": 1]; print(contains(m, Pair(\"a\", 1)))", "true\n"},
        Case{"var m = [\"a\": 1]; print(contains(m, 1))", "false\n"},
        Case{"var m = [\"a\": 1]; print(contains(m, Pair(\"a\", 2))); print(contains(m, "
             "Pair(\"b\", 1)))",
             "false\nfalse\n"},
        Case{"var m = [\"a\": 1, \"b\": 2]; for (e : m) { print(contains(m, e)) }", "true\ntrue\n"},
        Case{"var m = [\"a\": 1]; print(contains(m, 1.0)); print(contains(m, 'a')); "
             "print(contains(m, [1]))",
             "false\nfalse\nfalse\n"},
        Case{"var m = [\"a\": 1]; print(contains(m, \"a\")); print(m.contains(\"b\"))",
             "true\nfalse\n"},
        Case{"print(reverse(Map())); print(type_name(reverse(Map())))", "[]\nMap\n"},
        Case{"var m = [\"b\": 2, \"a\": 1]; print(reverse(m)); print(m.reverse().size())",
             "[<a, 1>, <b, 2>]\n2\n"},
        // Values of its own, as reverse gives a Vector's elements.
        Case{"var m = [\"a\": [1], \"b\": 2]; var r = reverse(m); r[\"a\"].push_back(3); "
             "r[\"b\"] = 5; print(m); print(r)",
             "[<a, [1]>, <b, 2>]\n[<a, [1, 3]>, <b, 5>]\n"}));

// concat of a Vector and another kind (a string, a range, a Map) starts
// from a copy of the Vector as `var r = v` makes one: the same elements.
INSTANTIATE_TEST_SUITE_P(
    ConcatOfOtherKinds, Chai7Results,
    ::testing::Values(
        Case{"var x = [1, 2]; var c = concat(x, \"ab\"); c[0] = 9; print(x); print(c)",
             "[9, 2]\n[9, 2, a, b]\n"},
        Case{"var x = [1, 2]; var c = concat(x, [3].range()); c[1] = 7; print(x)", "[1, 7]\n"},
        Case{"var x = [[1]]; var c = concat(x, [\"k\": 1]); c[0].push_back(5); print(x)",
             "[[1, 5]]\n"},
        Case{"var y = [1]; var c = concat(\"a\", y); c[1] = 9; print(y)", "[1]\n"}));

} // namespace
