// The camera and screen-effect script functions: the natives each calls with
// its argument order, and what they do to the simulated game's view.
#include "entities/library/CameraFunctions.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "tests/library/NativeSteps.h"
#include "tests/library/ScriptCall.h"

#include <gtest/gtest.h>

namespace {

using namespace librarytest;
using namespace librarytest::steps;
namespace lib = scriptlib;

constexpr std::uint64_t kCreateCam = 0x57CDF879EA466C46;
constexpr std::uint64_t kSetActive = 0x87295BCA613800C8;
constexpr std::uint64_t kRender = 0x33281167E4942E4F;
constexpr std::uint64_t kSetCoord = 0xF9EE7D419EE49DE6;
constexpr std::uint64_t kSetRot = 0x63DFA6810AD78719;
constexpr std::uint64_t kDestroy = 0x4E67E0B6D7FD5145;
constexpr std::uint64_t kExists = 0x153AD457764FD704;

class CameraFunctions : public ::testing::Test {
protected:
    sim::Host host;

    sim::Camera& Cam(int handle) {
        sim::Camera* cam = host.cameras().Find(handle);
        EXPECT_NE(cam, nullptr) << handle;
        return *cam;
    }
};

TEST_F(CameraFunctions, NativeSequencesWithTheirArgumentOrders) {
    // A camera to act on, made straight in the game.
    int cam = host.world().NewHandle();
    host.cameras().Add(cam, 0);
    std::vector<SequenceCase> cases = {
        {"FadeOutCamera", [] { Call("FadeOutCamera", 750); }, {{0x40C719A5E410B9E4, {I(750)}}}},
        {"FadeInCamera", [] { Call("FadeInCamera", -1); }, {{0x6A053CF596F67DF7, {I(-1)}}}},
        {"IsScreenFadedOut", [] { CallAs<bool>("IsScreenFadedOut"); }, {{0xF5472C80DF2FF847, {}}}},
        {"PlayAnimPostFX",
         [] { lib::PlayAnimPostFX("PlayerWakeUp"); },
         {{0x4102732DF6B4005F, {kText}}}},
        {"PlayAnimPostFXTimed",
         [] { lib::PlayAnimPostFXTimed("Title_Gen", 2500); },
         {{0x3A9A281FF71249E9, {kText, I(2500)}}}},
        {"IsAnimpostFxRunning",
         [] { lib::IsAnimpostFxRunning("x"); },
         {{0x4A123E85D7C4CA0B, {kText}}}},
        {"StopAnimPostFx", [] { lib::StopAnimPostFx("x"); }, {{0xB4FD7446BAB2F394, {kText}}}},
        {"StopAllAnimPostFX", [] { Call("StopAllAnimPostFX"); }, {{0x66560A0D4C64FD21, {}}}},
        {"CinematicBars",
         [] { Call("CinematicBars", true); },
         {{0x69D65E89FFD72313, {I(1), I(0)}}}},
        {"SetCamHint",
         [] { lib::SetCamHint(0x1234, 900); },
         {{0xD1F7F32640ADFD12,
           {I(0x1234), F(0.0f), F(0.0f), F(0.0f), I(0), I(-1), I(900), I(900), I(0)}}}},
        {"StopCamHint", [] { lib::StopCamHint(); }, {{0x1BCEC33D54CFCA8A, {I(1)}}}},
        {"IsHintActive", [] { CallAs<bool>("IsHintActive"); }, {{0x2E04AB5FEE042D4A, {}}}},
        // The second value is 1065353216.0, not 1.0.
        {"SetGameplayCameraHeading",
         [] { lib::SetGameplayCameraHeading(45.5f); },
         {{0x5D1EB123EAC5D071, {F(45.5f), F(1065353216.0f)}}}},
        {"DisableFirstPersonCameraThisFrame",
         [] { Call("DisableFirstPersonCameraThisFrame"); },
         {{0x9C473089A934C930, {}}}},
        {"StopCameraShake", [] { lib::StopCameraShake(); }, {{0xE0DE43D290FB65F9, {I(1)}}}},
        {"DeleteCamera",
         [cam] { lib::DeleteCamera(cam); },
         {{kDestroy, {I(cam), I(0)}}, {kRender, {I(0), I(0), I(3000), I(1), I(0), I(0)}}}},
        {"DestroyCamera of none", [] { lib::DestroyCamera(0x7777); }, {{kExists, {I(0x7777)}}}},
        {"DestroyAllCameras", [] { lib::DestroyAllCameras(); }, {{0x163600D6E136C9F8, {I(0)}}}},
        {"DoesCameraExist", [cam] { CallAs<bool>("DoesCameraExist", cam); }, {{kExists, {I(cam)}}}},
        {"SetCameraActive",
         [cam] { Call("SetCameraActive", cam, false); },
         {{kSetActive, {I(cam), I(0)}}}},
        {"IsCameraActive",
         [cam] { CallAs<bool>("IsCameraActive", cam); },
         {{0x63EFCC7E1810B8E6, {I(cam)}}}},
        {"RenderScriptCameras true",
         [] { lib::RenderScriptCameras(true); },
         {{kRender, {I(1), I(0), I(3000), I(1), I(0), I(1)}}}},
        {"RenderScriptCameras false",
         [] { lib::RenderScriptCameras(false); },
         {{kRender, {I(0), I(0), I(3000), I(1), I(0), I(0)}}}},
        {"GetRenderingCamera",
         [] { CallAs<int>("GetRenderingCamera"); },
         {{0x03A8931ECC8015D6, {}}}},
        {"SetCameraPosition",
         [cam] { lib::SetCameraPosition(cam, Vector3(1.5f, -2.0f, 3.0f)); },
         {{kSetCoord, {I(cam), F(1.5f), F(-2.0f), F(3.0f)}}}},
        // The position again: scripts rely on it.
        {"SetCameraRotation",
         [cam] { Call("SetCameraRotation", cam, Vector3(10.0f, 0.0f, 90.0f)); },
         {{kSetCoord, {I(cam), F(10.0f), F(0.0f), F(90.0f)}}}},
        {"SetCameraFov",
         [cam] { Call("SetCameraFov", cam, 35.0f); },
         {{0x27666E5988D9D429, {I(cam), F(35.0f)}}}},
        {"GetCameraFov",
         [cam] { CallAs<float>("GetCameraFov", cam); },
         {{0x8101D32A0A6B0F60, {I(cam)}}}},
        {"CreateSplineCamera",
         [] { lib::CreateSplineCamera(); },
         {{0xE72CDBA7F0A02DD6, {kText, I(0)}}}},
        {"AddCameraSplineNode",
         [cam] {
             CallAs<int>("AddCameraSplineNode", cam, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7, 8, 9);
         },
         {{0xF1F57F9D230F9CD1,
           {I(cam), F(1.0f), F(2.0f), F(3.0f), F(4.0f), F(5.0f), F(6.0f), I(7), I(8), I(9)}}}},
        {"GetSplineCamPhase",
         [cam] { CallAs<float>("GetSplineCamPhase", cam); },
         {{0x095EDCD24D90033A, {I(cam)}}}},
        {"SetSplineCameraDuration",
         [cam] { Call("SetSplineCameraDuration", cam, 4000); },
         {{0xFF6311652CA91015, {I(cam), I(4000)}}}},
        {"SetSplineCameraSmoothingStyle",
         [cam] { Call("SetSplineCameraSmoothingStyle", cam, 3); },
         {{0x84B3645618E726B0, {I(cam), I(3)}}}},
        {"SetCameraMotionBlurStrenght",
         [cam] { Call("SetCameraMotionBlurStrenght", cam, 3); },
         {{0x84B3645618E726B0, {I(cam), I(3)}}}},
    };
    RunSequenceCases(host, cases);
}

TEST_F(CameraFunctions, CreateCameraMakesRendersPlacesAndTurnsItInThatOrder) {
    int cam = lib::CreateCamera(Vector3(10.0f, 20.0f, 30.0f), Vector3(-15.0f, 0.0f, 180.0f));
    ExpectSteps(
        host.journal(),
        {{kCreateCam, {I(static_cast<std::int32_t>(sim::Joaat("DEFAULT_SCRIPTED_CAMERA"))), I(1)}},
         {kSetActive, {I(cam), I(1)}},
         {kRender, {I(1), I(0), I(3000), I(1), I(0), I(1)}},
         {kSetCoord, {I(cam), F(10.0f), F(20.0f), F(30.0f)}},
         {kSetRot, {I(cam), F(-15.0f), F(0.0f), F(180.0f), I(0)}}},
        "CreateCamera");
    const sim::Camera& c = Cam(cam);
    EXPECT_EQ(c.type, 26379945u);
    EXPECT_TRUE(c.active);
    EXPECT_EQ(c.position.z, 30.0f);
    EXPECT_EQ(c.rotation.x, -15.0f);
    EXPECT_EQ(c.rotation.z, 180.0f);
    EXPECT_TRUE(host.cameras().renderingScriptCameras);
    EXPECT_EQ(CallAs<int>("GetRenderingCamera"), cam);
    EXPECT_TRUE(CallAs<bool>("DoesCameraExist", cam));
    EXPECT_TRUE(CallAs<bool>("IsCameraActive", cam));
}

TEST_F(CameraFunctions, SetCameraRotationMovesTheCameraAndKeepsItsRotation) {
    int cam = lib::CreateCamera(Vector3(0.0f, 0.0f, 0.0f), Vector3(5.0f, 6.0f, 7.0f));
    Call("SetCameraRotation", cam, Vector3(100.0f, 200.0f, 300.0f));
    const sim::Camera& c = Cam(cam);
    EXPECT_EQ(c.position.x, 100.0f);
    EXPECT_EQ(c.position.y, 200.0f);
    EXPECT_EQ(c.position.z, 300.0f);
    EXPECT_EQ(c.rotation.x, 5.0f);
    EXPECT_EQ(c.rotation.y, 6.0f);
    EXPECT_EQ(c.rotation.z, 7.0f);
}

TEST_F(CameraFunctions, RenderingFollowsCreateDeleteAndDestroy) {
    int first = lib::CreateCamera(Vector3(), Vector3());
    int second = lib::CreateCamera(Vector3(), Vector3());
    // Destroying is silent about rendering, for cameras that exist or not.
    lib::DestroyCamera(first);
    EXPECT_FALSE(CallAs<bool>("DoesCameraExist", first));
    EXPECT_TRUE(host.cameras().renderingScriptCameras);
    host.journal().Clear();
    lib::DestroyCamera(first);
    EXPECT_EQ(host.journal().Count(kDestroy), 0u);
    EXPECT_TRUE(host.cameras().renderingScriptCameras);
    // Deleting stops rendering even though another camera is left.
    int third = lib::CreateCamera(Vector3(), Vector3());
    lib::DeleteCamera(third);
    EXPECT_TRUE(CallAs<bool>("DoesCameraExist", second));
    EXPECT_FALSE(host.cameras().renderingScriptCameras);
    EXPECT_EQ(CallAs<int>("GetRenderingCamera"), -1);
    lib::RenderScriptCameras(true);
    EXPECT_EQ(CallAs<int>("GetRenderingCamera"), second);
    Call("SetCameraActive", second, false);
    EXPECT_FALSE(CallAs<bool>("IsCameraActive", second));
    lib::DestroyAllCameras();
    EXPECT_TRUE(host.cameras().All().empty());
}

TEST_F(CameraFunctions, FieldOfViewAndSplineCamera) {
    int cam = lib::CreateCamera(Vector3(), Vector3());
    Call("SetCameraFov", cam, 32.5f);
    EXPECT_EQ(CallAs<float>("GetCameraFov", cam), 32.5f);

    int spline = lib::CreateSplineCamera();
    EXPECT_EQ(Cam(spline).name, "DEFAULT_SPLINE_CAMERA");
    EXPECT_FALSE(Cam(spline).active);
    EXPECT_EQ(CallAs<int>("AddCameraSplineNode", spline, 1, 2, 3, 0, 0, 90, 1000, 0, 0), 1);
    EXPECT_EQ(CallAs<int>("AddCameraSplineNode", spline, 4, 5, 6, 0, 0, 180, 1000, 0, 0), 2);
    EXPECT_EQ(Cam(spline).splineNodes[1].position.y, 5.0f);
    EXPECT_EQ(Cam(spline).splineNodes[1].rotation.z, 180.0f);
    EXPECT_EQ(Cam(spline).splineNodes[1].values[0], 1000);
    Call("SetSplineCameraDuration", spline, 1000);
    EXPECT_EQ(CallAs<float>("GetSplineCamPhase", spline), 0.0f);
    host.RunFor(500);
    float half = CallAs<float>("GetSplineCamPhase", spline);
    EXPECT_GE(half, 0.5f);
    EXPECT_LT(half, 0.6f);
    host.RunFor(1000);
    EXPECT_EQ(CallAs<float>("GetSplineCamPhase", spline), 1.0f);

    // The two names of the smoothing style set the same value.
    Call("SetSplineCameraSmoothingStyle", spline, 2);
    EXPECT_EQ(Cam(spline).smoothingStyle, 2);
    Call("SetCameraMotionBlurStrenght", spline, 5);
    EXPECT_EQ(Cam(spline).smoothingStyle, 5);
}

TEST_F(CameraFunctions, FadesCompleteAfterTheirTime) {
    EXPECT_FALSE(CallAs<bool>("IsScreenFadedOut"));
    Call("FadeOutCamera", 500);
    EXPECT_FALSE(CallAs<bool>("IsScreenFadedOut"));
    host.RunFor(500);
    EXPECT_TRUE(CallAs<bool>("IsScreenFadedOut"));
    Call("FadeInCamera", 500);
    EXPECT_FALSE(CallAs<bool>("IsScreenFadedOut"));
}

TEST_F(CameraFunctions, PostEffectsRunUntilStoppedOrTimedOut) {
    lib::PlayAnimPostFX("PlayerDrunk01");
    lib::PlayAnimPostFXTimed("Title_Gen_FewDaysLater", 300);
    EXPECT_TRUE(lib::IsAnimpostFxRunning("PlayerDrunk01"));
    EXPECT_TRUE(lib::IsAnimpostFxRunning("Title_Gen_FewDaysLater"));
    EXPECT_FALSE(lib::IsAnimpostFxRunning("PlayerWakeUp"));
    host.RunFor(300);
    EXPECT_TRUE(lib::IsAnimpostFxRunning("PlayerDrunk01"));
    EXPECT_FALSE(lib::IsAnimpostFxRunning("Title_Gen_FewDaysLater"));
    lib::StopAnimPostFx("PlayerDrunk01");
    EXPECT_FALSE(lib::IsAnimpostFxRunning("PlayerDrunk01"));
    lib::PlayAnimPostFX("a");
    lib::PlayAnimPostFX("b");
    Call("StopAllAnimPostFX");
    EXPECT_TRUE(host.screenEffects().PostEffects().empty());
}

TEST_F(CameraFunctions, GameplayCameraHintHeadingBarsAndFirstPerson) {
    int horse = host.world().CreateEntity(sim::EntityKind::Ped, 1, {5, 5, 0});
    lib::SetCamHint(horse, 1200);
    EXPECT_TRUE(CallAs<bool>("IsHintActive"));
    EXPECT_EQ(host.screenEffects().hint.entity, horse);
    EXPECT_EQ(host.screenEffects().hint.blendIn, 1200);
    EXPECT_EQ(host.screenEffects().hint.blendOut, 1200);
    lib::StopCamHint();
    EXPECT_FALSE(CallAs<bool>("IsHintActive"));

    lib::SetGameplayCameraHeading(-30.0f);
    EXPECT_EQ(host.screenEffects().gameplayRelativeHeading, -30.0f);
    EXPECT_EQ(host.screenEffects().gameplayHeadingSecond, 1065353216.0f);

    Call("CinematicBars", true);
    EXPECT_TRUE(host.screenEffects().cinematicBars);
    Call("CinematicBars", false);
    EXPECT_FALSE(host.screenEffects().cinematicBars);

    host.RunFrames(3);
    Call("DisableFirstPersonCameraThisFrame");
    EXPECT_EQ(host.screenEffects().firstPersonBlockedFrame, host.Frame());
}

} // namespace
