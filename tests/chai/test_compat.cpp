// Behaviour a ChaiScript writer relies on from the language's documentation:
// container equality and access, typed catches of library failures, the
// named comparisons, bind, value classification, function introspection,
// copies of objects, method_missing and JSON. Each script with the text of
// its result, or the reason of the error it raises.
#include "tests/chai/ScriptRun.h"

#include <gtest/gtest.h>

namespace {

using Case = chai::test::ScriptCase;

CHAI_RESULT_TABLE(Compat, GivesExpectedResult)

CHAI_ERROR_TABLE(CompatErrors, RaiseEvalErrorWithReason)

INSTANTIATE_TEST_SUITE_P(
    Containers, Compat,
    ::testing::Values(
        Case{"[\"a\": 1, \"b\": [1, 2]] == [\"b\": [1, 2], \"a\": 1]", "true"},
        Case{"[\"a\": 1] == [\"a\": 2]", "false"}, Case{"[\"a\": 1] == [\"b\": 1]", "false"},
        Case{"[\"a\": 1] == [\"a\": 1, \"b\": 2]", "false"}, Case{"Map() == Map()", "true"},
        // Equal numbers of different types are equal; a number and a string are not.
        Case{"[\"a\": 1] == [\"a\": 1.0]", "true"}, Case{"[\"a\": 1] == [\"a\": \"1\"]", "false"},
        Case{"[\"a\": 1] != [\"a\": 2]", "true"}, Case{"[\"a\": 1] != [\"a\": 1]", "false"},
        Case{"[1, 2] != [1, 3]", "true"}, Case{"[1, 2] != [1, 2]", "false"},
        Case{"[1, \"x\"] == [1, 2]", "false"},
        // insert takes a key/value pair and keeps a key already there.
        Case{"var m = [\"a\": 1]; m.insert(Pair(\"b\", 2)); m", "[<a, 1>, <b, 2>]"},
        Case{"var m = [\"a\": 1]; m.insert(Pair(\"a\", 2)); m[\"a\"]", "1"},
        Case{"var m = [\"a\": 1, \"b\": 2]; var n = Map(); for (p : m) { n.insert(p) } n == m",
             "true"},
        // Map_Pair holds the value given; insert copies it, insert_ref keeps it.
        Case{"var x = 1; var m = Map(); m.insert(Map_Pair(\"c\", x)); "
             "m.insert_ref(Map_Pair(\"r\", x)); x = 2; m",
             "[<c, 1>, <r, 2>]"},
        Case{"var m = Map(); m.insert_ref(Map_Pair(\"r\", 5)); m[\"r\"]", "5"},
        // insert of a Map adds its pairs; keys already there keep their values.
        Case{"var m = [\"a\": 1]; m.insert([\"b\": 2, \"a\": 5]); m", "[<a, 1>, <b, 2>]"},
        Case{"var m = [\"a\": 1]; m.insert(m); m.insert(Map()); m", "[<a, 1>]"},
        Case{"var m = Map(); var n = [\"k\": [1]]; m.insert(n); m[\"k\"].push_back(2); "
             "[n, m]",
             "[[<k, [1]>], [<k, [1, 2]>]]"},
        Case{"var m = [\"a\": 1]; m.at(\"a\")", "1"},
        Case{"var m = [\"a\": [1, 2]]; m.at(\"a\").push_back(3); m", "[<a, [1, 2, 3]>]"},
        Case{"[4, 5].at(1)", "5"}, Case{"var v = [4, 5]; v.at(0) = 7; v", "[7, 5]"},
        Case{"\"abc\".data() + \"abc\".c_str()", "abcabc"}));

INSTANTIATE_TEST_SUITE_P(
    TypedCatch, Compat,
    ::testing::Values(
        Case{"try { Map().at(\"x\") } catch (out_of_range e) { \"caught: \" + e.what() }",
             "caught: map::at"},
        Case{"try { [1].at(3) } catch (out_of_range e) { e.what() }",
             "Index out of range: 3 (size 1)"},
        // A catch of a base class takes it too; one of another kind does not.
        Case{"try { Map().at(\"x\") } catch (logic_error e) { \"logic\" }", "logic"},
        Case{"try { Map().at(\"x\") } catch (exception e) { \"exception\" }", "exception"},
        Case{"try { Map().at(\"x\") } catch (runtime_error e) { \"runtime\" } "
             "catch (out_of_range e) { \"range\" }",
             "range"},
        Case{"try { Map().at(\"x\") } catch (arithmetic_error e) { \"arith\" } catch (e) { "
             "\"any: \" + e.what() }",
             "any: map::at"},
        Case{"try { 1 / 0 } catch (arithmetic_error e) { e.what() }",
             "Arithmetic error: divide by zero"},
        Case{"var z = 0; try { 7 % z } catch (arithmetic_error e) { e.what() }",
             "Arithmetic error: divide by zero"},
        Case{"var x = 4; try { x /= 0; } catch (arithmetic_error e) { \"caught\" }", "caught"},
        Case{"var x = 4l; var z = 0l; try { x / z } catch (runtime_error e) { \"runtime\" }",
             "runtime"},
        Case{"def f(d) { 10 / d } try { f(0) } catch (arithmetic_error e) { \"in call\" }",
             "in call"},
        // Division by a floating zero is not an error; by an integer zero it
        // is, whatever is divided.
        Case{"1.0 / 0.0", "inf"}, Case{"var z = 0.0; [1 / z, -1.0 / z]", "[inf, -inf]"},
        Case{"var c = 0; try { 7.0 / c } catch (arithmetic_error e) { e.what() }",
             "Arithmetic error: divide by zero"},
        Case{"var d = 2.5; try { d /= 0u } catch (arithmetic_error e) { e.what() }",
             "Arithmetic error: divide by zero"},
        Case{"try { 7.5f / 0l } catch (arithmetic_error e) { e.what() }",
             "Arithmetic error: divide by zero"},
        Case{"def f(x, y) { x / y } try { f(1.5, 0ull) } catch (arithmetic_error e) { e.what() }",
             "Arithmetic error: divide by zero"},
        // A remainder by an integer zero fails for every integer type; with a
        // floating operand the remainder itself is refused.
        Case{"var c = 0ll; try { 7u % c } catch (arithmetic_error e) { e.what() }",
             "Arithmetic error: divide by zero"},
        Case{"var c = 0; try { 7.0 % c } catch (arithmetic_error e) { \"arith\" } "
             "catch (e) { e.what() }",
             "Error: \"Error with numeric operator calling: %\" "},
        // A shift of or by a floating value is the engine's own error:
        // no typed catch but eval_error takes it.
        Case{"try { 3 << 1.5 } catch (arithmetic_error e) { \"arith\" } "
             "catch (runtime_error e) { \"runtime\" } catch (eval_error e) { e.what() }",
             "Error: \"Error with numeric operator calling: <<\" "},
        Case{"var d = 2.0; try { d >>= 1 } catch (arithmetic_error e) { \"arith\" } "
             "catch (e) { e.what() }",
             "Error: \"Error with numeric operator calling: >>\" "},
        // So is the refusal of reduce's guard.
        Case{"try { reduce([1], `+`) } catch (runtime_error e) { \"runtime\" } "
             "catch (eval_error e) { e.what() }",
             "Error: \"Guard evaluation failed\" "},
        // Negating a floating zero keeps its sign.
        Case{"var z = 0.0; 1.0 / -z", "-inf"}, Case{"var z = 0.0f; 1 / -z", "-inf"},
        Case{"1.0 / -0.0", "-inf"}, Case{"def neg(x) { -x } 1.0 / neg(0.0)", "-inf"},
        Case{"var z = 0.0; var m = -z; [to_string(m), to_string(-m)]", "[-0, 0]"},
        // Other errors keep their own catches.
        Case{"try { nosuch() } catch (out_of_range e) { \"range\" } catch (eval_error e) { "
             "e.what() }",
             "Error: \"Can not find object: nosuch\" "}));

INSTANTIATE_TEST_SUITE_P(
    Comparisons, Compat,
    ::testing::Values(
        Case{"[lt(1, 2), lt(2, 1), gt(2, 1), lte(2, 2), gte(1, 2), eq(1, 1.0), ne(1, 2)]",
             "[true, false, true, true, false, true, true]"},
        Case{"[lt(\"a\", \"b\"), eq(\"a\", \"a\"), ne(\"a\", \"a\")]", "[true, true, false]"},
        Case{"contains([1, 2, 3], 2)", "true"}, Case{"contains([1, 2, 3], 4)", "false"},
        // The comparison is called with each element and the value.
        Case{"contains([1, 2, 3], 2, lt)", "true"}, Case{"contains([1, 2, 3], 1, lt)", "false"},
        Case{"contains([1, 2, 3], 3, gt)", "false"}, Case{"contains([5], 3, gt)", "true"},
        Case{"contains([1, 2, 3], 6, fun(e, v) { e * 2 == v })", "true"},
        Case{"contains(\"abc\", 'b')", "true"}, Case{"contains(\"abc\", 'z', eq)", "false"},
        Case{"contains(range([1, 2]), 2)", "true"},
        Case{"contains([\"a\": 1], \"a\", fun(p, k) { p.first == k })", "true"},
        Case{"contains([\"a\": 1], \"a\")", "true"}));

// throws_exception gives what the error's what() gives, "" when nothing is
// raised; a thrown value that is no error gives its text.
INSTANTIATE_TEST_SUITE_P(
    ThrowsException, Compat,
    ::testing::Values(
        Case{"throws_exception(fun() { throw(1) })", "1"},
        Case{"throws_exception(fun() { throw(runtime_error(\"late\")) })", "late"},
        Case{"throws_exception(fun() { Map().at(\"k\") })", "map::at"},
        Case{"throws_exception(fun() { 1 / 0 })", "Arithmetic error: divide by zero"},
        Case{"throws_exception(fun() { 1 })", ""},
        Case{"throws_exception(5)",
             "Error: \"Error with function dispatch: value is not a function\" "},
        Case{"throws_exception.get_arity()", "1"},
        Case{"get_eval_error(fun() { 1 + \"a\" }).what()",
             "Error: \"Error with function dispatch for function '+'\" With parameters: (int, "
             "string) "},
        Case{"get_eval_error(fun() { [1].at(3) }).reason()", "Index out of range: 3 (size 1)"},
        Case{"type_name(get_eval_error(fun() { nosuch() }))", "eval_error"},
        Case{"try { get_eval_error(fun() { 1 }) } catch (e) { e.reason() }",
             "get_eval_error: the function raised no error"},
        Case{"try { get_eval_error(fun() { throw(7) }) } catch (e) { e }", "7"}));

TEST(CompatThrowsException, LetsARunPastItsBudgetEnd) {
    chai::ChaiScript engine;
    chai::Limits limits;
    limits.max_steps = 10000;
    engine.set_limits(limits);
    EXPECT_THROW(engine.eval("throws_exception(fun() { while (true) {} })"),
                 chai::exception::budget_error);
    // The engine runs again at once, and an ordinary error is still reported.
    EXPECT_EQ(engine.eval<std::string>("throws_exception(fun() { [1].at(2) })"),
              "Index out of range: 2 (size 1)");
}

TEST(CompatTypedCatch, HostFailuresKeepTheirKind) {
    chai::ChaiScript engine;
    engine.add(chai::fun([](int i) -> int {
                   if (i < 0)
                       throw std::out_of_range("negative index");
                   if (i == 0)
                       throw std::invalid_argument("zero");
                   return i;
               }),
               "pick");
    EXPECT_EQ(engine.eval<std::string>(
                  "def f(i) { pick(i) } try { f(-1) } catch (out_of_range e) { e.what() }"),
              "negative index");
    EXPECT_EQ(engine.eval<std::string>("try { pick(0) } catch (out_of_range e) { \"range\" } "
                                       "catch (logic_error e) { \"logic: \" + e.what() }"),
              "logic: zero");
    // Uncaught, it reaches the host as an evaluation error with its reason.
    try {
        engine.eval("pick(-1)");
        FAIL() << "no error";
    } catch (const chai::exception::eval_error& e) {
        EXPECT_EQ(e.reason, "negative index");
        EXPECT_EQ(e.kind, "out_of_range");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bind, Compat,
    ::testing::Values(
        Case{"var n = bind(fun(x, y) { x * y }, _, 10); n(2)", "20"},
        Case{"var f = bind(fun(x, y, z) { x * 100 + y * 10 + z }, _, 2, _); [f(1, 3), "
             "f.get_arity()]",
             "[123, 2]"},
        Case{"bind(fun(x, y) { x - y }, 5, 3).get_arity()", "0"},
        Case{"bind(fun(x, y) { x - y }, 5, 3)()", "2"},
        // An overload set binds any number of arguments.
        Case{"var f = bind(`+`, 3, _); var g = bind(f, 10); [f(4), f.get_arity(), g(), "
             "g.get_arity()]",
             "[7, 1, 13, 0]"},
        // The open places keep the types of the bound function's parameters.
        Case{"def f(int a, string b, c) { to_string(a) + b + c } var g = bind(f, _, \"b\", _); "
             "var s = g(1, \"c\"); for (t : g.get_param_types()) { s += \" \" + t.name() } s",
             "1bc Object int Object"}));

// Scripts after the definition of a class A with one attribute x.
class ClassCompat : public ::testing::TestWithParam<Case> {};

TEST_P(ClassCompat, GivesExpectedResult) {
    std::string script =
        std::string("class A { var x; def A(v) { this.x = v } } ") + GetParam().script;
    EXPECT_EQ(chai::test::result_of(script), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    ObjectCopies, ClassCompat,
    ::testing::Values(
        // Assignment copies one class object into another; each stays its own.
        Case{"var a = A(1); var b = A(5); a = b; b.x = 7; [a.x, b.x]", "[5, 7]"},
        Case{"var a = A(1); var b = A(5); a = b; a == b", "true"},
        Case{"var a = A(1); var b = A(5); a = b; b.y = 1; a.has_attr(\"y\")", "false"},
        Case{"var a = A(1); var b = a; b.x = 2; [a.x, b.x]", "[1, 2]"},
        // Containers in attributes are copied, objects in them are shared.
        Case{"var a = A([1]); var b = a; b.x.push_back(2); [a.x, b.x]", "[[1], [1, 2]]"},
        Case{"var a = A(A(1)); var b = a; b.x.x = 3; a.x.x", "3"},
        // Parameters and method calls still act on the object itself.
        Case{"def set(o, v) { o.x = v } var a = A(1); set(a, 9); a.x", "9"},
        Case{"var a = A(1); var r := a; r.x = 4; a.x", "4"},
        Case{"var a = A(1); clone(a).x = 6; a.x", "1"},
        // Assigning an object into its own attribute copies it into the
        // attribute's object, which then holds itself.
        Case{"var a = A(A(2)); a.x = a; [type_name(a.x.x.x), a.x.x.x == a.x]", "[A, true]"}));

INSTANTIATE_TEST_SUITE_P(
    NamespaceCopies, Compat,
    ::testing::Values(
        Case{"namespace(\"n\"); n.x = 1; var c = n; c.x = 2; [n.x, c.x, type_name(c)]",
             "[1, 2, Namespace]"},
        Case{"namespace(\"n\"); var c = n; c.y = 2; n.has_attr(\"y\")", "false"},
        // The namespace itself is still one object: namespace() gives it back.
        Case{"namespace(\"n\"); n.x = 1; namespace(\"n\").x = 3; n.x", "3"},
        Case{"namespace(\"n\"); n.f = fun(v) { v * 2 }; var c = n; c.f(4)", "8"}));

// method_missing(object, name, [arguments]) takes method calls on any
// object that no function takes, and the same calls written as free calls.
constexpr const char* kMissing3 =
    "def method_missing(int i, string name, Vector v) { \"${i} ${name} ${v.size()}\" } ";
constexpr const char* kMissing2 =
    "def method_missing(o, string name) { fun[name](x) { name + to_string(x) } } ";

std::string with(const char* prelude, const char* script) {
    return std::string(prelude) + script;
}

TEST(CompatMethodMissing, TakesCallsNoFunctionTakes) {
    struct Row {
        const char* prelude;
        const char* script;
        const char* expected;
    };
    const Row rows[] = {
        {kMissing3, "5.bob(1, 2, 3)", "5 bob 3"},
        {kMissing3, "bob(5, 1)", "5 bob 1"},
        {kMissing3, "5.bob()", "5 bob 0"},
        {kMissing3, "5.bob", "5 bob 0"},
        // A function of the name that does not take the arguments.
        {kMissing3, "def f(string s) { s } f(1)", "1 f 0"},
        {kMissing3, "def f(string s) { s } f(\"x\")", "x"},
        // Two parameters: a property; a function in it takes the arguments.
        {kMissing2, "5.foo(2)", "foo2"},
        {kMissing2, "foo(5, 3)", "foo3"},
        {kMissing2, "type_name(5.foo)", "Function"},
        // Both forms take the call: the three-parameter one wins.
        {"def method_missing(o, string n) { \"two\" } "
         "def method_missing(o, string n, Vector v) { \"three\" } ",
         "[5.foo(), 5.foo, foo(1), 5.foo(1)]", "[three, three, three, three]"},
        // Objects keep their attributes first.
        {kMissing2, "var o = Dynamic_Object(); o.f = fun(x) { x * 2 }; o.f(4)", "8"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(chai::test::result_of(with(r.prelude, r.script)), r.expected) << r.script;
}

TEST(CompatMethodMissing, LeavesOtherCallsToTheirErrors) {
    struct Row {
        const char* script;
        const char* expected;
    };
    const Row rows[] = {
        // No object to call it on.
        {"nosuch()", "Can not find object: nosuch"},
        // method_missing takes ints only.
        {"\"s\".bob(1)", "Can not find object: bob"},
        {"bob(\"s\")", "Can not find object: bob"},
        {"def f(string s) { s } f(true)", "Error with function dispatch for function 'f'"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(chai::test::error_of(with(kMissing3, r.script)), r.expected) << r.script;
    EXPECT_EQ(chai::test::error_of("5.bob(1)"), "Can not find object: bob");
}

// is_var_const, is_var_pointer, is_var_reference and is_var_undef.
INSTANTIATE_TEST_SUITE_P(
    Classification, Compat,
    ::testing::Values(
        // Literals are constants; what a script makes from them is not.
        Case{"[is_var_const(1), is_var_const(\"s\"), is_var_const(1.5), is_var_const(true)]",
             "[true, true, true, true]"},
        Case{"var x = 1; [is_var_const(x), is_var_const(1 + 1), is_var_const([1]), "
             "is_var_const(to_string(1))]",
             "[false, false, false, false]"},
        Case{"def f(v) { is_var_const(v) } [f(1), f(1 + 1)]", "[true, false]"},
        Case{"auto i; [i.is_var_undef(), is_var_undef(i), is_var_const(i), is_var_pointer(i)]",
             "[true, true, false, false]"},
        Case{"var j; j = 2; is_var_undef(j)", "false"},
        // Values a script holds are held by pointer, not as references.
        Case{"var x = 1; var v = [2]; [is_var_pointer(x), is_var_pointer(1), is_var_pointer(v[0]), "
             "is_var_pointer(v), is_var_reference(x)]",
             "[true, true, true, true, false]"}));

TEST(CompatClassification, HostReferencesAreReferencesNotPointers) {
    chai::ChaiScript engine;
    int x = 4;
    engine.add(chai::var(std::ref(x)), "hx");
    engine.add(chai::var(5), "hv");
    engine.add(chai::const_var(6), "hc");
    EXPECT_EQ(engine.eval<std::string>("to_string([is_var_reference(hx), is_var_pointer(hx)])"),
              "[true, false]");
    EXPECT_EQ(engine.eval<std::string>("to_string([is_var_reference(hv), is_var_pointer(hv)])"),
              "[false, true]");
    EXPECT_EQ(engine.eval<std::string>("to_string([is_var_const(hc), is_var_const(hv)])"),
              "[true, false]");
}

// get_param_types: the result type first, then one per parameter.
INSTANTIATE_TEST_SUITE_P(
    ParamTypes, Compat,
    ::testing::Values(
        Case{"def names(f) { var s = []; for (t : f.get_param_types()) { s.push_back(t.name()) } "
             "s } def g(int a, string b) { a } names(g)",
             "[Object, int, string]"},
        // No parameters, or any number of them: the result type alone.
        Case{"fun() { 1 }.get_param_types().size()", "1"},
        Case{"`print`.get_param_types().size()", "2"},
        // C++ functions know their result type.
        Case{"var t = `size`.get_contained_functions(); var s = []; for (f : t) { "
             "s.push_back(f.get_param_types()[0].name()) } s[0]",
             "size_t"},
        Case{"`clear`.get_contained_functions()[0].get_param_types()[0].is_type_void()", "true"},
        Case{"`to_string`.get_param_types()[0].name()", "Object"}));

// Operators a script defines on the built-in types, called as operators,
// by name and as compound assignments; number parameters take any number.
INSTANTIATE_TEST_SUITE_P(
    ScriptOperators, Compat,
    ::testing::Values(
        Case{"def string::`*`(double d) { var s = \"\"; for (var i = 0; i < d; ++i) { s += "
             "this } s } [\"ab\" * 3.0, \"ab\" * 2, `*`(\"x\", 2.0)]",
             "[ababab, abab, xx]"},
        Case{"def `*`(string s, int n) { var r = \"\"; for (var i = 0; i < n; ++i) { r += s } r "
             "} var a = \"ab\"; a *= 2; a",
             "abab"},
        Case{"def string::`/=`(double n) { this = this.substr(0, to_int(this.size() / n)) } "
             "var a = \"abcdef\"; a /= 2; a",
             "abc"},
        Case{"def `/=`(Vector v, int n) { v = take(v, v.size() / n) } var v = [1, 2, 3, 4]; "
             "v /= 2; v",
             "[1, 2]"},
        Case{"def `+`(int a, string b) { to_string(a) + b } 1 + \"x\"", "1x"},
        Case{"def `-`(string s) { \"neg \" + s } -\"x\"", "neg x"},
        Case{"def `<`(Vector a, Vector b) { a.size() < b.size() } [[1] < [1, 2], [1, 2] < [1]]",
             "[true, false]"},
        // Arithmetic on two numbers stays the built-in one.
        Case{"def `*`(int a, int b) { 42 } var x = 2; [2 * 3, x * 3]", "[6, 6]"},
        // Typed number parameters convert: an int reaches a double as a double.
        Case{"def f(double d) { type_name(d) } [f(1), f(2.5), f(3u)]", "[double, double, double]"},
        Case{"def f(int x) { \"int\" } def f(double x) { \"double\" } [f(1), f(1.5)]",
             "[int, double]"},
        // A parameter of its own type is still the caller's variable.
        Case{"def g(int x) { x = 5 } var a = 1; g(a); var b = 1.5; g(b); [a, b]", "[5, 1.5]"},
        // A number's own type is taken first; a conversion only where one
        // function takes it.
        Case{"def f(float x) { \"float\" } def f(double x) { \"double\" } "
             "[f(1.5f), f(2.5)]",
             "[float, double]"},
        Case{"def f(int x) { \"int\" } def f(string s) { s } [f(2.5f), f(\"s\")]", "[int, s]"},
        Case{"def f(int x) { \"int\" } def f(double x) { \"double\" } def f(x) { \"any\" } "
             "[f(2.5f), f(1), f(2.5)]",
             "[any, int, double]"},
        Case{"def f(int x) { \"int\" } def f(double x) { \"double\" } "
             "try { f(2.5f) } catch (e) { e.what() }",
             "Error: \"Error with function dispatch for function 'f'\" With parameters: (float) "},
        // The library's untyped definitions take a number before a
        // script's typed function converts it.
        Case{"def take(Vector v, int n) { \"mine\" } [take([1, 2, 3], 2), take([1, 2, 3], 2.5f)]",
             "[mine, [1, 2, 3]]"}));

// Two functions that take a number only by converting it, typed alike, are
// no choice: the call is a dispatch error, never a lost fraction.
INSTANTIATE_TEST_SUITE_P(
    NumberDispatch, CompatErrors,
    ::testing::Values(
        Case{"def f(int x) { x } def f(double x) { x } f(2.5f)",
             "Error with function dispatch for function 'f'"},
        Case{"def f(int x) { x } def f(double x) { x } f(2u)",
             "Error with function dispatch for function 'f'"},
        Case{"def f(int x) { x } def f(float x) { x } var d = 2.5; f(d)",
             "Error with function dispatch for function 'f'"},
        Case{"class A { def A() {} def m(int x) { x } def m(double x) { x } } A().m(1l)",
             "Error with function dispatch for function 'm'"},
        Case{"def f(int x) { x } def f(double x) { x } [1.5f].map(f)",
             "Error with function dispatch for function 'f'"},
        // However closely else typed.
        Case{"def f(int x, string s) { x } def f(double x, y) { x } f(2.5f, \"s\")",
             "Error with function dispatch for function 'f'"},
        Case{"def f(int x) : x > 0 { x } def f(double x) : false { x } f(2l)",
             "Error with function dispatch for function 'f'"}));

// to_json writes an object a member a line, indented two spaces a level;
// arrays stay on one line.
INSTANTIATE_TEST_SUITE_P(
    Json, Compat,
    ::testing::Values(
        Case{"to_json(Map())", "{\n\n}"}, Case{"to_json(Dynamic_Object())", "{\n\n}"},
        Case{"to_json([])", "[]"}, Case{"to_json([Map()])", "[{\n\n  }]"},
        Case{"to_json(from_json(\"{\\\"a\\\": \\\"string\\\", \\\"b\\\": null}\"))",
             "{\n  \"a\" : \"string\",\n  \"b\" : null\n}"},
        Case{"to_json([\"a\": [\"b\": 1], \"c\": [1, 2]])",
             "{\n  \"a\" : {\n    \"b\" : 1\n  },\n  \"c\" : [1, 2]\n}"},
        Case{"var o = Dynamic_Object(); o.x = 1; o.y = [true]; to_json(o)",
             "{\n  \"x\" : 1,\n  \"y\" : [true]\n}"},
        Case{"class P { var x; def P() { this.x = \"p\" } } to_json(P())", "{\n  \"x\" : \"p\"\n}"},
        // The layout reads back to what was written.
        Case{"var m = [\"a\": [\"b\": [1, Map()]], \"c\": 2.5]; from_json(to_json(m)) == m",
             "true"},
        Case{"from_json(to_json(Map())) == Map()", "true"},
        // Failures are runtime errors a script catches by type.
        Case{"try { from_json(\"[1, 2\") } catch (runtime_error e) { e.what() }",
             "JSON parse error at offset 5: expected ']'"},
        Case{"try { to_json(fun(x) { x }) } catch (runtime_error e) { e.what() }",
             "Unknown object type to convert to JSON"}));

// A block opens a scope only when it declares variables itself; otherwise
// what eval declares in it belongs to the scope around it (a for loop's
// own, where its counter is), and declaring a name twice in one scope is
// an error.
INSTANTIATE_TEST_SUITE_P(
    EvalScopes, Compat,
    ::testing::Values(
        Case{"{ eval(\"var q = 2\") } q", "2"},
        Case{"var n = 0; for (var i = 0; i < 3; ++i) { var t = i; eval(\"var i = 5\"); n += i } n",
             "15"},
        Case{"var n = 0; for (var i = 0; i < 3; ++i) { eval(\"var j = 5\"); n += j; break } n",
             "5"},
        // Declarations inside expressions give the block a scope; those of an
        // `if` or `switch` initialiser have one of their own.
        Case{"var n = 0; for (var i = 0; i < 3; ++i) { n += (var t = i) } n", "3"},
        Case{"var n = 0; for (var i = 0; i < 2; ++i) { if (var k = i; k > 0) { n += k } } n", "1"},
        Case{"var n = 0; for (var i = 0; i < 2; ++i) { switch (var k = i; k) { default { n += k "
             "} } } n",
             "1"},
        Case{"try { for (var i = 0; i < 3; ++i) { eval(\"var i = 5\") } } catch (e) { e.reason() }",
             "Variable redefined 'i'"}));

INSTANTIATE_TEST_SUITE_P(
    Redefinitions, CompatErrors,
    ::testing::Values(
        Case{"for (var i = 0; i < 3; ++i) { eval(\"var i = 5\") }", "Variable redefined 'i'"},
        Case{"def f() { for (var i = 0; i < 3; ++i) { eval(\"var i = 5\") } } f()",
             "Variable redefined 'i'"},
        Case{"var i = 0; while (i < 3) { eval(\"var i = 5\"); ++i }", "Variable redefined 'i'"},
        // A body that declares nothing keeps what eval declared for the next turn.
        Case{"for (var i = 0; i < 3; ++i) { eval(\"var k = i\") }", "Variable redefined 'k'"},
        Case{"var x = 1; { eval(\"var x = 2\") }", "Variable redefined 'x'"}));

// A script's definitions of names the standard library has. The language's
// own library defines some functions without parameter types or guard
// (join, find, sum, print, even, ...): an untyped, unguarded definition of
// the same name and arity repeats one and is refused. Others it defines
// with a guard (for_each, to_string of containers, ...) or in C++ with
// typed parameters: a script's untyped definition stands beside them.
// Of functions that take a call equally well, the library's C++ ones come
// first, then the script's own, then those standing for the language's
// definitions; a better type match wins over all of that.
INSTANTIATE_TEST_SUITE_P(
    LibraryNames, Compat,
    ::testing::Values(
        Case{"def for_each(container, function) { \"mine\" } for_each([1, 2], fun(x) { x })",
             "mine"},
        Case{"def for_each(container, function) { \"mine\" } for_each(\"ab\", fun(x) { x })",
             "mine"},
        Case{"global n = 0; def for_each(c, f) : false { } for_each([1, 2], fun(x) { n += x }); n",
             "3"},
        Case{"def to_string(x) { \"mine\" } to_string(5) + to_string(2.5) + to_string(\"s\") + "
             "to_string(true) + to_string(Dynamic_Object()) + to_string([1])",
             "52.5strueminemine"},
        Case{"def to_string(x) { \"mine\" } \"${5} ${[1]}\"", "5 mine"},
        // A typed definition is a better match than the untyped one it stands beside.
        Case{"def sum(Vector v) { \"mine\" } [sum([1, 2]), sum(\"\")]", "[mine, 0]"},
        Case{"def join(Vector v, string s) { \"mine\" } [join([1, 2], \"-\"), join(\"ab\", \"-\")]",
             "[mine, a-b]"},
        Case{"def even(int x) { \"mine\" } [even(2), odd(2)]", "[mine, false]"},
        // An int parameter is a closer match than the library's any number.
        Case{"def to_string(int i) { \"int\" } [to_string(3), to_string(2.5), \"${4}\"]",
             "[int, 2.5, int]"},
        Case{
            "class R { var n; def R(k) { this.n = k } } def for_each(R r, f) { "
            "for (var i = 0; i < r.n; ++i) { f(i) } } global s = 0; for_each(R(4), fun(x) { s += x "
            "}); for_each([10], fun(x) { s += x }); s",
            "16"}));

INSTANTIATE_TEST_SUITE_P(
    LibraryNames, CompatErrors,
    ::testing::Values(Case{"def join(v, sep) { \"mine\" }", "Function redefined 'join'"},
                      Case{"def find(v, x) { 0 }", "Function redefined 'find'"},
                      Case{"def sum(v) { 0 }", "Function redefined 'sum'"},
                      Case{"def even(x) { 0 }", "Function redefined 'even'"},
                      Case{"def print(x) { 0 }", "Function redefined 'print'"},
                      Case{"def map(c, f) { 0 }", "Function redefined 'map'"},
                      // Another arity, a type or a guard makes another definition.
                      Case{"def sum(v, w) { 0 } def find(Vector v, x) { 0 } "
                           "def join(v, s) : true { 0 } 1",
                           "no error"}));

INSTANTIATE_TEST_SUITE_P(
    Misuse, CompatErrors,
    ::testing::Values(
        Case{"Map().at(\"x\")", "map::at"},
        Case{"bind(fun(x, y) { x * y }, 3)", "bind: the function takes 2 arguments, 1 given"},
        Case{"bind(fun(x) { x }, 3, 4)", "bind: the function takes 1 arguments, 2 given"},
        Case{"def f(int a, string b, c) { a } bind(f, _, \"b\", _)(\"x\", 1)",
             "Error with function dispatch for function 'bound_function'"}));

} // namespace
