// The script checker (build/chai/chai) as kestrin-sim tells a player to run
// it: from the game's folder, on a script of Kestrin/scripts/, for the kind
// of entity the script is for. It knows the game's names (stand-ins of the
// script library), so the shipped examples pass and a mistake is reported
// where it stands, as the game would report it.
#include "app/Options.h"
#include "tests/app/CheckerFolder.h"
#include "tests/support/ReferenceExamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace ref = reference_examples;
using namespace checker_folder;

// The command of the line kestrin-sim prints, for the script. The line
// names no kind: the checker takes it from the script.
std::string PrintedCommand(const fs::path& game, const std::string& script) {
    const std::string prefix = "Script checker: ";
    std::string command = ScriptCheckerLine(game.string(), KESTRIN_CHECKER_PATH);
    EXPECT_EQ(command.rfind(prefix, 0), 0u) << command;
    command.erase(0, prefix.size());
    EXPECT_EQ(command.find("--entity"), std::string::npos) << command;
    const auto name = command.find("NAME.chai");
    EXPECT_NE(name, std::string::npos) << command;
    if (name != std::string::npos)
        command.replace(name, 4, script);
    return command;
}

// The line the checker starts a file with when --entity does not name its
// kind: the kind it took, from the entity name the script uses first.
std::string Checked(const std::string& file, const std::string& entity) {
    const std::string owner = entity == "Object" ? "an object's"
                              : entity == "Ped"  ? "a ped's"
                                                 : "a light's";
    return "Kestrin/scripts/" + file + ": checked as " + owner +
           " script (the first entity name it uses is " + entity + ")\n";
}
// The same for a script that uses no entity name.
std::string CheckedAsObject(const std::string& file) {
    return file + ": checked as an object's script (it uses no entity name: Object, Ped or "
                  "Light; --entity names the kind)\n";
}

// Every script the package ships passes the checker run as kestrin-sim
// prints it, each of its kind without being told (the kind the reference
// gives the example is the one the checker takes, and the checker says
// so), on every run.
TEST(ScriptChecker, EveryShippedExamplePassesAsPrinted) {
    std::map<std::string, std::string> kinds;
    for (const ref::Example& example : ref::Examples(ref::ReadDocument()))
        kinds[example.name + ".chai"] = example.kind;
    GameFolder game;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(ref::ShippedScripts())) {
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        ASSERT_EQ(kinds.count(file), 1u) << "a shipped script the reference gives no kind";
        const std::string command = PrintedCommand(game.Path(), file.substr(0, file.size() - 5));
        const RunResult r = RunShell(command);
        EXPECT_EQ(r.code, 0) << command << "\n" << r.output;
        std::string entity = kinds[file];
        entity[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(entity[0])));
        // Nothing reported: what the script writes to the log aside.
        EXPECT_EQ(WithoutLog(r.output), Checked(file, entity) + Passed(file) + kRunsHint)
            << command;
        // Told the reference's kind, the same; told the runs, no hint of
        // them.
        EXPECT_EQ(WithoutLog(game.Check("--entity " + kinds[file], file).output),
                  Passed(file) + kRunsHint);
        EXPECT_EQ(WithoutLog(game.Check("--runs 2 --entity " + kinds[file], file).output),
                  Passed(file));
        ++checked;
    }
    EXPECT_EQ(checked, 5);
}

// The reference's failing scripts: the checker reports each as the game's
// log does (the entry without its level, and without the word "Error" the
// log puts before a ped's and a light's text), then the run that failed, or
// that it did not run when a call names what the game does not have.
TEST(ScriptChecker, ReportsTheReferencesFailuresAsTheGameLogsThem) {
    GameFolder game;
    int checked = 0;
    for (const ref::ErrorExample& example : ref::ErrorExamples(ref::ReadDocument())) {
        if (!example.script)
            continue; // a missing file, no mistake of a script
        SCOPED_TRACE(example.file);
        game.WriteScript(example.file, *example.script);
        const std::string prefix = example.kind == "object" ? "[Note] " : "[Note] Error";
        ASSERT_EQ(example.entry.rfind(prefix, 0), 0u) << example.entry;
        // A call that fits no form of a library function is followed by
        // its forms (the checker's own lines, not the log's).
        const std::string entry = example.entry.substr(prefix.size());
        for (const std::string& options : {std::string(), "--entity " + example.kind}) {
            RunResult r = game.Check(options, example.file);
            EXPECT_EQ(r.code, 1);
            if (options.empty()) {
                // The kind it took, first.
                const std::string checked = r.output.substr(0, r.output.find('\n') + 1);
                EXPECT_NE(checked.find("Kestrin/scripts/" + example.file + ": checked as "),
                          std::string::npos)
                    << r.output;
                r.output.erase(0, checked.size());
            }
            EXPECT_EQ(r.output.rfind(entry, 0), 0u) << options << "\n" << r.output;
            EXPECT_TRUE(r.output.ends_with(Failed(example.file, 1)) ||
                        r.output.ends_with(NotRun(example.file)))
                << r.output;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

// Mistakes are reported at their own line and column, with the game's text,
// then the run they stopped; what fails only on a later run (a top-level
// var, declared again) fails on that run; a call of a name the game does not
// bind (exit) is reported before any run, run or not, and the file does not
// run; a script of another kind lacks that kind's names, and the checker
// says whose they are; a call that fits no form of a library
// function is followed by the forms it takes; the functions give plain
// defaults; control bytes of an error are shown as the log shows them.
TEST(ScriptChecker, ReportsEachMistakeWhereItStands) {
    const std::string kPedNote = "Ped is the entity of a ped's script; this script was checked "
                                 "as an object's (--entity object): --entity ped checks it as a "
                                 "ped's\n";
    struct Case {
        const char* kind;
        std::string script;
        int failedRun;      // 0: every run passed, -1: not run
        std::string output; // with FILE for the script's path, before the last line
    };
    const Case cases[] = {
        {"object",
         "if (!Object.field_exists(\"runs\")) {\n"
         "    Log(\"first run\")\n"
         "    Explode(Object.GetId())\n"
         "}\n"
         "Object.set_int(\"runs\", 1)\n",
         -1, "Error: \"Can not find object: Explode\" in 'FILE' at (3, 5)\n"},
        // What a run kept is there on the next: the first run's branch
        // does not run again.
        {"object",
         "Object.set_int(\"runs\", 1)\n"
         "if (!Object.field_exists(\"runs\")) {\n"
         "    throw(\"ran again\")\n"
         "}\n",
         0, ""},
        {"object", "var count = Object.get_int(\"n\")\nObject.set_int(\"n\", count + 1)\n", 2,
         "Error: \"Variable redefined 'count'\" in 'FILE' at (1, 1)\n"},
        {"object", "global count = 1\ncount += 1\nprint(count)\n", 0, "2\n2\n"},
        {"object", "if (Object.GetId() == 0) {\n    exit(0)\n}\n", -1,
         "Error: \"Can not find object: exit\" in 'FILE' at (2, 5)\n"},
        {"ped", "Ped.HandsUp(5000)\nvar d = Ped.GetDistanceToPlayer()\n  Ped.Fly(d)\n", -1,
         "Error: \"Can not find object: Fly\" in 'FILE' at (3, 7)\n"},
        // A call that no form of the function takes: its count before the
        // runs, in a branch that runs or not, with the forms; its types
        // when a run reaches it.
        {"ped", "Ped.HandsUp()\n", -1,
         "Error: \"Error with function dispatch for function 'HandsUp'\" With its object and no "
         "arguments in 'FILE' at (1, 5)\nHandsUp takes:\n  Ped.HandsUp(int duration)\n"},
        {"ped", "Ped.HandsUp(\"long\")\n", 1,
         "Error: \"Error with function dispatch for function 'HandsUp'\" With parameters: (Ped, "
         "string) in 'FILE' at (1, 5)\nHandsUp takes:\n  Ped.HandsUp(int duration)\n"},
        {"light", "Light.SetRange(4.0)\nLight.SetColor(255, 0)\n", -1,
         "Error: \"Error with function dispatch for function 'SetColor'\" With its object and 2 "
         "arguments in 'FILE' at (2, 7)\nSetColor takes:\n"
         "  Light.SetColor(int r, int g, int b)\n"},
        {"light", "Light.SetRange(4.0)\nLight.SetColor(255, 0, \"blue\")\n", 1,
         "Error: \"Error with function dispatch for function 'SetColor'\" With parameters: "
         "(Light, int, int, string) in 'FILE' at (2, 7)\nSetColor takes:\n"
         "  Light.SetColor(int r, int g, int b)\n"},
        {"ped", "var t = Ped.GetCurrentAnimationTime(1)\n", -1,
         "Error: \"Error with function dispatch for function 'GetCurrentAnimationTime'\" With "
         "its object and 1 argument in 'FILE' at (1, 13)\nGetCurrentAnimationTime takes:\n"
         "  GetCurrentAnimationTime(int entity, string dictionary, string animation)\n"
         "  Ped.GetCurrentAnimationTime(int entity, string dictionary, string animation)\n"},
        // A function of the engine's own: the counts it takes before the
        // runs; no forms of the script library in a run.
        {"object", "to_string(1, 2)\n", -1,
         "Error: \"Error with function dispatch for function 'to_string'\" With 2 arguments in "
         "'FILE' at (1, 1)\nto_string takes:\n"
         "  to_string with 1 argument, a method call's object counted\n"},
        {"object", "var s = \"ab\".substr(\"x\", 1)\n", 1,
         "Error: \"Error with function dispatch for function 'substr'\" With parameters: "
         "(string, string, int) in 'FILE' at (1, 14)\n"},
        // A light's script has no Log: what it lacks, and who has it; a
        // script that names no Light may be another kind's.
        {"light", "Log(\"x\")\n", -1,
         "Error: \"Can not find object: Log\" in 'FILE' at (1, 1)\na light's script has no Log; "
         "an object's and a ped's have it; this script was checked as a light's (--entity "
         "light): --entity object or --entity ped checks it as an object's or a ped's\n"},
        {"light", "var v = Vector3(1.0, 2.0, 3.0)\n", -1,
         "Error: \"Can not find object: Vector3\" in 'FILE' at (1, 9)\na light's script has no "
         "Vector3; an object's and a ped's have it; this script was checked as a light's "
         "(--entity light): --entity object or --entity ped checks it as an object's or a "
         "ped's\n"},
        // A script that uses Light is a light's: no --entity to try.
        {"light", "Light.SetRange(2.0)\nvar f = Light.get_float(\"x\")\n", -1,
         "Error: \"Can not find object: get_float\" in 'FILE' at (2, 15)\na light's script has no "
         "get_float; an object's and a ped's have it; this script was checked as a light's "
         "(--entity light)\n"},
        // The ped's example checked as an object's script: the ped's
        // entity is reported before the runs, wherever it stands (a run
        // stops there, before its method), and a ped's method on a value
        // of the object's.
        {"object",
         "if (Ped.GetDistanceToPlayer() < 5.0) {\n    Ped.HandsUp(5000)\n    Ped.HandsUp(1)\n}\n"
         "Object.HandsUp(1)\n",
         -1,
         "Error: \"Can not find object: Ped\" in 'FILE' at (1, 5)\n" + kPedNote +
             "Error: \"Can not find object: Ped\" in 'FILE' at (2, 5)\n" + kPedNote +
             "Error: \"Can not find object: Ped\" in 'FILE' at (3, 5)\n" + kPedNote +
             "Error: \"Can not find object: HandsUp\" in 'FILE' at (5, 8)\nan object's script "
             "has no HandsUp; a ped's has it; this script was checked as an object's (--entity "
             "object): --entity ped checks it as a ped's\n"},
        // The entity inside a function that did not capture it.
        {"ped", "var f = fun() { Ped.Jump() }\nf()\n", 1,
         "Error: \"Can not find object: Ped\" in 'FILE' at (1, 17)\n  from 'FILE' (2, 2)\nPed is "
         "this "
         "script's entity, but a function made with fun or def does not see it: name it in a "
         "lambda's capture list (fun[Ped]() { ... }) or give it as a parameter\n"},
        {"ped", "var f = fun[Ped]() { Ped.Jump() }\nf()\n", 2,
         "Error: \"Variable redefined 'f'\" in 'FILE' at (1, 1)\n"},
        {"object", "SetEntityAlpha(GetPlayerPed(), 100)\n", -1,
         "Error: \"Can not find object: SetEntityAlpha\" in 'FILE' at (1, 1)\nan object's script "
         "has no SetEntityAlpha; a ped's has it; this script was checked as an object's "
         "(--entity object): --entity ped checks it as a ped's\n"},
        {"object",
         "print(GetPlayerPosition().x)\nprint(Object.GetId())\nprint(IsPlayerDead())\n"
         "print(\"[\" + GetRenderingCamera().to_string() + \"]\")\n",
         0, "0\n0\nfalse\n[0]\n0\n0\nfalse\n[0]\n"},
        // Values the game could give where a plain 0 would fail a correct
        // script: random numbers in their range, a clock that moves on.
        {"object",
         "for (var i = 0; i < 1000; ++i) {\n"
         "    var share = 100 / GetRandomIntInRange(1, 10)\n"
         "    var f = GetRandomFloatInRange(2.0, 3.0)\n"
         "    if (share < 11 || share > 100 || f < 2.0 || f >= 3.0) { throw([share, f]) }\n"
         "}\n"
         "print(1000 / GetFrameCount())\nprint(GetGameTimer() % 1000)\nprint(GetYear())\n",
         0, "1000\n16\n1899\n500\n32\n1899\n"},
        {"object", "var text = from_json(\"\\x1b[2J\")\n", 1,
         "Error: \"JSON parse error at offset 0: unexpected character '\\x1b'\" in 'FILE' at (1, "
         "21)\n"},
        {"object", std::string("var a = 1\n\0var b = 2\n", 20), 1,
         "Error: \"Unexpected character '\\x00'\" in 'FILE' at (2, 1)\n"},
    };
    GameFolder game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        game.WriteScript("mistake.chai", c.script);
        std::string expected = InScript(c.output, "mistake.chai");
        expected += c.failedRun == 0  ? Passed("mistake.chai") + kRunsHint
                    : c.failedRun < 0 ? NotRun("mistake.chai")
                                      : Failed("mistake.chai", c.failedRun);
        const RunResult r = game.Check(std::string("--entity ") + c.kind, "mistake.chai");
        EXPECT_EQ(r.code, c.failedRun == 0 ? 0 : 1);
        EXPECT_EQ(r.output, expected);
    }
}

// Before any run, every call is looked at, run or not: a name that neither
// the kind's functions, the standard helpers nor the script itself (or a
// file it loads by a literal name) make is reported where the game would
// report it, each of them, and the file does not run, however many runs
// were asked for. A correct script reports nothing and runs.
TEST(ScriptChecker, LooksAtEveryCallBeforeTheRuns) {
    GameFolder game;
    game.WriteScript("tools-lib.chai", "def helped(x) { x }\n"
                                       "class Tool { def Tool() { } def use_it() { 1 } }\n"
                                       "eval_file(\"Kestrin/scripts/more-lib.chai\")\n");
    game.WriteScript("more-lib.chai", "def more() { 2 }\n");
    struct Case {
        std::string script;
        std::string errors; // with FILE for the script's path; empty: it runs
    };
    const Case cases[] = {
        // A prompt is never completed and the distance is always 0 here.
        {"if (!DoesPromptExist(\"buy\")) {\n"
         "    CreatePromptInput(\"INPUT_ENTER\", \"Buy\", \"buy\")\n"
         "}\n"
         "if (IsPromptCompleted(\"buy\")) {\n"
         "    AddCahs(500)\n"
         "}\n",
         "Error: \"Can not find object: AddCahs\" in 'FILE' at (5, 5)\n"},
        {"if (Ped.GetDistanceToPlayer() > 3.0) {\n    Ped.GoToPlayr()\n}\n"
         "def later() { Ped.Juump(); Laugh() }\n",
         "Error: \"Can not find object: GoToPlayr\" in 'FILE' at (2, 9)\n"
         "Error: \"Can not find object: Juump\" in 'FILE' at (4, 19)\n"
         "Error: \"Can not find object: Laugh\" in 'FILE' at (4, 28)\n"},
        // Names the script makes, wherever it makes them.
        {"def first() { second() }\ndef second() { 1 }\nfirst()\n", ""},
        {"class Box {\n  var inner\n  def Box() { this.inner = fun(x) { x } }\n"
         "  def open() { this.inner(1) }\n}\nvar b = Box()\nb.open()\nb.inner(2)\n",
         ""},
        {"def apply(f, x) { f(x) }\nvar twice = fun(x) { x * 2 }\napply(twice, 1)\n", ""},
        {"var o = Dynamic_Object()\no.greet = fun() { 1 }\no.greet()\n", ""},
        {"def method_missing(Dynamic_Object o, string name) { name }\n"
         "Dynamic_Object().anything()\n",
         ""},
        {"eval_file(\"Kestrin/scripts/tools-lib.chai\")\nhelped(more())\nTool().use_it()\n", ""},
        // A function of the script library, the standard helpers.
        {"var v = [3, 1]\nv.push_back(Object.GetId())\nprint(v.size().to_string())\n"
         "Log(to_string(GetRandomIntInRange(0, 1)))\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        game.WriteScript("calls.chai", c.script);
        const std::string errors = InScript(c.errors, "calls.chai");
        const std::string entity = c.script.find("Ped") != std::string::npos ? "ped" : "object";
        const RunResult r = game.Check("--runs " + std::string(errors.empty() ? "1" : "100") +
                                           " --entity " + entity,
                                       "calls.chai");
        if (errors.empty()) {
            EXPECT_EQ(r.code, 0) << r.output;
            EXPECT_TRUE(r.output.ends_with(Passed("calls.chai", 1))) << r.output;
        } else {
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.output, errors + NotRun("calls.chai"));
        }
    }
    // Names made by eval of a text worked out as the script runs, or by a
    // file named as it runs, cannot be read from its text: no call is
    // reported, a line says so, and it runs.
    game.WriteScript("made.chai", "eval(\"def made() \" + \"{ 1 }\")\nmade()\n");
    const RunResult r = game.Check("--entity object --runs 1", "made.chai");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output, "Kestrin/scripts/made.chai: calls not looked at before the runs: the "
                        "script makes names with eval, or loads a file that is named as it runs "
                        "or cannot be read\n" +
                            Passed("made.chai", 1));
}

// Run from another folder than the game's, a script's file is outside the
// game's Kestrin/: the checker says where names start and where it is run.
TEST(ScriptChecker, TellsWhereItIsRunFrom) {
    GameFolder game;
    const std::string path = (game.Path() / "Kestrin" / "scripts" / "counting-crate.chai").string();
    const RunResult r = RunShell("cd / && " + std::string(KESTRIN_CHECKER_PATH) + " " + path);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("Script file lies outside Kestrin/: " + path), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("\nA script file's name starts at the game folder, the one that "
                            "holds Kestrin/, and the checker is run from there (cd GAME && chai "
                            "Kestrin/scripts/NAME.chai); it ran in /\n"),
              std::string::npos)
        << r.output;
}

// The kind is the entity name the script uses first, as a name of its own
// (not in a comment or a string, not after a "."; a string's ${...} is
// code), an object's when it uses none; --entity names it, spelt as a
// player would, in any case; anything else is refused with the usage. Lines
// of standard input get the same names and show errors the same way.
TEST(ScriptChecker, TakesTheKindOfEntityItChecksFor) {
    GameFolder game;
    struct Case {
        std::string options;
        std::string script;
        int code;
        std::string output; // the start of it
    };
    const Case cases[] = {
        {"", "print(type_name(Object))\n", 0, Checked("kind.chai", "Object") + "Object\nObject\n"},
        {"", "print(type_name(Ped))\n", 0, Checked("kind.chai", "Ped") + "Ped\nPed\n"},
        {"", "print(type_name(Light))\n", 0, Checked("kind.chai", "Light") + "Light\nLight\n"},
        {"", "print(1)\n", 0,
         CheckedAsObject("Kestrin/scripts/kind.chai") +
             "1\n1\nKestrin/scripts/kind.chai: 2 of 2 runs passed\n"},
        {"", "// Ped and Light\n/* Light\n Ped */ print(type_name(Object))\n", 0,
         Checked("kind.chai", "Object") + "Object\n"},
        {"", "print(\"Ped \\\" Light\")\nprint(type_name(Object))\n", 0,
         Checked("kind.chai", "Object") + "Ped \" Light\nObject\n"},
        {"", "print(\"${type_name(Ped)} {Light}\")\n", 0,
         Checked("kind.chai", "Ped") + "Ped {Light}\n"},
        {"", "print(\"${ \"${1}\" } Ped\" + type_name(Light))\n", 0,
         Checked("kind.chai", "Light") + "1 PedLight\n"},
        {"", "print('O')\ndef f(x) { x.Ped = 1 }\nprint(type_name(Light))\n", 0,
         Checked("kind.chai", "Light") + "O\nLight\n"},
        // Another kind's entity is reported before the runs.
        {"", "print(type_name(Ped))\nprint(type_name(Object))\n", 1,
         Checked("kind.chai", "Ped") +
             "Error: \"Can not find object: Object\" in 'Kestrin/scripts/kind.chai' at (2, "
             "17)\nObject is the entity of an object's script; this script was checked as a "
             "ped's (the first entity name it uses is Ped): --entity object checks it as an "
             "object's\nKestrin/scripts/kind.chai: not run\n"},
        {"--entity object", "print(type_name(Object))\n", 0, "Object\n"},
        {"--entity=ped", "print(type_name(Ped))\n", 0, "Ped\n"},
        {"--entity Ped", "print(type_name(Ped))\n", 0, "Ped\n"},
        {"--entity light", "print(type_name(Ped))\n", 1, "Error: \"Can not find object: Ped\""},
        {"--entity dog", "print(1)\n", 2,
         "chai: --entity needs object, ped or light, not \"dog\"\nusage: chai [--entity "
         "object|ped|light]"},
        {"--no-time-limit", "print(1) --entity", 2,
         "chai: --entity needs the kind of entity: object, ped or light\nusage: chai"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options + " " + c.script);
        std::string file = "kind.chai";
        if (c.script.ends_with(" --entity")) {
            game.WriteScript(file, c.script.substr(0, c.script.size() - 9));
            file += " --entity";
        } else {
            game.WriteScript(file, c.script);
        }
        const RunResult r = game.Check(c.options, file);
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_EQ(r.output.rfind(c.output, 0), 0u) << r.output;
    }
    const RunResult help = RunShell(std::string(KESTRIN_CHECKER_PATH) + " --help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find("  --entity KIND    the kind of entity the script is for: object, "
                               "ped or light;\n"),
              std::string::npos)
        << help.output;
    struct Lines {
        std::string options;
        std::string output;
    };
    const Lines stdinCases[] = {
        {"--entity ped", "Error: \"JSON parse error at offset 0: unexpected character "
                         "'\\x1b'\" in 'stdin, line 2' at (1, 10)\n"},
        {"", CheckedAsObject("stdin") +
                 "Error: \"Can not find object: Ped\" in 'stdin, line 1' at (1, 1)\n"
                 "Ped is the entity of a ped's script; this script was checked as an object's "
                 "(it uses no entity name: Object, Ped or Light): --entity ped checks it as a "
                 "ped's\n"
                 "Error: \"JSON parse error at offset 0: unexpected character "
                 "'\\x1b'\" in 'stdin, line 2' at (1, 10)\n"},
    };
    for (const Lines& c : stdinCases) {
        const RunResult lines = RunShell("printf '%s\\n' 'Ped.Jump()' 'from_json(\"\\x1b\")' | " +
                                         std::string(KESTRIN_CHECKER_PATH) + " " + c.options);
        EXPECT_EQ(lines.code, 1);
        EXPECT_EQ(lines.output, c.output) << c.options;
    }
}

// How often a script runs: twice by default, as --runs says otherwise, each
// run from the top in the same engines (a function defined anew each time);
// the last line says how many ran.
TEST(ScriptChecker, RunsAScriptAsOftenAsItIsTold) {
    GameFolder game;
    game.WriteScript("runs.chai", "def twice(x) { x * 2 }\nprint(twice(1))\n");
    struct Case {
        std::string options;
        int code;
        std::string output;
    };
    const Case cases[] = {
        {"", 0, CheckedAsObject("Kestrin/scripts/runs.chai") + "2\n2\n" + Passed("runs.chai")},
        {"--runs 1", 0,
         CheckedAsObject("Kestrin/scripts/runs.chai") + "2\n" + Passed("runs.chai", 1)},
        {"--runs=3", 0,
         CheckedAsObject("Kestrin/scripts/runs.chai") + "2\n2\n2\n" + Passed("runs.chai", 3)},
        {"--runs 0", 2, "chai: --runs needs a count from 1 to 999999, not \"0\"\nusage: chai"},
        {"--runs x", 2, "chai: --runs needs a count from 1 to 999999, not \"x\"\nusage: chai"},
        {"--runs=", 2, "chai: --runs needs a count from 1 to 999999, not \"\"\nusage: chai"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const RunResult r = game.Check(c.options, "runs.chai");
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.output.rfind(c.output, 0), 0u) << r.output;
    }
    // Each file in engines of its own, of its own kind; a failing one does
    // not stop the next.
    game.WriteScript("ped.chai", "var d = Ped.GetDistanceToPlayer()\n");
    game.WriteScript("light.chai", "Light.SetRange(2.0)\n");
    const RunResult r = game.Check("", "ped.chai Kestrin/scripts/light.chai");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.output,
              Checked("ped.chai", "Ped") +
                  "Error: \"Variable redefined 'd'\" in 'Kestrin/scripts/ped.chai' at (1, 1)\n" +
                  Failed("ped.chai", 2) + Checked("light.chai", "Light") + Passed("light.chai") +
                  kRunsHint);
}

// Between two runs a script's async tasks work as long as a frame of the
// game lets them (a count of steps, whatever the machine's speed): short
// tasks end before the next run, as in the game, so a script that starts
// one a run never reaches the cap of tasks at once; tasks that outlast
// every frame reach it at the 9th run.
TEST(ScriptChecker, LetsTheTasksOfARunWorkUntilTheNext) {
    GameFolder game;
    struct Case {
        std::string task;
        std::string options;
        std::string end;
    };
    const Case cases[] = {
        {"var j = 0; while (j < 5) { ++j }; j", "--runs 40", Passed("tasks.chai", 40)},
        // Within a frame's steps.
        {"var j = 0; while (j < 100000) { ++j }; j", "--runs 12", Passed("tasks.chai", 12)},
        {"while (true) { }", "--runs 12 --no-limits",
         "Error: \"Too many async tasks running (8)\" in 'Kestrin/scripts/tasks.chai' at (1, "
         "53)\n" +
             Failed("tasks.chai", 9, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        game.WriteScript("tasks.chai",
                         "{ var k = 0; while (k < 3000) { ++k }; var t = async(fun() { " + c.task +
                             " }) }\n");
        const RunResult r = game.Check("--entity object " + c.options, "tasks.chai");
        EXPECT_EQ(r.output, c.end);
        EXPECT_EQ(r.code, c.end.starts_with("Error") ? 1 : 0);
    }
}

// The random numbers come from a seed: the same seed gives the same runs,
// another seed other numbers; a seed that is no number is refused with the
// usage, which tells of --seed.
TEST(ScriptChecker, SeedsItsRandomNumbers) {
    GameFolder game;
    game.WriteScript("dice.chai", "print(GetRandomIntInRange(0, 1000000))\n");
    const std::string first = game.Check("--seed 5 --runs 3", "dice.chai").output;
    EXPECT_EQ(game.Check("--runs 3 --seed=5", "dice.chai").output, first);
    EXPECT_NE(game.Check("--seed 6 --runs 3", "dice.chai").output, first);
    EXPECT_NE(game.Check("--runs 3", "dice.chai").output, first);
    EXPECT_EQ(game.Check("--runs 3", "dice.chai").output,
              game.Check("--runs 3 --seed 1", "dice.chai").output);
    // The kind it took, three numbers and the runs.
    const auto lines = std::count(first.begin(), first.end(), '\n');
    EXPECT_EQ(lines, 5) << first;
    for (const char* seed : {"--seed x", "--seed=", "--seed 1234567890", "--seed -1"}) {
        const RunResult r = game.Check(seed, "dice.chai");
        EXPECT_EQ(r.code, 2) << seed;
        EXPECT_EQ(r.output.rfind("chai: --seed needs a number from 0 to 999999999, not \"", 0), 0u)
            << r.output;
    }
    const RunResult help = RunShell(std::string(KESTRIN_CHECKER_PATH) + " --help");
    EXPECT_NE(help.output.find("  --seed N         the random numbers' seed"), std::string::npos)
        << help.output;
}

} // namespace
