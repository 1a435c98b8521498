// A script's async tasks end with the script: when it is stopped (its run
// failed) and when the editor closes; and a frame never waits for the
// engine's turn that one of them holds beyond the frame's script time.
#include "chai/ChaiScript.h"
#include "entities/ScriptRunners.h"
#include "entities/ScriptTime.h"
#include "tests/chai/Waits.h"
#include "tests/entities/EntityScene.h"
#include "tests/support/ScriptClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using entity_scene::Kind;
using entity_scene::Scene;
using namespace std::chrono_literals;

// Games of the failing script below: before tasks looked at their stop on
// taking the engine's turn back, one of the first 16 showed the task's
// steps after the failure in each of 92 tries (most often the first).
constexpr int kFailedGames = 50;

// A host function a test holds its caller in until it opens: a task that
// calls it keeps its engine's turn all that time.
class Latch {
public:
    void Pass() {
        std::unique_lock lock(m_mutex);
        ++m_inside;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_open; });
    }
    bool WaitInside(int n) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 20s, [&] { return m_inside >= n; });
    }
    void Open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_inside = 0;
    bool m_open = false;
};

// The first placed object's engines learn `latch()`, kept through the state
// every run restores.
void AddLatch(Latch& latch) {
    ScriptEngines& engines = *PlacedObjects.front()->engines;
    engines.host->engine->add(chai::fun([&latch] { latch.Pass(); }), "latch");
    engines.host->saved = engines.host->engine->get_state();
}

chai::ChaiScript& Runtime() {
    return *PlacedObjects.front()->engines->runtime;
}

// A task inside a host function holds its engine's turn: the next frame's
// run of that script waits for it only until the frame's script time is
// spent, then puts the script off.
TEST(ScriptTasks, AFrameNeverWaitsForATaskBeyondItsScriptTime) {
    Scene scene;
    scene.WriteScript("held.chai", "if (!Object.field_exists(\"held\")) {\n"
                                   "  Object.set_bool(\"held\", true)\n"
                                   "  async(fun() { latch() })\n"
                                   "}\n" +
                                       Scene::CountLine(Kind::Object));
    scene.AddScripted(Kind::Object, "held.chai");
    Latch latch;
    AddLatch(latch);
    RunEntityScripts();
    ASSERT_EQ(Scene::Count(Kind::Object), 1);
    ASSERT_TRUE(latch.WaitInside(1));
    // Every reading of the script clock moves it on: the frame's 20 ms of
    // script time pass while it waits.
    testsupport::ScriptClockStep step(1ms);
    auto frame = std::async(std::launch::async, [] { RunEntityScripts(); });
    const bool ended = frame.wait_for(20s) == std::future_status::ready;
    latch.Open(); // lets a frame that still waits go on, fault or not
    frame.wait();
    EXPECT_TRUE(ended) << "the frame waited for the task's turn";
    EXPECT_EQ(Scene::Count(Kind::Object), 1) << "the script was put off";
    EXPECT_FALSE(Scene::Failed(Kind::Object));
    EXPECT_TRUE(chai::test::wait_until([&] { return Runtime().running_tasks() == 0; }));
    // The engines go while the latch they know is still there.
    PlacedObjects.clear();
}

// A failed run stops its script: the task it started ends at its first
// step, before it reaches the host function that would hold it.
TEST(ScriptTasks, AStoppedScriptLeavesNoTaskRunning) {
    Scene scene;
    scene.WriteScript("t.chai", "async(fun() { latch(); while (true) {} })\n"
                                "no_such_function()\n");
    scene.AddScripted(Kind::Object, "t.chai");
    Latch latch;
    AddLatch(latch);
    RunEntityScripts();
    EXPECT_TRUE(Scene::Failed(Kind::Object));
    const bool ended = chai::test::wait_until([&] { return Runtime().running_tasks() == 0; }, 5s);
    latch.Open(); // a task that went on past the stop is let out of it
    EXPECT_TRUE(ended) << "the task went on after its script stopped";
    EXPECT_TRUE(chai::test::wait_until([&] { return Runtime().running_tasks() == 0; }));
}

// The task holds its engine's turn inside `latch()` as the editor closes:
// the close waits for it to let go, and once the close has returned the
// task, spinning after the latch, runs no further step.
TEST(ScriptTasks, TheEditorClosingEndsTheScriptsTasks) {
    Scene scene;
    scene.WriteScript("t.chai", "if (!Object.field_exists(\"t\")) {\n"
                                "  Object.set_bool(\"t\", true)\n"
                                "  async(fun() { latch(); while (true) {} })\n"
                                "}\n");
    scene.AddScripted(Kind::Object, "t.chai");
    Latch latch;
    AddLatch(latch);
    RunEntityScripts();
    ASSERT_TRUE(latch.WaitInside(1));
    auto close = std::async(std::launch::async, [] { ClearScriptFailures(); });
    latch.Open();
    ASSERT_EQ(close.wait_for(20s), std::future_status::ready) << "the close waits for ever";
    const std::uint64_t closed_at = Runtime().steps_done();
    ASSERT_TRUE(chai::test::wait_until([&] { return Runtime().running_tasks() == 0; }));
    EXPECT_EQ(Runtime().steps_done(), closed_at) << "the task ran on after the close";
}

// Stopping every entity's tasks tells every engine before it waits for any:
// while it waits for the first object's task, held inside a host function,
// the second object's task (without bounds, it never ends by itself) has
// already been told, and ends at its next look at its bounds.
TEST(ScriptTasks, TheStopTellsEveryEngineBeforeItWaitsForOne) {
    Scene scene;
    const std::string once = "if (!Object.field_exists(\"t\")) {\n"
                             "  Object.set_bool(\"t\", true)\n";
    scene.WriteScript("held.chai", once + "  async(fun() { latch() })\n}\n");
    scene.WriteScript("spins.chai", once + "  async(fun() { while (true) {} })\n}\n");
    scene.AddScripted(Kind::Object, "held.chai");
    scene.AddScripted(Kind::Object, "spins.chai");
    chai::ChaiScript& spinning = *PlacedObjects.back()->engines->runtime;
    chai::Limits endless = spinning.limits();
    endless.max_steps = 0;
    endless.max_time = std::chrono::milliseconds{0};
    spinning.set_limits(endless);
    Latch latch;
    AddLatch(latch);
    RunEntityScripts();
    ASSERT_TRUE(latch.WaitInside(1));
    ASSERT_EQ(spinning.running_tasks(), 1);
    auto stop = std::async(std::launch::async, [] { StopEntityTasks(); });
    const bool told = chai::test::wait_until([&] { return spinning.running_tasks() == 0; });
    latch.Open(); // the stop's wait for the first engine ends
    ASSERT_EQ(stop.wait_for(20s), std::future_status::ready) << "the stop waits for ever";
    EXPECT_TRUE(told) << "the second engine's task ran on while the stop waited for the first";
    EXPECT_TRUE(chai::test::wait_until([&] { return Runtime().running_tasks() == 0; }));
    // The engines go while the latch they know is still there.
    PlacedObjects.clear();
}

// A failed script's task runs no step after the failure: the task of this
// script (as a player wrote it) has had turns beside the run, and waits to
// take one back when the run fails. Repeated: the task's thread does not
// always start in time to have a turn before the run fails.
TEST(ScriptTasks, AFailedScriptsTaskRunsNoStepAfterTheFailure) {
    const std::string script =
        "{\n"
        "  var m = Map()\n"
        "  m[\"phase\"] = \"before\"\n"
        "  var t = async(fun[m]() { var k = 0; while (k < 200000) { ++k; if (k % 500 == 0) { "
        "Log(\"TASK \" + m[\"phase\"] + \" \" + to_string(k)) } } })\n"
        "  var k = 0\n"
        "  while (k < 30000) { ++k }\n"
        "  m[\"phase\"] = \"AFTER-FAILURE\"\n"
        "  var q = \"a\" - 1\n"
        "}\n";
    for (int game = 0; game < kFailedGames; ++game) {
        Scene scene;
        scene.WriteScript("fails.chai", script);
        scene.AddScripted(Kind::Object, "fails.chai");
        RunEntityScripts();
        ASSERT_TRUE(Scene::Failed(Kind::Object));
        ASSERT_TRUE(chai::test::wait_until([&] { return Runtime().running_tasks() == 0; }));
        ASSERT_EQ(scene.LogLinesContaining("TASK AFTER-FAILURE"), std::vector<std::string>{})
            << "game " << game;
    }
}

} // namespace
