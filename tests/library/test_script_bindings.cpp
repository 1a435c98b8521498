// The camera, control and HUD functions keep signatures a script engine can
// bind and call: a script in a bare engine drives the simulated game through
// them. (Registration into the entities' engines is tested with the entities.)
#include "chai/ChaiScript.h"
#include "entities/library/CameraFunctions.h"
#include "entities/library/ControlFunctions.h"
#include "entities/library/HudFunctions.h"
#include "host/HudNatives.h"
#include "host/PromptManager.h"
#include "host/ScriptCameraNatives.h"
#include "sim/Host.h"
#include "tests/library/ScriptCall.h"

#include <gtest/gtest.h>

namespace {

namespace lib = scriptlib;

TEST(ScriptBindings, AScriptCallsCameraPromptAndHudFunctions) {
    // The prompt list is global and outlives a host. A "talk" prompt left by an earlier test would
    // make the script skip its creation and could upset the count of 1 below.
    PromptList.clear();
    sim::Host host;
    chai::ChaiScript engine;
    engine.add(chai::user_type<Vector3>(), "Vector3");
    engine.add(chai::constructor<Vector3(float, float, float)>(), "Vector3");
    engine.add(chai::fun(&lib::CreateCamera), "CreateCamera");
    // The script name SetCameraRotation is bound to SetCameraPosition here, so the script's call
    // moves the camera: position.x goes from 1 to 4, while rotation.z keeps the 90 given at
    // creation. The checks below rely on this pairing.
    engine.add(chai::fun(&scriptlib::SetCameraPosition), "SetCameraRotation");
    engine.add(chai::fun(&game::camera::SetCamFov), "SetCameraFov");
    engine.add(chai::fun(&lib::PlayAnimPostFXTimed), "PlayAnimPostFXTimed");
    engine.add(chai::fun(&lib::CreatePromptInput), "CreatePromptInput");
    engine.add(chai::fun(&lib::DoesPromptExist), "DoesPromptExist");
    engine.add(chai::fun(&lib::ped::DrawSubtitle), "DrawSubtitle");
    engine.add(chai::fun(&game::hud::DrawScreenRect), "DrawRectangle");

    // The value of the script's last statement, cam, becomes the result of eval, which is how the
    // test gets the handle. Numbers are written as 1.0 or 40.0 where the bound functions take
    // floats.
    int cam = engine.eval<int>(R"(
        var cam = CreateCamera(Vector3(1.0, 2.0, 3.0), Vector3(0.0, 0.0, 90.0));
        SetCameraRotation(cam, Vector3(4.0, 5.0, 6.0));
        SetCameraFov(cam, 40.0);
        PlayAnimPostFXTimed("PlayerWakeUp", 1000);
        if (!DoesPromptExist("talk")) { CreatePromptInput("INPUT_CONTEXT_X", "Talk", "talk"); }
        DrawSubtitle("Howdy", 0.5, 0.9, 0.5, 10);
        DrawRectangle(0.5, 0.5, 0.1, 0.1, 0, 0, 0, 200);
        cam;
    )");
    const sim::Camera* c = host.cameras().Find(cam);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->position.x, 4.0f);
    EXPECT_EQ(c->rotation.z, 90.0f);
    EXPECT_EQ(c->fov, 40.0f);
    EXPECT_TRUE(host.screenEffects().IsPostEffectRunning("PlayerWakeUp", host.Now()));
    ASSERT_EQ(PromptList.size(), 1u);
    EXPECT_EQ(PromptList[0].id, "talk");
    auto texts = host.CurrentFrame().Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "<font face=\"$handwritten\">Howdy</font>");
    EXPECT_EQ(host.CurrentFrame().Rects().size(), 1u);
    // No native the script reached may lack a handler in the simulation, or the checks above could
    // pass beside a call that did nothing.
    EXPECT_TRUE(host.journal().Unhandled().empty());
}

} // namespace
