// LoadMap through the simulated game: a saved map loads back whole and
// saves again to the same text, refusals leave the current map in place,
// and the mended behaviours (spawn point, pickups, deleted objects, lights,
// model waits) hold.
#include "entities/ScriptSupport.h"
#include "files/LoadMap.h"
#include "files/SaveMap.h"
#include "ui/WidgetList.h"

#include "MapsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using maps_test::ClearEditorLists;
using maps_test::HasLine;

const std::string kDashes(44, '-');

std::size_t CountOf(sim::Host& host, sim::EntityKind kind) {
    std::size_t n = 0;
    for (const auto& [handle, entity] : host.world().Entities())
        if (entity.kind == kind && handle != host.world().PlayerPed())
            ++n;
    return n;
}

TEST(LoadMap, AGoldenMapLoadsWholeAndSavesBackToTheSameText) {
    sim::Host host;
    maps_test::GameClock clock;
    maps_test::AnswerClock(host, clock);
    maps_test::KnowGoldenModels(host);
    host.WriteFile("Kestrin/Maps/golden.xml", maps_test::GoldenMap());
    Editor::Get().spawnSet = false;
    ASSERT_TRUE(LoadMap("Kestrin/Maps/golden.xml"));

    // What the game and the lists hold now.
    ASSERT_EQ(PlacedObjects.size(), 2u);
    const pObject& door = *PlacedObjects[0];
    EXPECT_EQ(door.Hash, maps_test::Signed(0xAF494357u));
    EXPECT_TRUE(door.hasScript);
    EXPECT_EQ(door.scriptName, "door.chai");
    EXPECT_EQ(door.LOD, 250);
    EXPECT_EQ(host.world().Find(door.handle)->lodDistance, 250);
    EXPECT_FALSE(door.Dynamic);
    EXPECT_EQ(door.BlipType, 3);
    ASSERT_NE(host.blips().blips.count(door.blip), 0u);
    EXPECT_EQ(host.blips().blips[door.blip].entity, door.handle);
    EXPECT_FALSE(PlacedObjects[1]->hasScript);
    ASSERT_EQ(Editor::Get().pickups.size(), 1u);
    EXPECT_EQ(CountOf(host, sim::EntityKind::Pickup), 1u); // created once
    EXPECT_EQ(Editor::Get().pickups[0]->BlipType, 2);
    ASSERT_EQ(PlacedLights.size(), 1u); // the light task has finished
    EXPECT_TRUE(LightLoadTasks.empty());
    EXPECT_EQ(PlacedLights[0].id, 4242);
    ASSERT_EQ(PlacedEffects.size(), 1u);
    EXPECT_EQ(host.world().game.particles.effects[PlacedEffects[0].handle].asset, "scr_dm_ftb");
    ASSERT_EQ(PlacedVehicles.size(), 1u);
    ASSERT_EQ(PlacedPeds.size(), 2u);
    const pPed& armed = PlacedPeds[0];
    const sim::PedLooks& looks = host.world().Find(armed.handle)->looks;
    EXPECT_EQ(host.world().Find(armed.handle)->setup.currentWeapon,
              sim::Joaat("WEAPON_REVOLVER_CATTLEMAN"));
    EXPECT_EQ(looks.money, 250);
    EXPECT_EQ(looks.preset, 3);
    EXPECT_EQ(looks.task, sim::PedTask::ScenarioInPlace);
    EXPECT_EQ(looks.scenario, sim::Joaat("WORLD_HUMAN_SMOKE"));
    EXPECT_TRUE(host.world().Find(armed.handle)->restraint.handcuffed);
    EXPECT_TRUE(armed.Anklecuffed);
    EXPECT_EQ(armed.scriptName, "ped.chai");
    EXPECT_EQ(host.world().Find(PlacedPeds[1].handle)->looks.task, sim::PedTask::Wander);
    ASSERT_EQ(DeletedObjects.size(), 1u); // kept although its z is 0
    const Editor& editor = Editor::Get();
    EXPECT_TRUE(editor.spawnSet);
    EXPECT_EQ(editor.returnPosition.x, 12.3457f);
    EXPECT_EQ(editor.worldSettings->Weather, 5);
    EXPECT_EQ(editor.worldSettings->relations[5], 6);
    EXPECT_EQ(clock.hour, 14);
    EXPECT_EQ(clock.seconds, 5);
    EXPECT_TRUE(host.world().game.clock.paused);
    EXPECT_EQ(editor.currentMapName, "Kestrin/Maps/golden.xml");
    // Then only the lights' own lines (no script module in this game).
    std::vector<std::string> lines = host.LogLines();
    lines.resize(3);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[Note] " + kDashes, "[Note] Starting to load map:Kestrin/Maps/golden.xml",
                         "[Note] | File Loaded"}));

    // Saved again, only the handles differ.
    SaveMap("Again");
    EXPECT_EQ(maps_test::WithoutIds(host.ReadFile("Kestrin/Maps/again.xml")),
              maps_test::WithoutIds(maps_test::GoldenMap()));
}

TEST(LoadMap, RefusalsLogTheirLinesAndKeepTheCurrentMap) {
    struct Case {
        const char* name;
        const char* content; // nullptr: no file
        std::vector<std::string> lines;
        bool window;
    };
    const std::string root =
        "[Error] Load failed because we could not find the root, make sure the xml is valid.";
    const std::vector<Case> cases = {
        {"missing.xml", nullptr, {"[Error] Map load failed Error code:3"}, true},
        {"empty.xml", "", {"[Error] Map load failed Error code:13"}, true},
        {"broken.xml", "<Map><Object></Map>", {"[Error] Map load failed Error code:14"}, true},
        {"declared.xml", "<?xml version=\"1.0\"?>\n<Map/>", {"[Note] | File Loaded", root}, true},
        {"commented.xml", "<!-- a map -->\n<Map/>", {"[Note] | File Loaded", root}, true},
        {"other.xml", "<Settings/>", {"[Note] | File Loaded", root}, true},
    };
    for (const Case& c : cases) {
        sim::Host host;
        host.streaming().AddKnownModel(12345);
        host.WriteFile(
            "Kestrin/Maps/current.xml",
            "<Map><Object Hash=\"12345\" Position_x=\"1\" Position_y=\"1\" "
            "Position_z=\"1\" Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\"/></Map>");
        ASSERT_TRUE(LoadMap("Kestrin/Maps/current.xml"));
        EditorUI::WidgetList::Get().Clear();
        const std::size_t linesBefore = host.LogLines().size();
        const std::string path = std::string("Kestrin/Maps/") + c.name;
        if (c.content != nullptr)
            host.WriteFile(path, c.content);
        EXPECT_FALSE(LoadMap(path)) << c.name;
        std::vector<std::string> lines = host.LogLines();
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(linesBefore));
        std::vector<std::string> expected = {"[Note] " + kDashes,
                                             "[Note] Starting to load map:" + path};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        expected.push_back("[Note] " + kDashes);
        EXPECT_EQ(lines, expected) << c.name;
        EXPECT_EQ(EditorUI::WidgetList::Get().CountOfKind(EditorUI::WidgetError),
                  c.window ? 1u : 0u)
            << c.name;
        EXPECT_EQ(PlacedObjects.size(), 1u) << c.name;
        EXPECT_EQ(CountOf(host, sim::EntityKind::Object), 1u) << c.name;
        EXPECT_EQ(Editor::Get().currentMapName, "Kestrin/Maps/current.xml") << c.name;
        ClearEditorLists();
    }
}

TEST(LoadMap, AnEmptyMapUnloadsTheCurrentOneAndKeepsTheWorldSettings) {
    sim::Host host;
    maps_test::KnowGoldenModels(host);
    host.WriteFile("Kestrin/Maps/golden.xml", maps_test::GoldenMap());
    ASSERT_TRUE(LoadMap("Kestrin/Maps/golden.xml"));
    const int weatherChanges = host.world().game.weather.changes;
    host.WriteFile("Kestrin/Maps/empty.xml", "<Map/>");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/empty.xml"));
    EXPECT_TRUE(PlacedObjects.empty());
    EXPECT_TRUE(PlacedPeds.empty());
    EXPECT_TRUE(PlacedLights.empty());
    EXPECT_TRUE(Editor::Get().pickups.empty());
    EXPECT_EQ(CountOf(host, sim::EntityKind::Object), 0u);
    EXPECT_EQ(CountOf(host, sim::EntityKind::Ped), 0u);
    EXPECT_EQ(CountOf(host, sim::EntityKind::Pickup), 0u);
    EXPECT_EQ(CountOf(host, sim::EntityKind::Vehicle), 0u);
    EXPECT_EQ(Editor::Get().worldSettings->Weather, 5);
    EXPECT_EQ(host.world().game.weather.changes, weatherChanges + 1); // re-applied
    // No Spawnpoint element: the spawn point of the map before is gone.
    EXPECT_FALSE(Editor::Get().spawnSet);
    EXPECT_EQ(Editor::Get().currentMapName, "Kestrin/Maps/empty.xml");
}

TEST(LoadMap, LoadingTheSameFileTwiceLeavesOneCopy) {
    sim::Host host;
    maps_test::KnowGoldenModels(host);
    host.WriteFile("Kestrin/Maps/golden.xml", maps_test::GoldenMap());
    ASSERT_TRUE(LoadMap("Kestrin/Maps/golden.xml"));
    ASSERT_TRUE(LoadMap("Kestrin/Maps/golden.xml"));
    EXPECT_EQ(PlacedObjects.size(), 2u);
    EXPECT_EQ(PlacedLights.size(), 1u);
    EXPECT_EQ(PlacedPeds.size(), 2u);
    EXPECT_EQ(Editor::Get().pickups.size(), 1u);
    EXPECT_EQ(CountOf(host, sim::EntityKind::Object), 2u);
    EXPECT_EQ(CountOf(host, sim::EntityKind::Ped), 2u);
    EXPECT_EQ(CountOf(host, sim::EntityKind::Pickup), 1u);
    EXPECT_EQ(CountOf(host, sim::EntityKind::Vehicle), 1u);
    std::size_t running = 0;
    for (const auto& [handle, effect] : host.world().game.particles.effects)
        running += effect.stopped ? 0 : 1;
    EXPECT_EQ(running, 1u);
}

TEST(LoadMap, UnknownModelsAreLoggedAndSkippedWithoutWaitingForever) {
    sim::Host host;
    host.WriteFile("Kestrin/Maps/unknown.xml",
                   "<Map><Vehicle Hash=\"11\" Position_x=\"1\" Position_y=\"1\" Position_z=\"1\" "
                   "Rotation_x=\"0\" Rotation_y=\"0\"/><Ped Hash=\"12\"/><Object Hash=\"13\" "
                   "Position_x=\"1\" Position_y=\"1\" Position_z=\"1\" Rotation_x=\"0\" "
                   "Rotation_y=\"0\" Rotation_z=\"0\"/><PickupObject PickupHash=\"1\" "
                   "ModelHash=\"14\" Position_x=\"1\" Position_y=\"1\" Position_z=\"1\"/></Map>");
    // A known model that never finishes loading.
    host.streaming().AddKnownModel(15);
    host.streaming().loadDelayMs = 1'000'000;
    host.WriteFile("Kestrin/Maps/slow.xml", "<Map><Ped Hash=\"15\"/></Map>");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/unknown.xml"));
    std::vector<std::string> lines = host.LogLines();
    EXPECT_TRUE(HasLine(lines, "[Error] LoadMap: The Vehicle model cant be requested! Hash:11"));
    EXPECT_TRUE(HasLine(lines, "[Error] LoadMap: The Ped model cant be requested! Hash:12"));
    EXPECT_TRUE(HasLine(lines, "[Warning] Model dont exist hash:13"));
    EXPECT_TRUE(HasLine(lines, "[Error] | Object could not be spawned, hash:13"));
    EXPECT_TRUE(HasLine(lines, "[Error] LoadMap: The pickup model cant be requested! Hash:14"));
    EXPECT_EQ(Editor::Get().pickups.size(), 1u); // the pickup is still made
    EXPECT_TRUE(PlacedPeds.empty());
    EXPECT_TRUE(PlacedVehicles.empty());
    ASSERT_TRUE(LoadMap("Kestrin/Maps/slow.xml"));
    EXPECT_TRUE(PlacedPeds.empty());

    // Many entities of that model: one bounded wait for all of them.
    host.WriteFile("Kestrin/Maps/crowd.xml",
                   "<Map><Ped Hash=\"15\"/><Ped Hash=\"15\"/><Ped Hash=\"15\"/><Ped Hash=\"15\"/>"
                   "<Vehicle Hash=\"15\" Position_x=\"1\" Position_y=\"1\" Position_z=\"1\" "
                   "Rotation_x=\"0\" Rotation_y=\"0\"/></Map>");
    const std::uint32_t before = host.Now();
    ASSERT_TRUE(LoadMap("Kestrin/Maps/crowd.xml"));
    EXPECT_LT(host.Now() - before, 2 * kResourceWaitLimitMs);
    EXPECT_TRUE(PlacedPeds.empty());
    EXPECT_TRUE(PlacedVehicles.empty());
}

TEST(LoadMap, ClearingThePedPoolSparesPlacedPedsThePlayerAndTheHorseUnderThem) {
    sim::Host host;
    host.streaming().AddKnownModel(21);
    host.natives().Set(0x138190F64DB4BBD1, [](sim::NativeContext& c) { c.result.SetBool(false); });
    Handle ambient = host.world().CreateEntity(sim::EntityKind::Ped, 99, {5, 5, 0});
    Handle horse = host.world().CreateEntity(sim::EntityKind::Ped, 98, {0, 0, 0});
    host.world().Find(host.world().PlayerPed())->setup.mount = horse;
    host.WriteFile("Kestrin/Maps/quiet.xml",
                   "<Map><WorldSettings DisablePeds=\"true\"/><Ped Hash=\"21\"/></Map>");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/quiet.xml"));
    EXPECT_EQ(host.world().Find(ambient), nullptr);
    ASSERT_EQ(PlacedPeds.size(), 1u);
    EXPECT_NE(host.world().Find(PlacedPeds[0].handle), nullptr);
    EXPECT_NE(host.world().Find(host.world().PlayerPed()), nullptr);
    EXPECT_NE(host.world().Find(horse), nullptr) << "the player's mount stays";
    EXPECT_TRUE(HasLine(host.LogLines(), "[Note] Clearing ped pool... found:4"));
    EXPECT_EQ(host.world().game.population.trainRemovals, 1);
}

// The settings menu's "Clear ped pool on load": a load clears the pool once
// (after the map's peds are in), whether or not the map itself keeps ambient
// peds away; with the switch off only such a map clears it.
TEST(LoadMap, TheClearOnLoadSwitchClearsThePoolOnceAfterThePedsAreIn) {
    struct Case {
        const char* name;
        bool clearOnLoad;
        const char* worldSettings;
        bool ambientGone;
        std::size_t clearLines;
    };
    const Case cases[] = {
        {"switch on, plain map", true, "", true, 1},
        {"switch on, ambient peds allowed", true, "<WorldSettings DisablePeds=\"false\"/>", true,
         1},
        {"switch on, ambient peds kept away", true, "<WorldSettings DisablePeds=\"true\"/>", true,
         1},
        {"switch off, plain map", false, "", false, 0},
        {"switch off, ambient peds kept away", false, "<WorldSettings DisablePeds=\"true\"/>", true,
         1},
    };
    Editor& editor = Editor::Get();
    const bool before = editor.clearPedPool;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Host host;
        host.streaming().AddKnownModel(21);
        host.natives().Set(0x138190F64DB4BBD1,
                           [](sim::NativeContext& n) { n.result.SetBool(false); });
        Handle ambient = host.world().CreateEntity(sim::EntityKind::Ped, 99, {5, 5, 0});
        host.WriteFile("Kestrin/Maps/pool.xml",
                       std::string("<Map>") + c.worldSettings + "<Ped Hash=\"21\"/></Map>");
        editor.clearPedPool = c.clearOnLoad;
        ASSERT_TRUE(LoadMap("Kestrin/Maps/pool.xml"));
        EXPECT_EQ(host.world().Find(ambient) == nullptr, c.ambientGone);
        ASSERT_EQ(PlacedPeds.size(), 1u);
        EXPECT_NE(host.world().Find(PlacedPeds[0].handle), nullptr) << "the placed ped stays";
        EXPECT_NE(host.world().Find(host.world().PlayerPed()), nullptr);
        const auto lines = host.LogLines();
        EXPECT_EQ(static_cast<std::size_t>(std::count_if(
                      lines.begin(), lines.end(),
                      [](const std::string& l) {
                          return l.rfind("[Note] Clearing ped pool... found:", 0) == 0;
                      })),
                  c.clearLines);
        ClearEditorLists();
    }
    editor.clearPedPool = before;
}

} // namespace

namespace {

TEST(LoadMap, TheClockFollowsTheFrozenFlagOfEachMap) {
    sim::Host host;
    host.WriteFile("Kestrin/Maps/frozen.xml", "<Map><WorldSettings Time_Freezed=\"true\"/></Map>");
    host.WriteFile("Kestrin/Maps/running.xml",
                   "<Map><WorldSettings Time_Freezed=\"false\"/></Map>");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/frozen.xml"));
    EXPECT_TRUE(host.world().game.clock.paused);
    ASSERT_TRUE(LoadMap("Kestrin/Maps/running.xml"));
    EXPECT_FALSE(Editor::Get().worldSettings->Time_Freezed);
    EXPECT_FALSE(host.world().game.clock.paused) << "the flag and the clock agree";
}

TEST(LoadMap, TasksAndWeatherFollowTheFile) {
    sim::Host host;
    host.streaming().AddKnownModel(51);
    host.WriteFile("Kestrin/Maps/tasks.xml", "<Map><WorldSettings Weather=\"-1\"/>"
                                             "<Ped Hash=\"51\" Task=\"2\" Scenario=\"\"/>"
                                             "<Ped Hash=\"51\" Task=\"1\" Position_x=\"7\"/>"
                                             "<Ped Hash=\"51\" Task=\"7\"/></Map>");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/tasks.xml"));
    ASSERT_EQ(PlacedPeds.size(), 3u);
    auto looks = [&](std::size_t i) { return host.world().Find(PlacedPeds[i].handle)->looks; };
    EXPECT_EQ(looks(0).task, sim::PedTask::None);
    EXPECT_EQ(looks(1).task, sim::PedTask::NearestScenario);
    EXPECT_EQ(looks(1).taskPoint.x, 7.0f);
    EXPECT_EQ(looks(2).task, sim::PedTask::Wander);
    EXPECT_EQ(host.world().game.weather.changes, 0);
    host.WriteFile("Kestrin/Maps/rain.xml", "<Map><WorldSettings Weather=\"3\"/></Map>");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/rain.xml"));
    EXPECT_EQ(host.world().game.weather.changes, 1);
    EXPECT_EQ(host.world().game.weather.type, sim::Joaat("CLOUDS"));
}

} // namespace
