// Choosing from the lists of placed entities: only a light that still exists
// is selected, and the working copy shares nothing with the placed light; a
// vehicle chosen again opens its menu again; the camera focus of the
// selected light and effect.
#include "tests/menus/PropsScene.h"

#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/pLight.h"

#include <gtest/gtest.h>

#include <mutex>

using menutest::Kind;
using menutest::PropsScene;

namespace {

void OpenLightList(PropsScene& scene) {
    scene.Choose("New map");
    scene.Choose("Place / Modify lights");
    scene.Choose("Edit lights");
    ASSERT_EQ(scene.TopTitle(), "Edit Light");
}

TEST(LightList, ChoosingALightCopiesItWithoutItsEnginesAndLeavesTheCamera) {
    PropsScene scene;
    scene.Make(Kind::Light);
    PlacedLights[0].AttachScript("glow.chai");
    Editor& editor = Editor::Get();
    const sim::Vec3 cameraBefore = scene.host.cameras().Find(editor.cameraHandle)->position;
    OpenLightList(scene);
    ASSERT_EQ(scene.TopRows(), 1);
    scene.Choose(std::to_string(menutest::kLightId));
    EXPECT_EQ(editor.mode, ModeLight);
    const pLight& current = editor.currentLight;
    EXPECT_EQ(current.id, menutest::kLightId);
    EXPECT_EQ(current.red, 200);
    EXPECT_FLOAT_EQ(current.range, 20.0f);
    EXPECT_EQ(current.GetScript(), "glow.chai");
    EXPECT_TRUE(current.GetHasScript());
    EXPECT_EQ(current.engines, nullptr) << "the placed light keeps its engines to itself";
    EXPECT_EQ(scene.TopTitle(), "Light");
    EXPECT_EQ(scene.Shown("Attach script"), "glow.chai");
    const sim::Vec3 cameraAfter = scene.host.cameras().Find(editor.cameraHandle)->position;
    EXPECT_EQ(cameraAfter.x, cameraBefore.x);
    EXPECT_EQ(cameraAfter.z, cameraBefore.z);

    // Deleting it leaves nothing behind that refers to it.
    scene.Choose("Delete light");
    scene.Frames(2);
    EXPECT_TRUE(PlacedLights.empty());
    EXPECT_EQ(editor.currentLight.engines, nullptr);
}

TEST(LightList, ALightDeletedSinceTheListWasBuiltIsNotSelected) {
    PropsScene scene;
    scene.Make(Kind::Light);
    OpenLightList(scene);
    {
        std::lock_guard<std::mutex> lock(LightsMutex);
        RemoveLightById(menutest::kLightId);
    }
    scene.Choose(std::to_string(menutest::kLightId));
    scene.Frames(2);
    EXPECT_EQ(Editor::Get().mode, ModeIdle);
    EXPECT_FALSE(Editor::Get().propertyMenuOpen.light);
    EXPECT_EQ(scene.TopTitle(), "Edit Light") << "no menu for a light that is gone";
}

// Num 0 closes "Vehicle" while the vehicle stays selected; choosing that
// vehicle again from "Edit vehicle" opens its menu again, every time.
TEST(VehicleList, AVehicleMenuClosedByBackOpensAgainFromTheList) {
    PropsScene scene;
    const std::int32_t wagon = scene.Make(Kind::Vehicle);
    scene.Choose("New map");
    scene.Choose("Place / Modify vehicles");
    scene.Choose("Edit Vehicle");
    ASSERT_EQ(scene.TopTitle(), "Edit vehicle");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int focused = scene.host.cameras().focusRequests;
        scene.Choose(std::to_string(wagon));
        EXPECT_GT(scene.host.cameras().focusRequests, focused)
            << "the camera is focused where it was put, by the vehicle";
        scene.Frames(2);
        ASSERT_EQ(scene.TopTitle(), "Vehicle");
        EXPECT_EQ(Editor::Get().mode, ModeVehicle);
        scene.Press(uitest::kVkNumpad0);
        ASSERT_EQ(scene.TopTitle(), "Edit vehicle");
        EXPECT_EQ(Editor::Get().mode, ModeVehicle) << "Back leaves the vehicle selected";
    }
}

// A vehicle chosen from its list and deleted by the delete prompt takes the
// stale list with it, as the menu's own delete does.
TEST(VehicleList, ThePromptDeleteOfTheChosenVehicleClosesTheList) {
    PropsScene scene;
    const std::int32_t wagon = scene.Make(Kind::Vehicle);
    scene.Choose("New map");
    scene.Choose("Place / Modify vehicles");
    scene.Choose("Edit Vehicle");
    const std::size_t depth = scene.manager.Stack().size();
    scene.Choose(std::to_string(wagon));
    scene.Frames(2);
    ASSERT_EQ(scene.TopTitle(), "Vehicle");
    scene.host.HoldControl("INPUT_FRONTEND_DELETE", 150);
    scene.Frames(2);
    EXPECT_EQ(Editor::Get().mode, ModeIdle);
    EXPECT_EQ(scene.Entity(wagon), nullptr);
    EXPECT_TRUE(PlacedVehicles.empty());
    EXPECT_EQ(scene.manager.Stack().size(), depth - 1) << "the list went with its vehicle";
    EXPECT_EQ(scene.TopTitle(), "Vehicle") << "the vehicle hub";
}

// An effect chosen from "Effects" and deleted by the delete prompt closes
// its menu and the stale list, and nothing under them: the effects hub is on
// top again.
TEST(EffectList, ThePromptDeleteOfTheChosenEffectClosesItsMenuAndTheListOnly) {
    PropsScene scene;
    const std::int32_t effect = scene.Make(Kind::Effect);
    Editor::Get().mode = ModeIdle; // an effect starts selected: accepted earlier
    scene.Frames(1);
    scene.Choose("New map");
    scene.Choose("Place / Modify effects");
    const std::size_t hubDepth = scene.manager.Stack().size();
    scene.Choose("Edit effects");
    scene.Choose(std::to_string(effect));
    scene.Frames(2);
    ASSERT_EQ(scene.TopTitle(), "Effect");
    scene.host.HoldControl("INPUT_FRONTEND_DELETE", 150);
    scene.Frames(2);
    EXPECT_EQ(Editor::Get().mode, ModeIdle);
    EXPECT_TRUE(PlacedEffects.empty());
    EXPECT_EQ(scene.manager.Stack().size(), hubDepth) << "the effects hub is on top again";
    EXPECT_EQ(scene.TopRows(), 3) << "the hub's rows";
}

// While a light or an effect is selected the editor camera is focused every
// frame (the menus may have moved it).
void ExpectFocusEveryFrame(Kind kind) {
    PropsScene scene;
    scene.MakeAndOpen(kind);
    const int before = scene.host.cameras().focusRequests;
    scene.Frames(5);
    EXPECT_EQ(scene.host.cameras().focusRequests - before, 5);
}

TEST(SelectedLight, TheCameraIsFocusedEveryFrame) {
    ExpectFocusEveryFrame(Kind::Light);
}

TEST(SelectedEffect, TheCameraIsFocusedEveryFrame) {
    ExpectFocusEveryFrame(Kind::Effect);
}

} // namespace
