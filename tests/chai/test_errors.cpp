// Errors: their reasons, where they are reported, and the exception types
// the host sees. Bad input never crashes the engine.
#include "chai/ChaiScript.h"
#include "tests/chai/ScriptRun.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Feeds small faulty scripts to the engine and checks what the host gets back: the reason, the
// place, the call frames and the exception type. Two table-driven suites, one for reasons and one
// for whole reports, take a script and its expected text from a row; the remaining tests run the
// engine or build an error by hand and read the fields of the caught exception. In the tests with
// try blocks, a failure recorded right after the call keeps a script that raises nothing from
// passing. Three exception types are told apart: eval_error, file_not_found_error and ThrownValue.
struct ErrorCase {
    const char* script;
    // The reason alone; place, parameter types and call frames are not part of it.
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ErrorCase. Without it a failing row would be printed as raw bytes instead of its script.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.script;
}

class Errors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, RaiseEvalErrorWithReason) {
    // The whole reason is compared, so rewording a message in the engine breaks its row here.
    EXPECT_EQ(chai::test::error_of(GetParam().script), GetParam().reason);
}

// Each row brings the variables and functions it needs. For the shift rows the type decides, not
// the value: 2.0 is refused as a count although it is whole. The rows with s and x expect that
// neither a fun nor a def sees the variables around it. A script that evaluates a file it can't
// reach gets an eval_error, unlike a host that does the same.
INSTANTIATE_TEST_SUITE_P(
    Evaluation, Errors,
    ::testing::Values(
        ErrorCase{"missing", "Can not find object: missing"},
        ErrorCase{"var a = 1; var a = 2;", "Variable redefined 'a'"},
        ErrorCase{"def f() { 1 } def f() { 2 }", "Function redefined 'f'"},
        ErrorCase{"1 / 0", "Arithmetic error: divide by zero"},
        ErrorCase{"5 % 0", "Arithmetic error: divide by zero"},
        ErrorCase{"var a = 4; a /= 0", "Arithmetic error: divide by zero"},
        ErrorCase{"5.5 % 2", "Error with numeric operator calling: %"},
        ErrorCase{"1.5 & 1", "Error with numeric operator calling: &"},
        ErrorCase{"~1.5", "Arithmetic error: operator ~ is not defined for floating point values"},
        // Shifts take whole numbers only, on literals, local variables,
        // computed values and calls alike.
        ErrorCase{"3 << 1.5", "Error with numeric operator calling: <<"},
        ErrorCase{"16 >> 2.0", "Error with numeric operator calling: >>"},
        ErrorCase{"7u << 0.5f", "Error with numeric operator calling: <<"},
        ErrorCase{"1.5 << 2", "Error with numeric operator calling: <<"},
        ErrorCase{"2.5f >> 1u", "Error with numeric operator calling: >>"},
        ErrorCase{"var a = 3; var d = 1.5; a << d", "Error with numeric operator calling: <<"},
        ErrorCase{"var d = 8.0; var n = 1; d >> n", "Error with numeric operator calling: >>"},
        ErrorCase{"var a = 3; (a << 1.5) + a", "Error with numeric operator calling: <<"},
        ErrorCase{"def g() { 3 } g() << 1.5", "Error with numeric operator calling: <<"},
        ErrorCase{"`>>`(16, 2.0)", "Error with numeric operator calling: >>"},
        ErrorCase{"var a = 3; a <<= 1.5", "Error with numeric operator calling: <<"},
        ErrorCase{"var a = 16; a >>= 2.0f", "Error with numeric operator calling: >>"},
        ErrorCase{"var d = 8.0; d <<= 1", "Error with numeric operator calling: <<"},
        ErrorCase{"var o = Dynamic_Object(); o.x = 3; o.x <<= 0.5",
                  "Error with numeric operator calling: <<"},
        ErrorCase{"def f(int x) { x } f(\"s\")", "Error with function dispatch for function 'f'"},
        ErrorCase{"\"a\" + 1", "Error with function dispatch for function '+'"},
        ErrorCase{"def r(n) { r(n + 1) } r(0)", "Maximum call depth exceeded (400)"},
        ErrorCase{"if (1) { }", "Condition not boolean"},
        ErrorCase{"var v = [1]; v[5]", "Index out of range: 5 (size 1)"},
        ErrorCase{"var v = []; v.back()", "back called on an empty Vector"},
        ErrorCase{"var x = 1; x = \"s\"", "Mismatched types in equation"},
        ErrorCase{"to_int(\"abc\")", "to_int: \"abc\" is not a number"},
        ErrorCase{"var s = 0; for_each([1], fun(x) { s += x; })", "Can not find object: s"},
        ErrorCase{"var x = 1; def f() { x } f()", "Can not find object: x"},
        ErrorCase{"[1..100000000]", "Range too large"},
        ErrorCase{"eval_file(\"/etc/passwd\")", "File Not Found: /etc/passwd"},
        ErrorCase{"eval_file(\"../outside.chai\")", "File Not Found: ../outside.chai"}));

// The prefix keeps these rows apart from the Evaluation ones, as both instantiate the same
// fixture. Tests are numbered by their position in the table, so a row put in the middle renumbers
// those after it. Mind the two levels of escapes: the last row's script is a quote, a backslash, q
// and a quote.
INSTANTIATE_TEST_SUITE_P(
    Parsing, Errors,
    ::testing::Values(ErrorCase{"1 +", "Incomplete expression"},
                      ErrorCase{"\"abc", "Unclosed quoted string"},
                      ErrorCase{"def f( { }", "Incomplete parameter list"},
                      ErrorCase{"if (true) { 1", "Incomplete block"},
                      ErrorCase{"'ab'", "Single-quoted strings must be 1 character long"},
                      ErrorCase{"var x = 1 @ 2", "Unexpected character '@'"},
                      ErrorCase{"\"\\q\"", "Unknown escaped sequence in string: \\q"}));

TEST(ErrorReport, PrettyPrintNamesReasonFileLineAndColumn) {
    chai::test::TempDir dir;
    std::string file = dir.write("bad.chai", "def inner() {\n  1 / 0\n}\n\ninner();\n");
    chai::ChaiScript e;
    try {
        e.eval_file(file);
        // FAIL returns from the test at once, which is right here as there is only one script to
        // check.
        FAIL() << "no error";
    } catch (const chai::exception::eval_error& err) {
        EXPECT_EQ(err.filename, file);
        EXPECT_EQ(err.start_position.line, 2);
        EXPECT_EQ(err.start_position.column, 5);
        std::string text = err.pretty_print();
        EXPECT_NE(text.find("Error: \"Arithmetic error: divide by zero\""), std::string::npos)
            << text;
        // The failing place reads "in ... at (line, column)", while a caller's frame reads "from
        // ... (line, column)" without the "at".
        EXPECT_NE(text.find("in '" + file + "' at (2, 5)"), std::string::npos) << text;
        // The call that led there.
        EXPECT_NE(text.find("from '" + file + "' (5, 6)"), std::string::npos) << text;
    }
}

// A reason holding a NUL (a text a script made with one) is reported
// whole: the report goes on past it to the file and the place.
TEST(ErrorReport, AReasonHoldingANulIsReportedWhole) {
    // The length must be given: built from the literal alone, the string would end at the NUL.
    // "Key not found: " is 15 characters, and a, the NUL and b make 18.
    const std::string reason("Key not found: a\0b", 18);
    // Built by hand with no script run, so the report has no call frames and ends after the place.
    const chai::exception::eval_error err(reason, "s.chai", chai::FilePosition{2, 7});
    const std::string text = err.pretty_print();
    EXPECT_EQ(text, "Error: \"" + reason + "\" in 's.chai' at (2, 7)\n");
}

// A byte that starts no token is shown whole and printable, at its own line
// and column: a control byte (a NUL too) or a byte that starts no UTF-8
// character as \xNN, a UTF-8 character as it is. The report goes on past it
// to the file and the place.
TEST(ErrorReport, AnUnexpectedByteIsShownWithItsPlace) {
    struct Case {
        // A std::string and not a const char*, since some scripts hold a NUL and need their length
        // kept.
        std::string script;
        std::string reason;
        int line;
        int column;
    };
    const Case cases[] = {
        {std::string("var a = 1\nvar b = 2\0x", 21), "Unexpected character '\\x00'", 2, 10},
        {"var a = 1 \x01", "Unexpected character '\\x01'", 1, 11},
        {"var \x1b[31m = 1", "Unexpected character '\\x1b'", 1, 5},
        {"var a = 1\n  \x7f", "Unexpected character '\\x7f'", 2, 3},
        {"var a = 1\n  \xff", "Unexpected character '\\xff'", 2, 3},
        {"var a = \xc3", "Unexpected character '\\xc3'", 1, 9},
        {"var a = \xc3(", "Unexpected character '\\xc3'", 1, 9},
        {"var \xc3\xa9 = 1", "Unexpected character '\xc3\xa9'", 1, 5},
        {"var x = 1 @ 2", "Unexpected character '@'", 1, 11},
        {std::string("print(\"a\\\0\")", 12), "Unknown escaped sequence in string: \\\\x00", 1, 7},
        {"print(\"a\\q\")", "Unknown escaped sequence in string: \\q", 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        try {
            // A new engine for each row, as several rows declare the same variable and would
            // otherwise meet a redefinition.
            chai::ChaiScript().eval(c.script, "bytes.chai");
            ADD_FAILURE() << "no error";
        } catch (const chai::exception::eval_error& err) {
            EXPECT_EQ(err.reason, c.reason);
            EXPECT_EQ(err.start_position.line, c.line);
            EXPECT_EQ(err.start_position.column, c.column);
            // Compared whole, so a stray call frame, or a report cut short at a NUL, fails the
            // row.
            EXPECT_EQ(err.pretty_print(), "Error: \"" + c.reason + "\" in 'bytes.chai' at (" +
                                              std::to_string(c.line) + ", " +
                                              std::to_string(c.column) + ")\n");
        }
    }
}

TEST(ErrorReport, DispatchErrorsNameTheArgumentTypes) {
    try {
        // Two arguments for a function that takes one int: neither the count nor the first type
        // fits. The report lists the types of both arguments passed.
        chai::ChaiScript().eval("def f(int x) { x } f(\"s\", 2.5)");
        FAIL() << "no error";
    } catch (const chai::exception::eval_error& err) {
        EXPECT_EQ(err.reason, "Error with function dispatch for function 'f'");
        // The types are kept in detail, apart from reason, so a host can match on the reason
        // whatever the arguments were; pretty_print puts the two together.
        EXPECT_EQ(err.detail, "With parameters: (string, double)");
        EXPECT_NE(err.pretty_print().find("With parameters: (string, double)"), std::string::npos);
    }
}

// A call that fails (nothing of the name, or no form that takes its
// arguments) is reported where its name starts: a plain call's, a method
// call's or an attribute's after its ".", on another line too.
TEST(ErrorReport, AFailedCallIsReportedAtItsName) {
    struct Case {
        std::string script;
        std::string reason;
        int line;
        int column;
    };
    const std::string missing = "Can not find object: ";
    const std::string dispatch = "Error with function dispatch for function ";
    // The misspelled names must stay so, or the lookup may succeed. In "s.  lenght" the name
    // starts at column 5, past the spaces after the dot; in "5.size" it starts at column 3, so the
    // dot there is a member access and not a decimal point.
    const Case cases[] = {
        {"if (true) {\n  SetPlayerWantedLevle(1)\n}", missing + "SetPlayerWantedLevle", 2, 3},
        {"def f(int x) { x }\nvar y = f(\"s\")", dispatch + "'f'", 2, 9},
        {"var s = \"a\"\ns.sizee()", missing + "sizee", 2, 3},
        {"var s = \"a\"\ns.substr(\"x\", 1)", dispatch + "'substr'", 2, 3},
        {"var s = \"a\"\ns.\n   sizee()", missing + "sizee", 3, 4},
        {"var s = \"a\"\ns.  lenght", missing + "lenght", 2, 5},
        {"5.size", dispatch + "'size'", 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            chai::ChaiScript().eval(c.script, "calls.chai");
            // Records the failure and goes on, where FAIL would leave the test and hide the rows
            // after this one.
            ADD_FAILURE() << "no error";
        } catch (const chai::exception::eval_error& err) {
            EXPECT_EQ(err.reason, c.reason);
            EXPECT_EQ(err.start_position.line, c.line);
            EXPECT_EQ(err.start_position.column, c.column);
            // Searched for and not compared whole, because the dispatch rows also carry their
            // parameter types between the reason and the place.
            EXPECT_NE(err.pretty_print().find("in 'calls.chai' at (" + std::to_string(c.line) +
                                              ", " + std::to_string(c.column) + ")"),
                      std::string::npos)
                << err.pretty_print();
        }
    }
}

// Errors raised inside a built-in function's own calls (comparing or
// converting elements, calling a callback) are reported at the script's
// call of the built-in, and every frame names a place in the script.
struct TraceCase {
    const char* script;
    // The full pretty_print text: the innermost place on the first line, then one indented "from"
    // line for each caller, going outwards, each line ending in a newline.
    const char* trace;
};

void PrintTo(const TraceCase& c, std::ostream* os) {
    *os << c.script;
}

class BuiltinTraces : public ::testing::TestWithParam<TraceCase> {};

TEST_P(BuiltinTraces, NameTheScriptPlaces) {
    chai::ChaiScript e;
    try {
        e.eval(GetParam().script, "trace.chai");
        FAIL() << "no error";
    } catch (const chai::exception::eval_error& err) {
        // Equality also catches a frame too many, such as one for a place inside the built-in.
        EXPECT_EQ(err.pretty_print(), GetParam().trace);
    }
}

// Where the error starts decides the first line. In the map row the script's own callback fails,
// so its place (2, 21) comes first and the map call (2, 6) becomes a frame. In the foldl rows the
// fault lies in a library function or in foldl's own assignment, so the foldl call (2, 8) is
// itself the first place. In the second of them the callback returns the element 1, an int, which
// can't be assigned to the starting "".
INSTANTIATE_TEST_SUITE_P(
    Elements, BuiltinTraces,
    ::testing::Values(
        // The element's to_string fails inside to_string of the Vector.
        TraceCase{"class B { def B() {} }\ndef to_string(B b) { b.missing() }\n"
                  "def show(x) {\n  to_string([x])\n}\nshow(B())",
                  "Error: \"Can not find object: missing\" in 'trace.chai' at (2, 24)\n"
                  "  from 'trace.chai' (4, 12)\n  from 'trace.chai' (6, 5)\n"},
        // An element's text that is no string: the join call fails.
        TraceCase{"class B { def B() {} }\ndef to_string(B b) { 5 }\n"
                  "def show(x) {\n  join([x], \", \")\n}\nshow(B())",
                  "Error: \"to_string did not return a string\" in 'trace.chai' at (4, 7)\n"
                  "  from 'trace.chai' (6, 5)\n"},
        // Comparing two Vectors compares their elements.
        TraceCase{"def `==`(Pair a, Pair b) { a.first == b.missing }\n"
                  "def same(x, y) {\n  [x] == [y]\n}\nsame(Pair(1, 2), Pair(1, 2))",
                  "Error: \"Can not find object: missing\" in 'trace.chai' at (1, 41)\n"
                  "  from 'trace.chai' (3, 7)\n  from 'trace.chai' (5, 5)\n"},
        TraceCase{"class A { def A() {} }\ndef bigger(x, y) {\n  max(x, y)\n}\nbigger(A(), A())",
                  "Error: \"Error with function dispatch for function '>'\" With parameters: "
                  "(A, A) in 'trace.chai' at (3, 6)\n  from 'trace.chai' (5, 7)\n"},
        TraceCase{"def f(x) {\n  to_json([\"a\": [x]])\n}\nf(fun() { 1 })",
                  "Error: \"Unknown object type to convert to JSON\" in 'trace.chai' at (2, 10)\n"
                  "  from 'trace.chai' (4, 2)\n"},
        // A library function called back fails; a script callback names its own place.
        TraceCase{"def f(v) {\n  foldl(v, `/`, 0)\n}\nf([1, 0])",
                  "Error: \"Arithmetic error: divide by zero\" in 'trace.chai' at (2, 8)\n"
                  "  from 'trace.chai' (4, 2)\n"},
        // foldl's step assigned to what it has so far, at the call.
        TraceCase{"def f(v) {\n  foldl(v, fun(e, s) { e }, \"\")\n}\nf([1, 0])",
                  "Error: \"Mismatched types in equation\" in 'trace.chai' at (2, 8)\n"
                  "  from 'trace.chai' (4, 2)\n"},
        TraceCase{"def f(v) {\n  map(v, fun(x) { x.size() })\n}\nf([[1], 2])",
                  "Error: \"Error with function dispatch for function 'size'\" With parameters: "
                  "(int) in 'trace.chai' at (2, 21)\n  from 'trace.chai' (2, 6)\n"
                  "  from 'trace.chai' (4, 2)\n"},
        // Text of a value in a string.
        TraceCase{"class B { def B() {} }\ndef to_string(B b) { b.missing() }\n"
                  "def show(x) {\n  \"<${x}>\"\n}\nshow(B())",
                  "Error: \"Can not find object: missing\" in 'trace.chai' at (2, 24)\n"
                  "  from 'trace.chai' (4, 7)\n  from 'trace.chai' (6, 5)\n"}));

TEST(ErrorReport, ParseErrorsCarryTheirPosition) {
    try {
        chai::ChaiScript().eval("var a = 1;\nvar b = (2 + ;", "parse.chai");
        FAIL() << "no error";
    } catch (const chai::exception::eval_error& err) {
        EXPECT_EQ(err.filename, "parse.chai");
        EXPECT_EQ(err.start_position.line, 2);
        EXPECT_EQ(err.start_position.column, 14);
    }
}

TEST(ErrorReport, MissingFileIsNotAnEvalError) {
    chai::ChaiScript e;
    EXPECT_THROW(e.eval_file("/nonexistent/dir/script.chai"),
                 chai::exception::file_not_found_error);
    // EXPECT_THROW also accepts a derived type, so it can't show that the two exceptions are
    // unrelated. Handlers are tried in order: with eval_error first, a file_not_found_error
    // derived from it would land there and fail the test.
    try {
        e.eval_file("/nonexistent/dir/script.chai");
    } catch (const chai::exception::eval_error&) {
        FAIL() << "a missing file must not be an eval_error";
    } catch (const chai::exception::file_not_found_error& err) {
        EXPECT_EQ(err.filename, "/nonexistent/dir/script.chai");
    }
}

TEST(ErrorReport, UncaughtThrowReachesTheHostAsThrownValue) {
    chai::ChaiScript e;
    try {
        e.eval("throw(42)");
        FAIL() << "no exception";
    } catch (const chai::exception::eval_error&) {
        // This handler comes first for the same reason as in the missing file test: it would catch
        // a ThrownValue that derived from eval_error.
        FAIL() << "a thrown value is not an eval_error";
    } catch (const chai::ThrownValue& t) {
        EXPECT_EQ(chai::boxed_cast<int>(t.value), 42);
    }
}

// What the host shows of an uncaught throw names the value.
TEST(ErrorReport, UncaughtThrowShowsTheValue) {
    const std::string prefix = "Uncaught exception thrown by script: ";
    // Strings are shown in quotes and a runtime_error by its bare text; a Vector is only named by
    // type. In the try row the clause takes an int, so the string passes it by. The last row
    // throws 300 letters and expects 200 of them, then "..." inside the closing quote.
    const std::pair<std::string, std::string> cases[] = {
        {"throw(\"not ready yet\")", "Uncaught exception thrown by script: \"not ready yet\""},
        {"throw(2.5)", "Uncaught exception thrown by script: 2.5"},
        {"throw(false)", "Uncaught exception thrown by script: false"},
        {"throw(runtime_error(\"late\"))", "Uncaught exception thrown by script: late"},
        {"throw([1])", "Uncaught exception thrown by script: a value of type Vector"},
        // Caught and thrown on, it keeps its text.
        {"try { throw(\"x\") } catch (int e) { }", "Uncaught exception thrown by script: \"x\""},
        // A long text is cut.
        {"throw(\"" + std::string(300, 'a') + "\")",
         prefix + "\"" + std::string(200, 'a') + "...\""},
    };
    for (const auto& [script, shown] : cases) {
        chai::ChaiScript e;
        try {
            e.eval(script);
            ADD_FAILURE() << "no exception: " << script;
        } catch (const chai::ThrownValue& t) {
            EXPECT_EQ(std::string(t.what()), shown);
        }
    }
}

TEST(ErrorReport, DeepNestingIsRefusedNotCrashed) {
    // The parentheses balance, so only the depth can be the reason for refusing this text. The
    // limit has to be the engine's own, since running out of native stack can't be caught as an
    // exception.
    std::string deep(5000, '(');
    deep += "1" + std::string(5000, ')');
    EXPECT_THROW(chai::ChaiScript().eval(deep), chai::exception::eval_error);
    std::string blocks;
    for (int i = 0; i < 3000; ++i)
        blocks += "{";
    EXPECT_THROW(chai::ChaiScript().eval(blocks), chai::exception::eval_error);
}

TEST(ErrorReport, EngineStaysUsableAfterErrors) {
    // One engine for all the steps, as the test is about what an error leaves behind in it.
    chai::ChaiScript e;
    EXPECT_THROW(e.eval("def r(n) { r(n + 1) } r(0)"), chai::exception::eval_error);
    EXPECT_THROW(e.eval("def g() { throw(1) } g()"), chai::ThrownValue);
    EXPECT_EQ(e.eval<int>("var after = 2; after * 3"), 6);
    // h(150) nests 151 calls, down to h(0). That fits under the limit of 400 only if the depth
    // used up by the runaway r was given back when its error unwound.
    EXPECT_EQ(e.eval<int>("def h(n) { if (n == 0) { 0 } else { h(n - 1) + 1 } } h(150)"), 150);
}

TEST(ScriptFiles, UseAndEvalFileReachOnlyTheAllowedFolder) {
    chai::test::TempDir dir;
    dir.write("lib/helpers.chai", "def helper() { 7 }");
    dir.write("lib/value.chai", "5");
    // Lies beside lib and does exist, so the refusals below come from where it is and not from its
    // absence.
    dir.write("secret.chai", "99");
    chai::ChaiScript e(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/lib/"});
    EXPECT_EQ(e.eval<int>("use(\"helpers.chai\"); helper()"), 7);
    // The engine keeps helper from the first eval, so it is still callable though use does not run
    // the file again.
    EXPECT_EQ(e.eval<int>("use(\"helpers.chai\"); helper()"), 7) << "used once only";
    // Unlike use, eval_file runs the file at each call and yields its last value: 5 + 5.
    EXPECT_EQ(e.eval<int>("eval_file(\"value.chai\") + eval_file(\"value.chai\")"), 10);
    // Two ways out of the folder are tried, a relative climb here and an absolute path next. Both
    // must fail as an eval_error.
    EXPECT_THROW(e.eval("eval_file(\"../secret.chai\")"), chai::exception::eval_error);
    EXPECT_THROW(e.eval("use(\"" + dir.path() + "/secret.chai\")"), chai::exception::eval_error);
}

} // namespace
