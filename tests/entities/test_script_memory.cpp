// What the scripts' runs and tasks used goes back to the system when every
// task is stopped (the editor's open, its close): once the engines' turns
// have held chai::kGiveBackFrom since memory was last given back, the stop
// gives it back (chai::give_heap_back), and the count starts again.
#include "chai/HeapCount.h"
#include "entities/ScriptRunners.h"
#include "tests/entities/EntityScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using entity_scene::Kind;
using entity_scene::Scene;

std::uint64_t HeldSinceGivenBack() {
    return chai::detail::g_turns_held.load();
}

TEST(ScriptMemory, StoppingEveryTaskGivesWhatTheTurnsHeldBack) {
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "the editor's close" : "the editor's open");
        Scene scene;
        // Each run's task makes 100,000 numbers (about 11 MB) and lets them go.
        scene.WriteScript(
            "big.chai", "{ async(fun() { var v = generate_range(1, 100000); v.size() }).get() }\n");
        scene.AddScripted(Kind::Object, "big.chai");
        // Steps bound it; its time is not looked at, however slow the machine.
        chai::Limits limits = ScriptRunLimits();
        limits.max_time = std::chrono::milliseconds(0);
        PlacedObjects.front()->engines->runtime->set_limits(limits);
        int frames = 0;
        while (HeldSinceGivenBack() < chai::kGiveBackFrom && frames < 40) {
            scene.host.RunFrame();
            RunEntityScripts();
            ++frames;
        }
        ASSERT_FALSE(Scene::Failed(Kind::Object)) << Scene::ErrorText(Kind::Object);
        ASSERT_GE(HeldSinceGivenBack(), chai::kGiveBackFrom) << frames << " frames";
        if (closing)
            ClearScriptFailures();
        else
            StopEntityTasks();
        EXPECT_LT(HeldSinceGivenBack(), chai::kGiveBackFrom);
    }
}

} // namespace
