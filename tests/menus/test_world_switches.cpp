// The switches and actions of "World setup", "Time" and "IMAPS" acting on
// the simulated world: the horizon, trains, the ped pool, door locks, the
// clock and the map areas.
#include "tests/menus/WorldMenuSupport.h"

#include "menus/WorldSetupMenu.h"

#include "catalogues/DoorLockModels.h"
#include "catalogues/MapAreas.h"
#include "editor_state/Editor.h"
#include "entities/pPed.h"
#include "sim/Joaat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using menutest::Call;
using menutest::MenuScene;

namespace {

EditorUI::MenuItemSwitchable* Switch(MenuScene& scene, const char* title, const char* caption) {
    return menutest::FindEntry<EditorUI::MenuItemSwitchable>(scene, title, caption);
}

WorldSettings& World() {
    return *Editor::Get().worldSettings;
}

TEST(WorldSetupMenu, RowsInOrderWithTheWorldSettingsAtBuilding) {
    MenuScene scene;
    scene.OpenEditor();
    scene.Choose("New map");
    scene.Choose("Set world variables");
    const sim::ScreenView view = scene.Screen();
    const char* const captions[] = {"Snow Coverage",
                                    "Guarma Horizon",
                                    "No Trains",
                                    "No ambient peds / vehicles",
                                    "Weather",
                                    "Time",
                                    "Unlock / Lock all doors",
                                    "IMAPS"};
    ASSERT_EQ(view.menu.rows.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(view.menu.rows[i].caption, captions[i]);
    EXPECT_EQ(view.menu.rows[0].value, "0");
    EXPECT_EQ(view.menu.rows[4].value, "Default");
    for (std::size_t i : {1u, 2u, 3u, 6u})
        EXPECT_EQ(view.menu.rows[i].checked, std::optional<bool>(false)) << captions[i];
    scene.Choose("Time");
    ASSERT_EQ(scene.TopTitle(), "Time");
    EXPECT_EQ(scene.TopRows(), 3);
    scene.Press(uitest::kVkNumpad0);
    scene.Choose("IMAPS");
    EXPECT_EQ(scene.TopTitle(), "IMAPS");
    EXPECT_EQ(static_cast<std::size_t>(scene.TopRows()), ImapNames.size());
}

TEST(WorldSetupMenu, GuarmaHorizonFlipsTheSettingAndTheGame) {
    MenuScene scene;
    auto* guarma = Switch(scene, "World setup", "Guarma Horizon");
    ASSERT_NE(guarma, nullptr);
    auto calls = menutest::CallsOf(scene, [&] { guarma->Activate(); });
    EXPECT_EQ(calls, (std::vector<Call>{{0x74E2261D2A66849A, 1}}));
    EXPECT_TRUE(World().Guarmahorizon);
    EXPECT_TRUE(guarma->value);
    EXPECT_TRUE(scene.host.world().game.water.guarmaHorizon);
    guarma->Activate();
    EXPECT_FALSE(World().Guarmahorizon);
    EXPECT_FALSE(scene.host.world().game.water.guarmaHorizon);
}

TEST(WorldSetupMenu, NoTrainsRemovesTrainsOnceAndTwiceLeavesItOff) {
    MenuScene scene;
    auto* trains = Switch(scene, "World setup", "No Trains");
    ASSERT_NE(trains, nullptr);
    const int before = scene.host.world().game.population.trainRemovals;
    trains->Activate();
    EXPECT_TRUE(World().NoTrains);
    EXPECT_EQ(scene.host.world().game.population.trainRemovals, before + 1);
    trains->Activate();
    EXPECT_FALSE(World().NoTrains);
    EXPECT_FALSE(trains->value);
    EXPECT_EQ(scene.host.world().game.population.trainRemovals, before + 1);
}

TEST(WorldSetupMenu, NoAmbientPedsSparesThePlayerItsMountAndThePlacedPeds) {
    MenuScene scene;
    sim::World& world = scene.host.world();
    const std::int32_t horse = world.CreateEntity(sim::EntityKind::Ped, 11, {1, 0, 0});
    world.Find(world.PlayerPed())->setup.mount = horse;
    std::vector<std::int32_t> placed;
    for (int i = 0; i < 3; ++i) {
        pPed ped;
        ped.handle = world.CreateEntity(sim::EntityKind::Ped, 22, {2.0f + i, 0, 0});
        placed.push_back(ped.handle);
        PlacedPeds.push_back(ped);
    }
    std::vector<std::int32_t> ambient;
    for (int i = 0; i < 4; ++i)
        ambient.push_back(world.CreateEntity(sim::EntityKind::Ped, 33, {9.0f + i, 0, 0}));
    const int before = world.game.population.trainRemovals;

    auto* noPeds = Switch(scene, "World setup", "No ambient peds / vehicles");
    ASSERT_NE(noPeds, nullptr);
    noPeds->Activate();

    EXPECT_TRUE(World().DisablePeds);
    EXPECT_TRUE(noPeds->value);
    EXPECT_EQ(world.game.population.trainRemovals, before + 1);
    EXPECT_NE(world.Find(world.PlayerPed()), nullptr) << "the player's ped stays";
    EXPECT_NE(world.Find(horse), nullptr) << "the player's mount stays";
    for (std::int32_t ped : placed)
        EXPECT_NE(world.Find(ped), nullptr) << "placed ped " << ped;
    for (std::int32_t ped : ambient)
        EXPECT_EQ(world.Find(ped), nullptr) << "ambient ped " << ped;
    const auto lines = scene.host.LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[Note] Clearing ped pool... found:9"),
              lines.end());
}

TEST(WorldSetupMenu, AmbientPedsSwitchedBackOnLetThePopulationIn) {
    MenuScene scene;
    World().DisablePeds = true;
    auto* noPeds = Switch(scene, "World setup", "No ambient peds / vehicles");
    ASSERT_NE(noPeds, nullptr);
    const auto calls = menutest::CallsOf(scene, [&] { noPeds->Activate(); });
    EXPECT_EQ(calls, (std::vector<Call>{{0x102E68B2024D536D, 1},
                                        {0x2E05208086BA0651},
                                        {0xF44D446D4E36DB87, 1},
                                        {0x1156C6EE7E82A98A, 1}}));
    EXPECT_FALSE(World().DisablePeds);
    EXPECT_FALSE(noPeds->value);
    EXPECT_EQ(scene.host.world().game.population.switches[0xF44D446D4E36DB87], 1);
}

TEST(WorldSetupMenu, DoorsSwitchLocksThenUnlocksEveryDoorModel) {
    MenuScene scene;
    scene.OpenEditor();
    scene.Choose("New map");
    scene.Choose("Set world variables");
    const sim::DoorsAndImaps& game = scene.host.doorsAndImaps();
    std::set<std::uint32_t> models;
    for (std::string_view name : DoorLockModels)
        models.insert(sim::Joaat(name));

    for (int state : {2, 0}) {
        SCOPED_TRACE(state == 2 ? "locking" : "unlocking");
        const int callsBefore = game.doorStateCalls;
        scene.Choose("Unlock / Lock all doors");
        EXPECT_EQ(game.doorStateCalls - callsBefore, static_cast<int>(DoorLockModels.size()));
        EXPECT_EQ(game.doorStates.size(), models.size());
        for (std::uint32_t model : models)
            EXPECT_EQ(game.doorStates.at(model), state);
        EXPECT_EQ(World().doorsLocked, state == 2);
        EXPECT_EQ(scene.Screen().menu.rows[6].checked, std::optional<bool>(state == 2));
    }
}

TEST(WorldSetupMenu, ImapRowsShowTheActiveAreasAndSwitchThem) {
    MenuScene scene;
    sim::DoorsAndImaps& game = scene.host.doorsAndImaps();
    const std::string first(ImapNames[0]);
    const std::string capital = "ABI1_ARRIVE"; // hashed as stored
    game.activeImaps = {sim::Joaat(first), sim::Joaat(capital)};
    EditorUI::Menu* imaps = BuildImapsMenu(scene.manager);
    ASSERT_EQ(imaps->entries.size(), ImapNames.size());
    int ticked = 0;
    for (const auto& entry : imaps->entries)
        ticked += static_cast<EditorUI::MenuItemSwitchable&>(*entry).value ? 1 : 0;
    EXPECT_EQ(ticked, 2);

    auto& area = static_cast<MenuItemSetIMAP&>(*imaps->entries[0]);
    EXPECT_EQ(area.caption, first);
    EXPECT_TRUE(area.value);
    area.Activate();
    EXPECT_FALSE(area.value);
    EXPECT_EQ(game.activeImaps.count(sim::Joaat(first)), 0u);
    area.Activate();
    EXPECT_TRUE(area.value);
    EXPECT_EQ(game.activeImaps.count(sim::Joaat(first)), 1u);
}

TEST(TimeMenu, HoursMoveTheClockAndPausingIsKeptInTheSettings) {
    MenuScene scene;
    sim::ClockState& clock = scene.host.world().game.clock;
    clock.hour = 23;
    auto* forward = menutest::FindEntry(scene, "Time", "HOUR FORWARD");
    auto* backward = menutest::FindEntry(scene, "Time", "HOUR BACKWARD");
    auto* paused = Switch(scene, "Time", "CLOCK PAUSED");
    ASSERT_TRUE(forward && backward && paused);

    EXPECT_EQ(menutest::CallsOf(scene, [&] { forward->Activate(); }),
              (std::vector<Call>{{0xAB7C251C7701D336, 1}}));
    EXPECT_EQ(clock.hour, 0);
    backward->Activate();
    backward->Activate();
    EXPECT_EQ(clock.hour, 22);

    EXPECT_FALSE(paused->value);
    EXPECT_EQ(menutest::CallsOf(scene, [&] { paused->Activate(); }),
              (std::vector<Call>{{0x4D1A590C92BF377E, 1}}));
    EXPECT_TRUE(World().Time_Freezed);
    EXPECT_TRUE(paused->value);
    EXPECT_TRUE(scene.host.world().game.clock.paused);
    paused->Activate();
    EXPECT_FALSE(World().Time_Freezed);
    EXPECT_FALSE(scene.host.world().game.clock.paused);
}

} // namespace
