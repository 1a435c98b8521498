// The script checker's look, before the runs, at every call's count of
// arguments and every read of an attribute, in a branch that runs or not:
// a call that no form of its name takes and an attribute that nothing gives
// are reported at their line with the forms and attributes the script has;
// a correct script (overloads, class attributes, dynamic objects, lambdas,
// branches that rarely run) is never reported.
#include "tests/app/CheckerCases.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using checker_cases::CheckAll;
using checker_cases::End;

// In a branch the checker's runs never take: the game takes it one frame
// in a hundred.
std::string Rarely(const std::string& body) {
    return "if (GetRandomIntInRange(0, 100) == 42) {\n" + body + "}\n";
}

const std::string kDispatch = "Error: \"Error with function dispatch for function ";

TEST(CheckerCounts, ReportsACallThatNoFormTakes) {
    const std::string lib = "def pay(amount, to) {\n    AddCash(amount)\n}\n";
    CheckAll({
        // The script library's: its forms for the kind.
        {"object", Rarely("    SetTime(12, 0)\n"),
         kDispatch + "'SetTime'\" With 2 arguments in 'FILE' at (2, 5)\nSetTime takes:\n"
                     "  SetTime(int hour, int minute, int second)\n",
         End::NotRun},
        {"ped", "if (Ped.GetDistanceToPlayer() > 3.0) {\n    Ped.HandsUp()\n}\n",
         kDispatch + "'HandsUp'\" With its object and no arguments in 'FILE' at (2, 9)\n"
                     "HandsUp takes:\n  Ped.HandsUp(int duration)\n",
         End::NotRun},
        // The script's own, with where it is defined: in the file, in a
        // file it loads, overloaded, a class's constructor and method.
        {"object", "def step(a, b) { a + b }\n" + Rarely("    step(0)\n"),
         kDispatch + "'step'\" With 1 argument in 'FILE' at (3, 5)\nstep takes:\n"
                     "  def step(a, b)  (in 'FILE' at line 1)\n",
         End::NotRun},
        {"object",
         "use(\"Kestrin/scripts/pay-lib.chai\")\n" + Rarely("    pay(5)\n"),
         kDispatch + "'pay'\" With 1 argument in 'FILE' at (3, 5)\npay takes:\n"
                     "  def pay(amount, to)  (in 'Kestrin/scripts/pay-lib.chai' at line 1)\n",
         End::NotRun,
         {{"pay-lib.chai", lib}}},
        {"object",
         "def area(w) { w * w }\ndef area(w, int h) { w * h }\n" + Rarely("area(1, 2, 3)\n"),
         kDispatch + "'area'\" With 3 arguments in 'FILE' at (4, 1)\narea takes:\n"
                     "  def area(w)  (in 'FILE' at line 1)\n"
                     "  def area(w, int h)  (in 'FILE' at line 2)\n",
         End::NotRun},
        {"object",
         "class Tally {\n  var n\n  def Tally(start) { this.n = start }\n"
         "  def add(k) { this.n += k }\n}\n" +
             Rarely("  var t = Tally()\n  t.add(1, 2)\n"),
         kDispatch +
             "'Tally'\" With no arguments in 'FILE' at (7, 11)\nTally takes:\n"
             "  def Tally::Tally(start)  (in 'FILE' at line 3)\n" +
             kDispatch +
             "'add'\" With its object and 2 arguments in 'FILE' at (8, 5)\n"
             "add takes:\n  def Tally::add(k)  (in 'FILE' at line 4)\n",
         End::NotRun},
        {"object", "class Box { var lid }\n" + Rarely("  var b = Box(3)\n"),
         kDispatch + "'Box'\" With 1 argument in 'FILE' at (3, 11)\nBox takes:\n"
                     "  Box()  (class Box defines no constructor of its own)\n",
         End::NotRun},
        // A standard helper: the counts it takes.
        {"object", "var s = \"abc\"\n" + Rarely("  print(s.find(\"b\", 1, 2))\n"),
         kDispatch + "'find'\" With its object and 3 arguments in 'FILE' at (3, 11)\n"
                     "find takes:\n  find with 2 or 3 arguments, a method call's object counted\n",
         End::NotRun},
    });
}

TEST(CheckerCounts, ReportsAnAttributeNothingGives) {
    CheckAll({
        {"object",
         "class Door {\n  var open\n  var locked\n  def Door() { this.open = false; "
         "this.locked = true }\n}\nvar d = Door()\n" +
             Rarely("  if (d.opne) { print(1) }\n"),
         "Error: \"No attribute 'opne': no class of the script declares it and no line sets "
         "it\" in 'FILE' at (8, 9)\nthe attributes the script's classes declare and its lines "
         "set: open, locked\n",
         End::NotRun},
        {"object", "var o = Dynamic_Object()\no[\"count\"] = 1\no.size = 2\nprint(o.cuont)\n",
         "Error: \"No attribute 'cuont': no class of the script declares it and no line sets "
         "it\" in 'FILE' at (4, 9)\nthe attributes the script's classes declare and its lines "
         "set: count, size\n",
         End::NotRun},
        // An object of a class reads a new, undefined attribute, whatever
        // its method_missing takes.
        {"object",
         "class Bag {\n  def Bag() { }\n  def method_missing(name, args) { name }\n}\n"
         "var b = Bag()\nprint(b.anything(1) + b.colour)\n",
         "Error: \"No attribute 'colour': no class of the script declares it and no line sets "
         "it\" in 'FILE' at (6, 25)\nno class of the script declares an attribute and no line "
         "sets one\n",
         End::NotRun},
        {"object", "var p = GetPlayerPosition()\nprint(p.w)\n",
         "Error: \"No attribute 'w': no class of the script declares it and no line sets it\" "
         "in 'FILE' at (2, 9)\nno class of the script declares an attribute and no line sets "
         "one\n",
         End::NotRun},
        // A Vector3's field in a light's script: whose it is.
        {"light", "var p = Light.GetPosition()\nLight.SetRange(p.x)\n",
         "Error: \"No attribute 'x': no class of the script declares it and no line sets it\" "
         "in 'FILE' at (2, 18)\na light's script has no x; an object's and a ped's have it; "
         "this script was checked as a light's (--entity light)\n",
         End::NotRun},
    });
}

// Inside a file the script loads, in a function the runs never call: each
// fault at that file's line.
TEST(CheckerCounts, LooksIntoEveryFileTheScriptLoads) {
    const std::pair<std::string, std::string> lib = {
        "door-lib.chai", "class Door {\n  var open\n  def Door() { this.open = false }\n}\n"
                         "def check(d) {\n  if (d.opne) { SetTime(12, 0) }\n}\n"};
    const std::string faults =
        "Error: \"No attribute 'opne': no class of the script declares it and no line sets it\" "
        "in 'Kestrin/scripts/door-lib.chai' at (6, 9)\nthe attributes the script's classes "
        "declare and its lines set: open\n" +
        kDispatch +
        "'SetTime'\" With 2 arguments in 'Kestrin/scripts/door-lib.chai' at (6, 17)\n"
        "SetTime takes:\n  SetTime(int hour, int minute, int second)\n";
    CheckAll({
        {"object",
         "use(\"Kestrin/scripts/door-lib.chai\")\nvar d = Door()\n",
         faults,
         End::NotRun,
         {lib}},
        {"object",
         "if (false) {\n  eval_file(\"Kestrin/scripts/door-lib.chai\")\n}\n",
         faults,
         End::NotRun,
         {lib}},
    });
}

// Correct scripts whose calls and reads the runs may never reach: nothing
// reported, and each runs, also when the branch is taken.
TEST(CheckerCounts, ReportsNothingOfACorrectScript) {
    struct Correct {
        const char* kind;
        std::string before; // the lines before the branch
        std::string branch;
    };
    const Correct scripts[] = {
        // Overloads: the script's, the standard helpers', the library's
        // (a free form and the ped's own, of other counts).
        {"ped", "def area(w) { w * w }\ndef area(w, h) { w * h }\n",
         "  var s = \"abc\"\n  var n = area(2) + area(2, 3) + s.find(\"b\") + s.find(\"c\", 1)\n"
         "  n += s.size + GetCurrentAnimationTime(1, \"a\", \"b\")\n"
         "  n += Ped.GetCurrentAnimationTime(1, \"a\", \"b\")\n"},
        // Classes: constructors of each count, methods called either way,
        // attributes declared, set in a method, added outside.
        {"object",
         "class Tally {\n  var n\n  attr step\n  def Tally() { this.n = 0; this.step = 1 }\n"
         "  def Tally(start) { this.n = start; this.step = 1 }\n"
         "  def add() { this.n += this.step }\n  def add(k) { this.n += k }\n"
         "  def get() { this.n }\n}\n"
         "def Tally::twice() { this.add(); this.add() }\nattr Tally::label\n",
         "  var t = Tally()\n  var u = Tally(5)\n  t.add(); u.add(2); add(t, 1)\n"
         "  t.twice(); t.label = \"x\"; t.made = 1\n"
         "  var n = t.n + u.get + t.get() + t.step + t.made + t.label.size()\n"},
        // Dynamic objects: attributes set through a ".", a key written
        // out, a key worked out as the script runs; a lambda held in one;
        // a namespace.
        {"object",
         "var o = Dynamic_Object()\no.open = false\no[\"size\"] = 2\n"
         "o.greet = fun(who) { \"hi \" + who }\nvar key = \"late\"\no[key] = 3\n"
         "namespace(\"tools.saw\")\ntools.saw.teeth = 40\n",
         "  var n = o.size + o.late + o.greet(\"x\").size() + tools.saw.teeth\n"
         "  var shut = !o.open\n"},
        // Lambdas in variables and parameters take any count the text
        // cannot tell; a method_missing takes what no form takes.
        {"object",
         "def run(f) { f(1, 2, 3) }\nvar two = fun(a, b) { a + b }\nglobal g = fun(x) { x }\n"
         "class Bag {\n  def Bag() { }\n  def method_missing(name, args) { name }\n}\n",
         "  var n = run(fun(a, b, c) { a }) + two(1, 2) + g(1)\n  var b = Bag()\n"
         "  var s = b.anything(1, 2, 3)\n"},
        // One for any value takes a read of what is no object.
        {"object", "def method_missing(x, string name) { name.size() }\n",
         "  var n = 5.digits + \"ab\".width + \"ab\".sizee()\n"},
        // A def without parentheses, a Pair's and a Vector3's fields, a
        // Vector's size read as an attribute.
        {"object", "def tick { 1 }\n",
         "  var p = Pair(1, 2)\n  var v = GetPlayerPosition()\n"
         "  var n = tick() + p.first + p.second + [1].size + v.x\n"},
    };
    for (const Correct& c : scripts)
        CheckAll({
            {c.kind, c.before + Rarely(c.branch), "", End::Passed},
            {c.kind, c.before + "if (true) {\n" + c.branch + "}\n", "", End::Passed},
        });
}

// A call the runs reach that no form of the script's own function takes
// (the look before the runs does not see it: the script uses eval) is
// followed by the forms, as a library function's is.
TEST(CheckerCounts, ShowsTheScriptsOwnFormsAfterAFailedCall) {
    CheckAll({
        {"object", "eval(to_string(1))\ndef step(a, b) { a + b }\nstep(0)\n",
         "FILE: calls not looked at before the runs: the script makes names with eval, or loads "
         "a file that is named as it runs or cannot be read\n" +
             kDispatch +
             "'step'\" With parameters: (int) in 'FILE' at (3, 1)\nstep takes:\n"
             "  def step(a, b)  (in 'FILE' at line 2)\n",
         End::Failed},
        {"object", "def half(int x) { x / 2 }\nhalf(\"ten\")\n",
         kDispatch + "'half'\" With parameters: (string) in 'FILE' at (2, 1)\nhalf takes:\n"
                     "  def half(int x)  (in 'FILE' at line 1)\n",
         End::Failed},
    });
}

} // namespace
