// A ped a map places, in the simulated game: the scenario point its task
// sends it to, every clothing item the map keeps (also after a save and a
// reload), how it is put in place and the config flag its placing clears,
// and its drunk walk.
#include "files/LoadMap.h"
#include "files/SaveMap.h"
#include "tests/sim/RawNatives.h"

#include "MapsTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using simtest::Call;
using simtest::F;

constexpr std::int32_t kPedModel = 51;

std::vector<sim::JournalEntry> CallsOnPed(const sim::Host& host, std::uint64_t hash, Handle ped) {
    std::vector<sim::JournalEntry> calls;
    for (const sim::JournalEntry& e : host.journal().CallsTo(hash))
        if (!e.args.empty() && static_cast<Handle>(e.args[0]) == ped)
            calls.push_back(e);
    return calls;
}

// A scenario point of the type at (x, y, 0), made as a game script makes one.
void ScenarioPoint(std::uint32_t type, float x, float y) {
    Call(0x94B745CE41DB58A1, type, F(x), F(y), F(0), F(0), 0, 0, 0);
}

// Task 2 looks for the nearest point of the ped's scenario type around where
// the map put it, within 200 m, and sends the ped to that point.
TEST(LoadedPeds, TaskTwoGoesToTheNearestScenarioPointOfItsType) {
    sim::Host host;
    host.streaming().AddKnownModel(kPedModel);
    const std::uint32_t smoke = sim::Joaat("WORLD_HUMAN_SMOKE");
    ScenarioPoint(sim::Joaat("WORLD_HUMAN_SIT_GROUND"), 12, 0); // nearer, another type
    ScenarioPoint(smoke, -60, 0);
    ScenarioPoint(smoke, 40, 30);  // the nearest of the type to the first ped, 42 m away
    ScenarioPoint(smoke, 10, 230); // beyond its 200 m; the nearest to the second
    host.WriteFile("Kestrin/Maps/points.xml",
                   "<Map><Ped Hash=\"51\" Task=\"2\" Scenario=\"WORLD_HUMAN_SMOKE\" "
                   "Position_x=\"10\" Position_y=\"0\" Position_z=\"0\"/>"
                   "<Ped Hash=\"51\" Task=\"2\" Scenario=\"WORLD_HUMAN_SMOKE\" "
                   "Position_x=\"10\" Position_y=\"220\" Position_z=\"0\"/></Map>");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/points.xml"));
    ASSERT_EQ(PlacedPeds.size(), 2u);

    struct Expect {
        sim::Vec3 goesTo;
    };
    const Expect expected[] = {{{40, 30, 0}}, {{10, 230, 0}}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const sim::PedLooks& looks = host.world().Find(PlacedPeds[i].handle)->looks;
        EXPECT_EQ(looks.task, sim::PedTask::NearestScenario);
        EXPECT_EQ(looks.taskPoint.x, expected[i].goesTo.x) << "the point's place, not the ped's";
        EXPECT_EQ(looks.taskPoint.y, expected[i].goesTo.y);
        EXPECT_EQ(looks.taskPoint.z, expected[i].goesTo.z);
    }
}

// Every clothing item the map keeps is put on, one at a time with a refresh
// after each, in the game's order; saved and loaded again, the ped wears
// the same.
TEST(LoadedPeds, WearEveryItemTheMapKeepsAlsoAfterASaveAndAReload) {
    sim::Host host;
    host.streaming().AddKnownModel(kPedModel);
    const char* const slots[] = {"Hat",   "Pants", "Mask",   "Badge", "Chaps", "Boots",
                                 "Shirt", "Vest",  "Gloves", "Hair",  "Coat",  "Gunbelt"};
    // Listed in another order than the game puts them on.
    std::string element = "<Ped Hash=\"51\" Position_x=\"1\" Position_y=\"2\" Position_z=\"0\"";
    std::vector<std::uint32_t> worn;
    for (int i = 11; i >= 0; --i)
        element += std::string(" ") + slots[i] + "=\"" + std::to_string(9100 + i) + "\"";
    for (std::uint32_t i = 0; i < 12; ++i)
        worn.push_back(9100 + i);
    host.WriteFile("Kestrin/Maps/dressed.xml", "<Map>" + element + "/></Map>");

    for (const char* step : {"loaded", "saved and loaded again"}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(LoadMap("Kestrin/Maps/dressed.xml"));
        ASSERT_EQ(PlacedPeds.size(), 1u);
        const sim::PedLooks& looks = host.world().Find(PlacedPeds[0].handle)->looks;
        EXPECT_EQ(looks.items, worn);
        EXPECT_EQ(looks.outfitRefreshes, 12);
        SaveMap("dressed");
        Editor::Get().UnloadMap();
    }
}

// The ped is put at the map's position with the flags 1, 1, 1 (and no
// clearing of the area), and its config flag 130 is switched off.
TEST(LoadedPeds, ArePutInPlaceWithTheGamesFlagsAndConfigFlag130Off) {
    sim::Host host;
    host.streaming().AddKnownModel(kPedModel);
    host.WriteFile("Kestrin/Maps/placed.xml", "<Map><Ped Hash=\"51\" Position_x=\"3.5\" "
                                              "Position_y=\"-4\" Position_z=\"2\"/></Map>");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/placed.xml"));
    ASSERT_EQ(PlacedPeds.size(), 1u);
    const Handle ped = PlacedPeds[0].handle;

    const auto moves = CallsOnPed(host, 0x06843DA7060A026B, ped);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].args, (std::vector<std::uint64_t>{static_cast<std::uint64_t>(ped), F(3.5f),
                                                         F(-4.0f), F(2.0f), 1, 1, 1, 0}));
    const sim::Entity& game = *host.world().Find(ped);
    EXPECT_EQ(game.position.x, 3.5f);
    EXPECT_EQ(game.position.y, -4.0f);

    const std::map<int, bool> flags = {{130, false}};
    EXPECT_EQ(game.condition.configFlags, flags);
    const auto set = CallsOnPed(host, 0x1913FE4CBF41C463, ped);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].args, (std::vector<std::uint64_t>{static_cast<std::uint64_t>(ped), 130, 0}));
}

// A drunk ped gets the very drunk walk first and then the game's drunk
// state, as the "Drunk" entry gives them.
TEST(LoadedPeds, ADrunkPedGetsItsWalkBeforeItsDrunkState) {
    sim::Host host;
    host.streaming().AddKnownModel(kPedModel);
    host.WriteFile("Kestrin/Maps/drunk.xml", "<Map><Ped Hash=\"51\" Drunk=\"true\"/></Map>");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/drunk.xml"));
    ASSERT_EQ(PlacedPeds.size(), 1u);
    const Handle ped = PlacedPeds[0].handle;
    std::vector<std::uint64_t> order;
    for (const sim::JournalEntry& e : host.journal().Entries())
        if ((e.hash == 0x89F5E7ADECCCB49C || e.hash == 0x95D2D383D5396B8A) && !e.args.empty() &&
            static_cast<Handle>(e.args[0]) == ped)
            order.push_back(e.hash);
    EXPECT_EQ(order, (std::vector<std::uint64_t>{0x89F5E7ADECCCB49C, 0x95D2D383D5396B8A}));
    EXPECT_EQ(host.world().Find(ped)->behaviour.walkStyle, "very_drunk");
}

} // namespace
