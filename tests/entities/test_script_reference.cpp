// The scripting reference (docs/scripting.md): its function list is the one
// the registration tables make, every name has its note, and the example
// scripts it gives run on placed entities in the simulated game.
#include "chai/ChaiScript.h"
#include "entities/RegistrationTable.h"
#include "entities/ScriptHost.h"
#include "entities/ScriptReference.h"
#include "entities/ScriptRunners.h"
#include "host/PromptManager.h"
#include "tests/entities/EntityScene.h"
#include "tests/support/ReferenceExamples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

using entity_scene::Kind;
using entity_scene::Scene;

using reference_examples::ReadDocument;
using reference_examples::ReadFile;
using reference_examples::ShippedScripts;

Kind KindNamed(const std::string& name) {
    return name == "ped" ? Kind::Ped : name == "light" ? Kind::Light : Kind::Object;
}

// The code of the example named `name`; empty when the document has none.
std::string Example(const std::string& document, const std::string& name) {
    for (const reference_examples::Example& example : reference_examples::Examples(document))
        if (example.name == name)
            return example.code;
    return {};
}

// The failure examples, each with its kind.
struct ErrorExample {
    std::string file;
    Kind kind = Kind::Object;
    std::optional<std::string> script;
    std::string entry;
};

std::vector<ErrorExample> ErrorExamples(const std::string& document) {
    std::vector<ErrorExample> out;
    for (const auto& example : reference_examples::ErrorExamples(document))
        out.push_back({example.file, KindNamed(example.kind), example.script, example.entry});
    return out;
}

TEST(ScriptReference, EveryRegisteredNameHasANoteThatFitsIt) {
    EXPECT_EQ(ScriptReferenceProblems(), std::vector<std::string>{});
}

TEST(ScriptReference, TheDocumentHoldsTheListTheTablesMake) {
    const std::string document = ReadDocument();
    ASSERT_FALSE(document.empty());
    const std::string expected = WithReference(document, ScriptFunctionReference());
    ASSERT_FALSE(expected.empty()) << "the function list markers are missing";
    EXPECT_TRUE(document == expected)
        << "docs/scripting.md is out of date: run build/kestrin-scriptdoc docs/scripting.md";
}

// The standard helpers the document lists: each is a function of the
// engine a script gets, taking each kind of value its row names (or any
// value) first.
TEST(ScriptReference, EveryStandardHelperListedIsAFunctionOfTheScriptsEngine) {
    const std::string document = ReadDocument();
    const auto begin = document.find("<!-- standard helpers:");
    const auto end = document.find("<!-- end of standard helpers -->");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    chai::ChaiScript engine;
    engine.set_state(ContextLibrary(ScriptContext::Object));
    engine.eval(R"(
        def takes(name, t) {
            var all = get_functions()
            if (all.count(name) == 0) { return false }
            var forms = get_contained_functions(all.at(name))
            if (forms.empty()) { forms = [all.at(name)] }
            for (g : forms) {
                var types = get_param_types(g)
                if (types.size() > 1 && (types[1].name() == t || types[1].name() == "Object")) {
                    return true
                }
            }
            return false
        })");
    std::istringstream rows(document.substr(begin, end - begin));
    int checked = 0;
    for (std::string row; std::getline(rows, row);) {
        if (!row.starts_with("| `"))
            continue;
        const auto cellEnd = row.find(" | ", 2);
        const std::string calls = row.substr(2, cellEnd - 2);
        const std::string kinds =
            row.substr(cellEnd + 3, row.find(" | ", cellEnd + 3) - cellEnd - 3);
        // Each call of the first cell: `s.name(...)` or `name(...)`.
        for (std::size_t at = calls.find('`'); at != std::string::npos;
             at = calls.find('`', calls.find('`', at + 1) + 1)) {
            const std::string call = calls.substr(at + 1, calls.find('`', at + 1) - at - 1);
            const auto open = call.find('(');
            if (open == std::string::npos)
                continue; // m[key]: no function
            const auto dot = call.rfind('.', open);
            const std::string name = call.substr(dot == std::string::npos ? 0 : dot + 1,
                                                 open - (dot == std::string::npos ? 0 : dot + 1));
            std::istringstream each(kinds);
            for (std::string kind; std::getline(each, kind, ',');) {
                kind.erase(0, kind.find_first_not_of(' '));
                SCOPED_TRACE(call + " for " + kind);
                EXPECT_TRUE(engine.eval<bool>("takes(\"" + name + "\", \"" + kind + "\")"));
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 50);
}

// The reference covers every distinct name the three engines receive.
TEST(ScriptReference, EveryDistinctNameOfTheTablesIsDescribed) {
    std::set<std::string> names;
    for (ScriptContext c : {ScriptContext::Object, ScriptContext::Ped, ScriptContext::Light})
        for (const Registration& r : RegistrationTable(c))
            names.insert(std::string(r.name));
    EXPECT_EQ(names.size(), 253u);
    const std::string list = ScriptFunctionReference();
    for (const std::string& name : names) {
        if (name == "x" || name == "y" || name == "z" || name == "=")
            EXPECT_NE(list.find("`" + name + "`"), std::string::npos) << name;
        else
            EXPECT_NE(list.find(name + (name == "Vector3" || name == "Object" || name == "Ped" ||
                                                name == "Light"
                                            ? "`"
                                            : "(")),
                      std::string::npos)
                << name;
    }
}

TEST(ScriptExamples, TheCountingCrateCountsEveryFrameAndLogsOnce) {
    Scene scene;
    const std::string code = Example(ReadDocument(), "counting-crate");
    ASSERT_FALSE(code.empty());
    scene.WriteScript("crate.chai", code);
    scene.AddScripted(Kind::Object, "crate.chai");
    for (int frame = 0; frame < 3; ++frame)
        RunObjectScripts();
    EXPECT_FALSE(Scene::Failed(Kind::Object)) << Scene::ErrorText(Kind::Object);
    EXPECT_EQ(Scene::Count(Kind::Object), 3);
    EXPECT_EQ(scene.LogLinesStartingWith("[[Chaiscript]]"),
              std::vector<std::string>{"[[Chaiscript]] crate placed"});
}

TEST(ScriptExamples, TheNervousPedRaisesItsHandsOnceWhenThePlayerComesNear) {
    Scene scene;
    const std::string code = Example(ReadDocument(), "nervous-ped");
    ASSERT_FALSE(code.empty());
    scene.WriteScript("nervous.chai", code);
    scene.AddScripted(Kind::Ped, "nervous.chai");
    sim::Entity& player = *scene.host.world().Find(scene.host.world().PlayerPed());
    sim::Entity& ped = *scene.host.world().Find(PlacedPeds.front().handle);
    player.position = {20.0f, 0.0f, 0.0f};
    RunPedScripts();
    EXPECT_EQ(ped.behaviour.task.kind, "") << "the player is far away";
    player.position = {3.0f, 0.0f, 0.0f};
    RunPedScripts();
    RunPedScripts();
    EXPECT_FALSE(Scene::Failed(Kind::Ped)) << Scene::ErrorText(Kind::Ped);
    EXPECT_EQ(ped.behaviour.task.kind, "HandsUp");
    EXPECT_EQ(ped.behaviour.tasksGiven, 1) << "once, not every frame";
}

TEST(ScriptExamples, ThePulsingLightGrowsAndStartsAgain) {
    Scene scene;
    const std::string code = Example(ReadDocument(), "pulsing-light");
    ASSERT_FALSE(code.empty());
    scene.WriteScript("pulse.chai", code);
    scene.AddScripted(Kind::Light, "pulse.chai");
    pLight& light = PlacedLights.front();
    light.range = 8.0f;
    std::vector<float> ranges;
    for (int run = 0; run < 4; ++run) {
        scene.host.RunFrame(); // lets the light's 2 ms gap pass
        light.RunScript();
        ranges.push_back(light.range);
    }
    EXPECT_EQ(ranges, (std::vector<float>{9.0f, 10.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(scene.LogLinesStartingWith("[Note] Error").empty());
}

// What the reference says of state between runs, held to the engine.
TEST(ScriptExamples, ATopLevelVarFailsOnTheSecondRunAndAGlobalStartsAgainEachRun) {
    Scene scene;
    scene.WriteScript("state.chai", "global seen = 0\n"
                                    "seen = seen + 1\n"
                                    "Object.set_int(\"seen\", seen)\n"
                                    "def twice(n) { n * 2 }\n"
                                    "var x = 1\n");
    scene.AddScripted(Kind::Object, "state.chai");
    RunObjectScripts();
    EXPECT_FALSE(Scene::Failed(Kind::Object)) << Scene::ErrorText(Kind::Object);
    RunObjectScripts();
    EXPECT_EQ(DecorGetInt(PlacedObjects.front()->handle, "seen"), 1)
        << "the global started again from 0";
    EXPECT_TRUE(Scene::Failed(Kind::Object));
    EXPECT_NE(Scene::ErrorText(Kind::Object).find("Variable redefined"), std::string::npos)
        << Scene::ErrorText(Kind::Object);
}

// A light's script has the Vector3 type but no way to make one.
TEST(ScriptExamples, ALightScriptCannotMakeAVector3) {
    Scene scene;
    scene.WriteScript("v.chai", "{ var v = Vector3(1.0, 2.0, 3.0) }\n");
    scene.AddScripted(Kind::Light, "v.chai");
    scene.host.RunFrame();
    PlacedLights.front().RunScript();
    EXPECT_FALSE(scene.LogLinesStartingWith("[Note] Error").empty());
}

TEST(ScriptExamples, ThePayingChestPaysOnceWhenItsPromptIsHeld) {
    Scene scene;
    const std::string code = Example(ReadDocument(), "paying-chest");
    ASSERT_FALSE(code.empty());
    PromptList.clear();
    scene.WriteScript("chest.chai", code);
    scene.AddScripted(Kind::Object, "chest.chai");
    RunObjectScripts();
    RunObjectScripts();
    ASSERT_EQ(PromptList.size(), 1u) << "made once";
    EXPECT_EQ(PromptList[0].id, "chest_open");
    EXPECT_EQ(scene.host.world().game.player.money, 0);
    scene.host.PressControl("INPUT_ENTER");
    for (int frame = 0; frame < 30; ++frame) {
        scene.host.RunFrame();
        RunObjectScripts();
    }
    scene.host.ReleaseControl("INPUT_ENTER");
    scene.host.RunFrame();
    RunObjectScripts();
    EXPECT_FALSE(Scene::Failed(Kind::Object)) << Scene::ErrorText(Kind::Object);
    EXPECT_EQ(scene.host.world().game.player.money, 500) << "paid once";
    EXPECT_TRUE(PromptList.empty());
}

// The class example: made again on every run from the crate's decorator, it
// writes its line each time three seconds of game time have passed.
TEST(ScriptExamples, TheTimerCrateWritesALineEveryThreeSeconds) {
    Scene scene;
    const std::string code = Example(ReadDocument(), "timer-crate");
    ASSERT_FALSE(code.empty());
    scene.WriteScript("timer.chai", code);
    scene.AddScripted(Kind::Object, "timer.chai");
    RunObjectScripts();
    const std::uint32_t start = scene.host.Now();
    while (scene.host.Now() - start < 6500) {
        scene.host.RunFrame();
        RunObjectScripts();
    }
    EXPECT_FALSE(Scene::Failed(Kind::Object)) << Scene::ErrorText(Kind::Object);
    EXPECT_EQ(
        scene.LogLinesStartingWith("[[Chaiscript]]"),
        (std::vector<std::string>{"[[Chaiscript]] three seconds", "[[Chaiscript]] three seconds"}));
}

// What the reference's first mistakes and its words on classes say, held
// to the engine on a placed entity: the error a script ends with on the
// run it says, or what it writes to the log.
TEST(ScriptExamples, TheFirstMistakesAreAsTheReferenceSays) {
    struct Case {
        Kind kind;
        std::string script;
        int runs;
        std::string error; // in the script's error text; empty: none
        std::vector<std::string> logged = {};
    };
    const Case cases[] = {
        {Kind::Object, "class Counter { var n = 0 }\n", 1,
         "Unexpected content in class definition"},
        {Kind::Object, "var count = Object.get_int(\"n\")\n", 1, ""},
        {Kind::Object, "var count = Object.get_int(\"n\")\n", 2, "Variable redefined 'count'"},
        {Kind::Object,
         "{\n  var a = [1, 2]\n  var b = a\n  b[0] = 9\n  b.push_back(3)\n  Log(to_string(a))\n"
         "  var c = Vector(a)\n  c[1] = 8\n  Log(to_string(a))\n"
         "  var d = []\n  for (x : a) { d.push_back(x) }\n  d[0] = 7\n  Log(to_string(a))\n}\n",
         1,
         "",
         {"[[Chaiscript]] [9, 2]", "[[Chaiscript]] [9, 8]", "[[Chaiscript]] [9, 8]"}},
        {Kind::Object, "{ var s = \"abc\"\n s.pop_back() }\n", 1,
         "Error with function dispatch for function 'pop_back'"},
        {Kind::Object,
         "{ var s = \"abc\"\n  s.erase_at(s.size() - 1)\n  var t = \"xyz\"\n"
         "  t = t.substr(0, t.size() - 1)\n  Log(s + t) }\n",
         1,
         "",
         {"[[Chaiscript]] abxy"}},
        {Kind::Object,
         "class Door {\n  var open\n  def Door() { this.open = false }\n}\n"
         "{ var d = Door()\n  if (d.opne) { Log(\"open\") } }\n",
         1, "Condition not boolean"},
        {Kind::Object, "{ var d = Dynamic_Object()\n  d.open = 1\n  SetTime(d.opne, 0, 0) }\n", 1,
         "Error with function dispatch for function 'SetTime'"},
        {Kind::Light, "Log(\"x\")\n", 1, "Can not find object: Log"},
        {Kind::Light, "var p = GetPlayerPed()\n", 1, "Can not find object: GetPlayerPed"},
        {Kind::Light, "Light.set_int(\"n\", 1)\n", 1, "Can not find object: set_int"},
        {Kind::Light, "{ var p = Light.GetPosition()\n  var x = p.x }\n", 1,
         "Can not find object: x"},
        {Kind::Light, "{ Light.set_float(\"f\", 1.0)\n  var b = Light.get_bool(\"b\") }\n", 1, ""},
        // A class without a constructor of its own, a method defined
        // outside, and what a method does not see.
        {Kind::Object,
         "class Timer { var since }\ndef Timer::restart(now) { this.since = now }\n"
         "{ var t = Timer()\n  t.restart(5)\n  Log(to_string(t.since)) }\n",
         1,
         "",
         {"[[Chaiscript]] 5"}},
        {Kind::Object,
         "class Crate {\n  def Crate() { }\n  def id() { Object.GetId() }\n}\n"
         "{ var c = Crate()\n  c.id() }\n",
         1, "Can not find object: Object"},
        // A helper file in a folder of its own, loaded by its path.
        {Kind::Object,
         "use(\"Kestrin/scripts/lib/tools.chai\")\nLog(to_string(twice(4)))\n",
         1,
         "",
         {"[[Chaiscript]] 8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Scene scene;
        scene.host.WriteFile("Kestrin/scripts/lib/tools.chai", "def twice(n) { n * 2 }\n");
        scene.WriteScript("mistake.chai", c.script);
        scene.AddScripted(c.kind, "mistake.chai");
        for (int run = 0; run < c.runs; ++run) {
            scene.host.RunFrame(); // lets a light's 2 ms gap pass
            if (c.kind == Kind::Light)
                PlacedLights.front().RunScript();
            else
                RunEntityScripts();
        }
        if (c.error.empty()) {
            EXPECT_TRUE(scene.LogLinesStartingWith("[Note]").empty())
                << scene.host.ReadFile("Kestrin/log.txt");
        } else {
            EXPECT_NE(scene.host.ReadFile("Kestrin/log.txt").find(c.error), std::string::npos)
                << scene.host.ReadFile("Kestrin/log.txt");
        }
        EXPECT_EQ(scene.LogLinesStartingWith("[[Chaiscript]]"), c.logged);
    }
}

// The package ships each example of the reference in Kestrin/scripts/,
// named after it ("counting-crate.chai"), so it can be attached by name.
// The examples' names and kinds, in the reference's order.
std::vector<std::pair<std::string, Kind>> ExampleNames(const std::string& document) {
    std::vector<std::pair<std::string, Kind>> out;
    for (const reference_examples::Example& example : reference_examples::Examples(document))
        out.emplace_back(example.name, KindNamed(example.kind));
    return out;
}

TEST(ShippedScripts, ThePackageHoldsEachExampleOfTheReferenceUnderItsName) {
    const std::string document = ReadDocument();
    std::set<std::string> expected;
    for (const auto& [name, kind] : ExampleNames(document)) {
        expected.insert(name + ".chai");
        EXPECT_EQ(ReadFile(ShippedScripts() / (name + ".chai")), Example(document, name)) << name;
    }
    EXPECT_EQ(expected.size(), 5u);
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedScripts()))
        shipped.insert(entry.path().filename().string());
    EXPECT_EQ(shipped, expected);
}

// Each shipped script, as a player attaches it: run by the engine on a
// placed entity of its kind (an object when the reference does not say)
// for a few frames, without an error.
TEST(ShippedScripts, EachRunsOnAnEntityOfItsKindWithoutAnError) {
    std::map<std::string, Kind> kinds;
    for (const auto& [name, kind] : ExampleNames(ReadDocument()))
        kinds[name + ".chai"] = kind;
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedScripts()))
        files.insert(entry.path().filename().string());
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const Kind kind = kinds.count(file) > 0 ? kinds[file] : Kind::Object;
        const std::string code = ReadFile(ShippedScripts() / file);
        ASSERT_FALSE(code.empty());
        Scene scene;
        scene.WriteScript(file, code);
        scene.AddScripted(kind, file);
        for (int frame = 0; frame < 3; ++frame) {
            scene.host.RunFrame(); // lets a light's 2 ms gap pass
            if (kind == Kind::Light)
                PlacedLights.front().RunScript();
            else
                RunEntityScripts();
        }
        if (kind != Kind::Light) {
            EXPECT_FALSE(Scene::Failed(kind)) << Scene::ErrorText(kind);
        }
        EXPECT_EQ(scene.LogLinesStartingWith("[Note] Error"), std::vector<std::string>{});
        EXPECT_EQ(scene.LogLinesStartingWith("[Error]"), std::vector<std::string>{});
        EXPECT_EQ(scene.LogLinesStartingWith("[Warning]"), std::vector<std::string>{});
    }
}

// What the reference shows of a failing script is what the log holds: the
// entry of each example, written once while the failure repeats, and for
// objects and peds the window's text is the entry without its prefix.
TEST(ScriptExamples, TheFailureExamplesAreTheLogsOwnEntries) {
    const std::vector<ErrorExample> examples = ErrorExamples(ReadDocument());
    ASSERT_EQ(examples.size(), 4u);
    std::set<Kind> kinds;
    for (const ErrorExample& example : examples) {
        SCOPED_TRACE(example.file);
        kinds.insert(example.kind);
        Scene scene;
        if (example.script)
            scene.WriteScript(example.file, *example.script);
        scene.AddScripted(example.kind, example.file);
        for (int frame = 0; frame < 3; ++frame) {
            scene.host.RunFrame(); // lets a light's 2 ms gap pass
            RunEntityScripts();
        }
        const std::string log = scene.host.ReadFile("Kestrin/log.txt");
        const auto first = log.find(example.entry);
        ASSERT_NE(first, std::string::npos) << log;
        EXPECT_TRUE(first == 0 || log[first - 1] == '\n') << log;
        EXPECT_EQ(log.find(example.entry, first + 1), std::string::npos) << "written once\n" << log;
        if (!example.script)
            continue;
        EXPECT_EQ(log.compare(first + example.entry.size(), 1, "\n"), 0)
            << "an empty line after the entry\n"
            << log;
        if (example.kind != Kind::Light) {
            EXPECT_TRUE(Scene::Failed(example.kind));
            const std::string prefix = example.kind == Kind::Ped ? "[Note] Error" : "[Note] ";
            EXPECT_EQ(prefix + Scene::ErrorText(example.kind), example.entry);
        }
    }
    EXPECT_EQ(kinds.size(), 3u) << "an example of each kind";
}

} // namespace
