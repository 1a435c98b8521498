// The script checker's look at every call before the runs, into every file
// the script loads by a literal name and at every name it uses as a value,
// within the engine's bounds on what it reads; and what a script writes to
// the game's log, shown among its printed lines.
#include "chai/Limits.h"
#include "tests/app/CheckerCases.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace checker_folder;
using checker_cases::CheckAll;
using checker_cases::End;

// A misspelled call inside a file the script loads is reported at that
// file's line, as the game reports it when the call runs; calls between
// the files find the names the others make.
TEST(CheckerCalls, LooksIntoEveryFileTheScriptLoads) {
    const std::pair<std::string, std::string> shop = {"shop-lib.chai",
                                                      "def pay(n) {\n    AddCahs(n)\n}\n"};
    const std::pair<std::string, std::string> good = {"good-lib.chai",
                                                      "def pay(n) {\n    AddCash(n)\n}\n"
                                                      "def spend() { kept() }\n"};
    const std::pair<std::string, std::string> deeper = {
        "deeper-lib.chai", "eval_file(\"Kestrin/scripts/shop-lib.chai\")\n"};
    const std::pair<std::string, std::string> broken = {"broken-lib.chai", "def pay(n) {\n"};
    CheckAll({
        {"object",
         "use(\"Kestrin/scripts/shop-lib.chai\")\npay(5)\n",
         "Error: \"Can not find object: AddCahs\" in 'Kestrin/scripts/shop-lib.chai' at (2, "
         "5)\n",
         End::NotRun,
         {shop}},
        {"object",
         "if (false) {\n  eval_file(\"Kestrin/scripts/deeper-lib.chai\")\n}\n",
         "Error: \"Can not find object: AddCahs\" in 'Kestrin/scripts/shop-lib.chai' at (2, "
         "5)\n",
         End::NotRun,
         {shop, deeper}},
        {"object",
         "use(\"Kestrin/scripts/good-lib.chai\")\ndef kept() { 1 }\npay(5)\nspend()\n",
         "",
         End::Passed,
         {good}},
        // A file the engine would refuse when it is loaded: its error.
        {"object",
         "if (false) {\n  use(\"Kestrin/scripts/broken-lib.chai\")\n}\n",
         "Error: \"Incomplete block\" in 'Kestrin/scripts/broken-lib.chai' at (1, 12)\n",
         End::NotRun,
         {broken}},
    });
}

// A name used as a value that nothing makes fails where it stands, as a
// call does: a misspelled function passed to another, or a name the kind
// lacks.
TEST(CheckerCalls, LooksAtEveryNameUsedAsAValue) {
    CheckAll({
        {"object", "var v = [1, 2]\nfor_each(v, Lgo)\n",
         "Error: \"Can not find object: Lgo\" in 'FILE' at (2, 13)\n", End::NotRun},
        {"object", "var v = [1, 2]\nfor_each(v, print)\ndef show(x) { x }\nvar f = show\n",
         "1\n2\n", End::Passed},
        {"light", "var get = GetPlayerPed\n",
         "Error: \"Can not find object: GetPlayerPed\" in 'FILE' at (1, 11)\na light's script "
         "has no GetPlayerPed; an object's and a ped's have it; this script was checked as a "
         "light's (--entity light): --entity object or --entity ped checks it as an object's "
         "or a ped's\n",
         End::NotRun},
        {"ped", "var f = fun[Ped]() { Ped.Jump() }\nf()\n", "", End::Passed},
    });
}

// A method_missing of the script spares the calls on the objects of a class
// it is for, and only those: the entity's, a library value's and another
// class's are looked at.
TEST(CheckerCalls, SparesOnlyTheCallsAMethodMissingTakes) {
    const std::string bag =
        "class Bag {\n  def Bag() { }\n  def method_missing(name) { name }\n}\n";
    CheckAll({
        {"object", bag + "Bag().anything()\nObject.GetPositon()\n",
         "Error: \"Can not find object: GetPositon\" in 'FILE' at (6, 8)\n", End::NotRun},
        {"object", bag + "var b = Bag()\nb.anything()\n", "", End::Passed},
        {"object", bag + "class Box { def Box() { } }\nBox().opne()\n",
         "Error: \"Can not find object: opne\" in 'FILE' at (6, 7)\n", End::NotRun},
        {"object",
         "def method_missing(Dynamic_Object o, string name) { name }\n"
         "var p = Object.GetPosition()\np.lenght()\n\"ab\".sizee()\n"
         "GetPlayerPosition().nromalize()\nDynamic_Object().anything()\n",
         "Error: \"Can not find object: lenght\" in 'FILE' at (3, 3)\n"
         "Error: \"Can not find object: sizee\" in 'FILE' at (4, 6)\n"
         "Error: \"Can not find object: nromalize\" in 'FILE' at (5, 21)\n",
         End::NotRun},
    });
}

// A call among the file's own lines of a function defined further down
// fails when the line runs: the error names the line of the def.
TEST(CheckerCalls, NamesTheLineOfADefBelowTheCall) {
    CheckAll({
        {"object", "Log(\"start\")\nif (true) {\n  greet()\n}\ndef greet() { 1 }\n",
         "Error: \"Can not find object: greet\" in 'FILE' at (3, 3)\n"
         "greet is defined at line 5, below this call: the file's own lines run from the top, "
         "and a function is there once its def has run\n",
         End::NotRun},
        {"object", "def a() { b() }\ndef b() { 1 }\nprint(a())\n", "1\n", End::Passed},
        {"object", "def later(f) { f() }\nlater(fun() { 2 })\n", "", End::Passed},
    });
}

// What a script writes to the game's log is shown where it stands among its
// printed lines, control characters as the log shows them.
TEST(CheckerCalls, ShowsWhatTheScriptWritesToTheLog) {
    CheckAll({
        {"object", "Log(\"crate placed\")\nprint(1)\nLog(\"a\\x01b\")\n",
         "[log] crate placed\n1\n[log] a\\x01b\n", End::Passed},
        {"ped", "Log(to_string(Ped.GetDistanceToPlayer()))\n", "[log] 0\n", End::Passed},
    });
}

// A file past the engine's bound on a file's size is refused unread, and
// reported once, with the engine's error: the script itself by its run, a
// file it loads before the runs.
TEST(CheckerCalls, ReadsWithinTheEnginesBounds) {
    const std::string large = "print(1)\n" + std::string(chai::kMaxScriptFileBytes - 8, '/');
    const std::string refused = "Error: \"Script file too large (" +
                                std::to_string(chai::kMaxScriptFileBytes + 1) + " bytes, at most " +
                                std::to_string(chai::kMaxScriptFileBytes) + ")\" in ";
    CheckAll({
        {"object", large, refused + "'FILE' at (1, 1)\n", End::Failed},
        {"object",
         "if (false) {\n  eval_file(\"Kestrin/scripts/large.chai\")\n}\n",
         refused + "'Kestrin/scripts/large.chai' at (1, 1)\n",
         End::NotRun,
         {{"large.chai", large}}},
    });
}

} // namespace
