// The editor's changes of the placed lists while the entity scripts' async
// tasks call their own entity's functions: a light's task changes its range,
// a ped's and an object's read their handle, in a loop that never ends on
// its own. Opening the editor, placing, copying, deleting, loading and
// unloading then never let a task reach a record that moved or went (an
// AddressSanitizer build reports any such read), and a task never writes
// into another light than its own.
#include "chai/ChaiScript.h"
#include "editor_state/Editor.h"
#include "entities/PedOperations.h"
#include "entities/ScriptRunners.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "files/LoadMap.h"
#include "sim/Clock.h"
#include "sim/Host.h"
#include "sim/Joaat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// The light script of a player's map: it starts its task once (its globals
// outlive its runs) and the task then runs until it is stopped, starting
// and awaiting a task of its own and changing the light.
constexpr const char* kIssueLightScript =
    "global fresh = false\n"
    "try { eval(\"started\") } catch (e) { fresh = true }\n"
    "if (fresh) { eval(\"var started = 0\") }\n"
    "if (started == 0) {\n"
    "  started = 1\n"
    "  var t = async(fun[Light]() { var i = 0; while (true) { var u = async(fun() { 1 }); "
    "u.get(); Light.SetRange(Light.GetRange() + 0.001); ++i } })\n"
    "}\n";

// The same kind of task for any entity, started again by a run after its
// tasks were stopped: the task beats as it goes; a run that sees no beat
// since the last run starts a new one (of a new generation, so that an
// older one still running ends).
std::string TaskScript(const std::string& entity, const std::string& call) {
    return "global fresh = false\n"
           "try { eval(\"beat\") } catch (e) { fresh = true }\n"
           "if (fresh) { eval(\"global beat = 0\"); eval(\"global seen = 0\"); "
           "eval(\"global gen = 0\") }\n"
           "if (beat == seen) {\n"
           "  ++gen\n"
           "  var my = gen\n"
           "  var t = async(fun[" +
           entity + ", my]() { while (gen == my) { var u = async(fun() { 1 }); u.get(); " + call +
           "; ++beat } })\n"
           "}\n"
           "seen = beat\n";
}

constexpr const char* kPedModel = "a_m_m_valtownfolk_01";
constexpr const char* kChair = "p_chair05x";
// Lights placed without a script: nothing but the editor changes them.
constexpr float kQuietRange = 3.0f;

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string Signed(const char* model) {
    return std::to_string(static_cast<std::int32_t>(sim::Joaat(model)));
}

std::string At(float x) {
    return " Position_x=\"" + Number(x) +
           "\" Position_y=\"1\" Position_z=\"0\" Rotation_x=\"0\" Rotation_y=\"0\" "
           "Rotation_z=\"0\"";
}

// A map of `count` scripted entities of each kind.
std::string ScriptedMap(int count) {
    std::string map = "<Map>\n";
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i) * 3.0f;
        map += "  <Light id=\"" + std::to_string(100 + i) + "\"" + At(x) +
               " R=\"255\" G=\"255\" B=\"255\" Range=\"5\" Intensity=\"70\" "
               "Script=\"light.chai\"/>\n";
        map += "  <Object Hash=\"" + Signed(kChair) + "\"" + At(x + 1) +
               " TextureVariation=\"0\" Collision=\"true\" Dynamic=\"false\" LOD=\"100\" "
               "BlipHash=\"0\" BlipType=\"0\" Script=\"object.chai\"/>\n";
        map += "  <Ped id=\"" + std::to_string(700 + i) + "\" Hash=\"" + Signed(kPedModel) + "\"" +
               At(x + 2) + " Task=\"0\" Group=\"0\" Script=\"ped.chai\"/>\n";
    }
    return map + "</Map>\n";
}

class EditsWithTasks {
public:
    EditsWithTasks() : host(Options()) {
        host.streaming().assumeAllKnown = true;
        host.WriteFile("Kestrin/scripts/light.chai",
                       TaskScript("Light", "Light.SetRange(Light.GetRange() + 0.001)"));
        host.WriteFile("Kestrin/scripts/ped.chai", TaskScript("Ped", "var h = Ped.Id()"));
        host.WriteFile("Kestrin/scripts/object.chai",
                       TaskScript("Object", "var h = Object.GetId()"));
        host.WriteFile("Kestrin/Maps/one.xml", ScriptedMap(1));
        host.WriteFile("Kestrin/Maps/three.xml", ScriptedMap(3));
    }
    ~EditsWithTasks() {
        // Nothing of this test's scripts runs on into the next one's.
        Editor::Get().UnloadMap();
    }

    static sim::HostOptions Options() {
        sim::HostOptions options;
        options.modelLoadMs = 0;
        return options;
    }

    // The editor closes (a closed editor runs the scripts) and the scripts
    // run until every scripted entity's task is running (bounded: a task
    // that never starts fails the test).
    void CloseAndStartTasks() {
        Editor& editor = Editor::Get();
        if (!editor.IsClosed())
            editor.Close();
        if (endless)
            NoBoundsForTheTasks();
        for (int round = 0; round < 10000; ++round) {
            sim::ClockAdvance(16); // a frame: the lights run again
            RunEntityScripts();
            if (EveryTaskRuns())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "the scripts' tasks did not start";
        for (const std::string& error : FailedScriptErrors())
            ADD_FAILURE() << error;
    }

    // Lets the tasks that may still run take some turns (a task that goes
    // on after a change then reaches what the change moved or freed).
    static void LetTasksRun() {
        for (int i = 0; i < 5; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // How many scripted entities have a task running, and how many have
    // none.
    struct TaskCount {
        int running = 0;
        int idle = 0;
    };
    static TaskCount CountTasks() {
        TaskCount count;
        const auto look = [&](bool hasScript, const ScriptEngines* e) {
            if (e == nullptr || !e->runtime)
                return;
            if (e->runtime->running_tasks() > 0)
                ++count.running;
            else if (hasScript)
                ++count.idle;
        };
        for (const auto& o : PlacedObjects)
            look(o->hasScript, o->engines.get());
        for (const pPed& p : PlacedPeds)
            look(p.hasScript, p.engines.get());
        for (const pLight& l : PlacedLights)
            look(l.hasScript, l.engines.get());
        return count;
    }

    // Waits (bounded) until no task of any entity script runs.
    static bool TasksEnded() {
        for (int i = 0; i < 10000; ++i) {
            if (CountTasks().running == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    static bool EveryTaskRuns() { return CountTasks().idle == 0; }

    // Every entity's engine without a step or time bound, so that its tasks
    // run until something stops them (with the bounds they end by
    // themselves within a million steps). Set while no task runs.
    static void NoBoundsForTheTasks() {
        const auto unbound = [](const ScriptEngines* e) {
            if (e == nullptr || !e->runtime)
                return;
            chai::Limits limits = e->runtime->limits();
            limits.max_steps = 0;
            limits.max_time = std::chrono::milliseconds{0};
            e->runtime->set_limits(limits);
        };
        for (const auto& o : PlacedObjects)
            unbound(o->engines.get());
        for (const pPed& p : PlacedPeds)
            unbound(p.engines.get());
        for (const pLight& l : PlacedLights)
            unbound(l.engines.get());
    }

    void Open() {
        Editor& editor = Editor::Get();
        if (editor.IsClosed())
            editor.Open();
    }

    void PlaceLight(bool scripted) {
        Editor& editor = Editor::Get();
        editor.currentLight =
            pLight::Unscripted(nextLightId++, 10, 20, 30, kQuietRange, 50.0f, Vector3(2, 2, 0));
        if (scripted)
            editor.currentLight.AttachScript("light.chai");
        editor.PlaceLight();
    }

    void PlaceObject(bool quick) {
        Editor& editor = Editor::Get();
        editor.objectPreview = host.world().CreateEntity(sim::EntityKind::Object,
                                                         sim::Joaat(kChair), {4.0f, 4.0f, 0.0f});
        editor.PlaceObject(quick);
        editor.objectPreview = 0;
        if (!PlacedObjects.empty() && !PlacedObjects.back()->hasScript) {
            PlacedObjects.back()->hasScript = true;
            PlacedObjects.back()->scriptName = "object.chai";
        }
    }

    void CopyPed() {
        if (PlacedPeds.empty())
            return;
        Editor& editor = Editor::Get();
        editor.selectedPed = PlacedPeds.front().handle;
        editor.CopyPed(static_cast<GameHash>(sim::Joaat(kPedModel)));
        editor.selectedPed = 0;
    }

    void DeleteLight(std::size_t which) {
        if (!PlacedLights.empty())
            RemoveLightById(PlacedLights[which % PlacedLights.size()].id);
    }
    void DeleteObject(std::size_t which) {
        if (!PlacedObjects.empty())
            Editor::Get().DeleteObject(PlacedObjects[which % PlacedObjects.size()]->handle);
    }
    void DeletePed(std::size_t which) {
        if (!PlacedPeds.empty())
            pedops::DeletePlaced(PlacedPeds[which % PlacedPeds.size()].handle);
    }

    // The lights placed without a script keep their range.
    static void ExpectQuietLightsUntouched(const std::string& when) {
        for (const pLight& l : PlacedLights) {
            if (!l.hasScript) {
                EXPECT_FLOAT_EQ(l.range, kQuietRange) << "light " << l.id << " " << when;
            }
        }
    }

    sim::Host host;
    std::int32_t nextLightId = 5000;
    // The tasks CloseAndStartTasks starts never end by themselves.
    bool endless = false;
};

// A map of one light with the player's script, loaded; its task runs when
// the editor opens and a light is placed at once.
TEST(EditsWithTasksScene, PlacingALightAsTheEditorOpensLeavesTheTaskItsLight) {
    EditsWithTasks scene;
    scene.host.WriteFile("Kestrin/scripts/player.chai", kIssueLightScript);
    scene.host.WriteFile("Kestrin/Maps/light.xml",
                         "<Map>\n  <Light id=\"4242\"" + At(1) +
                             " R=\"255\" G=\"128\" B=\"0\" Range=\"5\" Intensity=\"70\" "
                             "Script=\"player.chai\"/>\n</Map>\n");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/light.xml"));
    scene.CloseAndStartTasks();
    // The task is changing its light (bounded: a task that never does fails).
    bool changing = false;
    for (int i = 0; i < 10000 && !changing; ++i) {
        changing = PlacedLights.front().range > 5.0f;
        if (!changing)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(changing) << "the task never ran";
    scene.Open();
    scene.PlaceLight(false);
    EditsWithTasks::LetTasksRun();
    EditsWithTasks::ExpectQuietLightsUntouched("after the placing");
    ASSERT_EQ(PlacedLights.size(), 2u);
    ASSERT_TRUE(EditsWithTasks::TasksEnded()) << "the editor's opening ends the tasks";
    const float range = PlacedLights.front().range;
    EditsWithTasks::LetTasksRun();
    EXPECT_EQ(PlacedLights.front().range, range) << "no task runs while the editor is open";
}

// Each kind of change in turn, three times, with a scripted light, object
// and ped each running a task.
struct EditCase {
    const char* name;
    // `which` picks the record to delete, the kind of copy, the map.
    std::function<void(EditsWithTasks&, std::size_t which)> edit;
};

const EditCase kEdits[] = {
    {"PlaceLight", [](EditsWithTasks& s, std::size_t) { s.PlaceLight(true); }},
    {"PlaceQuietLight", [](EditsWithTasks& s, std::size_t) { s.PlaceLight(false); }},
    {"PlaceOrCopyObject", [](EditsWithTasks& s, std::size_t w) { s.PlaceObject(w % 2 == 1); }},
    {"CopyPed", [](EditsWithTasks& s, std::size_t) { s.CopyPed(); }},
    {"DeleteLight", [](EditsWithTasks& s, std::size_t w) { s.DeleteLight(w); }},
    {"DeleteObject", [](EditsWithTasks& s, std::size_t w) { s.DeleteObject(w); }},
    {"DeletePed", [](EditsWithTasks& s, std::size_t w) { s.DeletePed(w); }},
    {"Load",
     [](EditsWithTasks&, std::size_t w) {
         ASSERT_TRUE(LoadMap(w % 2 == 0 ? "Kestrin/Maps/three.xml" : "Kestrin/Maps/one.xml"));
     }},
    {"Unload", [](EditsWithTasks&, std::size_t) { Editor::Get().UnloadMap(); }},
};

class EditWhileTasksRun : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditWhileTasksRun, NoTaskReachesAMovedOrFreedRecord) {
    EditsWithTasks scene;
    ASSERT_TRUE(LoadMap("Kestrin/Maps/one.xml"));
    scene.PlaceLight(false); // a quiet light after the scripted one
    for (std::size_t cycle = 0; cycle < 4; ++cycle) {
        scene.CloseAndStartTasks();
        scene.Open();
        GetParam().edit(scene, cycle);
        EditsWithTasks::LetTasksRun();
        EditsWithTasks::ExpectQuietLightsUntouched(std::string("after ") + GetParam().name);
    }
    scene.CloseAndStartTasks();
    EXPECT_TRUE(FailedScriptErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(Edits, EditWhileTasksRun, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                             return info.param.name;
                         });

// The editor's opening alone, and each change of the lists alone made while
// the editor stays closed, ends every task, twice in a row, when the tasks
// would never end by themselves: neither covers for the other, and each
// stop after the first stops too.
struct StopCase {
    const char* name;
    std::function<void(EditsWithTasks&)> change;
};

const StopCase kStops[] = {
    {"Open", [](EditsWithTasks& s) { s.Open(); }},
    {"PlaceQuietLight", [](EditsWithTasks& s) { s.PlaceLight(false); }},
    {"CopyPed", [](EditsWithTasks& s) { s.CopyPed(); }},
    {"DeleteLight", [](EditsWithTasks& s) { s.DeleteLight(0); }},
    {"DeleteObject", [](EditsWithTasks& s) { s.DeleteObject(0); }},
    {"DeletePed", [](EditsWithTasks& s) { s.DeletePed(0); }},
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class StopWhileTasksRun : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopWhileTasksRun, EndsTasksThatWouldNeverEnd) {
    EditsWithTasks scene;
    scene.endless = true;
    ASSERT_TRUE(LoadMap("Kestrin/Maps/three.xml"));
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        // The first cycle closes the editor; the second finds it closed
        // still, unless the change opened it.
        scene.CloseAndStartTasks();
        ASSERT_GT(EditsWithTasks::CountTasks().running, 0);
        GetParam().change(scene);
        EXPECT_TRUE(EditsWithTasks::TasksEnded()) << "a task runs on after " << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, StopWhileTasksRun, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<StopCase>& info) {
                             return info.param.name;
                         });

// A deleted ped's engines end (its tasks with them) while its record is
// still in the list, before the record goes: by the time the ped leaves the
// game they are gone. Engines that outlived the record would have run its
// tasks on a freed record, unstopped, since the stop before the list's
// change finds only the engines of the records in the list.
TEST(EditsWithTasksPed, ADeletedPedsEnginesEndBeforeItsRecordGoes) {
    EditsWithTasks scene;
    scene.endless = true;
    ASSERT_TRUE(LoadMap("Kestrin/Maps/one.xml"));
    scene.CloseAndStartTasks();
    ASSERT_EQ(PlacedPeds.size(), 1u);
    const std::weak_ptr<ScriptEngines> engines = PlacedPeds.front().engines;
    ASSERT_FALSE(engines.expired());
    constexpr std::uint64_t kDeletePed = 0xCC0EF140F99365C5;
    const sim::NativeHandler* game = scene.host.natives().Find(kDeletePed);
    ASSERT_NE(game, nullptr);
    int deletions = 0;
    bool enginesLeft = false;
    scene.host.natives().Set(kDeletePed, [&, remove = *game](sim::NativeContext& c) {
        ++deletions;
        enginesLeft = enginesLeft || !engines.expired();
        remove(c);
    });
    ASSERT_TRUE(pedops::DeletePlaced(PlacedPeds.front().handle));
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(enginesLeft) << "the ped's engines outlived its record";
    EXPECT_TRUE(PlacedPeds.empty());
    EXPECT_TRUE(EditsWithTasks::TasksEnded());
}

// Random sequences of those changes, with the scripts run (and their tasks
// started) between them by closing the editor: seeded, so that a failing
// sequence is played again the same way.
TEST(EditsWithTasksProperty, RandomEditSequencesLeaveEveryTaskOnItsOwnRecord) {
    constexpr std::size_t kKinds = std::size(kEdits);
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        EditsWithTasks scene;
        std::mt19937 random(seed);
        ASSERT_TRUE(LoadMap("Kestrin/Maps/three.xml"));
        for (int step = 0; step < 25; ++step) {
            // About one draw in five closes the editor and runs the scripts.
            const std::size_t what = random() % (kKinds + kKinds / 4);
            const std::size_t which = random();
            if (what >= kKinds) {
                scene.CloseAndStartTasks();
                continue;
            }
            SCOPED_TRACE(std::string("step ") + std::to_string(step) + ": " + kEdits[what].name);
            scene.Open();
            kEdits[what].edit(scene, which);
            EditsWithTasks::LetTasksRun();
            EditsWithTasks::ExpectQuietLightsUntouched("at step " + std::to_string(step));
            ASSERT_TRUE(PlacedPeds.IndexAgrees() && PlacedLights.IndexAgrees());
        }
        scene.CloseAndStartTasks();
        for (const std::string& error : FailedScriptErrors())
            ADD_FAILURE() << error;
    }
}

} // namespace
