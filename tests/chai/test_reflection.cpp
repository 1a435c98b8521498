// Introspection: type objects and Type_Info, questions about values,
// function objects, the engine's tables, and caught evaluation errors.
#include "chai/ChaiScript.h"
#include "tests/chai/Fixtures.h"
#include "tests/chai/ScriptRun.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>

namespace {

using Case = chai::test::ScriptCase;

// The first table is shared by the Types, Functions and CaughtErrors sets below, where a case
// pairs a script with its result written as text: a bool is "true", a number its digits. The
// second takes the Misuse set, whose expected text is the reason of the error raised. Numeric
// cases often pack two answers into one number, the first times ten plus the second.
CHAI_RESULT_TABLE(Introspection, GivesExpectedResult)

CHAI_ERROR_TABLE(IntrospectionErrors, RaiseEvalErrorWithReason)

INSTANTIATE_TEST_SUITE_P(
    Types, Introspection,
    ::testing::Values(
        Case{"int_type.name() + \" \" + string_type.name() + \" \" + Vector_type.name()",
             "int string Vector"},
        Case{"type(\"int\") == int_type && type(\"string\") != int_type", "true"},
        Case{"type(\"double\").is_type_arithmetic() && !string_type.is_type_arithmetic()", "true"},
        Case{"void_type.is_type_void() && !int_type.is_type_void()", "true"},
        Case{"type(\"no_such\", false).is_type_undef() && !int_type.is_type_undef()", "true"},
        Case{"get_type_info(1.5).name()", "double"},
        Case{"to_string(get_type_info([1]))", "Vector"},
        Case{"var x; get_type_info(x).is_type_undef()", "true"},
        Case{"get_type_info(2).bare_equal(int_type) && !get_type_info(2).bare_equal(long_type)",
             "true"},
        Case{"is_type(1, int_type) && !is_type(1, string_type) && is_type(\"s\", string_type)",
             "true"},
        Case{"type_match(1, 2) && !type_match(1, 2.0) && type_match(\"a\", \"b\")", "true"},
        Case{"class Foo { } class Bar { } is_type(Foo(), type(\"Foo\")) && "
             "!is_type(Foo(), type(\"Bar\")) && type(\"Foo\").name() == \"Foo\"",
             "true"},
        Case{"is_type(Dynamic_Object(), Dynamic_Object_type)", "true"},
        // Library function names stay free as attribute names of objects.
        Case{"var o = Dynamic_Object(); o.name = \"n\"; o.line = 2; o.range = 3; o.size = 4; "
             "o.name + to_string(o.line + o.range + o.size)",
             "n9"},
        Case{"type_name(int_type)", "Type_Info"},
        Case{"is_type(range([1]), Range_type) && is_type(fun() { 1 }, Function_type)", "true"},
        Case{"var x; is_var_null(x) && !is_var_null(1) && !is_var_null(\"s\")", "true"},
        Case{"is_var_reference(1) || is_var_reference([1])", "false"},
        Case{"var one = 1; is_var_const(int_type) && !is_var_const(one)", "true"}));

// Entry 0 of get_param_types is the result's type, undefined for a script function, so parameter n
// stands at index n and f(int, string) gives 3 entries. A function of several forms has arity -1
// and lists its forms: two forms, the second of arity 2, make 2 * 10 + 2 = 22. One of a single
// form lists none. In look(), get_objects sees the local `inner` but not the caller's `outer`: 1 *
// 10 + 0 = 10.
INSTANTIATE_TEST_SUITE_P(
    Functions, Introspection,
    ::testing::Values(
        Case{"def f(int x, string s) { x } var t = get_param_types(f); "
             "to_string(t.size()) + \" \" + to_string(t[0].is_type_undef()) + \" \" + "
             "t[1].name() + \" \" + t[2].name()",
             "3 true int string"},
        Case{"get_param_types(fun(a) { a })[1].is_type_undef()", "true"},
        Case{"get_arity(fun(a, b) { a }) * 10 + get_arity(print)", "21"},
        Case{"def g(x) { 1 } def g(x, y) { 2 } get_arity(g)", "-1"},
        Case{"def g(x) { 1 } def g(x, y) { 2 } var c = get_contained_functions(g); "
             "c.size() * 10 + c[1].get_arity()",
             "22"},
        Case{"def h(x) { 1 } get_contained_functions(h).size()", "0"},
        Case{"def p(x) : x > 0 { 1 } var gd = get_guard(p); "
             "has_guard(p) && gd(5) && !gd(-5)",
             "true"},
        Case{"def q(x) { 1 } has_guard(q)", "false"}, Case{"def q(x) { 1 } get_annotation(q)", ""},
        Case{"call(`+`, [1, 2])", "3"}, Case{"call(fun() { \"none\" }, [])", "none"},
        Case{"def r(a, b) { a - b } call(r, [10, 4])", "6"},
        Case{"def mine(x) { x * 2 } get_functions()[\"mine\"](4)", "8"},
        Case{"get_functions().count(\"print\") + get_functions().count(\"no_such\")", "1"},
        Case{"global gg = 5; get_objects()[\"gg\"]", "5"},
        Case{"var here = \"h\"; get_objects()[\"here\"]", "h"},
        Case{"get_objects().count(\"int_type\")", "1"},
        Case{"var outer = 1; def look() { var inner = 2; "
             "get_objects().count(\"inner\") * 10 + get_objects().count(\"outer\") } look()",
             "10"}));

// Text for eval is escaped twice, once for C++ and once for the script's string, so \\n here is a
// line break only in the evaluated text. Positions count from 1: in "  q + ..." on the second line
// the operator stands at column 5. A call stack entry gives the place of the call, not of the
// failure: (1, 42) is the parenthesis of `inner()` within the try, while `no_such_thing` stands at
// column 15.
INSTANTIATE_TEST_SUITE_P(
    CaughtErrors, Introspection,
    ::testing::Values(
        Case{"try { eval(\"var q = 1;\\n  q + \\\"s\\\"\") } catch (e) { e.reason() }",
             "Error with function dispatch for function '+'"},
        Case{"try { eval(\"var q = 1;\\n  q + \\\"s\\\"\") } catch (e) { "
             "to_string(e.start_position().line()) + \",\" + "
             "to_string(e.start_position().column()) + \" \" + e.filename() }",
             "2,5 __EVAL__"},
        Case{"def inner() { no_such_thing } def outer() { inner() } "
             "try { outer() } catch (e) { e.call_stack().size() }",
             "2"},
        Case{"def inner() { no_such_thing } try { inner() } catch (e) { e.call_stack()[0] }",
             "'__EVAL__' (1, 42)"},
        Case{"try { no_such } catch (e) { e.pretty_print() }",
             "Error: \"Can not find object: no_such\" during evaluation at (1, 7)\n"}));

// The two failing uses of `call` differ in whom the error names: with a function given but too few
// arguments it is that function, '+'; with a first argument that is no function it is 'call'
// itself.
INSTANTIATE_TEST_SUITE_P(
    Misuse, IntrospectionErrors,
    ::testing::Values(Case{"type(\"no_such\")", "Type not known: no_such"},
                      // Type objects are shared by every engine: they cannot change.
                      Case{"int_type = string_type", "Error, cannot assign to constant value."},
                      Case{"def q(x) { 1 } get_guard(q)", "Function does not have a guard"},
                      Case{"call(`+`, [1])", "Error with function dispatch for function '+'"},
                      Case{"call(1, [1])", "Error with function dispatch for function 'call'"},
                      Case{"get_param_types(1)",
                           "Error with function dispatch for function 'get_param_types'"}));

// Gives all that `script` prints, from an engine of its own, so that classes and functions defined
// by one script can't clash with another's. An evaluation error is not caught here and fails the
// calling test.
std::string printed_by(const std::string& script) {
    chai::ChaiScript engine;
    std::string out;
    // Appends, because a script may print in several pieces; assigning would keep only the last.
    engine.set_print_handler([&](const std::string& s) { out += s; });
    engine.eval(script);
    return out;
}

TEST(Dumps, DumpObjectNamesTypeAndAttributes) {
    // The constructor sets x before n, and the class declares them in that order too, yet n is
    // expected first: the dump does not follow the order of declaration.
    EXPECT_EQ(printed_by("class P { var x; var n; def P() { this.x = 2; this.n = \"a\" } } "
                         "dump_object(P())"),
              "Object type: P\n  n: string a\n  x: int 2\n");
    // A value without attributes gets a single `value` line in their place.
    EXPECT_EQ(printed_by("dump_object(1.5)"), "Object type: double\n  value: 1.5\n");
}

TEST(Dumps, DumpSystemListsTypesAndSignatures) {
    // The parameter `b` has no type, which the signature shows as Object.
    std::string out = printed_by("def mine(int a, b) { a } dump_system()");
    EXPECT_NE(out.find("Registered Types:\n"), std::string::npos);
    // The dump covers the whole engine, so the test looks for single lines in it. The line break
    // and indent before the name and the break after it make the match a full line: "Vector"
    // inside "range(Vector)" would not do.
    EXPECT_NE(out.find("\n  Vector\n"), std::string::npos);
    EXPECT_NE(out.find("\n  mine(int, Object)\n"), std::string::npos);
    EXPECT_NE(out.find("\n  range(Vector)\n"), std::string::npos);
}

TEST(HostValues, ReferenceAndTypeQueries) {
    chai::ChaiScript engine;
    chai::test::Entity entity;
    entity.id = 4;
    engine.add(chai::user_type<chai::test::Entity>(), "Entity");
    engine.add(chai::fun(&chai::test::Entity::id), "id");
    // std::ref makes `held` refer to the test's own entity, while `copied` below is given a
    // temporary and must be a value of the engine's own; the queries tell the two apart.
    engine.add(chai::var(std::ref(entity)), "held");
    engine.add(chai::var(chai::test::Entity{}), "copied");
    EXPECT_TRUE(engine.eval<bool>("is_var_reference(held)"));
    EXPECT_FALSE(engine.eval<bool>("is_var_reference(copied)"));
    // A member reached through a reference is a reference too, as it lies within the host's
    // object.
    EXPECT_TRUE(engine.eval<bool>("is_var_reference(held.id)"));
    EXPECT_EQ(engine.eval<std::string>("type(\"Entity\").name()"), "Entity");
    EXPECT_TRUE(engine.eval<bool>("is_type(held, type(\"Entity\"))"));
    // The data member was added as a function of its object, so the object's type is its first
    // parameter, at index 1 after the result's type.
    EXPECT_TRUE(engine.eval<bool>("get_param_types(id)[1] == type(\"Entity\")"));
}

// A number's type is shown by the first of its language names in
// alphabetical order (its own and the fixed-width and size names that are
// the same type here), in type_name and in a dispatch error alike:
// unsigned int is uint32_t, a 64-bit long int64_t, unsigned long size_t.
TEST(TypeNames, NumbersAreNamedAsTheLanguageNamesThem) {
    // long has 64 bits on 64-bit Linux but 32 on Windows, so the type that int64_t names differs,
    // and with it the expected names of long and long long.
    constexpr bool longIs64 = sizeof(long) == 8;
    // Compares types, not sizes: unsigned long and unsigned long long stay distinct types even
    // where both have 64 bits, and only the one that size_t names can be shown as "size_t".
    constexpr bool sizeIsUnsignedLong = std::is_same_v<std::size_t, unsigned long>;
    const std::string unsignedLong = sizeIsUnsignedLong ? "size_t" : "unsigned_long";
    const std::string unsignedLongLong = sizeIsUnsignedLong ? "unsigned_long_long" : "size_t";
    struct Name {
        const char* value;
        std::string name;
    };
    // The literal 2147483648 is one past the largest 32-bit int, so it takes a wider type: long
    // where that has 64 bits, else long long. Either one is int64_t on its platform, so this row
    // needs no choice.
    const Name names[] = {
        {"1", "int"},
        {"int(1)", "int"},
        {"1u", "uint32_t"},
        {"unsigned_int(1)", "uint32_t"},
        {"1l", longIs64 ? "int64_t" : "long"},
        {"long(1)", longIs64 ? "int64_t" : "long"},
        {"2147483648", "int64_t"},
        {"1ul", unsignedLong},
        {"unsigned_long(1)", unsignedLong},
        {"size_t(1)", "size_t"},
        {"[1].size()", "size_t"},
        {"1ll", longIs64 ? "long_long" : "int64_t"},
        {"long_long(1)", longIs64 ? "long_long" : "int64_t"},
        {"1ull", unsignedLongLong},
        {"'a'", "char"},
        {"int8_t(1)", "int8_t"},
        {"uint8_t(1)", "uint8_t"},
        {"int16_t(1)", "int16_t"},
        {"uint16_t(1)", "uint16_t"},
        {"1.0f", "float"},
        {"1.0", "double"},
        {"long_double(1)", "long_double"},
    };
    // A parameter of a number type is named the same way (functions of one
    // form: a conversion such as `int` also has the form `int()`).
    {
        chai::ChaiScript engine;
        // Both uint32_t and unsigned_int name this type; "ui" sorts before "un", hence the name
        // expected below.
        engine.add(chai::fun([](unsigned int x) { return x; }), "takes_unsigned");
        engine.add(chai::fun([](long x) { return x; }), "takes_long");
        engine.add(chai::fun([](int x) { return x; }), "takes_int");
        EXPECT_EQ(engine.eval<std::string>("get_param_types(takes_unsigned)[1].name()"),
                  "uint32_t");
        EXPECT_EQ(engine.eval<std::string>("get_param_types(takes_long)[1].name()"),
                  longIs64 ? "int64_t" : "long");
        EXPECT_EQ(engine.eval<std::string>("get_param_types(takes_int)[1].name()"), "int");
    }
    for (const Name& n : names) {
        SCOPED_TRACE(n.value);
        // The expression is pasted into the script as it stands, so a row can hold a literal, a
        // conversion or a method call.
        EXPECT_EQ(chai::test::result_of(std::string("type_name(") + n.value + ")"), n.name);
        // The error a call that fits no form gives, as a host shows it.
        std::string shown = "no error";
        try {
            // A new engine for each row, since defining `f` again in the same one would be an
            // error.
            chai::ChaiScript engine;
            // `f` takes only a string and no row is one, so the call must fail. Were it to
            // succeed, `shown` would keep "no error" and the search below would fail with that
            // text.
            engine.eval(std::string("def f(string s) { s }\nf(") + n.value + ")");
        } catch (const chai::exception::eval_error& e) {
            // The full report is needed, as the types of the arguments are looked for after the
            // quoted reason.
            shown = e.pretty_print();
        }
        // The parentheses on both sides pin the whole name: without the closing one, "int" would
        // also be found in "int8_t", and "long" in "long_long".
        EXPECT_NE(
            shown.find("\"Error with function dispatch for function 'f'\" With parameters: (" +
                       n.name + ")"),
            std::string::npos)
            << shown;
    }
}

} // namespace
