// "Edit Ped": every row's effect on the selected ped in the simulated game
// and in its record, the rows an animal gets, and deleting the ped.
#include "tests/menus/PedMenuScene.h"

#include "catalogues/Scenarios.h"
#include "catalogues/Weapons.h"
#include "editor_state/Editor.h"
#include "ui/InputState.h"

#include <gtest/gtest.h>

#include <functional>

using menutest::PedMenuScene;
using uitest::kVkLeft;
using uitest::kVkReturn;
using uitest::kVkRight;

namespace {

std::uint32_t WeaponHashOf(int row) {
    return sim::Joaat("WEAPON_" + std::string(WeaponTable[static_cast<std::size_t>(row)].Name));
}

struct EntryCase {
    const char* name;
    const char* row;
    int key;
    int presses;
    std::function<void(PedMenuScene&, Handle)> check;
};

std::ostream& operator<<(std::ostream& out, const EntryCase& c) {
    return out << c.name;
}

const std::vector<EntryCase> kEntryCases = {
    {"TaskRight", "Task", kVkRight, 1,
     [](PedMenuScene& s, Handle h) {
         EXPECT_EQ(s.Record(h).Task, 1);
         EXPECT_EQ(s.Shown("Task"), "Go to closest scenario");
     }},
    {"TaskStopsAtAttackPlayer", "Task", kVkRight, 6,
     [](PedMenuScene& s, Handle h) {
         EXPECT_EQ(s.Record(h).Task, 4);
         EXPECT_EQ(s.Shown("Task"), "Attack Player");
     }},
    {"TaskLeftAtDefault", "Task", kVkLeft, 1,
     [](PedMenuScene& s, Handle h) {
         EXPECT_EQ(s.Record(h).Task, 0);
         EXPECT_EQ(s.Shown("Task"), "Default");
     }},
    {"GroupRightTwice", "Set Group", kVkRight, 2,
     [](PedMenuScene& s, Handle h) {
         EXPECT_EQ(s.Record(h).Group, 2);
         EXPECT_EQ(s.Shown("Set Group"), "2");
     }},
    {"GroupStopsAtFour", "Set Group", kVkRight, 6,
     [](PedMenuScene& s, Handle h) { EXPECT_EQ(s.Record(h).Group, 4); }},
    {"Handcuffed", "Handcuffed", kVkReturn, 1,
     [](PedMenuScene& s, Handle h) {
         EXPECT_TRUE(s.Game(h).restraint.handcuffed);
         EXPECT_TRUE(s.Record(h).Handcuffed);
         EXPECT_EQ(s.Shown("Handcuffed"), "on");
     }},
    {"HandcuffedTwice", "Handcuffed", kVkReturn, 2,
     [](PedMenuScene& s, Handle h) {
         EXPECT_FALSE(s.Game(h).restraint.handcuffed);
         EXPECT_FALSE(s.Record(h).Handcuffed);
         EXPECT_EQ(s.Shown("Handcuffed"), "off");
     }},
    {"AnkleCuffed", "AnkleCuffed", kVkReturn, 1,
     [](PedMenuScene& s, Handle h) {
         EXPECT_TRUE(s.Record(h).Anklecuffed);
         EXPECT_EQ(s.host.ropes().count(s.Record(h).rope), 1u) << "the ankle rope";
         EXPECT_EQ(s.Shown("AnkleCuffed"), "on");
     }},
    {"Drunk", "Drunk", kVkReturn, 1,
     [](PedMenuScene& s, Handle h) {
         EXPECT_TRUE(s.Game(h).body.drunk);
         EXPECT_EQ(s.Game(h).behaviour.walkStyle, "very_drunk");
         EXPECT_TRUE(s.Record(h).Drunk);
         EXPECT_EQ(s.Shown("Drunk"), "on");
     }},
    {"SoberAgain", "Drunk", kVkReturn, 2,
     [](PedMenuScene& s, Handle h) {
         EXPECT_FALSE(s.Game(h).body.drunk);
         EXPECT_EQ(s.Game(h).behaviour.walkStyle, "normal");
         EXPECT_FALSE(s.Record(h).Drunk);
     }},
    {"GravityOff", "Gravity", kVkReturn, 1,
     [](PedMenuScene& s, Handle h) {
         EXPECT_FALSE(s.Game(h).body.gravity);
         EXPECT_FALSE(s.Record(h).Gravity);
         EXPECT_EQ(s.Shown("Gravity"), "off");
     }},
    {"ScaleUp", "Scale", kVkRight, 3,
     [](PedMenuScene& s, Handle h) {
         EXPECT_NEAR(s.Looks(h).scale, 1.03f, 1e-4f);
         EXPECT_NEAR(s.Record(h).Scale, 1.03f, 1e-4f);
         EXPECT_EQ(s.Shown("Scale"), "1.03");
     }},
    {"ScaleDown", "Scale", kVkLeft, 2,
     [](PedMenuScene& s, Handle h) { EXPECT_NEAR(s.Looks(h).scale, 0.98f, 1e-4f); }},
    {"FirstWeapon", "Set Weapon", kVkRight, 1,
     [](PedMenuScene& s, Handle h) {
         const sim::EntitySetup& game = s.Game(h).setup;
         EXPECT_EQ(game.currentWeapon, WeaponHashOf(0));
         EXPECT_EQ(game.weaponAmmo.size(), 1u);
         EXPECT_EQ(game.weaponAmmo.count(WeaponHashOf(0)), 1u);
         EXPECT_EQ(s.Record(h).Weapon, 0);
         EXPECT_EQ(s.Record(h).WeaponHash, static_cast<GameHash>(WeaponHashOf(0)));
         EXPECT_EQ(s.Shown("Set Weapon"), std::string(WeaponTable[0].Label));
     }},
    {"SecondWeaponReplacesTheFirst", "Set Weapon", kVkRight, 2,
     [](PedMenuScene& s, Handle h) {
         const sim::EntitySetup& game = s.Game(h).setup;
         EXPECT_EQ(game.currentWeapon, WeaponHashOf(1));
         EXPECT_EQ(game.weaponAmmo.size(), 1u) << "every weapon was taken first";
         EXPECT_EQ(game.weaponAmmo.at(WeaponHashOf(1)), 100);
         EXPECT_EQ(s.Record(h).Weapon, 1);
     }},
    {"UnarmedStaysUnarmed", "Set Weapon", kVkLeft, 1,
     [](PedMenuScene& s, Handle h) {
         EXPECT_EQ(s.Record(h).Weapon, -1);
         EXPECT_EQ(s.Shown("Set Weapon"), "default");
     }},
    {"DropWeaponOnDeath", "Drop weapon on death", kVkReturn, 1,
     [](PedMenuScene& s, Handle h) {
         EXPECT_TRUE(s.Game(h).body.dropsWeaponOnDeath);
         EXPECT_TRUE(s.Record(h).DropWeaponOnDeath);
         EXPECT_EQ(s.Shown("Drop weapon on death"), "on");
     }},
    {"MoneyUp", "Set Money", kVkRight, 3,
     [](PedMenuScene& s, Handle h) {
         EXPECT_EQ(s.Looks(h).money, 3);
         EXPECT_EQ(s.Record(h).Money, 3);
         EXPECT_EQ(s.Shown("Set Money"), "3");
     }},
    {"NoMoneyBelowZero", "Set Money", kVkLeft, 1,
     [](PedMenuScene& s, Handle h) {
         EXPECT_EQ(s.Looks(h).money, 0);
         EXPECT_EQ(s.Shown("Set Money"), "0");
     }},
    {"ConfigFlagNumber", "Set Config Flag", kVkRight, 2,
     [](PedMenuScene& s, Handle h) {
         EXPECT_EQ(s.Record(h).ConfigFlag, 2);
         EXPECT_EQ(s.Shown("Set Config Flag"), "2");
         EXPECT_EQ(s.Game(h).condition.configFlags.count(2), 0u) << "choosing sets no flag";
     }},
};

class EditPedEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(EditPedEntry, ActsOnTheSelectedPed) {
    const EntryCase& c = GetParam();
    PedMenuScene scene;
    const Handle ped = scene.PlacePed();
    ASSERT_EQ(scene.TopTitle(), "Edit Ped");
    scene.PressOn(c.row, c.key, c.presses);
    scene.Frames(1);
    c.check(scene, ped);
}

INSTANTIATE_TEST_SUITE_P(EveryRow, EditPedEntry, testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditPedMenu, AHumanGetsEighteenRowsAndAnAnimalFourteen) {
    PedMenuScene scene;
    scene.PlacePed();
    const std::vector<std::string> human = {
        "Task",          "Scenario",        "Emotional states",  "Set Group",
        "Set Outfit",    "Handcuffed",      "AnkleCuffed",       "Drunk",
        "Gravity",       "Scale",           "Set Weapon",        "Drop weapon on death",
        "Set Money",     "Set Config Flag", "Set Face Features", "Delete ped",
        "Attach script", "Detach script"};
    EXPECT_EQ(scene.Captions(), human);
    scene.Accept();
    ASSERT_EQ(scene.TopTitle(), "Kestrin");

    scene.PlacePed(menutest::kAnimalModel, false);
    const std::vector<std::string> animal = {"Task",
                                             "Scenario",
                                             "Emotional states",
                                             "Set Group",
                                             "Handcuffed",
                                             "AnkleCuffed",
                                             "Drunk",
                                             "Gravity",
                                             "Scale",
                                             "Set Config Flag",
                                             "Set Face Features",
                                             "Delete ped",
                                             "Attach script",
                                             "Detach script"};
    EXPECT_EQ(scene.Captions(), animal);
}

TEST(EditPedMenu, TheValuesShownComeFromTheRecordAndTheGame) {
    PedMenuScene scene;
    const Handle ped = scene.PlacePed();
    scene.Accept();
    pPed& record = scene.Record(ped);
    record.Task = 3;
    record.Group = 2;
    record.Drunk = true;
    record.Gravity = false;
    record.Scale = 1.25f;
    record.ConfigFlag = 17;
    scene.Looks(ped).money = 40;
    // Selected again through the list of placed peds.
    scene.Choose("New map");
    scene.Choose("Place / Modify peds");
    scene.Choose("Edit peds");
    scene.Choose(std::to_string(ped));
    ASSERT_EQ(scene.TopTitle(), "Edit Ped");
    EXPECT_EQ(scene.Shown("Task"), "Play scenario at current position");
    EXPECT_EQ(scene.Shown("Set Group"), "2");
    EXPECT_EQ(scene.Shown("Drunk"), "on");
    EXPECT_EQ(scene.Shown("Gravity"), "off");
    EXPECT_EQ(scene.Shown("Scale"), "1.25");
    EXPECT_EQ(scene.Shown("Set Config Flag"), "17");
    EXPECT_EQ(scene.Shown("Set Weapon"), "default");
    EXPECT_EQ(scene.Shown("Set Money"), "40") << "the game's money";

    // The switch starts from the ped: gravity off is switched on.
    scene.PressOn("Gravity", kVkReturn);
    EXPECT_TRUE(scene.Game(ped).body.gravity);
    EXPECT_TRUE(scene.Record(ped).Gravity);
    EXPECT_EQ(scene.Shown("Gravity"), "on");
}

// A map file may carry any task number: it shows as a number, and the first
// step brings it back to the table's ends.
TEST(EditPedMenu, ATaskOutsideTheTableStepsBackIntoIt) {
    PedMenuScene scene;
    const Handle ped = scene.PlacePed();
    scene.Accept();
    scene.Record(ped).Task = 9;
    scene.Choose("New map");
    scene.Choose("Place / Modify peds");
    scene.Choose("Edit peds");
    scene.Choose(std::to_string(ped));
    EXPECT_EQ(scene.Shown("Task"), "Task 9");
    scene.PressOn("Task", kVkRight);
    EXPECT_EQ(scene.Record(ped).Task, 9);
    scene.Press(kVkLeft);
    EXPECT_EQ(scene.Record(ped).Task, 4);
    EXPECT_EQ(scene.Shown("Task"), "Attack Player");
    scene.Record(ped).Task = -3;
    scene.Press(kVkRight);
    EXPECT_EQ(scene.Record(ped).Task, 0);
    EXPECT_EQ(scene.Shown("Task"), "Default");
}

TEST(EditPedMenu, ConfigFlagFlipsOncePerAcceptPress) {
    PedMenuScene scene;
    const Handle ped = scene.PlacePed();
    scene.PressOn("Set Config Flag", kVkRight, 5);
    // The accept control stays down through both presses of Enter (held on
    // another device), so Enter's release does not release it.
    scene.host.PressControl("INPUT_FRONTEND_ACCEPT");
    scene.Frames(1);
    scene.Press(kVkReturn);
    EXPECT_TRUE(scene.Game(ped).condition.configFlags.at(5));
    EXPECT_EQ(scene.manager.StatusText(), "true");
    scene.Press(kVkReturn); // the accept control was not released: busy
    EXPECT_TRUE(scene.Game(ped).condition.configFlags.at(5));
    scene.host.ReleaseControl("INPUT_FRONTEND_ACCEPT");
    scene.Frames(2);
    scene.Press(kVkReturn);
    EXPECT_FALSE(scene.Game(ped).condition.configFlags.at(5));
    EXPECT_EQ(scene.manager.StatusText(), "false");
}

TEST(EditPedMenu, UnarmingFromTheFirstWeaponKeepsItsHash) {
    PedMenuScene scene;
    const Handle ped = scene.PlacePed();
    scene.PressOn("Set Weapon", kVkRight);
    scene.Press(kVkLeft);
    EXPECT_EQ(scene.Shown("Set Weapon"), "unarmed");
    EXPECT_EQ(scene.Record(ped).Weapon, -1);
    EXPECT_EQ(scene.Record(ped).WeaponHash, static_cast<GameHash>(WeaponHashOf(0)));
    EXPECT_TRUE(scene.Game(ped).setup.weaponAmmo.empty());
}

// The titles of the open menus, the bottom first.
std::vector<std::string> StackTitles(const PedMenuScene& scene) {
    std::vector<std::string> titles;
    for (const EditorUI::Menu* menu : scene.manager.Stack())
        titles.push_back(menu->TitleCaption());
    return titles;
}

// A ped placed from the peds hub: "Delete ped" asks for one pop beside the
// idle close of "Edit Ped", so the hub it was placed from closes with it.
TEST(EditPedMenu, DeletingTheOnlyPedLeavesTheEditorIdleUnderTheMenuBelow) {
    PedMenuScene scene;
    scene.OpenEditor();
    scene.Choose("New map");
    scene.Choose("Place / Modify peds");
    const Handle ped = scene.PlacePed();
    ASSERT_EQ(StackTitles(scene),
              (std::vector<std::string>{"Kestrin", "Options", "Peds", "Edit Ped"}));
    scene.PressOn("Delete ped", kVkReturn);
    scene.Frames(2);
    EXPECT_TRUE(PlacedPeds.empty());
    EXPECT_EQ(scene.host.world().Find(ped), nullptr);
    Editor& editor = Editor::Get();
    EXPECT_EQ(editor.mode, ModeIdle);
    EXPECT_EQ(editor.selectedPed, 0);
    EXPECT_FALSE(editor.propertyMenuOpen.ped);
    EXPECT_FALSE(editor.popOneRequest) << "served";
    EXPECT_EQ(StackTitles(scene), (std::vector<std::string>{"Kestrin", "Options"}))
        << "\"Edit Ped\" and the one menu under it are closed";
    EXPECT_EQ(scene.ShownPrompts("AcceptObject"), 0u);
    EXPECT_EQ(scene.ShownPrompts("DeleteObject"), 0u);
    scene.Frames(2);
    EXPECT_EQ(StackTitles(scene), (std::vector<std::string>{"Kestrin", "Options"}))
        << "and nothing more later";
}

// Over the main menu alone, the pop leaves the main menu: the editor stays
// open, idle, on "Kestrin".
TEST(EditPedMenu, DeletingAPedOverTheMainMenuKeepsTheMainMenu) {
    PedMenuScene scene;
    scene.PlacePed();
    ASSERT_EQ(StackTitles(scene), (std::vector<std::string>{"Kestrin", "Edit Ped"}));
    scene.PressOn("Delete ped", kVkReturn);
    scene.Frames(2);
    EXPECT_TRUE(PlacedPeds.empty());
    EXPECT_EQ(Editor::Get().mode, ModeIdle);
    EXPECT_EQ(StackTitles(scene), (std::vector<std::string>{"Kestrin"}));
}

TEST(EditPedMenu, TheScenarioFieldWritesTheConfirmedNameIntoThePed) {
    PedMenuScene scene;
    const Handle ped = scene.PlacePed();
    EXPECT_EQ(scene.Shown("Scenario"), "");
    scene.PressOn("Scenario", kVkReturn);
    ASSERT_TRUE(EditorUI::InputState::Get().TextEntry());
    scene.Type("world_human_smok");
    scene.Frames(2);
    EXPECT_TRUE(scene.Screen().Window(sim::WindowKind::Scenario) != nullptr);
    scene.Tap(kVkReturn);
    scene.Frames(2);
    EXPECT_FALSE(EditorUI::InputState::Get().TextEntry());
    const std::string expected = CompleteScenarioName("WORLD_HUMAN_SMOK");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(scene.Record(ped).Scenario, expected);
    EXPECT_EQ(scene.Shown("Scenario"), scene.Record(ped).Scenario);
}

// "Drunk" gives the walk first and the game's drunk state after it, both
// ways: the very drunk walk then drunk, the normal walk then sober.
TEST(EditPedMenu, DrunkSetsTheWalkBeforeTheDrunkState) {
    constexpr std::uint64_t kWalkStyle = 0x89F5E7ADECCCB49C;
    constexpr std::uint64_t kDrunkState = 0x95D2D383D5396B8A;
    PedMenuScene scene;
    const Handle ped = scene.PlacePed();
    scene.PressOn("Drunk", kVkReturn);
    EXPECT_EQ(scene.Game(ped).behaviour.walkStyle, "very_drunk");
    EXPECT_TRUE(scene.Game(ped).body.drunk);
    scene.PressOn("Drunk", kVkReturn);
    EXPECT_EQ(scene.Game(ped).behaviour.walkStyle, "normal");
    EXPECT_FALSE(scene.Game(ped).body.drunk);

    // The two calls of each press on the ped, in the order they were made.
    std::vector<std::vector<std::uint64_t>> calls;
    for (const sim::JournalEntry& e : scene.host.journal().Entries())
        if ((e.hash == kWalkStyle || e.hash == kDrunkState) && !e.args.empty() &&
            static_cast<Handle>(e.args[0]) == ped)
            calls.push_back({e.hash, e.hash == kDrunkState ? e.args.at(1) : 0});
    EXPECT_EQ(calls, (std::vector<std::vector<std::uint64_t>>{
                         {kWalkStyle, 0}, {kDrunkState, 1}, {kWalkStyle, 0}, {kDrunkState, 0}}));
}

} // namespace
