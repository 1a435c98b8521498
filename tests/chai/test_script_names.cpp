// The names a script calls and makes, read from its tree without a run
// (chai/ScriptNames.h): every call where the engine would report it, in a
// branch that runs or not, and every name a call could reach that the
// script makes itself.
#include "chai/Errors.h"
#include "chai/ScriptNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "name (line, column)", a method's with a "." first.
std::vector<std::string> Calls(const chai::ScriptNames& names) {
    std::vector<std::string> out;
    for (const chai::NameCall& call : names.calls)
        out.push_back((call.method ? "." : "") + call.name + " (" +
                      std::to_string(call.where.line) + ", " + std::to_string(call.where.column) +
                      ")");
    return out;
}

TEST(NamesOfAScript, ListEveryCallWhereTheEngineReportsIt) {
    struct Case {
        std::string script;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // A branch that never runs, a function's body, a string's ${...}.
        {"if (false) {\n  AddCahs(500)\n}", {"AddCahs (2, 10)"}},
        {"if (Ped.GetDistanceToPlayer() > 3.0) {\n    Ped.GoToPlayr()\n}",
         {".GetDistanceToPlayer (1, 8)", ".GoToPlayr (2, 8)"}},
        {"def f() { g(h(1)) }", {"g (1, 12)", "h (1, 14)"}},
        {"var s = \"a ${ shout(1) } b\"", {"shout (1, 20)"}},
        {"var l = fun(x) { x.twice() }\nl(2)", {".twice (1, 19)", "l (2, 2)"}},
        // What is called is no plain name: not listed.
        {"var v = [fun() { 1 }]\nv[0]()\n(fun() { 2 })()", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Calls(chai::script_names(c.script, "t.chai")), c.calls);
    }
}

TEST(NamesOfAScript, ListTheNamesTheScriptMakes) {
    const chai::ScriptNames names = chai::script_names(
        "def helper(a, b) { a }\n"
        "class Box { var inner\n def Box() { this.inner = 1 }\n def open() { 1 } }\n"
        "attr Box::lid\n"
        "def Box::close() { 2 }\n"
        "var f = fun[helper](x) { x }\n"
        "global g = 1\n"
        "for (item : [1]) { }\n"
        "try { } catch (e) { }\n"
        "var o = Dynamic_Object()\n"
        "o.greet = fun() { 3 }\n",
        "t.chai");
    for (const char* name : {"helper", "a", "b", "Box", "inner", "open", "lid", "close", "f", "x",
                             "g", "item", "e", "o", "greet"})
        EXPECT_EQ(names.made.count(name), 1u) << name;
    EXPECT_EQ(names.made.count("Dynamic_Object"), 0u);
    EXPECT_TRUE(names.loaded.empty());
    EXPECT_FALSE(names.makes_unknown_names);
}

// Files loaded by a literal name are listed; eval, or a name worked out as
// the script runs, makes names the text does not show.
TEST(NamesOfAScript, TellWhatTheFilesLoadedAndEvalMake) {
    struct Case {
        std::string script;
        std::vector<std::string> loaded;
        bool unknown;
    };
    const Case cases[] = {
        {"eval_file(\"Kestrin/scripts/lib.chai\")\nuse(\"Kestrin/scripts/more.chai\")",
         {"Kestrin/scripts/lib.chai", "Kestrin/scripts/more.chai"},
         false},
        {"var name = \"Kestrin/scripts/lib.chai\"\neval_file(name)", {}, true},
        {"use(\"Kestrin/\" + \"x.chai\")", {}, true},
        {"eval(\"def made() { 1 }\")", {}, true},
        {"print(\"eval_file\")", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const chai::ScriptNames names = chai::script_names(c.script, "t.chai");
        EXPECT_EQ(names.loaded, c.loaded);
        EXPECT_EQ(names.makes_unknown_names, c.unknown);
    }
}

TEST(NamesOfAScript, RefuseASyntaxErrorAsARunWould) {
    try {
        chai::script_names("var x = (1 +\n", "bad.chai");
        ADD_FAILURE() << "no error";
    } catch (const chai::exception::eval_error& e) {
        EXPECT_EQ(e.filename, "bad.chai");
    }
}

} // namespace
