// The three script runners: what each kind does when its script runs, fails
// to evaluate, is missing, throws, runs for ever, or declares a top-level var
// twice; the
// restore of the saved state between runs; the light's 2 ms gate; refused
// file names; records whose engines were not all made.
#include "entities/ScriptRunners.h"
#include "sim/Clock.h"
#include "tests/entities/EntityScene.h"

#include <gtest/gtest.h>

namespace {

using entity_scene::Kind;
using entity_scene::KindName;
using entity_scene::Scene;

struct Outcome {
    int evaluations;  // completed counts after three runs
    std::string line; // the log line expected (its start)
    int lines;        // how many such lines after three runs
    bool failed;      // the script-failed flag afterwards (objects and peds)
};

struct RunnerCase {
    const char* name;
    const char* before; // script text before the counting line; nullptr: no file
    const char* after;  // script text after it
    Outcome object, ped, light;
};

const std::string kObjectEvalError = "[Note] Error: \"";
const std::string kPrefixedEvalError = "[Note] ErrorError: \"";
const std::string kUnknown = "[Error] Chaiscript error unkown";

const RunnerCase kCases[] = {
    {"Runs", "", "", {3, kUnknown, 0, false}, {3, kUnknown, 0, false}, {3, kUnknown, 0, false}},
    {"EvaluationError",
     "",
     "no_such_function(1)\n",
     {1, kObjectEvalError, 1, true},
     {1, kPrefixedEvalError, 1, true},
     {3, kPrefixedEvalError, 1, false}},
    // A failure repeated on every frame is written once.
    {"MissingFile",
     nullptr,
     nullptr,
     {0, kUnknown, 1, false},
     {0, kUnknown, 1, false},
     {0, kUnknown, 1, false}},
    {"ThrownValue",
     "",
     "throw(3)\n",
     {3, kUnknown, 1, false},
     {3, kUnknown, 1, false},
     {3, kUnknown, 1, false}},
    // A script that never ends is ended by the run budget and fails like
    // an evaluation error; a light's stops as well.
    {"RunsForever",
     "",
     "while (true) { }\n",
     {1, kObjectEvalError, 1, true},
     {1, kPrefixedEvalError, 1, true},
     {1, kPrefixedEvalError, 1, false}},
    {"TopLevelVarTwice",
     "var kept = 1\n",
     "",
     {1, kObjectEvalError, 1, true},
     {1, kPrefixedEvalError, 1, true},
     {1, kPrefixedEvalError, 1, false}},
    {"TopLevelGlobalTwice",
     "global kept = 1\n",
     "",
     {3, kUnknown, 0, false},
     {3, kUnknown, 0, false},
     {3, kUnknown, 0, false}},
};

class Runners : public ::testing::TestWithParam<std::tuple<RunnerCase, Kind>> {};

TEST_P(Runners, OutcomeLogLinesFlagsAndReruns) {
    const auto& [c, kind] = GetParam();
    Scene scene;
    if (c.before != nullptr)
        scene.WriteScript("s.chai", std::string(c.before) + Scene::CountLine(kind) + c.after);
    scene.AddScripted(kind, "s.chai");
    for (int run = 0; run < 3; ++run) {
        scene.host.RunFrame(); // the clock moves on past the light's gate
        RunEntityScripts();
    }
    const Outcome& want = kind == Kind::Object ? c.object : kind == Kind::Ped ? c.ped : c.light;
    EXPECT_EQ(Scene::Count(kind), want.evaluations);
    EXPECT_EQ(Scene::Failed(kind), want.failed);
    auto lines = scene.LogLinesStartingWith(want.line);
    EXPECT_EQ(static_cast<int>(lines.size()), want.lines) << want.line;
    if (want.failed) {
        // The kept text is the evaluation error's report, the logged one too.
        std::string text = Scene::ErrorText(kind);
        EXPECT_EQ(text.rfind("Error: \"", 0), 0u) << text;
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find(text.substr(0, text.find('\n'))), std::string::npos);
    }
    if (std::string(c.name) == "RunsForever") {
        for (const auto& l : lines)
            EXPECT_NE(l.find("Run budget exceeded"), std::string::npos) << l;
    }
    if (want.line == kUnknown && want.lines > 0) {
        // The line after it names the script file.
        auto named = scene.LogLinesStartingWith("[Error] | script Kestrin/scripts/s.chai");
        EXPECT_EQ(named.size(), 1u);
    }
    if (std::string(c.name) == "ThrownValue") {
        // The value thrown is shown on the line that names the file.
        auto named = scene.LogLinesStartingWith(
            "[Error] | script Kestrin/scripts/s.chai: Uncaught exception thrown by script: 3 "
            "(written once");
        EXPECT_EQ(named.size(), 1u);
    }
    if (std::string(c.name) == "TopLevelVarTwice") {
        for (const auto& l : lines)
            EXPECT_NE(l.find("Variable redefined"), std::string::npos) << l;
    }
    // No native the runners call is missing from the simulated game.
    EXPECT_TRUE(scene.host.journal().Unhandled().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Runners,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Kind::Object, Kind::Ped,
                                                              Kind::Light)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    KindName(std::get<1>(info.param));
                         });

// Whatever a run defines is gone at the start of the next: the second run
// finds no helper before defining it again, and fails there.
TEST(RunnerState, AFunctionDefinedInOneRunIsGoneInTheNext) {
    Scene scene;
    scene.WriteScript("s.chai", "if (Object.get_int(\"runs\") > 0) { helper(); }\n"
                                "def helper() { 1 }\n" +
                                    Scene::CountLine(Kind::Object));
    scene.AddScripted(Kind::Object, "s.chai");
    RunObjectScripts();
    EXPECT_EQ(Scene::Count(Kind::Object), 1);
    EXPECT_FALSE(Scene::Failed(Kind::Object));
    RunObjectScripts();
    EXPECT_TRUE(Scene::Failed(Kind::Object));
    EXPECT_NE(Scene::ErrorText(Kind::Object).find("helper"), std::string::npos)
        << Scene::ErrorText(Kind::Object);
    EXPECT_EQ(Scene::Count(Kind::Object), 1);
}

// Closing the editor clears the kept errors: the script is evaluated, and
// fails, once more.
TEST(RunnerState, ClearedFailuresRunOnceMore) {
    Scene scene;
    scene.WriteScript("bad.chai", Scene::CountLine(Kind::Object) + "oops(\n");
    scene.WriteScript("bad_ped.chai", Scene::CountLine(Kind::Ped) + "no_such_function()\n");
    scene.AddScripted(Kind::Object, "bad.chai");
    scene.AddScripted(Kind::Ped, "bad_ped.chai");
    for (int i = 0; i < 3; ++i)
        RunEntityScripts();
    auto errors = FailedScriptErrors();
    ASSERT_EQ(errors.size(), 2u) << "objects first, then peds";
    EXPECT_EQ(errors[0], PlacedObjects.front()->errorText);
    EXPECT_EQ(errors[1], PlacedPeds.front().errorText);
    EXPECT_EQ(Scene::Count(Kind::Ped), 1);
    ClearScriptFailures();
    EXPECT_TRUE(FailedScriptErrors().empty());
    EXPECT_TRUE(PlacedObjects.front()->errorText.empty());
    for (int i = 0; i < 3; ++i)
        RunEntityScripts();
    EXPECT_EQ(Scene::Count(Kind::Ped), 2);
    EXPECT_EQ(FailedScriptErrors().size(), 2u);
    EXPECT_EQ(scene.LogLinesStartingWith("[Note] ErrorError: \"").size(), 2u);
}

// A repeated failure is written once per entity; a different failure, a
// clean run or the editor's closing lets it be written again.
TEST(RunnerState, RepeatedFailuresAreWrittenOnceUntilTheyChange) {
    for (Kind kind : {Kind::Object, Kind::Ped, Kind::Light}) {
        SCOPED_TRACE(KindName(kind));
        Scene scene;
        scene.AddScripted(kind, "gone.chai");
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                scene.host.RunFrame();
                RunEntityScripts();
            }
        };
        auto unknown = [&] { return scene.LogLinesStartingWith(kUnknown).size(); };
        frames(3);
        EXPECT_EQ(unknown(), 1u) << "the missing file";
        ClearScriptFailures();
        frames(2);
        EXPECT_EQ(unknown(), 2u) << "again after the editor closed";
        scene.WriteScript("gone.chai", "throw(1)\n");
        frames(2);
        EXPECT_EQ(unknown(), 3u) << "a different failure";
        scene.WriteScript("gone.chai", "var ok = 1\n");
        frames(1);
        scene.WriteScript("gone.chai", "throw(1)\n");
        frames(2);
        EXPECT_EQ(unknown(), 4u) << "after a clean run";
        EXPECT_EQ(scene.LogLinesStartingWith("[Error] | script Kestrin/scripts/gone.chai").size(),
                  4u);
    }
}

TEST(RunnerState, ObjectsWithoutANameOrFlagAreNotRun) {
    Scene scene;
    scene.WriteScript("s.chai", Scene::CountLine(Kind::Object));
    scene.AddScripted(Kind::Object, "");
    scene.AddScripted(Kind::Object, "s.chai");
    PlacedObjects[1]->hasScript = false;
    RunObjectScripts();
    PlacedObjects[0]->RunScript(); // the runner itself refuses an empty name
    EXPECT_EQ(DecorGetInt(PlacedObjects[0]->handle, "runs"), 0);
    EXPECT_EQ(DecorGetInt(PlacedObjects[1]->handle, "runs"), 0);
    EXPECT_TRUE(scene.host.LogLines().empty());
}

// A light's script runs at most once every 2 ms.
TEST(RunnerState, TheLightRunsAtMostOnceEvery2Ms) {
    Scene scene;
    scene.WriteScript("l.chai", Scene::CountLine(Kind::Light));
    scene.AddScripted(Kind::Light, "l.chai");
    pLight& light = PlacedLights.front();
    light.RunScript();
    EXPECT_EQ(Scene::Count(Kind::Light), 0) << "not before 2 ms after construction";
    scene.host.RunFrame();
    light.RunScript();
    light.RunScript();
    EXPECT_EQ(Scene::Count(Kind::Light), 1);
    scene.host.RunFrame();
    light.RunScript();
    EXPECT_EQ(Scene::Count(Kind::Light), 2);
}

// The tick count wraps to 0 every 49.7 days of uptime; a light whose next
// run falls just before the wrap keeps running after it.
TEST(RunnerState, TheLightKeepsRunningAcrossTheTickWrap) {
    const std::uint32_t saved = sim::ClockNow();
    for (std::uint32_t start : {0xFFFFFFFCu, 0xFFFFFFFDu, 0xFFFFFFFEu, 0x7FFFFFFDu}) {
        sim::ClockSet(start);
        Scene scene;
        scene.WriteScript("l.chai", Scene::CountLine(Kind::Light));
        scene.AddScripted(Kind::Light, "l.chai");
        pLight& light = PlacedLights.front();
        const int before = Scene::Count(Kind::Light);
        for (int frame = 1; frame <= 3; ++frame) {
            scene.host.RunFrame();
            light.RunScript();
            EXPECT_EQ(Scene::Count(Kind::Light) - before, frame)
                << "clock started at " << std::hex << start << ", frame " << std::dec << frame;
        }
    }
    sim::ClockSet(saved);
}

// The light's engine knows the Vector3 type and nothing else of it; the
// object's and the ped's construct, read and assign them.
TEST(RunnerState, Vector3InEachContext) {
    Scene scene;
    scene.WriteScript("build.chai", "var v = Vector3(1.0, 2.0, 3.0)\n");
    scene.WriteScript("field.chai", "var p = Light.GetPosition()\nLight.SetRange(p.x)\n");
    scene.WriteScript("pass.chai", "var p = Light.GetPosition()\nLight.SetPosition(4.0, 5.0, "
                                   "6.0)\nLight.SetRange(9.0)\n");
    for (const char* name : {"build.chai", "field.chai", "pass.chai"})
        scene.AddScripted(Kind::Light, name);
    scene.host.RunFrame();
    RunLightScriptsAndDraw();
    auto errors = scene.LogLinesStartingWith("[Note] ErrorError: \"");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("build.chai"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("field.chai"), std::string::npos) << errors[1];
    EXPECT_EQ(PlacedLights[1].range, 0.0f);
    EXPECT_EQ(PlacedLights[2].range, 9.0f) << "a Vector3 still passes through";
    EXPECT_EQ(PlacedLights[2].GetPosition().y, 5.0f);

    scene.WriteScript("o.chai", "var a = Vector3(1.0, 2.0, 3.0)\n"
                                "var b = Vector3()\n"
                                "var zero = b.x + b.y + b.z\n"
                                "b = a\n"
                                "var c = Vector3(b)\n"
                                "c.y = 7.5\n"
                                "Object.set_float(\"z\", b.z)\n"
                                "Object.set_float(\"zero\", zero)\n"
                                "Object.set_float(\"cy\", c.y)\n"
                                "Object.set_float(\"ay\", a.y)\n");
    scene.AddScripted(Kind::Object, "o.chai");
    RunObjectScripts();
    Handle h = PlacedObjects.front()->handle;
    EXPECT_FALSE(PlacedObjects.front()->scriptFailed) << PlacedObjects.front()->errorText;
    EXPECT_EQ(DecorGetFloat(h, "z"), 3.0f);
    EXPECT_EQ(DecorGetFloat(h, "zero"), 0.0f);
    EXPECT_EQ(DecorGetFloat(h, "cy"), 7.5f);
    EXPECT_EQ(DecorGetFloat(h, "ay"), 2.0f) << "the copy is its own";
}

// A name that could reach outside Kestrin/scripts/ is refused: nothing is
// evaluated (a counting script waits one folder up) and the refusal is
// logged once.
TEST(RunnerState, NamesReachingOutsideTheScriptsFolderAreRefused) {
    const char* names[] = {"../s.chai",  "sub/s.chai", "sub\\s.chai", "C:s.chai",
                           "s\x01.chai", "s\x1f.chai", ".."};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Scene scene;
        scene.host.WriteFile("Kestrin/s.chai", Scene::CountLine(Kind::Object));
        scene.AddScripted(Kind::Object, name);
        scene.AddScripted(Kind::Ped, name);
        scene.AddScripted(Kind::Light, name);
        for (int i = 0; i < 3; ++i) {
            scene.host.RunFrame();
            RunEntityScripts();
        }
        EXPECT_EQ(Scene::Count(Kind::Object), 0);
        EXPECT_TRUE(Scene::Failed(Kind::Object));
        EXPECT_TRUE(Scene::Failed(Kind::Ped));
        EXPECT_FALSE(PlacedLights.front().hasScript) << "the light's script is switched off";
        EXPECT_EQ(scene.LogLinesStartingWith("[Warning] Script file name refused").size(), 3u);
        for (const std::string& line : scene.host.LogLines())
            for (char ch : line)
                EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "no control character logged";
    }
}

// A record whose engine set-up did not finish is never evaluated.
TEST(RunnerState, RecordsWithoutAllTheirEnginesAreSkipped) {
    Scene scene;
    scene.WriteScript("s.chai", Scene::CountLine(Kind::Object));
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE(stage);
        PlacedObjects.clear();
        scene.AddScripted(Kind::Object, "s.chai");
        pObject& o = *PlacedObjects.front();
        if (stage == 0)
            o.engines.reset();
        else if (stage == 1)
            o.engines->host.reset();
        else if (stage == 2)
            o.engines->host->savedReady = false;
        else
            o.engines->runtime.reset();
        RunObjectScripts();
        EXPECT_EQ(Scene::Count(Kind::Object), 0);
        EXPECT_FALSE(o.scriptFailed);
    }
    EXPECT_TRUE(scene.host.LogLines().empty());
}

} // namespace

namespace {

ScriptEngines* EnginesOf(Kind kind) {
    return kind == Kind::Object ? PlacedObjects.front()->engines.get()
                                : PlacedPeds.front().engines.get();
}

void RunFirst(Kind kind) {
    if (kind == Kind::Object)
        PlacedObjects.front()->RunScript();
    else
        PlacedPeds.front().RunScript();
}

} // namespace

// Objects and peds take the same steps: a record without a script file name
// is neither run nor logged, even when called directly, and a failed script
// is left as it failed (its engine is not even bound and restored again)
// until the editor clears the flag.
TEST(RunnerState, ObjectsAndPedsTakeTheSameSteps) {
    for (Kind kind : {Kind::Object, Kind::Ped}) {
        SCOPED_TRACE(KindName(kind));
        {
            Scene scene;
            scene.AddScripted(kind, "");
            RunFirst(kind);
            EXPECT_FALSE(Scene::Failed(kind));
            EXPECT_TRUE(scene.host.LogLines().empty());
        }
        Scene scene;
        scene.WriteScript("s.chai", "def leftOver() { 1 }\nnoSuchFunction()\n");
        scene.AddScripted(kind, "s.chai");
        RunFirst(kind);
        ASSERT_TRUE(Scene::Failed(kind));
        const std::string error = Scene::ErrorText(kind);
        auto has = [kind] {
            auto names = EnginesOf(kind)->runtime->function_names();
            return std::find(names.begin(), names.end(), "leftOver") != names.end();
        };
        ASSERT_TRUE(has()) << "the failed run defined it";
        const std::size_t lines = scene.host.LogLines().size();
        RunFirst(kind);
        EXPECT_TRUE(has()) << "a failed script's engine is not restored";
        EXPECT_EQ(Scene::ErrorText(kind), error);
        EXPECT_EQ(scene.host.LogLines().size(), lines);
    }
}
