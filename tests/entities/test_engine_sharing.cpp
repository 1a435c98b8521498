// Copies of a ped or a light share one pair of engines; the engines go with
// the last copy, and nothing is freed twice (run under AddressSanitizer).
#include "entities/ScriptRunners.h"
#include "tests/entities/EntityScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using entity_scene::Kind;
using entity_scene::Scene;

TEST(EngineSharing, ACopiedPedSharesItsEnginesAndTheLastCopyFreesThem) {
    Scene scene;
    std::weak_ptr<ScriptEngines> engines;
    {
        pPed original;
        engines = original.engines;
        pPed copy(original);
        EXPECT_EQ(copy.engines, original.engines);
        PlacedPeds.push_back(original);
        PlacedPeds.push_back(copy);
        for (int i = 0; i < 20; ++i) // the list grows and moves its records
            PlacedPeds.push_back(PlacedPeds.front());
        EXPECT_EQ(engines.use_count(), 24);
    }
    EXPECT_FALSE(engines.expired());
    PlacedPeds.erase(PlacedPeds.begin(), PlacedPeds.begin() + 21);
    EXPECT_FALSE(engines.expired()) << "one copy is left";
    PlacedPeds.clear();
    EXPECT_TRUE(engines.expired());
}

TEST(EngineSharing, ACopiedLightSharesItsEnginesAndTheLastCopyFreesThem) {
    Scene scene;
    std::weak_ptr<ScriptEngines> engines;
    {
        pLight light(3, 1, 2, 3, 1.0f, 1.0f, Vector3());
        engines = light.engines;
        PlacedLights.push_back(light);
        pLight assigned = pLight::Unscripted(9, 0, 0, 0, 0, 0, Vector3());
        assigned = light;
        EXPECT_EQ(assigned.engines, light.engines);
    }
    EXPECT_FALSE(engines.expired());
    EXPECT_TRUE(RemoveLightById(3));
    EXPECT_TRUE(engines.expired());
}

TEST(EngineSharing, ObjectEnginesGoWithTheirRecord) {
    Scene scene;
    std::unique_ptr<ScriptEngines>* slot = nullptr;
    pObject::Place(1, Vector3(), Vector3(), 1, false);
    slot = &PlacedObjects.front()->engines;
    ASSERT_TRUE(*slot);
    PlacedObjects.clear(); // under AddressSanitizer: freed once, no leak
    SUCCEED();
}

// A record and its copy run in one run-time engine: a top-level var that the
// first declared is already there for the second.
TEST(EngineSharing, ARecordAndItsCopyRunInTheSameEngine) {
    Scene scene;
    scene.WriteScript("var.chai", "var here = 1\n");
    scene.AddScripted(Kind::Ped, "var.chai");
    PlacedPeds.push_back(PlacedPeds.front());
    PlacedPeds[1].handle = PlacedPeds[0].handle + 1;
    RunPedScripts();
    EXPECT_FALSE(PlacedPeds[0].scriptFailed) << PlacedPeds[0].errorText;
    EXPECT_TRUE(PlacedPeds[1].scriptFailed);
    EXPECT_NE(PlacedPeds[1].errorText.find("Variable redefined"), std::string::npos);
}

// Each run binds the record it runs for, so a ped moved inside the list, or a
// copy, acts on its own fields.
TEST(EngineSharing, EachRunSeesItsOwnRecord) {
    Scene scene;
    scene.WriteScript("id.chai", "Ped.set_int(\"me\", Ped.Id())\n");
    scene.AddScripted(Kind::Ped, "id.chai");
    pPed copy = PlacedPeds.front();
    copy.handle = 4242;
    PlacedPeds.push_back(copy);
    RunPedScripts();
    EXPECT_EQ(DecorGetInt(PlacedPeds[0].handle, "me"), PlacedPeds[0].handle);
    EXPECT_EQ(DecorGetInt(4242, "me"), 4242);
}

} // namespace

namespace {

// A script that keeps its entity in a variable holds no copy of the record
// (which would own the very engine it lives in): the engines still go with
// the last record.
TEST(EngineSharing, AScriptKeepingItsEntityDoesNotKeepTheEnginesAlive) {
    Scene scene;
    scene.WriteScript("keep.chai", "var keptPed = Ped\nkeptPed.set_int(\"seen\", 1)\n");
    scene.WriteScript("keepl.chai", "var keptLight = Light\nkeptLight.SetRange(3.0)\n");
    scene.AddScripted(Kind::Ped, "keep.chai");
    scene.AddScripted(Kind::Light, "keepl.chai");
    scene.host.RunFrame();
    RunEntityScripts();
    EXPECT_FALSE(PlacedPeds.front().scriptFailed) << PlacedPeds.front().errorText;
    EXPECT_EQ(DecorGetInt(PlacedPeds.front().handle, "seen"), 1) << "acts on the record";
    EXPECT_EQ(PlacedLights.front().range, 3.0f) << "acts on the record";
    std::weak_ptr<ScriptEngines> ped = PlacedPeds.front().engines;
    std::weak_ptr<ScriptEngines> light = PlacedLights.front().engines;
    PlacedPeds.clear();
    PlacedLights.clear();
    EXPECT_TRUE(ped.expired());
    EXPECT_TRUE(light.expired());
}

} // namespace

namespace {

// Map loading builds lights on worker threads, each holding LightsMutex while
// it constructs and appends one; every light gets working engines.
TEST(EngineSharing, LightsBuiltOnWorkerThreadsUnderTheLock) {
    Scene scene;
    scene.WriteScript("l.chai", Scene::CountLine(Kind::Light));
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([w] {
            for (int i = 0; i < 5; ++i) {
                std::lock_guard lock(LightsMutex);
                PlacedLights.push_back(pLight(w * 10 + i, 1, 2, 3, 0.0f, 1.0f, Vector3()));
            }
        });
    for (auto& t : workers)
        t.join();
    ASSERT_EQ(PlacedLights.size(), 20u);
    for (pLight& l : PlacedLights)
        l.AttachScript("l.chai");
    scene.host.RunFrame();
    RunLightScriptsAndDraw();
    for (const pLight& l : PlacedLights) {
        ASSERT_TRUE(l.engines && l.engines->Ready()) << l.id;
        EXPECT_EQ(l.range, 1.0f) << l.id;
    }
}

} // namespace
