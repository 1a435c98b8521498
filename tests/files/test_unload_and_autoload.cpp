// Editor::UnloadMap and the autoload step of start-up.
#include "files/Autoload.h"
#include "files/ListFiles.h"
#include "files/LoadMap.h"
#include "host/PromptManager.h"

#include "MapsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The player is an entity of the simulated world too and survives an unload, hence the one taken
// off.
std::size_t EntitiesBesidesThePlayer(sim::Host& host) {
    return host.world().Entities().size() - 1;
}

// The golden map fills the lists, and the test then puts the editor in the middle of placing with
// things selected, so that each reset has a value to change.
TEST(UnloadMap, RemovesEveryEntityEmptiesEveryListAndResetsTheEditing) {
    sim::Host host;
    maps_test::KnowGoldenModels(host);
    host.WriteFile("Kestrin/Maps/golden.xml", maps_test::GoldenMap());
    ASSERT_TRUE(LoadMap("Kestrin/Maps/golden.xml"));
    ASSERT_GT(EntitiesBesidesThePlayer(host), 0u);
    ASSERT_EQ(host.blips().blips.size(), 2u); // the object's and the pickup's
    ASSERT_EQ(host.ropes().size(), 1u);       // the ankle-cuffed ped's
    // Weak pointers watch the script engines without keeping them alive, so they expire only when
    // the unload has let go of the last owner.
    std::weak_ptr<ScriptEngines> pedEngines = PlacedPeds[0].engines;
    std::weak_ptr<ScriptEngines> lightEngines = PlacedLights[0].engines;
    ASSERT_FALSE(pedEngines.expired());

    Editor& editor = Editor::Get();
    editor.mode = ModePlacing;
    editor.placingKind = PlacingPickup;
    // Both previews are real entities in the world but stand in none of the placed lists, so the
    // unload has to delete them separately for the entity count to reach zero.
    editor.objectPreview = maps_test::WorldObject(host, 12345, {1, 1, 1}, 100);
    editor.pickupPreview = host.world().CreateEntity(sim::EntityKind::Pickup, 1, {});
    editor.selectedPed = PlacedPeds[0].handle;
    editor.selectedVehicle = PlacedVehicles[0].handle;
    editor.selectedObject = PlacedObjects[0]->handle;
    editor.propertyMenuOpen.ped = true;
    editor.currentMapName = "Kestrin/Maps/golden.xml";

    editor.UnloadMap();

    EXPECT_EQ(EntitiesBesidesThePlayer(host), 0u);
    EXPECT_TRUE(host.blips().blips.empty());
    EXPECT_TRUE(host.ropes().empty());
    // Stopped effects stay in the simulated game's record, so their flag is checked and not their
    // absence.
    for (const auto& [handle, effect] : host.world().game.particles.effects)
        EXPECT_TRUE(effect.stopped);
    EXPECT_TRUE(PlacedObjects.empty());
    EXPECT_TRUE(PlacedPeds.empty());
    EXPECT_TRUE(PlacedLights.empty());
    EXPECT_TRUE(PlacedEffects.empty());
    EXPECT_TRUE(PlacedVehicles.empty());
    EXPECT_TRUE(DeletedObjects.empty());
    EXPECT_TRUE(editor.pickups.empty());
    EXPECT_TRUE(pedEngines.expired());
    EXPECT_TRUE(lightEngines.expired());
    EXPECT_EQ(editor.mode, ModeIdle);
    EXPECT_EQ(editor.placingKind, PlacingObject);
    EXPECT_EQ(editor.objectPreview, 0);
    EXPECT_EQ(editor.pickupPreview, 0);
    EXPECT_EQ(editor.selectedPed, 0);
    EXPECT_EQ(editor.selectedVehicle, 0);
    EXPECT_EQ(editor.selectedObject, 0);
    EXPECT_FALSE(editor.propertyMenuOpen.ped);
    // Not the unload's business: the name, the world settings, the spawn point.
    EXPECT_EQ(editor.currentMapName, "Kestrin/Maps/golden.xml");
    EXPECT_EQ(editor.worldSettings->Weather, 5);
    EXPECT_TRUE(editor.spawnSet);
}

// Unloading turns the placing mode into idle, as the test above shows, but it must not open an
// editor that is closed.
TEST(UnloadMap, AClosedEditorStaysClosed) {
    sim::Host host;
    Editor& editor = Editor::Get();
    editor.mode = ModeClosed;
    editor.UnloadMap();
    EXPECT_EQ(editor.mode, ModeClosed);
}

TEST(Autoload, LoadsEveryFileInListingOrderAndTheLastOneStays) {
    sim::Host host;
    host.streaming().AddKnownModel(31);
    host.streaming().AddKnownModel(32);
    const char* object = "<Object Hash=\"%d\" Position_x=\"1\" Position_y=\"1\" Position_z=\"1\" "
                         "Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\"/>";
    // Makes a map of one object whose hash tells which file it came from: 31 for a.xml, 32 for
    // b.xml.
    auto map = [&](int hash) {
        char element[256];
        std::snprintf(element, sizeof element, object, hash);
        return std::string("<Map>") + element + "</Map>";
    };
    host.WriteFile("Kestrin/Maps/Autoload/a.xml", map(31));
    host.WriteFile("Kestrin/Maps/Autoload/b.xml", map(32));
    // The root element is never closed, so this file is listed and tried but fails to load.
    host.WriteFile("Kestrin/Maps/Autoload/broken.xml", "<Map>");
    std::filesystem::create_directories(host.WorkDir() / "Kestrin/Maps/Autoload/sub");
    host.WriteFile("Kestrin/Maps/Autoload/sub/c.xml", map(31));

    LoadAutoloadMaps();

    std::vector<std::string> expected = {"[Note] | Autoload file found"};
    std::string lastLoaded;
    // The expected lines follow the order ListFiles gives, so the test does not rely on the names
    // being sorted. The broken file never becomes lastLoaded, since a failed load leaves the
    // earlier map's name in place.
    for (const std::string& name : ListFiles("Kestrin/Maps/Autoload")) {
        const std::string path = "Kestrin/Maps/Autoload/" + name;
        expected.push_back("[Note] | Loading map :" + path);
        const bool loads = name != "broken.xml";
        if (loads)
            lastLoaded = path;
        expected.push_back(loads ? "[Note] | Load successfull." : "[Note] | Load failed.");
    }
    std::vector<std::string> lines;
    // Loading a map may log lines of its own, so only the autoload step's are kept. The first
    // prefix covers "Loading map" as well as both results.
    for (const std::string& line : host.LogLines())
        if (line.rfind("[Note] | Load", 0) == 0 || line.rfind("[Note] | Autoload", 0) == 0)
            lines.push_back(line);
    EXPECT_EQ(lines, expected);
    // One line for the find and two for each of the three files: 1 + 3 * 2 = 7. Had sub/c.xml been
    // listed, there would be 9.
    EXPECT_EQ(expected.size(), 7u); // three files, the sub-folder left out
    // Two files load with one object each, yet one object remains, because each load replaces the
    // map before it.
    ASSERT_EQ(PlacedObjects.size(), 1u);
    EXPECT_EQ(Editor::Get().currentMapName, lastLoaded);
    EXPECT_EQ(PlacedObjects[0]->Hash,
              lastLoaded.back() == 'l' && lastLoaded.find("/a.") != std::string::npos ? 31 : 32);
}

// With nothing to load, the line about a found file is missing as well; the whole log is this one
// note.
TEST(Autoload, AnEmptyFolderLogsOneLine) {
    sim::Host host;
    LoadAutoloadMaps();
    EXPECT_EQ(host.LogLines(),
              std::vector<std::string>{"[Note] | No map found in Autoload folder."});
}

} // namespace
