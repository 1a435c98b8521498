// The operations the editor, its menus and map loading share on a placed
// ped: the natives each calls, in order, for each of the ways its callers
// ask for it, and what the game's ped then has.
#include "entities/PedOperations.h"
#include "tests/entities/EntityScene.h"
#include "tests/host/JournalMatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using entity_scene::Scene;
using testing_support::HashesSince;

// Native hashes as the journal records them. The tests compare them with what was called, so a
// changed call shows up even when the ped ends in the same state.
constexpr std::uint64_t kGiveWeapon = 0xB282DC6EBD803C75;
constexpr std::uint64_t kAmmo = 0x14E56BC5B5DB6A19;
constexpr std::uint64_t kDrawWeapon = 0xADF692B254977C0C;
constexpr std::uint64_t kWeaponGroup = 0xEDCA14CA5199FF25;
constexpr std::uint64_t kGiveToInventory = 0x5E3BDDBCB83F3D84;
constexpr std::uint64_t kShowWeapon = 0x0725A4CCFDED9A70;
constexpr std::uint64_t kPlayerPedHandle = 0x096275889B8E0EE0;
constexpr std::uint64_t kFight = 0xF166E48407BAC484;

const std::uint32_t kRevolver = sim::Joaat("WEAPON_REVOLVER_CATTLEMAN");

// Makes the ped straight in the world, without an entry in PlacedPeds. Tests that need a record
// make a pPed and give it this handle.
Handle MakePed(Scene& scene) {
    return scene.host.world().CreateEntity(sim::EntityKind::Ped, sim::Joaat("a_m_m_valtownfolk_01"),
                                           {1.0f, 2.0f, 3.0f});
}

// `natives` is the complete sequence expected from one Arm call: an extra, missing or reordered
// call fails the row.
struct ArmingCase {
    const char* name;
    pedops::Arming how;
    std::vector<std::uint64_t> natives;
};

// GoogleTest prints a failing parameter through this; without it the row would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const ArmingCase& c) {
    return out << c.name;
}

// Rearm contains the three calls of Once in the same order, with two calls ahead of them and two
// behind, the first of those being a second draw.
const ArmingCase kArmings[] = {
    {"Once", pedops::Arming::Once, {kGiveWeapon, kAmmo, kDrawWeapon}},
    {"Rearm",
     pedops::Arming::Rearm,
     {kWeaponGroup, kGiveToInventory, kGiveWeapon, kAmmo, kDrawWeapon, kDrawWeapon, kShowWeapon}},
};

class PedArming : public testing::TestWithParam<ArmingCase> {};

TEST_P(PedArming, GivesTheWeaponWithAHundredRoundsDrawn) {
    const ArmingCase& c = GetParam();
    Scene scene;
    const Handle ped = MakePed(scene);
    // Taken after the ped is made, so calls from the set-up are not counted among those of Arm.
    const std::size_t from = scene.host.journal().Entries().size();
    pedops::Arm(ped, static_cast<GameHash>(kRevolver), c.how);
    EXPECT_EQ(HashesSince(scene.host, from), c.natives);
    const sim::EntitySetup& setup = scene.host.world().Find(ped)->setup;
    EXPECT_EQ(setup.currentWeapon, kRevolver);
    // Makes sure the weapon has an entry, since at() on the next line would throw without one.
    ASSERT_EQ(setup.weaponAmmo.count(kRevolver), 1u);
    EXPECT_EQ(setup.weaponAmmo.at(kRevolver), 100);
    // Checks the amount asked for as well as the amount the ped ended with. The loop would pass on
    // an empty list, but the comparison of the whole sequence above already requires an ammunition
    // call.
    for (const sim::JournalEntry& ammo : scene.host.journal().CallsTo(kAmmo))
        EXPECT_EQ(ammo.args.at(2), 100u);
}

INSTANTIATE_TEST_SUITE_P(Ways, PedArming, testing::ValuesIn(kArmings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PedDrunkenness, TheWalkTheStateAndTheRecordFollowEachOther) {
    Scene scene;
    pPed ped;
    ped.handle = MakePed(scene);
    // A reference into the world, so the lines below see the ped as it is after each SetDrunk.
    const sim::Entity& game = *scene.host.world().Find(ped.handle);
    pedops::SetDrunk(ped, true);
    EXPECT_TRUE(ped.Drunk);
    EXPECT_TRUE(game.body.drunk);
    EXPECT_EQ(game.behaviour.walkStyle, "very_drunk");
    // Switching back is tested from the drunk state, because a fresh ped would be sober even if
    // this call did nothing.
    pedops::SetDrunk(ped, false);
    EXPECT_FALSE(ped.Drunk);
    EXPECT_FALSE(game.body.drunk);
    EXPECT_EQ(game.behaviour.walkStyle, "normal");
}

// Every clothing field set to an item of its own; items of -1 are skipped.
pPed DressedRecord() {
    // Each item number is the field's place in the dressing order, so a wrong order can be read
    // straight from the failure. Badge would be 4; its -1 leaves that gap in the expected lists.
    pPed looks;
    looks.Hat = 1;
    looks.Pants = 2;
    looks.Mask = 3;
    looks.Badge = -1;
    looks.Chaps = 5;
    looks.Boots = 6;
    looks.Shirt = 7;
    looks.Vest = 8;
    looks.Gloves = 9;
    looks.Hair = 10;
    looks.Coat = 11;
    looks.Gunbelt = 12;
    return looks;
}

struct OutfitCase {
    const char* name;
    pedops::Outfit outfit;
    std::vector<std::uint32_t> items;
};

std::ostream& operator<<(std::ostream& out, const OutfitCase& c) {
    return out << c.name;
}

// Of twelve fields Badge is unset, which leaves eleven items for Whole. Copy also drops Chaps (5),
// Coat (11) and Gunbelt (12), which leaves eight.
const OutfitCase kOutfits[] = {
    {"Whole", pedops::Outfit::Whole, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"Copy", pedops::Outfit::WithoutChapsCoatAndGunbelt, {1, 2, 3, 6, 7, 8, 9, 10}},
};

class PedDressing : public testing::TestWithParam<OutfitCase> {};

TEST_P(PedDressing, PutsOnTheSetItemsInOrderWithARefreshEach) {
    const OutfitCase& c = GetParam();
    Scene scene;
    const Handle ped = MakePed(scene);
    pedops::Dress(ped, DressedRecord(), c.outfit);
    const sim::PedLooks& looks = scene.host.world().Find(ped)->looks;
    EXPECT_EQ(looks.items, c.items);
    // One refresh for each item put on, 11 or 8 here: a skipped field must not cause a refresh,
    // and a single refresh at the end would not do.
    EXPECT_EQ(looks.outfitRefreshes, static_cast<int>(c.items.size()));
}

INSTANTIATE_TEST_SUITE_P(Sets, PedDressing, testing::ValuesIn(kOutfits),
                         [](const auto& info) { return std::string(info.param.name); });

// A fighting ped fights the ped it is given; given none, it asks the game for
// the player's ped, and only a fighting ped asks.
TEST(PedTask, OnlyAFighterWithoutAGivenPlayerPedAsksTheGameForIt) {
    Scene scene;
    pPed ped;
    ped.handle = MakePed(scene);
    // Read from the simulated world and not through a native, so it does not add to the count
    // checked below.
    const Handle player = scene.host.world().PlayerPed();
    // Tasks other than fighting; none of them may look up the player, though no ped was given.
    for (std::int32_t task : {0, 1, 3, 7}) {
        ped.Task = task;
        ped.Scenario = "WORLD_HUMAN_SMOKE";
        pedops::StartTask(ped, std::nullopt);
    }
    EXPECT_EQ(scene.host.journal().Count(kPlayerPedHandle), 0u);

    ped.Task = 4;
    pedops::StartTask(ped, std::nullopt);
    EXPECT_EQ(scene.host.journal().Count(kPlayerPedHandle), 1u);
    EXPECT_EQ(scene.host.world().Find(ped.handle)->condition.combatTarget, player);

    const Handle other = MakePed(scene);
    pedops::StartTask(ped, other);
    // The count is still 1 from the call before, which shows that a given ped suppresses the
    // lookup.
    EXPECT_EQ(scene.host.journal().Count(kPlayerPedHandle), 1u) << "the given ped is used";
    EXPECT_EQ(scene.host.world().Find(ped.handle)->condition.combatTarget, other);
    // One fight for each of the two calls with task 4, and none from the four tasks before.
    EXPECT_EQ(scene.host.journal().Count(kFight), 2u);
}

TEST(PedTask, TheRecordsTaskNumberChoosesTheTask) {
    Scene scene;
    pPed ped;
    ped.handle = MakePed(scene);
    ped.position = Vector3(10.0f, 20.0f, 30.0f);
    ped.Scenario = "WORLD_HUMAN_SMOKE";
    // Stays valid through the test and shows the latest task, so each block reads what its own
    // StartTask left.
    const sim::PedLooks& looks = scene.host.world().Find(ped.handle)->looks;

    ped.Task = 1;
    pedops::StartTask(ped, std::nullopt);
    EXPECT_EQ(looks.task, sim::PedTask::NearestScenario);
    // The point comes from the record's position (x is 10), not from where the ped stands in the
    // world (x is 1).
    EXPECT_FLOAT_EQ(looks.taskPoint.x, 10.0f);

    ped.Task = 3;
    pedops::StartTask(ped, std::nullopt);
    EXPECT_EQ(looks.task, sim::PedTask::ScenarioInPlace);
    EXPECT_EQ(looks.scenario, sim::Joaat("WORLD_HUMAN_SMOKE"));

    ped.Task = 7; // anything else wanders
    pedops::StartTask(ped, std::nullopt);
    EXPECT_EQ(looks.task, sim::PedTask::Wander);

    // The nearest point of the scenario type; without a type, no task.
    const std::size_t before = scene.host.journal().Entries().size();
    // Task 2 with an empty scenario must return without calling any native. The journal length
    // proves that, and the Wander left by the block above shows that the old task was not cleared
    // either.
    ped.Task = 2;
    ped.Scenario.clear();
    pedops::StartTask(ped, std::nullopt);
    EXPECT_EQ(scene.host.journal().Entries().size(), before);
    EXPECT_EQ(looks.task, sim::PedTask::Wander);
}

} // namespace
