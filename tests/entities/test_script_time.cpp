// Script time: a run's budget counts only time spent evaluating (the waits
// of the library for models, animations and scenario types do not count),
// all scripts of a frame share one bound and go on where they stopped, and
// a light ended by its budget stops until the editor closes. The clock is
// the simulated game's (tests/support/ScriptClock.h): it moves with frames
// and waits, and by a step per reading where a test asks for one.
#include "entities/ScriptHost.h"
#include "entities/ScriptRunners.h"
#include "entities/ScriptTime.h"
#include "sim/Joaat.h"
#include "tests/entities/EntityScene.h"
#include "tests/support/ScriptClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using entity_scene::Kind;
using entity_scene::KindName;
using entity_scene::Scene;
using namespace std::chrono_literals;

const char* const kPedModel = "A_M_M_VALCRIMINALS_01";
const char* const kVehicleModel = "CART01";
const char* const kObjectModel = "p_barrel01x";
const char* const kAnimDict = "amb_work@world_human_farmer_rake@male_a@idle_a";

// Everything the game streams takes this long, several times a run's budget;
// one frame alone is longer than the budget.
constexpr std::uint32_t kLoadMs = 250;
constexpr std::uint32_t kFrameMs = 60;

sim::HostOptions SlowGame() {
    sim::HostOptions o;
    o.frameMs = kFrameMs;
    o.modelLoadMs = kLoadMs;
    return o;
}

struct WaitCase {
    const char* name;
    Kind kind;
    const char* call; // a call of a library function that waits for the game
};

const WaitCase kWaits[] = {
    {"SpawnPedObject", Kind::Object,
     "SpawnPed(\"A_M_M_VALCRIMINALS_01\", Vector3(1.0, 2.0, 0.0), \"\", "
     "\"WEAPON_REVOLVER_CATTLEMAN\")"},
    {"SpawnPedPed", Kind::Ped,
     "SpawnPed(\"A_M_M_VALCRIMINALS_01\", Vector3(1.0, 2.0, 0.0), \"\", "
     "\"WEAPON_REVOLVER_CATTLEMAN\")"},
    {"SpawnVehicle", Kind::Object, "SpawnVehicle(\"CART01\", Vector3(1.0, 2.0, 0.0), 90.0)"},
    {"SpawnObject", Kind::Ped,
     "SpawnObject(\"p_barrel01x\", true, false, Vector3(1.0, 2.0, 0.0), Vector3(0.0, 0.0, 0.0))"},
    {"SwitchPlayerModel", Kind::Object, "SwitchPlayerModel(\"A_M_M_VALCRIMINALS_01\")"},
    {"PlayEntityAnimation", Kind::Object,
     "PlayEntityAnimation(Object.GetId(), true, "
     "\"amb_work@world_human_farmer_rake@male_a@idle_a\", \"idle_a\", 1.0)"},
    {"PlayPlayerAnimation", Kind::Ped,
     "PlayPlayerAnimation(\"amb_work@world_human_farmer_rake@male_a@idle_a\", \"idle_a\", 1)"},
    {"PedPlayAnimation", Kind::Ped,
     "Ped.PlayAnimation(\"amb_work@world_human_farmer_rake@male_a@idle_a\", \"idle_a\", 1)"},
    {"CreateScenarioPoint", Kind::Object, "CreateScenarioPoint()"},
    {"CreateScenarioPointAttachedToEntity", Kind::Ped,
     "CreateScenarioPointAttachedToEntity(Ped.Id())"},
};

class WaitingFunctions : public ::testing::TestWithParam<WaitCase> {};

// Each waiting function, then a loop: the wait holds the frame up but is not
// the script's time, so the run ends normally.
TEST_P(WaitingFunctions, WaitsDoNotCountAgainstTheRunBudget) {
    const WaitCase& c = GetParam();
    Scene scene(SlowGame());
    sim::Host& host = scene.host;
    for (const char* m : {kPedModel, kVehicleModel, kObjectModel})
        host.streaming().AddKnownModel(sim::Joaat(m));
    host.assets().animDicts.AddKnown(kAnimDict);
    host.assets().animDicts.loadDelayMs = kLoadMs;
    host.assets().scenarioTypes = sim::AllKnownAssets();
    host.assets().scenarioTypes.loadDelayMs = kLoadMs;
    host.AllowUnhandledNatives();
    host.WriteFile("Kestrin/scripts/wait.chai",
                   std::string(c.call) +
                       ";\nvar n = 0;\nfor (var i = 0; i < 20000; ++i) { ++n }\n" +
                       KindName(c.kind) + ".set_int(\"done\", n);\n");
    scene.AddScripted(c.kind, "wait.chai");
    const std::uint32_t before = host.Now();
    RunEntityScripts();
    EXPECT_GE(host.Now() - before, kFrameMs) << "the call waited for the game";
    const Handle h =
        c.kind == Kind::Object ? PlacedObjects.front()->handle : PlacedPeds.front().handle;
    EXPECT_EQ(DecorGetInt(h, "done"), 20000);
    EXPECT_FALSE(Scene::Failed(c.kind)) << Scene::ErrorText(c.kind);
    for (const std::string& line : host.LogLines())
        EXPECT_EQ(line.find("Run budget exceeded"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Library, WaitingFunctions, ::testing::ValuesIn(kWaits),
                         [](const auto& info) { return std::string(info.param.name); });

// A loop that never ends is still ended by the time it spends evaluating,
// before its step budget, in every kind of entity.
TEST(RunBudgetTime, AnEndlessLoopIsEndedByItsTime) {
    for (Kind kind : {Kind::Object, Kind::Ped, Kind::Light}) {
        SCOPED_TRACE(KindName(kind));
        Scene scene;
        scene.WriteScript("loop.chai", "while (true) { }\n");
        scene.AddScripted(kind, "loop.chai");
        testsupport::ScriptClockStep step(1ms);
        scene.host.RunFrame(); // past the light's gate
        RunEntityScripts();
        std::size_t ended = 0;
        for (const std::string& line : scene.host.LogLines())
            ended += line.find("Run budget exceeded (50 ms)") != std::string::npos;
        EXPECT_EQ(ended, 1u);
        ClearScriptFailures();
    }
}

// The `chai` checker stops a script where the game would: an entity's run
// has the engine's per-frame bounds, and a loop whose time does not pass is
// ended by the steps with the text the checker gives.
TEST(RunBudgetTime, EntityRunsHaveTheCheckersBounds) {
    const chai::Limits game = ScriptRunLimits();
    const chai::Limits checker = chai::frame_script_limits();
    EXPECT_EQ(game.max_steps, checker.max_steps);
    EXPECT_EQ(game.max_time, checker.max_time);
    EXPECT_EQ(game.max_memory, checker.max_memory);
    EXPECT_EQ(game.max_size, checker.max_size);
    EXPECT_EQ(game.max_kept, checker.max_kept);
    EXPECT_EQ(game.max_tasks, checker.max_tasks);
    Scene scene;
    scene.WriteScript("loop.chai", "while (true) { }\n");
    scene.AddScripted(Kind::Object, "loop.chai");
    RunEntityScripts();
    EXPECT_EQ(Scene::ErrorText(Kind::Object)
                  .rfind("Error: \"Run budget exceeded (" + std::to_string(checker.max_steps) +
                             " steps)\" in 'Kestrin/scripts/loop.chai'",
                         0),
              0u)
        << Scene::ErrorText(Kind::Object);
}

// A light ended by its budget is not run again until the editor closes; an
// object or ped likewise (their failed flag).
TEST(RunBudgetTime, ALightEndedByItsBudgetStopsUntilTheEditorCloses) {
    Scene scene;
    scene.WriteScript("l.chai", Scene::CountLine(Kind::Light) + "while (true) { }\n");
    scene.AddScripted(Kind::Light, "l.chai");
    for (int i = 0; i < 3; ++i) {
        scene.host.RunFrame();
        RunEntityScripts();
    }
    EXPECT_EQ(Scene::Count(Kind::Light), 1);
    EXPECT_TRUE(PlacedLights.front().scriptStopped);
    EXPECT_EQ(scene.LogLinesStartingWith("[Note] | script Kestrin/scripts/l.chai stopped").size(),
              1u);
    // Its fresh engine has the bounds its first had: without them the run
    // below would never end.
    ASSERT_NE(PlacedLights.front().engines->runtime, nullptr);
    ASSERT_TRUE(PlacedLights.front().engines->runtime->limits() == ScriptRunLimits())
        << "the renewed engine lacks the entities' run bounds";
    ClearScriptFailures();
    for (int i = 0; i < 3; ++i) {
        scene.host.RunFrame();
        RunEntityScripts();
    }
    EXPECT_EQ(Scene::Count(Kind::Light), 2);
}

// A run of a few steps that still outlasts its budget (every reading of the
// clock here moves it 30 ms: the run's first look at its bounds finds it
// within them, its end past them; the frame's bound is set far above, out
// of the way) is timed when it ends: its error is written once and its
// script is not run again until the editor closes, in every kind of entity.
TEST(RunBudgetTime, AShortRunPastItsTimeStopsItsScript) {
    const auto frame = ScriptTime().perFrame;
    ScriptTime().perFrame = 10s;
    for (Kind kind : {Kind::Object, Kind::Ped, Kind::Light}) {
        SCOPED_TRACE(KindName(kind));
        Scene scene;
        scene.WriteScript("short.chai", Scene::CountLine(kind));
        scene.AddScripted(kind, "short.chai");
        {
            testsupport::ScriptClockStep step(30ms);
            for (int i = 0; i < 3; ++i) {
                scene.host.RunFrame();
                RunEntityScripts();
            }
        }
        EXPECT_EQ(Scene::Count(kind), 1);
        std::size_t ended = 0;
        for (const std::string& line : scene.host.LogLines())
            ended += line.find("Run budget exceeded (50 ms)") != std::string::npos;
        EXPECT_EQ(ended, 1u);
        ClearScriptFailures();
    }
    ScriptTime().perFrame = frame;
}

// How often each placed object has run.
std::vector<int> ObjectRuns() {
    std::vector<int> out;
    for (const auto& o : PlacedObjects)
        out.push_back(DecorGetInt(o->handle, "runs"));
    return out;
}

std::size_t BoundLines(const Scene& scene) {
    return scene.LogLinesStartingWith("[Warning] Entity scripts used this frame's 20 ms").size();
}

// All scripts of a frame share one bound: once it is spent the rest wait
// for the next frame, which starts where this one stopped, so no object runs
// twice before every other has run once. The stop is written once until the
// editor closes.
TEST(FrameBound, RunnersStopAndGoOnWhereTheyStopped) {
    Scene scene;
    constexpr int kObjects = 12;
    scene.WriteScript("o.chai", Scene::CountLine(Kind::Object) +
                                    "var n = 0; for (var i = 0; i < 2000; ++i) { ++n }\n");
    for (int i = 0; i < kObjects; ++i)
        scene.AddScripted(Kind::Object, "o.chai");
    // Every reading of the clock is 1 ms: each run reads it a few times.
    testsupport::ScriptClockStep step(1ms);
    int frames = 0;
    bool stoppedEarly = false;
    for (; frames < 40; ++frames) {
        RunEntityScripts();
        std::vector<int> runs = ObjectRuns();
        int most = runs.front(), least = runs.front();
        for (std::size_t i = 0; i < runs.size(); ++i) {
            most = std::max(most, runs[i]);
            least = std::min(least, runs[i]);
            if (i > 0) {
                EXPECT_LE(runs[i], runs[i - 1]) << "object " << i << " on frame " << frames;
            }
        }
        EXPECT_LE(most - least, 1) << "frame " << frames;
        if (frames == 0) {
            stoppedEarly = runs.back() == 0 && runs.front() == 1;
        }
    }
    EXPECT_TRUE(stoppedEarly) << "the first frame ran only some of the objects";
    EXPECT_GE(ObjectRuns().back(), 2) << "the round went on over the frames";
    EXPECT_EQ(BoundLines(scene), 1u);
    ClearScriptFailures();
    RunEntityScripts();
    EXPECT_EQ(BoundLines(scene), 2u) << "written again after the editor closed";
}

// Within the bound every script runs every frame, and nothing is written.
TEST(FrameBound, ScriptsWithinTheBoundAllRunEachFrame) {
    Scene scene;
    scene.WriteScript("o.chai", Scene::CountLine(Kind::Object));
    scene.WriteScript("p.chai", Scene::CountLine(Kind::Ped));
    for (int i = 0; i < 5; ++i) {
        scene.AddScripted(Kind::Object, "o.chai");
        scene.AddScripted(Kind::Ped, "p.chai");
    }
    for (int i = 0; i < 3; ++i)
        RunEntityScripts();
    for (int runs : ObjectRuns())
        EXPECT_EQ(runs, 3);
    for (const pPed& p : PlacedPeds)
        EXPECT_EQ(DecorGetInt(p.handle, "runs"), 3);
    EXPECT_EQ(BoundLines(scene), 0u);
}

// The frame's script time counts evaluation only: a script that waits for
// the game does not spend the frame's time for the others.
TEST(FrameBound, WaitsDoNotSpendTheFramesTime) {
    Scene scene(SlowGame());
    sim::Host& host = scene.host;
    host.streaming().AddKnownModel(sim::Joaat(kVehicleModel));
    host.AllowUnhandledNatives();
    host.WriteFile("Kestrin/scripts/w.chai",
                   "if (Object.get_int(\"runs\") == 0) { SpawnVehicle(\"CART01\", Vector3(1.0, "
                   "2.0, 0.0), 90.0) }\n" +
                       Scene::CountLine(Kind::Object));
    for (int i = 0; i < 4; ++i)
        scene.AddScripted(Kind::Object, "w.chai");
    const std::uint32_t before = host.Now();
    RunEntityScripts();
    EXPECT_GE(host.Now() - before, kLoadMs);
    for (int runs : ObjectRuns())
        EXPECT_EQ(runs, 1);
    EXPECT_EQ(BoundLines(scene), 0u);
}

} // namespace
