// "Face Features" and "Emotions": read from the live ped when built, and
// every step taken from what the game says at that moment.
#include "tests/menus/PedMenuScene.h"

#include "catalogues/FaceFeatureLabels.h"

#include <gtest/gtest.h>

using menutest::PedMenuScene;
using uitest::kVkLeft;
using uitest::kVkReturn;
using uitest::kVkRight;

namespace {

// Hands out a reference into the ped's simulated looks, so an assignment through it changes the
// feature without passing through the menu. The caption must be one the face feature catalogue
// knows, because the lookup result is dereferenced directly.
float& Feature(PedMenuScene& scene, Handle ped, const char* caption) {
    return scene.Looks(ped).faceFeatures[FindFaceFeatureLabel(caption)->FeatureId];
}

TEST(FaceFeatures, StepsStartFromTheGamesValueAndReturnResets) {
    PedMenuScene scene;
    const Handle ped = scene.PlacePed();
    scene.Accept();
    // Set before the menu is opened, so the 0.30 expected below can only have been read from the
    // ped.
    Feature(scene, ped, "head width") = 0.3f;
    scene.Choose("New map");
    scene.Choose("Place / Modify peds");
    scene.Choose("Edit peds");
    // The row of a ped is captioned with its handle, so the handle as text picks this one.
    scene.Choose(std::to_string(ped));
    scene.Choose("Set Face Features");
    ASSERT_EQ(scene.TopTitle(), "Face Features");
    EXPECT_EQ(scene.TopRows(), static_cast<int>(FaceFeatureLabels.size()));
    EXPECT_EQ(scene.Shown("head width"), "0.30") << "read from the ped at build";

    // A script changes the feature behind the menu's back.
    Feature(scene, ped, "head width") = -0.5f;
    // Two steps of 0.1 from the game's -0.5 give -0.3; counted from the 0.30 still shown they
    // would have given 0.50.
    scene.PressOn("head width", kVkRight, 2);
    EXPECT_NEAR(Feature(scene, ped, "head width"), -0.3f, 1e-4f);
    EXPECT_EQ(scene.Shown("head width"), "-0.30");
    scene.Press(kVkLeft);
    EXPECT_NEAR(Feature(scene, ped, "head width"), -0.4f, 1e-4f);
    scene.Press(kVkReturn);
    // Compared exactly, unlike the steps above: Return writes zero instead of adding up rounded
    // tenths.
    EXPECT_EQ(Feature(scene, ped, "head width"), 0.0f);
    EXPECT_EQ(scene.Shown("head width"), "0.00");
    EXPECT_EQ(Feature(scene, ped, "horse gender"), 0.0f) << "other features untouched";
}

TEST(Emotions, TheBoxFollowsTheGameAndReturnSwitchesFromIt) {
    PedMenuScene scene;
    const Handle ped = scene.PlacePed();
    scene.Accept();
    // Stands for a state the ped got without the menu, which the box must show as on when the menu
    // is built.
    scene.Game(ped).setup.addedStyles.push_back("Default_Sad");
    scene.Choose("New map");
    scene.Choose("Place / Modify peds");
    scene.Choose("Edit peds");
    scene.Choose(std::to_string(ped));
    scene.Choose("Emotional states");
    ASSERT_EQ(scene.TopTitle(), "Emotions");
    EXPECT_EQ(scene.TopRows(), 10);
    EXPECT_EQ(scene.Shown("Default_Sad"), "on");
    EXPECT_EQ(scene.Shown("Default_Angry"), "off");

    scene.PressOn("Default_Sad", kVkReturn);
    // Comparing the whole list shows that one state was removed and no other was touched.
    EXPECT_EQ(scene.Game(ped).setup.removedStyles, std::vector<std::string>{"Default_Sad"});
    EXPECT_EQ(scene.Shown("Default_Sad"), "off");

    scene.PressOn("Drunk_Extreme", kVkReturn);
    EXPECT_EQ(scene.Game(ped).setup.addedStyles.back(), "Drunk_Extreme");
    EXPECT_EQ(scene.Shown("Drunk_Extreme"), "on");
    // A script takes the state away: the next Return gives it back rather
    // than taking away what the ped no longer has.
    scene.Game(ped).setup.removedStyles.push_back("Drunk_Extreme");
    scene.Press(kVkReturn);
    EXPECT_EQ(scene.Game(ped).setup.addedStyles.back(), "Drunk_Extreme");
    // The two removals are Default_Sad by the menu and Drunk_Extreme by the script above; a third
    // would mean Return had switched the state off.
    EXPECT_EQ(scene.Game(ped).setup.removedStyles.size(), 2u);
    EXPECT_EQ(scene.Shown("Drunk_Extreme"), "on");
}

TEST(Emotions, AnAnimalGetsFaceFeaturesAndEmotionsToo) {
    PedMenuScene scene;
    scene.PlacePed(menutest::kAnimalModel, false);
    scene.Choose("Emotional states");
    EXPECT_EQ(scene.TopRows(), 10);
    // Goes back to the ped's own menu, which holds the row chosen next.
    scene.Press(uitest::kVkNumpad0);
    scene.Choose("Set Face Features");
    EXPECT_EQ(scene.TopRows(), static_cast<int>(FaceFeatureLabels.size()));
}

} // namespace
