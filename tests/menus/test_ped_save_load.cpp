// What the ped menus set on a placed ped is kept by a map: saved, unloaded
// and loaded again, the ped wears, does, holds and plays what it did.
#include "tests/menus/PedMenuScene.h"

#include "catalogues/Scenarios.h"
#include "catalogues/Weapons.h"
#include "editor_state/Editor.h"
#include "files/LoadMap.h"
#include "files/SaveMap.h"

#include <gtest/gtest.h>

#include <algorithm>

using menutest::PedMenuScene;
using uitest::kVkReturn;
using uitest::kVkRight;

namespace {

TEST(PedMenusAndMaps, OutfitTaskWeaponAndScenarioSurviveSaveAndLoad) {
    PedMenuScene scene;
    const Handle ped = scene.PlacePed();
    scene.PressOn("Task", kVkRight, 3);
    scene.PressOn("Set Weapon", kVkRight, 3);
    scene.PressOn("Scenario", kVkReturn);
    scene.Type("world_human_smok");
    scene.Tap(kVkReturn);
    scene.Frames(2);
    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 20); // the field's Return is done
    scene.Choose("Set Outfit");
    scene.Choose("Hats");
    scene.Choose("Military Slouch Hat");
    scene.Press(uitest::kVkNumpad0);
    scene.Choose("Presets");
    scene.Choose("Outfit 4");
    scene.Press(uitest::kVkNumpad0);
    scene.Press(uitest::kVkNumpad0);
    ASSERT_EQ(scene.TopTitle(), "Edit Ped");
    scene.Accept();

    const pPed before = scene.Record(ped);
    ASSERT_EQ(before.Task, 3);
    ASSERT_EQ(before.Weapon, 2);
    ASSERT_EQ(before.Scenario, CompleteScenarioName("WORLD_HUMAN_SMOK"));
    ASSERT_NE(before.Hat, -1);
    ASSERT_EQ(before.Preset, 4);

    SaveMap("pedtest");
    Editor::Get().UnloadMap();
    ASSERT_TRUE(PlacedPeds.empty());
    ASSERT_TRUE(LoadMap("Kestrin/Maps/pedtest.xml"));
    ASSERT_EQ(PlacedPeds.size(), 1u);
    const pPed& after = PlacedPeds[0];
    EXPECT_EQ(after.Task, before.Task);
    EXPECT_EQ(after.Weapon, before.Weapon);
    EXPECT_EQ(after.WeaponHash, before.WeaponHash);
    EXPECT_EQ(after.Scenario, before.Scenario);
    EXPECT_EQ(after.Hat, before.Hat);
    EXPECT_EQ(after.Preset, before.Preset);

    // The loaded ped in the game wears the hat and holds the weapon.
    const auto& items = scene.Looks(after.handle).items;
    EXPECT_NE(std::find(items.begin(), items.end(), static_cast<std::uint32_t>(before.Hat)),
              items.end());
    const std::uint32_t weapon = sim::Joaat("WEAPON_" + std::string(WeaponTable[2].Name));
    EXPECT_EQ(static_cast<std::uint32_t>(after.WeaponHash), weapon);
    EXPECT_EQ(scene.Game(after.handle).setup.weaponAmmo.count(weapon), 1u);
}

} // namespace
