// The script checker judges a script as the game does: the same script,
// run frame after frame on a placed entity in the simulated game and run
// after run in the checker's engines, passes in both or fails in both, on
// the same run and with the same error. The values a script keeps, its
// async tasks and the answers of the checker's stand-ins are where the two
// could part.
#include "EntityScene.h"
#include "ScriptArguments.h"

#include "chai/ChaiScript.h"
#include "checker/CheckedEntity.h"
#include "entities/Binders.h"
#include "entities/RegistrationTable.h"
#include "entities/ScriptHost.h"
#include "entities/ScriptRunners.h"
#include "host/Vector3.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

using entity_scene::Kind;
using entity_scene::Scene;

ScriptContext ContextOf(Kind kind) {
    return kind == Kind::Object ? ScriptContext::Object
           : kind == Kind::Ped  ? ScriptContext::Ped
                                : ScriptContext::Light;
}

// How a script ended: the run that failed (0: none did) and its error.
struct Outcome {
    int failedRun = 0;
    std::string error;
};

// The refusal of a game function off the script thread names what was
// asked for: the game a native, the checker the function. The rest is the
// same. (Without the line break a light's log line leaves out.)
std::string WithoutWhatWasAsked(std::string text) {
    while (text.ends_with('\n'))
        text.pop_back();
    const std::string refusal = "called from another thread than the script thread (";
    for (auto at = text.find(refusal); at != std::string::npos; at = text.find(refusal, at + 1)) {
        const auto from = at + refusal.size();
        const auto end = text.find(')', from);
        if (end != std::string::npos)
            text.erase(from, end - from);
    }
    return text;
}

// What an engine keeps differs by the few bytes the two set up apart (the
// checker's stand-ins, the game's functions): the count of a "kept between
// runs" error is left out.
std::string WithoutKeptBytes(std::string text) {
    const std::string kept = "Memory budget exceeded (";
    if (const auto at = text.find(kept); at != std::string::npos) {
        const auto from = at + kept.size();
        text.erase(from, text.find(' ', from) - from);
    }
    return text;
}

// The script run `runs` times by the checker, as `chai FILE --runs N` runs it.
Outcome InTheChecker(Kind kind, const std::string& path, int runs) {
    CheckedEntity checked(ContextOf(kind), ScriptRunLimits());
    for (int run = 1; run <= runs; ++run) {
        try {
            checked.run_file(path);
        } catch (const chai::exception::eval_error& e) {
            return {run, WithoutWhatWasAsked(e.pretty_print())};
        }
    }
    return {};
}

// The error lines a light's runs wrote (a light has no failed flag).
std::vector<std::string> LightErrors(const Scene& scene) {
    return scene.LogLinesStartingWith("[Note] Error");
}

// The entity's engine for its runs.
const chai::ChaiScript* RuntimeOf(Kind kind) {
    const ScriptEngines* engines = kind == Kind::Object ? PlacedObjects.front()->engines.get()
                                   : kind == Kind::Ped  ? PlacedPeds.front().engines.get()
                                                        : PlacedLights.front().engines.get();
    return engines != nullptr ? engines->runtime.get() : nullptr;
}

// Lets the tasks a run left work until they end, as a frame of the game
// (16 ms) lets a short task end, and as the checker lets them between its
// runs; at most 10 s.
void LetTasksEnd(Kind kind) {
    const chai::ChaiScript* engine = RuntimeOf(kind);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine != nullptr && engine->running_tasks() > 0 &&
           std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// The script attached to a placed entity of the kind, `frames` frames of
// the game with the editor closed.
Outcome InTheGame(Scene& scene, Kind kind, const std::string& name, int frames) {
    scene.AddScripted(kind, name);
    for (int frame = 1; frame <= frames; ++frame) {
        scene.host.RunFrame();
        RunEntityScripts();
        LetTasksEnd(kind);
        if (kind == Kind::Light) {
            const std::vector<std::string> errors = LightErrors(scene);
            if (!errors.empty())
                return {frame, WithoutWhatWasAsked(
                                   errors.front().substr(std::string("[Note] Error").size()))};
        } else if (Scene::Failed(kind)) {
            return {frame, WithoutWhatWasAsked(Scene::ErrorText(kind))};
        }
    }
    return {};
}

struct ParityCase {
    const char* what;
    Kind kind;
    std::string script;
    int runs;
    int failedRun;         // 0: every run passes
    std::string errorPart; // in the error of the run that fails
};

const std::string kOffThread = "Game function called from another thread than the script thread";

const ParityCase kParityCases[] = {
    // A count kept on the entity reaches its limit on the fifth frame.
    {"kept count", Kind::Object,
     "if (Object.get_int(\"n\") > 3) { exit(0) }\n"
     "Object.set_int(\"n\", Object.get_int(\"n\") + 1)\n",
     10, 5, "Can not find object: exit"},
    {"kept count", Kind::Ped,
     "if (Ped.field_exists(\"n\") && Ped.get_int(\"n\") >= 2) { exit(0) }\n"
     "Ped.set_int(\"n\", Ped.get_int(\"n\") + 1)\n",
     10, 3, "Can not find object: exit"},
    {"kept flag", Kind::Light,
     "if (Light.field_exists(\"a\")) {\n"
     "    if (Light.get_bool(\"a\")) { exit(0) }\n"
     "    Light.set_bool(\"a\", true)\n"
     "} else {\n"
     "    Light.set_bool(\"a\", false)\n"
     "}\n",
     10, 3, "Can not find object: exit"},
    // A name registered with one type keeps its value of that type.
    {"kept types", Kind::Object,
     "Object.set_bool(\"k\", true)\nObject.set_int(\"k\", 5)\nObject.set_float(\"f\", 2.5)\n"
     "if (Object.get_int(\"k\") != 0 || !Object.get_bool(\"k\")) { mismatch() }\n"
     "if (Object.get_float(\"f\") != 2.5 || Object.get_int(\"f\") != 0) { mismatch() }\n",
     3, 0, ""},
    // Game functions from an async task.
    {"async game function", Kind::Object, "var f = async(fun() { GetPlayerPosition() })\nf.get()\n",
     2, 1, kOffThread},
    {"async kept value", Kind::Ped, "var p = Ped\nasync(fun[p]() { p.set_int(\"x\", 1) }).get()\n",
     2, 1, kOffThread},
    {"async game function", Kind::Light,
     "var l = Light\nasync(fun[l]() { l.GetDistanceToPlayer() }).get()\n", 2, 1, kOffThread},
    {"async log line", Kind::Object, "{\n    async(fun() { Log(\"from a task\") }).get()\n}\n", 3,
     0, ""},
    {"async light fields", Kind::Light,
     "{\n    var l = Light\n    async(fun[l]() { l.SetRange(l.GetRange() + 1.0) }).get()\n}\n", 3,
     0, ""},
    {"async prompt look-up", Kind::Object,
     "{\n    async(fun() { DoesPromptExist(\"p\"); IsPromptCompleted(\"p\") }).get()\n}\n", 2, 0,
     ""},
    {"async prompt of the script", Kind::Object,
     "if (!DoesPromptExist(\"p\")) { CreatePromptInput(\"INPUT_ENTER\", \"Open\", \"p\") }\n"
     "{\n    async(fun() { IsPromptCompleted(\"p\") }).get()\n}\n",
     2, 1, kOffThread},
    // What a run keeps: a task still working at the run's end holds its
    // numbers under its own bounds (about 4.5 MB each, two at once), while
    // a global holding about 9 MB passes the 8 MB kept between runs.
    {"task working at the run's end", Kind::Object,
     "{ var t = async(fun() { var v = generate_range(1, 40000); v.size() }) }\n", 10, 0, ""},
    {"global kept", Kind::Object, "global g = generate_range(1, 80000)\n", 10, 1,
     "bytes kept between runs, at most 8388608)"},
    // Answers the game could give.
    {"random share", Kind::Object,
     "{\n    var share = 100 / GetRandomIntInRange(1, 10)\n    var f = 1 / "
     "GetRandomFloatInRange(1.0, 2.0)\n}\n",
     10, 0, ""},
    {"clock", Kind::Ped,
     "{\n    var per = 100000 / GetGameTimer() + 100 / GetFrameCount()\n"
     "    if (GetYear() < 1800) { long_ago() }\n}\n",
     10, 0, ""},
    {"prompt made once", Kind::Object,
     "if (!DoesPromptExist(\"chest\")) {\n"
     "    CreatePromptInput(\"INPUT_ENTER\", \"Open\", \"chest\")\n"
     "    Object.set_int(\"made\", Object.get_int(\"made\") + 1)\n"
     "}\n"
     "if (Object.get_int(\"made\") != 1) { made_again() }\n",
     5, 0, ""},
};

TEST(CheckerParity, ScriptsEndAsInTheGame) {
    for (const ParityCase& c : kParityCases) {
        SCOPED_TRACE(std::string(entity_scene::KindName(c.kind)) + ": " + c.what);
        Scene scene;
        scene.WriteScript("same.chai", c.script);
        const Outcome game = InTheGame(scene, c.kind, "same.chai", c.runs);
        const Outcome checker = InTheChecker(c.kind, "Kestrin/scripts/same.chai", c.runs);
        EXPECT_EQ(game.failedRun, c.failedRun) << game.error;
        EXPECT_EQ(checker.failedRun, game.failedRun) << checker.error;
        EXPECT_EQ(WithoutKeptBytes(checker.error), WithoutKeptBytes(game.error));
        if (c.failedRun != 0) {
            EXPECT_NE(game.error.find(c.errorPart), std::string::npos) << game.error;
        }
    }
}

// Every setter of the script library with a getter: what a script sets of
// the world, read back on the same run (and what the getter gives before
// any setter), the same in the checker as in the simulated game.
struct KeptCase {
    Kind kind;
    std::string set;   // statements
    std::string get;   // an expression
    std::string value; // what it is, as an expression
};

const KeptCase kKeptCases[] = {
    {Kind::Object, "SetTime(7, 25, 40)", "GetTimeHour()", "7"},
    {Kind::Ped, "SetTime(7, 25, 40)", "GetTimeMinute()", "25"},
    {Kind::Object, "SetTime(7, 25, 40)", "GetTimeSecond()", "40"},
    {Kind::Object, "", "GetTimeHour()", "12"},
    {Kind::Object, "SetTime(12, 0, 0)", "60 / GetTimeHour()", "5"},
    {Kind::Ped, "SetDate(1900, 6, 15)", "GetYear()", "1900"},
    {Kind::Object, "", "GetYear()", "1899"},
    {Kind::Object, "SetMissionFlag(true)", "GetMissionFlag()", "true"},
    {Kind::Ped, "SetMissionFlag(true)\nSetMissionFlag(false)", "GetMissionFlag()", "false"},
    {Kind::Object, "SetWindSpeed(3.5)", "GetWindSpeed()", "3.5"},
    {Kind::Object, "var before = GetPlayerMoneyBalance()\nAddCash(500)\nDecreaseCash(200)",
     "GetPlayerMoneyBalance() - before", "300"},
    {Kind::Ped, "AddCash(100)", "DecreaseCash(GetPlayerMoneyBalance() + 1)", "false"},
    {Kind::Object, "TeleportPlayer(1.0, 2.0, 3.0)", "GetPlayerPosition().y", "2.0"},
    {Kind::Object, "Object.SetPosition(Vector3(4.0, 5.0, 6.0))", "Object.GetPosition().z", "6.0"},
    {Kind::Ped, "SetEntityAlpha(GetPlayerPed(), 100)", "GetEntityAlpha(GetPlayerPed())", "100"},
    {Kind::Ped, "", "GetEntityAlpha(GetPlayerPed())", "255"},
    {Kind::Ped, "SetPedFlag(GetPlayerPed(), 17, true)", "GetPedFlag(GetPlayerPed(), 17)", "true"},
    {Kind::Ped, "SetPedFlag(GetPlayerPed(), 17, true)", "GetPedFlag(GetPlayerPed(), 18)", "false"},
    {Kind::Object, "SetCamHint(GetPlayerPed(), 500)", "IsHintActive()", "true"},
    {Kind::Object, "SetCamHint(GetPlayerPed(), 500)\nStopCamHint()", "IsHintActive()", "false"},
    {Kind::Object, "PlayAnimPostFX(\"PlayerDrunk01\")", "IsAnimpostFxRunning(\"PlayerDrunk01\")",
     "true"},
    {Kind::Object, "PlayAnimPostFXTimed(\"PlayerDrunk01\", 60000)",
     "IsAnimpostFxRunning(\"PlayerDrunk01\")", "true"},
    {Kind::Object, "PlayAnimPostFX(\"PlayerDrunk01\")\nStopAnimPostFx(\"PlayerDrunk01\")",
     "IsAnimpostFxRunning(\"PlayerDrunk01\")", "false"},
    {Kind::Object, "PlayAnimPostFX(\"PlayerDrunk01\")\nStopAllAnimPostFX()",
     "IsAnimpostFxRunning(\"PlayerDrunk01\")", "false"},
};

TEST(CheckerParity, WhatAScriptSetsOfTheWorldIsReadBackAsInTheGame) {
    for (const KeptCase& c : kKeptCases) {
        SCOPED_TRACE(std::string(entity_scene::KindName(c.kind)) + ": " + c.set + " -> " + c.get);
        Scene scene;
        // A value that differs fails the run at a name no game has.
        scene.WriteScript("kept.chai", "{\n" + c.set + "\nvar got = " + c.get + "\nif (got != " +
                                           c.value + ") { wrong_value(got) }\n}\n");
        const Outcome game = InTheGame(scene, c.kind, "kept.chai", 2);
        const Outcome checker = InTheChecker(c.kind, "Kestrin/scripts/kept.chai", 2);
        EXPECT_EQ(game.failedRun, 0) << game.error;
        EXPECT_EQ(checker.failedRun, 0) << checker.error;
    }
}

bool IsFunction(RegistrationKind kind) {
    return kind == RegistrationKind::Member || kind == RegistrationKind::Free ||
           kind == RegistrationKind::Wrapper;
}

using entitytest::Argument;
using entitytest::IsRecord;

// A script that calls the function once from an async task, with plain
// arguments, waits for it, and then marks that it ran.
std::string OffThreadCall(ScriptContext context, const Registration& r) {
    const std::string entity(EntityName(context));
    const chai::FunctionPtr standIn =
        LibraryBinders().Find(context, r.kind, r.name)->standIn(std::string(r.name));
    std::string call = std::string(r.name) + "(";
    bool first = true;
    for (const chai::ParamSpec& param : standIn->params()) {
        if (IsRecord(param)) {
            call = "e." + call;
            continue;
        }
        call += (first ? "" : ", ") + Argument(param);
        first = false;
    }
    call += ")";
    return "{\n    var e = " + entity + "\n    var zero = GetPlayerPosition()\n" +
           "    async(fun[e, zero]() { " + call + " }).get()\n}\n" + entity +
           ".set_bool(\"ran\", true)\n";
}

// Every function of every kind, called from an async task: refused in the
// checker exactly where the game refuses it (a function that calls the
// game), and run where the game runs it (one that only reads or sets the
// entity's record, the script's own log line).
TEST(CheckerParity, EveryFunctionOffTheScriptThreadAsInTheGame) {
    for (Kind kind : {Kind::Object, Kind::Ped, Kind::Light}) {
        const ScriptContext context = ContextOf(kind);
        SCOPED_TRACE(entity_scene::KindName(kind));
        Scene scene;
        // One placed entity per function, each with its script.
        std::vector<std::string> names;
        for (const Registration& r : RegistrationTable(context)) {
            if (!IsFunction(r.kind))
                continue;
            const std::string file = "f" + std::to_string(names.size()) + ".chai";
            scene.WriteScript(file, OffThreadCall(context, r));
            scene.AddScripted(kind, file);
            names.emplace_back(r.name);
        }
        // Frames until every script ran once (the frame's script time may
        // leave some for the next).
        for (int frame = 0; frame < 40; ++frame) {
            scene.host.RunFrame();
            RunEntityScripts();
        }
        int refused = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            const std::string file = "f" + std::to_string(i) + ".chai";
            bool gameRefused = false;
            bool gameRan = false;
            switch (kind) {
            case Kind::Object:
                gameRefused = PlacedObjects[i]->scriptFailed;
                gameRan = DecorGetBool(PlacedObjects[i]->handle, "ran");
                break;
            case Kind::Ped:
                gameRefused = PlacedPeds[i].scriptFailed;
                gameRan = DecorGetBool(PlacedPeds[i].handle, "ran");
                break;
            case Kind::Light:
                for (const std::string& line : LightErrors(scene))
                    gameRefused |= line.find("'Kestrin/scripts/" + file + "'") != std::string::npos;
                gameRan = !gameRefused;
                break;
            }
            ASSERT_NE(gameRefused, gameRan) << "the game's run of " << file;
            const Outcome checker = InTheChecker(kind, "Kestrin/scripts/" + file, 1);
            EXPECT_EQ(checker.failedRun != 0, gameRefused) << checker.error;
            if (gameRefused) {
                EXPECT_NE(checker.error.find(kOffThread), std::string::npos) << checker.error;
                ++refused;
            }
        }
        EXPECT_GT(refused, static_cast<int>(names.size()) / 2);
    }
}

} // namespace
