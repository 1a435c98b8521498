// The free camera in the simulated game: opening it where the gameplay
// camera is, then flying and turning it with the game's controls, frame by
// frame, by the camera's formula and pitch limits.
#include "tests/editor/CameraScene.h"

#include "editor/ErrorWindow.h"
#include "editor/FreeCamera.h"
#include "editor/RadialQuickMenu.h"
#include "editor_state/Editor.h"
#include "ui/InputState.h"
#include "ui/WidgetList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using edtest::CameraScene;

namespace {

constexpr std::uint64_t kSetTransformAndFov = 0xA47BBFFFB83D4D0A;
constexpr std::uint64_t kRenderScriptCameras = 0x33281167E4942E4F;
constexpr double kK = 5.0 / 11.0;
constexpr float kTolerance = 1e-4f;

struct V {
    double x, y, z;
};

// (-sin yaw |cos pitch|, cos yaw |cos pitch|, sin pitch), angles in degrees.
V Direction(double pitch, double yaw) {
    const double p = pitch * M_PI / 180.0, y = yaw * M_PI / 180.0;
    return {-std::sin(y) * std::fabs(std::cos(p)), std::cos(y) * std::fabs(std::cos(p)),
            std::sin(p)};
}
V Left(double pitch, double yaw) {
    return Direction(pitch, yaw + 90.0);
}
V operator+(V a, V b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V operator-(V a, V b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V operator*(V a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}

void ExpectAt(const sim::Vec3& got, V want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kTolerance) << what;
    EXPECT_NEAR(got.y, want.y, kTolerance) << what;
    EXPECT_NEAR(got.z, want.z, kTolerance) << what;
}

class FreeCameraFlight : public ::testing::Test {
protected:
    void SetUp() override {
        scene.OpenCamera();
        scene.Frames(1);
    }
    // Puts the camera at `at` with pitch and yaw, presses the controls for
    // one frame, then lets them go (and runs the frame that sees that).
    void Fly(sim::Vec3 at, float pitch, float yaw, const std::vector<std::string>& controls) {
        sim::Camera& camera = scene.Camera();
        camera.position = at;
        camera.rotation = {pitch, 0.0f, yaw};
        for (const auto& c : controls)
            scene.host.PressControl(c);
        scene.Frames(1);
        moved = scene.Camera().position;
        turned = scene.Camera().rotation;
        multiplier = TheFreeCamera->speedMultiplier;
        for (const auto& c : controls)
            scene.host.ReleaseControl(c);
        scene.Frames(1);
    }

    CameraScene scene;
    Editor& editor = Editor::Get();
    sim::Vec3 moved;
    sim::Vec3 turned;
    float multiplier = 0.0f;
};

TEST(FreeCameraOpen, StartsAtTheGameplayCameraWithTheConfiguredSpeedAndFieldOfView) {
    CameraScene scene;
    Editor& editor = Editor::Get();
    editor.cameraFov = 70.0f;
    editor.cameraSpeed = 2.0f;
    scene.host.cameras().gameplayPosition = {10.0f, 20.0f, 30.0f};
    scene.host.cameras().gameplayRotation = {-10.0f, 0.0f, 45.0f};
    scene.OpenCamera();

    ASSERT_NE(TheFreeCamera->camera, 0);
    EXPECT_EQ(editor.cameraHandle, TheFreeCamera->camera);
    EXPECT_EQ(TheFreeCamera->fieldOfView, 70.0f);
    EXPECT_EQ(TheFreeCamera->baseSpeed, 2.0f);
    const sim::Camera& camera = scene.Camera();
    EXPECT_EQ(camera.type, 0x019286A9u);
    EXPECT_TRUE(camera.active);
    EXPECT_TRUE(scene.host.cameras().renderingScriptCameras);
    const auto render = scene.host.journal().CallsTo(kRenderScriptCameras);
    ASSERT_EQ(render.size(), 1u);
    EXPECT_EQ(render[0].args[2], 3000u) << "eased in over 3 s";
    ExpectAt(camera.position, {10, 20, 30}, "position");
    ExpectAt(camera.rotation, {-10, 0, 45}, "rotation");

    // A frame without input keeps the camera and applies the field of view;
    // a forward frame flies base speed times one half.
    scene.Frames(1);
    ExpectAt(scene.Camera().position, {10, 20, 30}, "no input");
    ExpectAt(scene.Camera().rotation, {-10, 0, 45}, "no input");
    EXPECT_EQ(scene.Camera().fov, 70.0f);
    scene.host.PressControl("INPUT_MOVE_UP_ONLY");
    scene.Frames(1);
    ExpectAt(scene.Camera().position, V{10, 20, 30} + Direction(-10, 45) * (0.5 * 2.0), "forward");

    // Opening again makes a new camera.
    const Handle first = TheFreeCamera->camera;
    scene.OpenCamera();
    EXPECT_NE(TheFreeCamera->camera, first);
    EXPECT_EQ(editor.cameraHandle, TheFreeCamera->camera);
}

TEST(FreeCameraOpen, ACameraTheGameDidNotMakeIsNeitherSetUpNorFlown) {
    CameraScene scene;
    Editor& editor = Editor::Get();
    scene.host.natives().Set(0x57CDF879EA466C46, [](sim::NativeContext& c) { c.result.SetInt(0); });
    scene.OpenCamera();
    EXPECT_EQ(TheFreeCamera->camera, 0);
    EXPECT_EQ(editor.cameraHandle, 0);
    EXPECT_FALSE(scene.host.cameras().renderingScriptCameras) << "the gameplay camera stays";
    scene.host.PressControl("INPUT_MOVE_UP_ONLY");
    scene.Frames(2);
    scene.host.ReleaseControl("INPUT_MOVE_UP_ONLY");
    for (std::uint64_t native :
         {kRenderScriptCameras, kSetTransformAndFov, std::uint64_t{0x87295BCA613800C8},
          std::uint64_t{0xF9EE7D419EE49DE6}})
        EXPECT_EQ(scene.host.journal().Count(native), 0u) << std::hex << native;
}

TEST_F(FreeCameraFlight, MovesByTheControlsAlongItsViewAndLeftDirections) {
    struct Row {
        const char* name;
        float pitch, yaw, speed;
        std::vector<std::string> controls;
        V delta;
        float multiplier;
    };
    const V f0 = Direction(0, 0), l0 = Left(0, 0);   // (0, 1, 0) and (-1, 0, 0)
    const V f = Direction(30, 90), l = Left(30, 90); // pitched up, looking along -x
    const Row rows[] = {
        {"forward", 0, 0, 1, {"INPUT_MOVE_UP_ONLY"}, f0 * 0.5, 1.0f},
        {"forward at speed 2", 0, 0, 2, {"INPUT_MOVE_UP_ONLY"}, f0 * 1.0, 1.0f},
        {"forward sprinting", 0, 0, 1, {"INPUT_MOVE_UP_ONLY", "INPUT_SPRINT"}, f0 * 0.75, 1.5f},
        {"backward", 0, 0, 1, {"INPUT_MOVE_DOWN_ONLY"}, f0 * -0.5, 1.0f},
        {"right", 0, 0, 1, {"INPUT_MOVE_RIGHT_ONLY"}, l0 * -0.5, 1.0f},
        {"left sprinting", 0, 0, 1, {"INPUT_MOVE_LEFT_ONLY", "INPUT_SPRINT"}, l0 * 0.75, 1.5f},
        {"forward-left",
         0,
         0,
         1,
         {"INPUT_MOVE_UP_ONLY", "INPUT_MOVE_LEFT_ONLY"},
         l0 * (0.5 * kK) + f0 * kK,
         1.0f},
        {"forward-left sprinting",
         0,
         0,
         1,
         {"INPUT_MOVE_UP_ONLY", "INPUT_MOVE_LEFT_ONLY", "INPUT_SPRINT"},
         l0 * (0.75 * kK) + f0 * kK,
         1.5f},
        {"forward-right",
         0,
         0,
         1,
         {"INPUT_MOVE_UP_ONLY", "INPUT_MOVE_RIGHT_ONLY"},
         (f0 - l0 * 0.5) * kK,
         1.0f},
        {"backward-left",
         0,
         0,
         1,
         {"INPUT_MOVE_DOWN_ONLY", "INPUT_MOVE_LEFT_ONLY"},
         (f0 - l0 * 0.5) * -kK,
         1.0f},
        {"backward-right at speed 2",
         0,
         0,
         2,
         {"INPUT_MOVE_DOWN_ONLY", "INPUT_MOVE_RIGHT_ONLY"},
         (l0 * (0.5 * kK) + f0 * kK) * -2.0,
         1.0f},
        {"forward and backward cancel",
         0,
         0,
         1,
         {"INPUT_MOVE_UP_ONLY", "INPUT_MOVE_DOWN_ONLY"},
         {0, 0, 0},
         1.0f},
        {"pitched forward climbs", 30, 90, 1, {"INPUT_MOVE_UP_ONLY"}, f * 0.5, 1.0f},
        {"pitched right strafe keeps height",
         30,
         90,
         1,
         {"INPUT_MOVE_RIGHT_ONLY"},
         V{-l.x * 0.5, -l.y * 0.5, 0},
         1.0f},
        {"pitched left strafe keeps height",
         30,
         90,
         1,
         {"INPUT_MOVE_LEFT_ONLY"},
         V{l.x * 0.5, l.y * 0.5, 0},
         1.0f},
        {"pitched forward-left climbs",
         30,
         90,
         1,
         {"INPUT_MOVE_UP_ONLY", "INPUT_MOVE_LEFT_ONLY"},
         l * (0.5 * kK) + f * kK,
         1.0f},
        {"sprint alone", 0, 0, 1, {"INPUT_SPRINT"}, {0, 0, 0}, 1.0f},
    };
    const V start{5, -3, 12};
    for (const Row& row : rows) {
        TheFreeCamera->baseSpeed = row.speed;
        TheFreeCamera->speedMultiplier = 1.5f; // every unblocked frame starts at 1.0
        Fly({5, -3, 12}, row.pitch, row.yaw, row.controls);
        ExpectAt(moved, start + row.delta, row.name);
        EXPECT_NEAR(turned.x, row.pitch, kTolerance) << row.name << ": no look, no turn";
        EXPECT_NEAR(turned.z, row.yaw, kTolerance) << row.name;
        EXPECT_EQ(multiplier, row.multiplier) << row.name;
    }
    EXPECT_NEAR(l.z, 0.5, 1e-9) << "the pitched rows test a left direction that climbs";
}

TEST_F(FreeCameraFlight, BothStraightMovesApplyWhenForwardAndBackwardAreHeld) {
    scene.host.journal().Clear();
    Fly({0, 0, 0}, 0, 0, {"INPUT_MOVE_UP_ONLY", "INPUT_MOVE_DOWN_ONLY"});
    // The turn of every frame, then forward, then backward; the release
    // frame turns once more.
    EXPECT_EQ(scene.host.journal().Count(kSetTransformAndFov), 4u);
}

TEST_F(FreeCameraFlight, LooksByTheLookControlsWithinThePitchLimits) {
    struct Row {
        const char* name;
        float pitch, yaw, lr, ud;
        std::vector<std::string> controls;
        float wantPitch, wantYaw;
    };
    const Row rows[] = {
        {"look right and up", 10, 20, 0.5f, -0.25f, {}, 11.5f, 17.0f},
        {"look left and down", 10, 20, -1.0f, 1.0f, {}, 4.0f, 26.0f},
        {"looking while flying turns twice",
         10,
         20,
         0.5f,
         -0.25f,
         {"INPUT_MOVE_UP_ONLY"},
         13.0f,
         14.0f},
        {"up past the limit stops at 70", 69, 0, 0, -1.0f, {}, 70.0f, 0.0f},
        {"down past the limit stops at -70", -69, 0, 0, 1.0f, {}, -70.0f, 0.0f},
        {"at the limit stays there", -70, 0, 0, 0, {}, -70.0f, 0.0f},
        {"beyond the limit comes back to it", 80, 0, 0, 0, {}, 70.0f, 0.0f},
        {"forward-left turns once more, then ends",
         0,
         0,
         1.0f,
         0,
         {"INPUT_MOVE_UP_ONLY", "INPUT_MOVE_LEFT_ONLY"},
         0.0f,
         -12.0f},
    };
    for (const Row& row : rows) {
        scene.SetLook(row.lr, row.ud);
        Fly({0, 0, 5}, row.pitch, row.yaw, row.controls);
        EXPECT_NEAR(turned.x, row.wantPitch, kTolerance) << row.name;
        EXPECT_NEAR(turned.y, 0.0f, kTolerance) << row.name << ": no roll";
        EXPECT_NEAR(turned.z, row.wantYaw, kTolerance) << row.name;
        scene.SetLook(0, 0);
    }
    TheFreeCamera->fieldOfView = 65.0f;
    Fly({0, 0, 5}, 0, 0, {});
    EXPECT_EQ(scene.Camera().fov, 65.0f) << "the record's field of view every frame";
}

TEST_F(FreeCameraFlight, BlockedFramesNeitherMoveNorTurnNorResetTheMultiplier) {
    struct Row {
        const char* name;
        std::function<void()> block;
        bool blocked;
    };
    const Row rows[] = {
        {"the editor is closed", [&] { editor.mode = ModeClosed; }, true},
        {"a window holds the input", [&] { EditorUI::InputState::Get().FocusWindow(); }, true},
        {"an error window is open (the pass sets the focus flag)",
         [&] { ShowErrorWindow("Script Error", "boom"); }, true},
        {"a text field is open", [&] { EditorUI::InputState::Get().BeginTextEntry(); }, true},
        {"the radial menu is open",
         [&] {
             EditorUI::InputState::Get().OpenRadialMenu();
             EditorUI::WidgetList::Get().Open(std::make_unique<EditorUI::RadialQuickMenu>(0));
         },
         true},
        // The window list was emptied under the flag (the editor closed with
        // the wheel up): nothing is on screen, so the camera flies.
        {"a radial flag without its wheel", [&] { EditorUI::InputState::Get().OpenRadialMenu(); },
         false},
    };
    for (const Row& row : rows) {
        EditorUI::InputState& input = EditorUI::InputState::Get();
        input.CancelFocusedWindow();
        input.EndTextEntry();
        input.CloseRadialMenu();
        editor.mode = ModeIdle;
        EditorUI::WidgetList::Get().Clear();
        row.block();
        TheFreeCamera->speedMultiplier = 1.5f;
        scene.SetLook(1.0f, 0.0f);
        Fly({1, 2, 3}, 0, 0, {"INPUT_MOVE_UP_ONLY"});
        EXPECT_EQ(FreeCameraBlocked(editor), row.blocked) << row.name;
        if (row.blocked) {
            ExpectAt(moved, {1, 2, 3}, row.name);
            EXPECT_EQ(turned.z, 0.0f) << row.name;
            EXPECT_EQ(multiplier, 1.5f) << row.name;
        } else {
            EXPECT_GT(moved.y, 2.0f) << row.name;
            EXPECT_EQ(multiplier, 1.0f) << row.name;
        }
    }
}

TEST_F(FreeCameraFlight, FliesAgainOnceTheErrorWindowsOkHoldCompletes) {
    ShowErrorWindow("Script Error", "boom");
    scene.host.PressControl("INPUT_MOVE_UP_ONLY");
    scene.Frames(3);
    ExpectAt(scene.Camera().position, {0, -5, 2}, "held while the window is up");
    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 120);
    const float y = scene.Camera().position.y;
    scene.Frames(2);
    EXPECT_NEAR(scene.Camera().position.y, y + 1.0f, kTolerance) << "two forward frames";
}

} // namespace
