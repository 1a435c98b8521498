// The names a script calls and makes, read from its tree without a run
// (chai/ScriptNames.h): every call where the engine would report it, in a
// branch that runs or not, and every name a call could reach that the
// script makes itself.
#include "chai/Errors.h"
#include "chai/Limits.h"
#include "chai/ScriptNames.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Place(const chai::FilePosition& at) {
    return "(" + std::to_string(at.line) + ", " + std::to_string(at.column) + ")";
}

// The calls, "name (line, column)", a method's with a "." first; inside a
// function, a lambda or a class with "in " before.
std::vector<std::string> Calls(const chai::ScriptNames& names, bool marked = false) {
    std::vector<std::string> out;
    for (const chai::NameCall& call : names.calls)
        if (!call.value)
            out.push_back(std::string(marked && call.in_function ? "in " : "") +
                          (call.method ? "." : "") + call.name + " " + Place(call.where));
    return out;
}

// The names used as values, "name (line, column)".
std::vector<std::string> Values(const chai::ScriptNames& names) {
    std::vector<std::string> out;
    for (const chai::NameCall& call : names.calls)
        if (call.value)
            out.push_back(call.name + " " + Place(call.where));
    return out;
}

// Where a value comes from, as text: "1" for a literal, "x" for a name,
// "f()" for a call, "R.m()" for a method call on R; "?" unknown.
std::string Origin(const chai::ScriptNames& names, const chai::ValueOrigin& origin, int depth = 0) {
    using Kind = chai::ValueOrigin::Kind;
    switch (origin.kind) {
    case Kind::Literal:
        return "1";
    case Kind::Name:
        return origin.name;
    case Kind::Call:
        return origin.name + "()";
    case Kind::Method:
        if (depth > 8 || origin.call >= names.calls.size() ||
            names.calls[origin.call].name != origin.name)
            return "bad";
        return Origin(names, names.calls[origin.call].object, depth + 1) + "." + origin.name + "()";
    case Kind::Unknown:
        break;
    }
    return "?";
}

TEST(NamesOfAScript, ListEveryCallWhereTheEngineReportsIt) {
    struct Case {
        std::string script;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // A branch that never runs, a function's body, a string's ${...}.
        {"if (false) {\n  AddCahs(500)\n}", {"AddCahs (2, 3)"}},
        {"if (Ped.GetDistanceToPlayer() > 3.0) {\n    Ped.GoToPlayr()\n}",
         {".GetDistanceToPlayer (1, 9)", ".GoToPlayr (2, 9)"}},
        {"def f() { g(h(1)) }", {"g (1, 11)", "h (1, 13)"}},
        {"var s = \"a ${ shout(1) } b\"", {"shout (1, 15)"}},
        {"var l = fun(x) { x.twice() }\nl(2)", {".twice (1, 20)", "l (2, 1)"}},
        // A method's name apart from its ".".
        {"var s = \"a\"\ns.\n  sizee()\ns.  lenght()", {".sizee (3, 3)", ".lenght (4, 5)"}},
        // What is called is no plain name: not listed.
        {"var v = [fun() { 1 }]\nv[0]()\n(fun() { 2 })()", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Calls(chai::script_names(c.script, "t.chai")), c.calls);
    }
}

// A name used as a value must be made by the time its line runs: it is
// listed where it stands; a called name, a name being declared and `this`
// are not.
TEST(NamesOfAScript, ListEveryNameUsedAsAValue) {
    struct Case {
        std::string script;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"var v = [1]\nfor_each(v, Lgo)", {"v (2, 10)", "Lgo (2, 13)"}},
        {"var f = show\nf = other", {"show (1, 9)", "f (2, 1)", "other (2, 5)"}},
        {"Object.GetPosition().x", {"Object (1, 1)"}},
        {"class A { var n\n def A() { this.n = 1 } def get() { this.n } }", {}},
        {"def f(x) { x + y }", {"x (1, 12)", "y (1, 16)"}},
        {"var s = \"${ name }\"", {"name (1, 13)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Values(chai::script_names(c.script, "t.chai")), c.values);
    }
}

// A function defined among the file's own lines is made when its def runs:
// where each is defined, unless something else of the file makes the
// name; the calls inside a function, a lambda or a class are told apart
// from the file's own lines.
TEST(NamesOfAScript, TellWhereTheFilesOwnFunctionsAreDefined) {
    struct Case {
        std::string script;
        std::map<std::string, int> defined; // name: line
        std::vector<std::string> calls;     // "in " inside a function
    };
    const Case cases[] = {
        {"first()\ndef first() { second() }\ndef second() { 1 }",
         {{"first", 2}, {"second", 3}},
         {"first (1, 1)", "in second (2, 15)"}},
        {"if (true) { later() }\ndef later() { 1 }", {{"later", 2}}, {"later (1, 13)"}},
        // Made otherwise too: a parameter, a variable, a method.
        {"def f(g) { g() }\ndef g() { 1 }", {{"f", 1}}, {"in g (1, 12)"}},
        {"var h = 1\ndef h() { 2 }", {}, {}},
        {"class C { def m() { 1 } }\ndef C::n() { 2 }", {}, {}},
        {"def outer() { def inner() { 1 }\n inner() }", {{"outer", 1}}, {"in inner (2, 2)"}},
        {"var l = fun() { g() }", {}, {"in g (1, 17)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const chai::ScriptNames names = chai::script_names(c.script, "t.chai");
        std::map<std::string, int> defined;
        for (const auto& [name, at] : names.defined_at)
            defined[name] = at.line;
        EXPECT_EQ(defined, c.defined);
        EXPECT_EQ(Calls(names, true), c.calls);
    }
}

// Where the object of each method call comes from, and what each variable
// is set to, as far as the text tells; and which classes a method_missing
// is for.
TEST(NamesOfAScript, TellWhereAMethodsObjectComesFrom) {
    struct Case {
        std::string script;
        std::vector<std::string> objects;   // of the method calls, in order
        std::vector<std::string> assigned;  // "name = origin", by name
        std::vector<std::string> taken_for; // the classes of method_missing
    };
    const Case cases[] = {
        {"Object.GetPosition().lenght()", {"Object.GetPosition()", "Object"}, {}, {}},
        {"\"ab\".size()\n[1].size()\nf(2).size()\n(1 + 2).size()", {"1", "1", "f()", "?"}, {}, {}},
        {"var p = Object.GetPosition()\np = q\np.len()",
         {"Object", "p"},
         {"p = Object.GetPosition()", "p = q"},
         {}},
        {"def f(a) { a.m() }\nfor (x : [1]) { x.n() }", {"a", "x"}, {"a = ?", "x = ?"}, {}},
        {"class C { def method_missing(name) { name } }", {}, {"name = ?"}, {"C"}},
        {"class C { }\ndef C::method_missing(name) { name }", {}, {"name = ?"}, {"C"}},
        {"def method_missing(Dynamic_Object o, string name) { name }",
         {},
         {"name = ?", "o = ?"},
         {"Dynamic_Object"}},
        {"def method_missing(o, name) { name }", {}, {"name = ?", "o = ?"}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const chai::ScriptNames names = chai::script_names(c.script, "t.chai");
        std::vector<std::string> objects;
        for (const chai::NameCall& call : names.calls)
            if (call.method)
                objects.push_back(Origin(names, call.object));
        EXPECT_EQ(objects, c.objects);
        std::vector<std::string> assigned;
        for (const auto& [name, origins] : names.assigned)
            for (const chai::ValueOrigin& origin : origins)
                assigned.push_back(name + " = " + Origin(names, origin));
        EXPECT_EQ(assigned, c.assigned);
        EXPECT_EQ(std::vector<std::string>(names.method_missing_for.begin(),
                                           names.method_missing_for.end()),
                  c.taken_for);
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

// Each call's count of arguments, a method's object not among them, as
// dispatch sees it; none for a name used as a value.
TEST(NamesOfAScript, CountTheArgumentsOfEachCall) {
    struct Case {
        std::string script;
        std::vector<std::string> calls; // "name count", a method's with a "." first
    };
    const Case cases[] = {
        {"SetTime(12, 0)", {"SetTime 2"}},
        {"Ped.HandsUp()", {".HandsUp 0", "Ped -1"}},
        {"f()\ng(1, [2, 3], fun(a, b) { a })", {"f 0", "g 3", "a -1"}},
        {"x.f(1).g(h(2, 3))", {".g 1", ".f 1", "x -1", "h 2"}},
        {"for_each(v, show)", {"for_each 2", "v -1", "show -1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<std::string> calls;
        for (const chai::NameCall& call : chai::script_names(c.script, "t.chai").calls)
            calls.push_back((call.method ? "." : "") + call.name + " " +
                            std::to_string(call.arguments));
        EXPECT_EQ(calls, c.calls);
    }
}

// Every def with its parameters and the count a call gives it: a method's
// object counted, a constructor's not.
TEST(NamesOfAScript, ListEveryFunctionDefined) {
    const chai::ScriptNames names = chai::script_names(
        "def step(a, b) { a }\n"
        "def step(int a) { a }\n"
        "class Box { var lid\n def Box(size) { }\n def open() { } def put(a, b) { } }\n"
        "def Box::close(hard) { }\n"
        "def Box::Box() { }\n"
        "def tick { 1 }\n",
        "t.chai");
    std::vector<std::string> defs;
    for (const chai::DefinedFunction& def : names.defs) {
        std::string params;
        for (const std::string& p : def.params)
            params += (params.empty() ? "" : ", ") + p;
        defs.push_back(def.class_name + "::" + def.name + "(" + params + ") " +
                       std::to_string(def.arity()) + (def.in_class ? " in class" : "") + " " +
                       Place(def.where));
    }
    EXPECT_EQ(defs, (std::vector<std::string>{
                        "::step(a, b) 2 (1, 1)", "::step(int a) 1 (2, 1)",
                        "Box::Box(size) 1 in class (4, 2)", "Box::open() 1 in class (5, 2)",
                        "Box::put(a, b) 3 in class (5, 17)", "Box::close(hard) 2 (6, 1)",
                        "Box::Box() 0 (7, 1)", "::tick() 0 (8, 1)"}));
}

// The attributes a script gives objects, and every read of one that is no
// assignment's target; the names it makes as values rather than functions.
TEST(NamesOfAScript, ListTheAttributesSetAndRead) {
    const chai::ScriptNames names =
        chai::script_names("class Door { var open\n def Door() { this.locked = false } }\n"
                           "attr Door::hinge\n"
                           "var d = Door()\n"
                           "d.colour = 1\n"
                           "d.count += 1\n"
                           "var m = Dynamic_Object()\n"
                           "m[\"size\"] = 2\n"
                           "namespace(\"tools.saw\")\n"
                           "if (d.opne || d.open) { print(m.size) }\n"
                           "def f(x) { x }\n",
                           "t.chai");
    EXPECT_EQ(names.attributes,
              (std::set<std::string>{"colour", "count", "hinge", "locked", "open", "saw", "size"}));
    std::vector<std::string> reads;
    for (const chai::NameCall& read : names.reads)
        reads.push_back(read.name + " " + Place(read.where) + " of " + read.object.name);
    EXPECT_EQ(reads, (std::vector<std::string>{"opne (10, 7) of d", "open (10, 17) of d",
                                               "size (10, 33) of m"}));
    EXPECT_EQ(names.values, (std::set<std::string>{"d", "m", "tools", "x"}));
    EXPECT_FALSE(names.makes_unknown_attributes);
    EXPECT_FALSE(names.sets_computed_keys);
    // A namespace or a key worked out as the script runs.
    EXPECT_TRUE(
        chai::script_names("var n = \"a.b\"\nnamespace(n)", "t.chai").makes_unknown_attributes);
    EXPECT_TRUE(
        chai::script_names("var k = \"a\"\nvar m = Map()\nm[k] = 1", "t.chai").sets_computed_keys);
    EXPECT_FALSE(chai::script_names("var m = Map()\nm[\"a\"] = 1", "t.chai").sets_computed_keys);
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
        {"eval(\"def made() \" + \"{ 1 }\")", {}, true},
        // A text written out: read as a part of the script.
        {"eval(\"def made() { 1 }\")", {}, false},
        {"eval(\"use(\\\"Kestrin/scripts/lib.chai\\\")\")", {"Kestrin/scripts/lib.chai"}, false},
        {"print(\"eval_file\")", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const chai::ScriptNames names = chai::script_names(c.script, "t.chai");
        EXPECT_EQ(names.loaded, c.loaded);
        EXPECT_EQ(names.makes_unknown_names, c.unknown);
    }
}

// What an eval of a text written out makes is the script's, as made where
// the eval stands; the text's calls are left out (whether they run depends
// on what is made by then), and a text that does not parse makes nothing.
TEST(NamesOfAScript, ReadWhatAnEvalOfATextWrittenOutMakes) {
    const chai::ScriptNames names = chai::script_names("try { eval(\"total\") } catch (e) { }\n"
                                                       "eval(\"var total = 0\")\n"
                                                       "eval(\"def made(a) { missing() }\")\n"
                                                       "eval(\"class Crate { var lid }\")\n"
                                                       "eval(\"var broken = \")\n",
                                                       "t.chai");
    for (const char* name : {"total", "made", "a", "Crate", "lid"})
        EXPECT_EQ(names.made.count(name), 1u) << name;
    EXPECT_EQ(names.made.count("broken"), 0u);
    EXPECT_EQ(names.values, (std::set<std::string>{"a", "e", "total"}));
    EXPECT_EQ(names.classes, (std::set<std::string>{"Crate"}));
    EXPECT_EQ(names.class_attributes.at("Crate"), (std::set<std::string>{"lid"}));
    ASSERT_EQ(names.defs.size(), 1u);
    EXPECT_EQ(names.defs[0].name + " " + Place(names.defs[0].where), "made (3, 1)");
    EXPECT_TRUE(names.defined_at.empty());
    EXPECT_EQ(Calls(names), (std::vector<std::string>{"eval (1, 7)", "eval (2, 1)", "eval (3, 1)",
                                                      "eval (4, 1)", "eval (5, 1)"}));
    EXPECT_FALSE(names.makes_unknown_names);
}

// Each call inside a method (not in a lambda there) knows its class, whose
// object is `this`; each class's attributes: declared, `attr C::name`, and
// set through `this.` in its methods.
TEST(NamesOfAScript, TellTheClassOfTheMethodACallStandsIn) {
    const chai::ScriptNames names =
        chai::script_names("class Lantern { var fuel\n"
                           " def Lantern() { this.fuel = 3; this.lit = false }\n"
                           " def report() { fuel + burn(1) + fun() { fuel }() } }\n"
                           "def Lantern::burn(n) { this.left = n; fuel }\n"
                           "attr Lantern::wick\n"
                           "def free() { fuel }\nvar l = Lantern()\nl.spare = 1\n",
                           "t.chai");
    std::vector<std::string> calls;
    for (const chai::NameCall& call : names.calls)
        calls.push_back(call.name + " " + call.in_class);
    EXPECT_EQ(calls, (std::vector<std::string>{"fuel Lantern", "burn Lantern", "fuel ", "n Lantern",
                                               "fuel Lantern", "fuel ", "Lantern ", "l "}));
    EXPECT_EQ(names.class_attributes, (std::map<std::string, std::set<std::string>>{
                                          {"Lantern", {"fuel", "left", "lit", "wick"}}}));
}

// A file is read and parsed within the engine's bounds, and refused past
// them with the engine's own error: one too large unread.
TEST(NamesOfAScript, ReadAFileWithinTheEnginesBounds) {
    const chai::test::TempDir dir;
    const std::string small = dir.write("small.chai", "eval_file(\"lib.chai\")\nhelper()\n");
    // One byte past the bound, of comments that would parse to nothing.
    const std::string large =
        dir.write("large.chai", "helper()\n" + std::string(chai::kMaxScriptFileBytes - 8, '/'));
    // Within the size, past the nodes of a tree.
    std::string calls;
    while (calls.size() < chai::kMaxScriptFileBytes - 16)
        calls += "f(1,1,1,1,1,1)\n";
    const std::string many = dir.write("many.chai", calls);
    EXPECT_EQ(Calls(chai::script_file_names(small)),
              (std::vector<std::string>{"eval_file (1, 1)", "helper (2, 1)"}));
    try {
        chai::script_file_names(large);
        ADD_FAILURE() << "no error";
    } catch (const chai::exception::eval_error& e) {
        EXPECT_EQ(e.reason, "Script file too large (" +
                                std::to_string(chai::kMaxScriptFileBytes + 1) + " bytes, at most " +
                                std::to_string(chai::kMaxScriptFileBytes) + ")");
        EXPECT_EQ(e.filename, large);
    }
    try {
        chai::script_file_names(many);
        ADD_FAILURE() << "no error";
    } catch (const chai::exception::eval_error& e) {
        EXPECT_NE(e.reason.find("Script too large"), std::string::npos) << e.reason;
    }
    EXPECT_THROW(chai::script_file_names(dir.path() + "/none.chai"),
                 chai::exception::file_not_found_error);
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
