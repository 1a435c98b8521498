// Game functions run on the script thread only: one called from a script's
// async task ends that task with a script error instead of reaching the game
// from another thread (where the game crashes).
#include "entities/ScriptRunners.h"
#include "tests/entities/EntityScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using entity_scene::Kind;
using entity_scene::KindName;
using entity_scene::Scene;

const std::string kThreadError = "game functions run on the script thread only";

struct ThreadCase {
    Kind kind;
    // A game function of the kind's library (the entity's own name is bound
    // on the script thread only).
    const char* call;
};

const ThreadCase kCases[] = {
    {Kind::Object, "DeleteEntity(1)"},
    {Kind::Ped, "SetEntityAlpha(1, 10)"},
    {Kind::Light, "GetPlayerPosition()"},
};

// Waiting for the task gives its error to the run: objects and peds fail
// with it, a light writes it.
TEST(ScriptThreads, AGameFunctionInAnAsyncTaskIsAScriptError) {
    for (const ThreadCase& c : kCases) {
        SCOPED_TRACE(KindName(c.kind));
        Scene scene;
        scene.WriteScript("a.chai",
                          std::string("var f = async(fun() { ") + c.call + " });\nf.get();\n");
        scene.AddScripted(c.kind, "a.chai");
        const std::size_t entities = scene.host.world().Entities().size();
        scene.host.RunFrame();
        RunEntityScripts();
        if (c.kind != Kind::Light) {
            EXPECT_TRUE(Scene::Failed(c.kind));
            EXPECT_NE(Scene::ErrorText(c.kind).find(kThreadError), std::string::npos)
                << Scene::ErrorText(c.kind);
        }
        bool logged = false;
        for (const std::string& line : scene.host.LogLines())
            logged |= line.find(kThreadError) != std::string::npos;
        EXPECT_TRUE(logged);
        EXPECT_EQ(scene.host.OffThreadNativeCalls(), 0);
        EXPECT_EQ(scene.host.world().Entities().size(), entities) << "nothing deleted";
    }
}

// Tasks nobody waits for, on two objects, frame after frame: every game call
// they try is refused before it reaches the game, and the script thread's
// own calls go on.
TEST(ScriptThreads, UnwaitedTasksNeverReachTheGame) {
    Scene scene;
    scene.WriteScript("many.chai",
                      "async(fun() { for (var i = 0; i < 1000; ++i) { DeleteEntity(i) } });\n" +
                          Scene::CountLine(Kind::Object));
    scene.AddScripted(Kind::Object, "many.chai");
    scene.AddScripted(Kind::Object, "many.chai");
    const std::size_t entities = scene.host.world().Entities().size();
    for (int frame = 0; frame < 5; ++frame) {
        scene.host.RunFrame();
        RunEntityScripts();
    }
    EXPECT_EQ(scene.host.OffThreadNativeCalls(), 0);
    EXPECT_EQ(scene.host.world().Entities().size(), entities);
    for (const auto& o : PlacedObjects) {
        EXPECT_EQ(DecorGetInt(o->handle, "runs"), 5);
        EXPECT_FALSE(o->scriptFailed);
    }
    // The engines end their tasks when they go.
    PlacedObjects.clear();
}

} // namespace
