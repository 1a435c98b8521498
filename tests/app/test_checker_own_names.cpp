// The script checker's look before the runs at what the script's own
// names reach: an attribute of a class is reached through its object
// (`this.fuel` in a method), the names an eval of a string written out
// makes are known to the rest of the file (and the look stays on), the
// engine's global objects (`_`) are known, and a misspelt method of the
// script's classes is followed by the methods they define.
#include "tests/app/CheckerCases.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using checker_cases::CheckAll;
using checker_cases::End;

const std::string kLantern = "class Lantern { var fuel; def Lantern() { this.fuel = 3 }; "
                             "def burn(n) { this.fuel -= n }; ";

// In the game the bare name fails once the method runs ("Can not find
// object: fuel"), however rarely that is.
TEST(CheckerOwnNames, ReportsAnAttributeWithoutThis) {
    CheckAll({
        {"object",
         kLantern + "def report() { return \"fuel \" + to_string(fuel) } }\n"
                    "{ var l = Lantern(); if (GetFrameCount() > 50) { Log(l.report()) } }\n",
         "Error: \"Can not find object: fuel\" in 'FILE' at (1, 134)\n"
         "fuel is an attribute of Lantern: its methods reach it as this.fuel\n",
         End::NotRun},
        // Set through this. only, and assigned without it.
        {"object",
         "class Tank { def Tank() { this.level = 1 }\n  def fill() { level = 5 } }\n"
         "var t = Tank()\n",
         "Error: \"Can not find object: level\" in 'FILE' at (2, 16)\n"
         "level is an attribute of Tank: its methods reach it as this.level\n",
         End::NotRun},
        // A method called without its object.
        {"object",
         kLantern + "def report() { burn(1) } }\n"
                    "{ var l = Lantern(); if (GetFrameCount() > 50) { l.report() } }\n",
         "Error: \"Error with function dispatch for function 'burn'\" With 1 argument in 'FILE' "
         "at (1, 107)\nburn takes:\n  def Lantern::burn(n)  (in 'FILE' at line 1)\n"
         "burn is a method of Lantern: its methods call it as this.burn(...)\n",
         End::NotRun},
        // Another class's attribute, or one of a Dynamic_Object, read bare:
        // no this. to give.
        {"object",
         "class Pump { var rate }\nclass Well { def Well() { }\n  def draw() { rate } }\n",
         "Error: \"Can not find object: rate\" in 'FILE' at (3, 16)\n", End::NotRun},
        {"object", "var o = Dynamic_Object()\no.width = 2\nprint(width)\n",
         "Error: \"Can not find object: width\" in 'FILE' at (3, 7)\n", End::NotRun},
        // Through the object, or a global of the name: found.
        {"object",
         kLantern + "def report() { this.burn(1); burn(this, 1); to_string(this.fuel) } }\n"
                    "var l = Lantern()\nprint(l.report() + to_string(l.fuel))\n",
         "11\n", End::Passed},
        {"object",
         "global rate = 2\nclass Pump { var rate; def Pump() { this.rate = rate } }\n"
         "print(Pump().rate)\n",
         "2\n", End::Passed},
    });
}

// The state the docs keep with eval: what its texts written out declare is
// known to the rest of the file, and every other call is looked at.
TEST(CheckerOwnNames, LooksOnPastTheTextsOfEval) {
    const std::string state = "global fresh = false\n"
                              "try { eval(\"total\") } catch (e) { fresh = true }\n"
                              "if (fresh) { eval(\"var total = 0\") }\n"
                              "total += 1\n";
    CheckAll({
        {"object", state + "if (total == 500) { Lgo(\"five hundred\") }\n",
         "Error: \"Can not find object: Lgo\" in 'FILE' at (5, 21)\n", End::NotRun},
        {"object", state + "if (total == 500) { Log(\"five hundred\") }\n", "", End::Passed},
        // A def in a text written out, called further on; the text's own
        // calls depend on what is made by then, and are left to the runs.
        {"object", "eval(\"def made() { 1 }\")\nprint(made())\n", "1\n", End::Passed},
        {"object", "try { eval(\"missing()\") } catch (e) { print(1) }\n", "1\n", End::Passed},
        // A text worked out as the script runs: no call is looked at.
        {"object", "var text = \"def made() { 1 }\"\neval(text)\nmade()\nif (false) { Lgo(1) }\n",
         "FILE: calls not looked at before the runs: the script makes names with eval, or loads "
         "a file that is named as it runs or cannot be read\n",
         End::Passed},
    });
}

// The globals the engine's standard library defines that are no function
// are names a script has, as its functions are.
TEST(CheckerOwnNames, KnowsTheEnginesGlobalObjects) {
    CheckAll({
        {"object",
         "def f(a, b) { a - b }\nprint(bind(f, _, 5)(8))\nprint(bind(f, 10, _)(3))\n"
         "print(1.is_type(int_type))\n",
         "3\n7\ntrue\n", End::Passed},
        {"object", "print(_x)\n", "Error: \"Can not find object: _x\" in 'FILE' at (1, 7)\n",
         End::NotRun},
    });
}

// A method call of a name nothing makes, on what may be an object of the
// script's classes, is followed by the methods they define, the nearest in
// spelling first; one on the entity or a value of the library is not.
TEST(CheckerOwnNames, NamesTheMethodsNearAMisspeltOne) {
    const std::string job =
        "class Job { var n; def Job() { this.n = 0 }; def done() { this.n > 3 }; "
        "def reset() { this.n = 0 } }\n";
    CheckAll({
        {"object", job + "var j = Job()\nif (GetFrameCount() > 50) { j.donee() }\n",
         "Error: \"Can not find object: donee\" in 'FILE' at (3, 31)\n"
         "the methods the script's classes define: done, reset\n",
         End::NotRun},
        {"object", job + "def later(j) { j.rest() }\n",
         "Error: \"Can not find object: rest\" in 'FILE' at (2, 18)\n"
         "the methods the script's classes define: reset, done\n",
         End::NotRun},
        {"object", job + "Object.GetPositon()\n\"ab\".sizee()\n",
         "Error: \"Can not find object: GetPositon\" in 'FILE' at (2, 8)\n"
         "Error: \"Can not find object: sizee\" in 'FILE' at (3, 6)\n",
         End::NotRun},
    });
}

} // namespace
