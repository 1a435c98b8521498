// The standard library's ranges, sequence functions and JSON: each script
// with the text of its result, and the errors bad use raises.
#include "tests/chai/ScriptRun.h"

#include <gtest/gtest.h>

namespace {

using Case = chai::test::ScriptCase;

// Runs short scripts against the engine's library and compares what comes out as text, so 2.0 * 5
// and 10 look alike and a case that cares about type has to ask type_name as well. Library takes
// scripts that finish, LibraryErrors takes scripts that must raise, and the instantiations below
// feed both with pairs of script and expected text. The cases go from ranges to the sequence
// functions that walk them, then JSON, then misuse. State has to be built inside a case's own
// script, as the cases share no variables. Error texts are part of what is pinned, so rewording a
// message means changing its case.
CHAI_RESULT_TABLE(Library, GivesExpectedResult)

CHAI_ERROR_TABLE(LibraryErrors, RaiseEvalErrorWithReason)

INSTANTIATE_TEST_SUITE_P(
    Ranges, Library,
    ::testing::Values(
        Case{"var r = range([1, 2, 3]); var s = \"\"; while (!r.empty()) { s += "
             "to_string(r.front()); "
             "r.pop_front(); } s",
             "123"},
        Case{"var r = range([1, 2, 3]); var s = \"\"; while (!r.empty()) { s += "
             "to_string(r.back()); "
             "r.pop_back(); } s",
             "321"},
        Case{"var r = range([1, 2, 3, 4]); r.pop_front(); r.pop_back(); "
             "to_string(r.front()) + to_string(r.back()) + to_string(r.size())",
             "232"},
        Case{"range([]).empty()", "true"},
        Case{"var r = range([\"a\": 1, \"b\": 2]); var p = r.back(); p.first + to_string(p.second)",
             "b2"},
        Case{"var r = range(\"xyz\"); r.pop_front(); r.front()", "y"},
        Case{"var r = retro([1, 2, 3]); var s = \"\"; while (!r.empty()) { s += "
             "to_string(r.front()); "
             "r.pop_front(); } s",
             "321"},
        Case{"var r = retro([1, 2, 3]); r.pop_back(); r.back()", "2"},
        Case{"retro(retro(range([1, 2]))).front()", "1"},
        // A range is a view: its elements are the Vector's own.
        Case{"var v = [1, 2, 3]; var r = range(v); r.front() = 9; v", "[9, 2, 3]"},
        Case{"var m = [\"k\": 1]; var r = range(m); r.front().second = 5; m[\"k\"]", "5"},
        // Copies of a range walk on their own.
        Case{"var r = range([1, 2]); var c = r; c.pop_front(); r.front() * 10 + c.front()", "12"},
        // Changing the container after the range was made is safe.
        Case{"var v = [1, 2, 3]; var r = range(v); v.clear(); r.back()", "3"},
        // A ranged for walks ranges, and whatever a script gives a range().
        Case{"var s = \"\"; for (x : retro([1, 2, 3])) { s += to_string(x); } s", "321"},
        Case{"var s = 0; for (x : retro(generate_range(1, 10))) { if (x == 5) { break; } "
             "s += x; } s",
             "40"},
        Case{"class Down { var n; def Down(k) { this.n = k } } "
             "def range(Down d) { retro(generate_range(1, d.n)) } "
             "var s = \"\"; for (x : Down(3)) { s += to_string(x); } s",
             "321"},
        Case{"generate_range(1, 5)", "[1, 2, 3, 4, 5]"}, Case{"generate_range(3, 1)", "[]"},
        Case{"generate_range(0.5, 2)", "[0.5, 1.5]"},
        Case{"type_name(generate_range(1l, 2)[0])", chai::test::kLongName},
        Case{"generate_range(2147483646, 2147483647)", "[2147483646, 2147483647]"}));

// The callbacks of foldl and reduce take their arguments in opposite orders. foldl passes the
// element first: subtracting over [1, 2, 3, 4] from 0 goes 1 - 0 = 1, 2 - 1 = 1, 3 - 1 = 2, 4 - 2
// = 2. reduce passes the running value first: 2 - 10 = -8, then -8 - 2.5 = -10.5, stored in an int
// as -10. Conversion happens at each step, not at the end, so [2.5, 1] summed from int 0 goes 2,
// then 3. A count of 1.5 takes two elements, since 1.5 and 0.5 are above zero and -0.5 is not; NaN
// is not above zero, so it takes none.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Library,
    ::testing::Values(
        Case{"map(range([1, 2, 3]), fun(x) { x * 2 })", "[2, 4, 6]"},
        Case{"map(range(\"ab\"), fun(c) { to_string(c) + \"!\" })", "[a!, b!]"},
        Case{"map(retro([1, 2, 3]), fun(x) { x })", "[3, 2, 1]"},
        Case{"filter([1, 2, 3, 4], odd)", "[1, 3]"},
        Case{"filter(\"hello\", fun(c) { c != 'l' })", "heo"},
        Case{"filter(range([1, 2, 3, 4]), even)", "[2, 4]"},
        Case{"foldl(range([1, 2, 3]), `*`, 10)", "60"},
        // foldl calls f(element, what it has so far).
        Case{"foldl([1, 2, 3, 4], fun(a, b) { a - b }, 0)", "2"},
        Case{"foldl([\"a\", \"b\", \"c\"], fun(x, y) { x + y }, \"\")", "cba"},
        Case{"foldl(range([1, 2, 3]), fun(e, so_far) { so_far * 10 + e }, 0)", "123"},
        Case{"foldl(\"abc\", fun(c, s) { to_string(c) + s }, \"!\")", "cba!"},
        Case{"foldl([\"a\": 1, \"b\": 2], fun(p, s) { s + p.first }, \"\")", "ab"},
        // What foldl has so far is a variable declared from the initial
        // value: each step's number is converted to its type as an
        // assignment converts, on Vectors, Ranges, strings and Maps alike.
        Case{"var r = foldl([2.5, 1], `+`, 0); [r, type_name(r)]", "[3, int]"},
        Case{"var r = foldl([0.75, 0.5], fun(e, acc) { acc + e }, 10); [r, type_name(r)]",
             "[10, int]"},
        Case{"var r = foldl([1.5f, 2.5f], `*`, 2); [r, type_name(r)]", "[7, int]"},
        Case{"var r = foldl([1, 2], fun(e, acc) { e }, 0.5); [r, type_name(r)]", "[2, double]"},
        Case{"var r = foldl([0.25, 0.5], `+`, 1.0f); [r, type_name(r)]", "[1.75, float]"},
        Case{"var r = foldl([1], `+`, 'a'); [r, type_name(r)]", "[b, char]"},
        Case{"var x = 0; x = 3000000000; var y = 0; y = 1e30; "
             "[foldl([3000000000], `+`, 0), x, foldl([1e30], `+`, 0), y]",
             "[-1294967296, -1294967296, 0, 0]"},
        Case{"[foldl(range([2.5, 1]), `+`, 0), foldl(\"ab\", fun(c, n) { n + 0.5 }, 1), "
             "foldl([\"a\": 1.5, \"b\": 2.5], fun(p, n) { n + p.second }, 0)]",
             "[3, 1, 3]"},
        // Other values than numbers are kept as each step gives them.
        Case{"foldl([1, 2], fun(e, s) { s + to_string(e * 1.5) }, \"\")", "1.53"},
        Case{"foldl([1, 2], fun(e, v) { v.push_back(e * 1.5); v }, [])", "[1.5, 3]"},
        // ... declared from a copy of it: the caller's value is untouched.
        Case{"var w = [0]; var r = foldl([1, 2], fun(e, v) { v.push_back(e); v }, w); [w, r]",
             "[[0], [0, 1, 2]]"},
        Case{"foldl([1, 2, 3], fun(e, f) { fun[f, e](x) { f(x) * 10 + e } }, fun(x) { x })(0)",
             "123"},
        // sum and product start from 0.0 and 1.0.
        Case{"[sum([1, 2]) / 4, product([2, 3]) / 4, sum(range([1])) / 4]", "[0.75, 1.5, 0.25]"},
        Case{"[type_name(sum([])), type_name(product(retro([2])))]", "[double, double]"},
        // max(a, b) is a > b ? a : b, min(a, b) is a < b ? a : b: equal ones give b.
        Case{"[max(2, 1), min(2, 1), max(\"a\", \"b\"), min(\"a\", \"b\")]", "[2, 1, b, a]"},
        Case{"[type_name(max(1, 1.0)), type_name(min(1.0, 1))]", "[double, int]"},
        // take and drop count n down while it is above zero.
        Case{"[take([1, 2, 3], 1.5), drop([1, 2, 3], 1.5), take(\"abc\", 0.5), "
             "drop(range([1, 2]), -1.5), take([1], 0.0 / 0.0), drop([1, 2], 1e30)]",
             "[[1, 2], [3], a, [1, 2], [], []]"},
        // even(x) is x % 2 == 0.
        Case{"[even(4), odd(3), even(3), odd(-3), even(0u), odd('a')]",
             "[true, true, false, true, true, true]"},
        Case{"var s = \"\"; for_each(\"abc\", fun[s](c) { s += to_string(c); }); s", "abc"},
        Case{"reduce([1, 2, 3, 4], `+`)", "10"}, Case{"reduce([\"a\", \"b\"], `+`)", "ab"},
        // What reduce has so far keeps the first element's type, as foldl's
        // keeps its initial value's.
        Case{"var r = reduce([3, 0.1, 63, 2.5], `*`); [r, type_name(r)]", "[0, int]"},
        Case{"reduce([2, 10, 2.5], fun(a, b) { a - b })", "-10"},
        Case{"var r = reduce([2.5, 1, 2], `+`); [r, type_name(r)]", "[5.5, double]"},
        Case{"var r = reduce(range([1.5f, 2, 0.25]), `*`); [r, type_name(r)]", "[0.75, float]"},
        Case{"var r = reduce(\"ab\", fun(a, b) { a + 1 }); [r, type_name(r)]", "[b, char]"},
        Case{"reduce([\"a\": 1, \"b\": 2], fun(p, q) { p })", "<a, 1>"},
        Case{"sum([1, 2, 3, 4])", "10"}, Case{"sum(range([1.5, 2]))", "3.5"}, Case{"sum([])", "0"},
        Case{"product([1, 2, 3, 4])", "24"}, Case{"product(retro([2, 2.5]))", "5"},
        Case{"take([1, 2, 3], 2)", "[1, 2]"}, Case{"take([1, 2, 3], 9)", "[1, 2, 3]"},
        Case{"take(\"hello\", 2)", "he"}, Case{"take(range([1, 2, 3]), 1)", "[1]"},
        Case{"drop([1, 2, 3], 2)", "[3]"}, Case{"drop(\"hello\", 3)", "lo"},
        Case{"drop(retro([1, 2, 3]), 1)", "[2, 1]"},
        Case{"take_while([1, 2, 3, 1], fun(x) { x < 3 })", "[1, 2]"},
        Case{"drop_while([1, 2, 3, 1], fun(x) { x < 3 })", "[3, 1]"},
        Case{"take_while(\"aab\", fun(c) { c == 'a' })", "aa"},
        Case{"drop_while([1, 2], fun(x) { true })", "[]"},
        Case{"zip([1, 2, 3], [4, 5, 6])", "[[1, 4], [2, 5], [3, 6]]"},
        Case{"zip([1, 2, 3], \"ab\")", "[[1, a], [2, b]]"},
        Case{"zip_with(`+`, [1, 2, 3], [4, 5, 6])", "[5, 7, 9]"},
        Case{"zip_with(fun(a, b) { a * b }, range([1, 2]), [3, 4, 5])", "[3, 8]"},
        Case{"collate(1, 2)", "[1, 2]"}, Case{"collate([1], \"a\")", "[[1], a]"},
        Case{"concat([1, 2, 3], [4, 5, 6])", "[1, 2, 3, 4, 5, 6]"},
        Case{"concat(range([1]), retro([2, 3]))", "[1, 3, 2]"},
        Case{"concat(\"ab\", \"cd\")", "abcd"}, Case{"join([1, 2, 3], \"*\")", "1*2*3"},
        Case{"join(\"abc\", \"-\")", "a-b-c"}, Case{"join(retro([1, 2]), \", \")", "2, 1"},
        Case{"find([1, 2, 3], 2).front()", "2"}, Case{"find([1, 2, 3], 2).size()", "2"},
        Case{"find([1, 2, 3], 9).empty()", "true"}, Case{"find([1, \"x\", 3], \"x\").front()", "x"},
        Case{"find([1, 2, 3], 2, fun(a, b) { a > b }).front()", "3"},
        // The string searches keep their meaning.
        Case{"to_string(\"hello\".find(\"l\", 3)) + to_string(\"hello\".find(\"l\"))", "32"},
        Case{"var v = [1]; var ins = back_inserter(v); ins(2); ins(\"s\"); v", "[1, 2, s]"},
        Case{"var s = \"a\"; var ins = back_inserter(s); ins('b'); ins(\"cd\"); s", "abcd"},
        Case{"throws_exception(fun() { throw(1) })", "1"},
        Case{"throws_exception(fun() { [1][4] })", "Index out of range: 4 (size 1)"},
        Case{"throws_exception(fun() { 1 })", ""},
        // Any value: calling a value that is not a function is an error it
        // reports.
        Case{"throws_exception(1)",
             "Error: \"Error with function dispatch: value is not a function\" "},
        Case{"var t = now(); type_name(t) == \"double\" && now() >= t", "true"},
        // Callbacks may change the container being walked.
        Case{"var v = [1, 2, 3]; map(v, fun[v](x) { v.clear(); x })", "[1, 2, 3]"},
        Case{"var v = [1, 2, 3]; filter(v, fun[v](x) { v.push_back(x); true }).size() * 10 + "
             "v.size()",
             "36"},
        Case{"var v = [1, 2]; take_while(v, fun[v](x) { v.clear(); true })", "[1, 2]"}));

// Text here passes through three layers of escapes: the C++ literal, the script's string literal
// and JSON itself. Four backslashes and an n in this source reach the script as two and an n, and
// reach from_json as one, which it reads as a newline. The pair ud83d, ude00 must join into one
// character, four bytes in UTF-8. A number with a fraction or an exponent reads as double and a
// plain whole one as int64_t, so to_json has to write 1.0 rather than 1 for a double to come back
// as a double. Maps are written in key order, whatever order the script gave.
INSTANTIATE_TEST_SUITE_P(
    Json, Library,
    ::testing::Values(
        Case{"from_json(\"[1, 2.5, \\\"s\\\", true, false]\")", "[1, 2.5, s, true, false]"},
        Case{"var m = from_json(\"{\\\"a\\\": {\\\"b\\\": [1, {}]}}\"); m[\"a\"][\"b\"][0]", "1"},
        Case{"type_name(from_json(\"1\")) + type_name(from_json(\"1.0\")) + "
             "type_name(from_json(\"1e2\"))",
             "int64_tdoubledouble"},
        Case{"type_name(from_json(\"12345678901\"))", "int64_t"},
        Case{"from_json(\"null\").is_var_undef()", "true"},
        Case{"from_json(\" \\\"a\\\\n\\\\u00e9\\\\\\\"\\\" \")", "a\n\xc3\xa9\""},
        Case{"from_json(\"\\\"\\\\ud83d\\\\ude00\\\"\")", "\xf0\x9f\x98\x80"},
        Case{"to_json([1, 2.5, \"q\\\"\", true, false])", "[1, 2.5, \"q\\\"\", true, false]"},
        Case{"to_json([\"b\": 1, \"a\": []])", "{\n  \"a\" : [],\n  \"b\" : 1\n}"},
        Case{"to_json(1.0)", "1.0"}, Case{"to_json(\"tab\\t\")", "\"tab\\t\""},
        Case{"to_json(from_json(\"[null]\"))", "[null]"},
        Case{"class P { var x; def P() { this.x = 2 } } to_json(P())", "{\n  \"x\" : 2\n}"},
        // Round trip of every kind of value, nested.
        Case{"var d = [\"n\": [1, -2, 0.25, 1e300], \"s\": \"a\\\"b\\\\c\\n\", \"t\": true, "
             "\"f\": false, \"m\": [\"deep\": [[[]]], \"e\": [\"x\": 1]]]; "
             "var back = from_json(to_json(d)); to_json(back) == to_json(d) && "
             "back[\"n\"][3] == 1e300 && back[\"m\"][\"e\"][\"x\"] == 1 && "
             "type_name(back[\"n\"][2]) == \"double\"",
             "true"},
        Case{"var v = [1, [2, [\"k\": \"v\"]], \"x\"]; var b = from_json(to_json(v)); "
             "to_json(b) == to_json(v) && b[1][1][\"k\"] == \"v\" && b[0] == 1",
             "true"}));

// Offsets in the JSON errors count from zero in the text from_json receives, after the C++ and
// script escapes are gone. In {"a" 1} the space is at 4 and is skipped, so the missing colon is
// reported at 5, where the 1 stands. Text that ends too early reports its length: [1, 2 has five
// characters, hence 5. A bad word is reported at its start, so tru gives 0, while a number out of
// range is reported past its last digit, so 1e999 gives 5. The 300 levels in the nesting cases
// only need to exceed the bound; reading stops at offset 201, long before the brackets run out.
INSTANTIATE_TEST_SUITE_P(
    Misuse, LibraryErrors,
    ::testing::Values(
        Case{"range([]).front()", "front called on an empty Range"},
        // map of a string makes a string: each result must be a char.
        Case{"map(\"ab\", fun(c) { to_string(c) + \"!\" })",
             "map of a string makes a string: the function gave string, not a char"},
        Case{"var r = range([1]); r.pop_front(); r.pop_front()",
             "pop_front called on an empty Range"},
        Case{"retro([]).back()", "back called on an empty Range"},
        Case{"range(1)", "Error with function dispatch for function 'range'"},
        Case{"generate_range(1, 100000000)", "generate_range of more than 10000000 elements"},
        Case{"generate_range(\"a\", \"b\")", "generate_range needs two numbers"},
        // reduce is guarded to two elements or more.
        Case{"reduce([], `+`)", "Guard evaluation failed"},
        Case{"reduce([7], `+`)", "Guard evaluation failed"},
        Case{"reduce(\"a\", `+`)", "Guard evaluation failed"},
        Case{"reduce([\"a\": 1], fun(p, q) { p })", "Guard evaluation failed"},
        Case{"reduce(range([1.5]), `*`)", "Guard evaluation failed"},
        Case{"even(2.5)", "Error with numeric operator calling: %"},
        Case{"odd(1.5f)", "Error with numeric operator calling: %"},
        Case{"even(\"a\")", "Error with function dispatch for function '%'"},
        Case{"sum([\"a\"])", "Error with function dispatch for function '+'"},
        // A step's result of another type than the initial value: the
        // error of assigning it.
        Case{"foldl([1, 2], fun(e, s) { e }, \"\")", "Mismatched types in equation"},
        Case{"foldl([\"a\"], fun(e, n) { e }, 0)", "Mismatched types in equation"},
        Case{"foldl(range([1]), fun(e, v) { e }, [])", "Mismatched types in equation"},
        Case{"foldl(\"a\", fun(c, f) { 1.5 }, fun(x) { x })", "Mismatched types in equation"},
        Case{"take_while([1], fun(x) { 1 })", "Predicate did not return a bool"},
        Case{"zip(1, [2])", "Expected a Vector, a Map, a string or a Range"},
        Case{"take(\"ab\", \"x\")", "Expected a number of elements"},
        Case{"var s = \"\"; back_inserter(s)(1)",
             "Only chars and strings can be added to a string, not int"},
        Case{"back_inserter(1)", "back_inserter needs a Vector or a string"},
        Case{"from_json(\"[1, 2\")", "JSON parse error at offset 5: expected ']'"},
        Case{"from_json(\"{\\\"a\\\" 1}\")", "JSON parse error at offset 5: expected ':'"},
        Case{"from_json(\"tru\")", "JSON parse error at offset 0: unexpected character 't'"},
        Case{"from_json(\"1e999\")", "JSON parse error at offset 5: number out of range"},
        Case{"from_json(\"[-]\")", "JSON parse error at offset 2: bad number"},
        Case{"for (x : 5) { }", "Ranged for needs a Vector, a Map or a string"},
        Case{"from_json(\"1 2\")", "JSON parse error at offset 2: unexpected text after the value"},
        Case{"from_json(\"\\\"abc\")", "JSON parse error at offset 4: unterminated string"},
        Case{"var s = \"\"; for (var i = 0; i < 300; ++i) { s += \"[\"; } from_json(s)",
             "JSON parse error at offset 201: nested too deeply"},
        Case{"to_json(fun(x) { x })", "Unknown object type to convert to JSON"},
        Case{"to_json(1.0 / 0.0)", "JSON has no form for inf"},
        Case{"var v = []; for (var i = 0; i < 300; ++i) { v = [v]; } to_json(v)",
             "to_json: value nested too deeply (or contains itself)"}));

} // namespace
