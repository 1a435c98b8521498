// World settings set through "World setup", "Time" and "Groups" survive a
// save, an unload and a load, and the menus built before the load show the
// loaded values.
#include "tests/menus/WorldMenuSupport.h"

#include "editor_state/Editor.h"
#include "files/LoadMap.h"
#include "files/SaveMap.h"
#include "sim/Joaat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using menutest::MenuScene;

namespace {

// Gives levels from 0 to 6 in which neighbouring slots always differ: slots 0, 1 and 2 get 1, 4
// and 0. A relation saved or loaded one slot off is therefore noticed.
std::int32_t LevelFor(std::size_t slot) {
    return static_cast<std::int32_t>((slot * 3 + 1) % 7);
}

// The pointer leads into the view, which the caller must keep. A missing row is reported here by
// its caption, before null is returned.
const sim::MenuRowView* Row(const sim::ScreenView& view, const std::string& caption) {
    for (const auto& row : view.menu.rows)
        if (row.caption == caption)
            return &row;
    ADD_FAILURE() << "no row " << caption << " on screen";
    return nullptr;
}

// Sets the values through the menu entries, saves and unloads, puts everything back to the start,
// then loads. Whatever is found afterwards can only have come from the file.
TEST(WorldSettingsMap, SaveUnloadLoadKeepsTheWorldSettingsAndAll21Relations) {
    MenuScene scene;
    Editor& editor = Editor::Get();
    WorldSettings& world = *editor.worldSettings;

    // Through the menus' own entries.
    auto* snow = menutest::FindEntry(scene, "World setup", "Snow Coverage");
    auto* weather = menutest::FindEntry(scene, "World setup", "Weather");
    ASSERT_TRUE(snow && weather);
    snow->Right();
    snow->Right();
    for (int i = 0; i < 8; ++i) // -1 to 7, "RAIN"
        weather->Right();
    for (const char* caption : {"Guarma Horizon", "No Trains", "No ambient peds / vehicles"})
        menutest::FindEntry(scene, "World setup", caption)->Activate();
    menutest::FindEntry(scene, "Time", "CLOCK PAUSED")->Activate();
    // Written straight into the array, because the "Groups" menu has no row for some of the 21
    // slots, and these have to survive as well.
    for (std::size_t slot = 0; slot < 21; ++slot)
        world.relations[slot] = LevelFor(slot);
    menutest::FindEntry(scene, "Groups", "Player - group 1 relation")->Right(); // 1 -> 2
    // A copy, not a reference: the settings behind it are reset below, and the copy is what the
    // loaded ones are compared with.
    const WorldSettings saved = world;
    ASSERT_EQ(saved.relations[0], 2);

    SaveMap("worldround");
    ASSERT_TRUE(editor.mapSaved);
    editor.UnloadMap();
    // Everything back through the same entries, so they show the old state
    // until the load brings the saved one.
    snow->Left();
    snow->Left();
    for (int i = 0; i < 8; ++i)
        weather->Left();
    for (const char* caption : {"Guarma Horizon", "No Trains", "No ambient peds / vehicles"})
        menutest::FindEntry(scene, "World setup", caption)->Activate();
    menutest::FindEntry(scene, "Time", "CLOCK PAUSED")->Activate();
    std::fill(std::begin(world.relations), std::end(world.relations), 0);
    // Makes sure the reset worked before the load. If an old value were still there, a load that
    // brought nothing would pass.
    ASSERT_FALSE(world.Time_Freezed);
    ASSERT_FALSE(scene.host.world().game.clock.paused);
    ASSERT_EQ(world.Weather, -1);

    ASSERT_TRUE(LoadMap("Kestrin/Maps/worldround.xml"));
    // Read through the editor's pointer again, so the checks see the settings that are in force
    // after the load.
    const WorldSettings& loaded = *editor.worldSettings;
    EXPECT_EQ(loaded.SnowCoverage, 2);
    EXPECT_EQ(loaded.Weather, 7);
    EXPECT_TRUE(loaded.Guarmahorizon);
    EXPECT_TRUE(loaded.NoTrains);
    EXPECT_TRUE(loaded.DisablePeds);
    EXPECT_TRUE(loaded.Time_Freezed) << "the paused clock is kept with the map";
    EXPECT_TRUE(scene.host.world().game.clock.paused);
    // The load must also reach the game: the clock is paused and the weather set in the world, not
    // only noted in the settings.
    EXPECT_EQ(scene.host.world().game.weather.type, sim::Joaat("RAIN"));
    for (std::size_t slot = 0; slot < 21; ++slot)
        EXPECT_EQ(loaded.relations[slot], saved.relations[slot]) << "relation " << slot;

    // The menus, built before the load, show what it brought.
    scene.OpenEditor();
    scene.Choose("New map");
    scene.Choose("Set world variables");
    sim::ScreenView view = scene.Screen();
    const sim::MenuRowView* row = Row(view, "Snow Coverage");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->value, "2");
    EXPECT_EQ(Row(view, "Weather")->value, "RAIN");
    for (const char* caption : {"Guarma Horizon", "No Trains", "No ambient peds / vehicles"})
        EXPECT_EQ(Row(view, caption)->checked, std::optional<bool>(true)) << caption;
    scene.Choose("Time");
    // Assigning a new screen ends the life of the old rows, so the row pointer taken above must
    // not be used from here on.
    view = scene.Screen();
    EXPECT_EQ(Row(view, "CLOCK PAUSED")->checked, std::optional<bool>(true));

    // Two steps back, from "Time" to "World setup" and on to "New map", where the ped menus are
    // reached.
    scene.Press(uitest::kVkNumpad0);
    scene.Press(uitest::kVkNumpad0);
    scene.Choose("Place / Modify peds");
    scene.Choose("Modify Groups");
    view = scene.Screen();
    EXPECT_EQ(Row(view, "Player - group 1 relation")->value, "Like");    // 2
    EXPECT_EQ(Row(view, "Player - group 2 relation")->value, "Dislike"); // 4
    EXPECT_EQ(Row(view, "group 3 - 4 relation")->value, "Dislike");      // 46 % 7 = 4
}

} // namespace
