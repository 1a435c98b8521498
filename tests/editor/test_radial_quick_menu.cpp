// The radial quick menu in the simulated game: the right stick picks a
// choice, look-behind opens the wheel over an entity and letting it go
// closes it, wherever the crosshair then points, so the camera is never
// left blocked.
#include "tests/editor/CameraScene.h"

#include "editor/FreeCamera.h"
#include "editor/RadialQuickMenu.h"
#include "editor/RadianInfoWindow.h"
#include "editor_state/Editor.h"
#include "host/EntityNatives.h"
#include "host/Raycast.h"
#include "ui/InputState.h"
#include "ui/WidgetList.h"

#include <gtest/gtest.h>

using EditorUI::WidgetList;
using edtest::CameraScene;

namespace {

class RadialMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // The gameplay camera at (0, -5, 2) looks along +y at the barrel.
        barrel = scene.host.world().CreateEntity(sim::EntityKind::Object, 0xBA55E1, {0, 5, 2});
        scene.OpenCamera();
        // What the idle editor's selection step does: a 100-unit ray from
        // the camera, its entity when it is usable.
        scene.editorStep = [this] {
            RayHit hit = RaycastFromCamera(100.0f, Editor::Get().cameraHandle);
            Handle e = hit.hit != 0 && game::entity::EntityExists(hit.entity) &&
                               game::entity::GetEntityModel(hit.entity) != 0
                           ? hit.entity
                           : 0;
            last = UpdateRadialQuickMenu(e);
            if (last.selection != EditorUI::RadialNone)
                chosen = last;
        };
        scene.Frames(1);
    }
    // Look-behind goes down; the wheel opens in the editor's step and is on
    // screen from the next frame.
    void OpenWheel() {
        scene.host.PressControl("INPUT_LOOK_BEHIND");
        scene.Frames(2);
    }
    void LetGo() {
        scene.host.ReleaseControl("INPUT_LOOK_BEHIND");
        scene.Frames(1);
    }
    const sim::SpriteDraw* Drawn(const char* texture) const {
        for (const auto& s : scene.host.LastFrame().Sprites())
            if (s.texture == texture)
                return &s;
        return nullptr;
    }

    CameraScene scene;
    Editor& editor = Editor::Get();
    std::int32_t barrel = 0;
    EditorUI::RadialResult last;
    EditorUI::RadialResult chosen;
};

TEST_F(RadialMenu, TheRightStickPicksAChoiceAndTheWheelShowsIt) {
    OpenWheel();
    ASSERT_TRUE(EditorUI::InputState::Get().RadialMenu());
    const sim::ScreenView idle = scene.Screen();
    ASSERT_EQ(idle.CountWindows(sim::WindowKind::Radial), 1u);
    const sim::WindowView& wheel = *idle.Window(sim::WindowKind::Radial);
    EXPECT_TRUE(wheel.texts.empty()) << "no label before a choice";
    EXPECT_EQ(wheel.Sprite("wheel_select_big"), nullptr);
    for (const char* icon : {"rpg_sick_01", "blip_ambient_secret", "hud_central_message_wrong_way",
                             "blip_proc_track"}) {
        ASSERT_NE(wheel.Sprite(icon), nullptr) << icon;
        EXPECT_EQ(wheel.Sprite(icon)->colour, (sim::Colour{255, 255, 255, 255})) << icon;
    }
    EXPECT_EQ(wheel.Sprite("radial_menu_center_bg")->colour, (sim::Colour{0, 0, 0, 255}));

    struct Row {
        float lr, ud;
        const char* label;
        const char* icon;
        float highlightHeading;
    };
    const Row rows[] = {
        {0.0f, -0.5f, "Delete", "rpg_sick_01", 270.0f},
        {0.0f, 0.5f, "Go back", "hud_central_message_wrong_way", 90.0f},
        {0.5f, 0.0f, "Info", "blip_ambient_secret", 0.0f},
        {-0.5f, 0.0f, "Move", "blip_proc_track", 180.0f},
        {0.5f, -0.5f, "Info", "blip_ambient_secret", 0.0f},   // up and right: right wins
        {0.05f, -0.05f, "Info", "blip_ambient_secret", 0.0f}, // within the dead zone: kept
        {-0.5f, 0.5f, "Move", "blip_proc_track", 180.0f},
    };
    for (const Row& row : rows) {
        // The wheel is drawn before it reads the stick: it shows the choice
        // from the next frame on.
        scene.SetLook(row.lr, row.ud);
        scene.Frames(2);
        const sim::ScreenView screen = scene.Screen();
        const sim::WindowView* w = screen.Window(sim::WindowKind::Radial);
        ASSERT_NE(w, nullptr) << row.label;
        ASSERT_EQ(w->texts.size(), 1u) << row.label;
        EXPECT_EQ(w->texts[0].text, row.label);
        EXPECT_NEAR(w->texts[0].x, 0.5f, 1e-6f);
        EXPECT_NEAR(w->texts[0].y, 0.48f, 1e-6f);
        EXPECT_EQ(w->Sprite(row.icon)->colour, (sim::Colour{255, 0, 0, 255})) << row.label;
        const sim::SpriteDraw* highlight = w->Sprite("wheel_select_big");
        ASSERT_NE(highlight, nullptr) << row.label;
        EXPECT_EQ(highlight->heading, row.highlightHeading) << row.label;
    }
}

TEST_F(RadialMenu, OpensOnlyOverAnEntityAndHoldsTheCameraWhileOpen) {
    // Over the sky nothing opens.
    scene.Camera().rotation = {0.0f, 0.0f, 180.0f};
    OpenWheel();
    EXPECT_FALSE(EditorUI::InputState::Get().RadialMenu());
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::Radial), 0u);
    LetGo();

    scene.Camera().rotation = {0.0f, 0.0f, 0.0f};
    scene.Frames(1);
    OpenWheel();
    ASSERT_TRUE(EditorUI::InputState::Get().RadialMenu());
    EXPECT_TRUE(FreeCameraBlocked(editor));
    scene.SetLook(1.0f, 0.0f);
    scene.Frames(3);
    EXPECT_EQ(scene.Camera().rotation.z, 0.0f) << "the stick picks, the camera stays";
    LetGo();
    EXPECT_FALSE(EditorUI::InputState::Get().RadialMenu());
    EXPECT_FALSE(FreeCameraBlocked(editor));
    scene.SetLook(0.0f, 0.0f);
    scene.Frames(1);
}

TEST_F(RadialMenu, InfoOpensTheInfoWindowForTheWheelsEntity) {
    OpenWheel();
    scene.SetLook(0.5f, 0.0f);
    scene.Frames(1);
    LetGo();
    EXPECT_EQ(chosen.selection, EditorUI::RadialInfo);
    EXPECT_EQ(chosen.target, barrel);
    scene.Frames(1);
    const sim::ScreenView screen = scene.Screen();
    EXPECT_EQ(screen.CountWindows(sim::WindowKind::Radial), 0u);
    const sim::WindowView* info = screen.Window(sim::WindowKind::Info);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->TextAt(0.48f, 0.4f), nullptr);
    EXPECT_EQ(info->TextAt(0.48f, 0.4f)->text, std::to_string(0xBA55E1));
    EXPECT_TRUE(EditorUI::InputState::Get().Focus()) << "the info window takes the input";
}

// The crosshair leaves the entity while the wheel is up (here the barrel
// rolls away). Letting go still closes the wheel and frees the camera; the
// choice goes to the entity the wheel was opened over.
TEST_F(RadialMenu, LettingGoOverTheSkyClosesTheWheelAndFreesTheCamera) {
    OpenWheel();
    scene.SetLook(0.0f, -0.5f); // "Delete"
    scene.Frames(1);
    scene.host.world().Find(barrel)->position = {40.0f, 5.0f, 2.0f};
    scene.SetLook(0.0f, 0.0f);
    scene.Frames(1);
    LetGo();
    EXPECT_FALSE(EditorUI::InputState::Get().RadialMenu());
    scene.Frames(1);
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::Radial), 0u);
    EXPECT_EQ(chosen.selection, EditorUI::RadialDelete);
    EXPECT_EQ(chosen.target, barrel);
    EXPECT_NE(scene.host.world().Find(barrel), nullptr)
        << "deleting is the editor's step, through the entity's own delete";

    scene.SetLook(1.0f, 0.0f);
    scene.Frames(1);
    EXPECT_NEAR(scene.Camera().rotation.z, -6.0f, 1e-4f) << "the camera turns again";
}

TEST_F(RadialMenu, GoBackAndMoveDoNothingButClose) {
    for (float lr : {0.0f, -0.5f}) {
        OpenWheel();
        scene.SetLook(lr, lr == 0.0f ? 0.5f : 0.0f);
        scene.Frames(1);
        scene.SetLook(0.0f, 0.0f);
        LetGo();
        EXPECT_FALSE(EditorUI::InputState::Get().RadialMenu());
        EXPECT_TRUE(WidgetList::Get().Empty()) << "no info window, no wheel";
        EXPECT_EQ(chosen.selection, lr == 0.0f ? EditorUI::RadialGoBack : EditorUI::RadialMove);
    }
}

TEST_F(RadialMenu, AFlagLeftWithoutItsWheelIsClearedAndTheWheelOpensAgain) {
    OpenWheel();
    ASSERT_TRUE(EditorUI::InputState::Get().RadialMenu());
    WidgetList::Get().Clear(); // the editor closed under the wheel
    EXPECT_FALSE(FreeCameraBlocked(editor));
    scene.Frames(1);
    EXPECT_FALSE(EditorUI::InputState::Get().RadialMenu());
    LetGo();
    OpenWheel();
    EXPECT_TRUE(EditorUI::InputState::Get().RadialMenu());
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::Radial), 1u);
}

} // namespace
