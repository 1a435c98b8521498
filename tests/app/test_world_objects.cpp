// The simulated world's own objects as a player meets them at the keyboard:
// the overhead map marks them, turning the camera puts the crosshair on one,
// Space selects it, Delete removes it and records it as a deleted object,
// the saved map keeps that, and the map removes the object again: loaded at
// start in a fresh world (kestrin-sim in a folder of its own), and loaded
// from the menu once the world has brought the object back.
#include "TerminalPlayer.h"

#include "app/EditorStatus.h"
#include "app/ModelNames.h"
#include "app/TerminalView.h"
#include "editor_state/DeletedObject.h"
#include "platform/KeyCodes.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "sim/KeyBindings.h"
#include "sim/ScreenReader.h"
#include "sim/WorldObjects.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace platform;

constexpr const char* kHaybales = "P_HAYBALESTACK02X";
constexpr int kVkDelete = 0x2E; // the Delete key

// How many cells of the overhead map show `symbol`.
int MapMarks(const std::vector<std::string>& view, char symbol) {
    int count = 0;
    for (const std::string& line : view)
        if (line.size() > 35 && line.rfind("  ", 0) == 0 &&
            line.substr(2, 33).find_first_not_of(".@XPopvkleS#") == std::string::npos)
            count += static_cast<int>(std::count(line.begin() + 2, line.begin() + 35, symbol));
    return count;
}

// kestrin-sim run headless in `dir` for `frames` frames: its last screen.
std::vector<std::string> HeadlessScreen(const std::filesystem::path& dir, int frames) {
    const std::string command = std::string("'") + KESTRIN_SIM_PATH + "' --headless --dir '" +
                                dir.string() + "' --frames " + std::to_string(frames);
    std::vector<std::string> lines;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr)
        return lines;
    std::string line;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    pclose(out);
    return lines;
}

sim::HostOptions WithWorldObjects() {
    sim::HostOptions options;
    options.worldObjects = true;
    return options;
}

class Player : public apptest::TerminalPlayer {
public:
    Player() : TerminalPlayer(WithWorldObjects()) {}

    int MapMarks(char symbol) const { return ::MapMarks(View(), symbol); }
    // Runs frames until `done`, at most `frames` of them.
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i)
            host->RunFrame();
        return done();
    }
    // Holds the key down until `done`, then lets it go.
    bool HoldUntil(int vk, const std::function<bool()>& done) {
        host->KeyDown(vk);
        const bool ok = RunUntil(done);
        host->KeyUp(vk);
        host->RunFor(300);
        return ok;
    }
    std::size_t Windows(sim::WindowKind kind) const {
        return sim::ReadScreen(host->LastFrame()).CountWindows(kind);
    }
    // Enter on the highlighted row until `done` (the first press after a
    // confirmed action may only clear the busy flag).
    bool EnterUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3 && !done(); ++i)
            Press(kVkReturn);
        return done();
    }
    // The handles of the world's own objects of that model.
    std::vector<std::int32_t> WorldObjects(const char* model) const {
        std::vector<std::int32_t> out;
        for (const auto& [handle, e] : host->world().Entities())
            if (e.worldObject && e.model == sim::Joaat(model))
                out.push_back(handle);
        return out;
    }
    int WorldObjectCount() const {
        int count = 0;
        for (const auto& [handle, e] : host->world().Entities())
            count += e.worldObject ? 1 : 0;
        return count;
    }
};

// The objects are the catalogue's, wide enough to aim at, and off the
// camera's first line of sight; the map shows each with its own mark.
TEST(WorldObjects, TheWorldHoldsCatalogueObjectsMarkedOnTheMap) {
    Player p;
    const auto spots = sim::WorldObjectSpots();
    ASSERT_GE(spots.size(), 3u);
    for (const sim::WorldObjectSpot& spot : spots) {
        SCOPED_TRACE(spot.model);
        EXPECT_EQ(ModelName(sim::Joaat(spot.model)), spot.model) << "an object catalogue model";
        EXPECT_GE(spot.radius * 2.0f, 2.0f) << "a couple of metres across";
        EXPECT_EQ(spot.position.z, spot.radius) << "resting on the ground";
        EXPECT_NE(spot.position.z, 0.0f) << "a deleted object's height is never 0";
        EXPECT_LE(std::hypot(spot.position.x, spot.position.y + 5.0f), 25.0f)
            << "within sight of the camera's start";
    }
    EXPECT_EQ(p.WorldObjectCount(), static_cast<int>(spots.size()));
    EXPECT_EQ(p.MapMarks('#'), static_cast<int>(spots.size()));
    EXPECT_EQ(p.MapMarks('o'), 0) << "'o' is for placed objects";
    EXPECT_NE(p.Line("crosshair: ").find("sky"), std::string::npos) << p.Line("crosshair: ");
    const std::vector<std::string> view = p.View();
    EXPECT_TRUE(std::any_of(view.begin(), view.end(), [](const std::string& l) {
        return l.find("# the world's own objects") != std::string::npos;
    }));

    // A test's world is empty unless it asks.
    sim::Host plain;
    EXPECT_EQ(plain.world().Entities().size(), 1u) << "the player's ped alone";
}

TEST(WorldObjects, AnObjectFoundByTurningTheCameraIsRemovedAndTheSavedMapRemovesItAgain) {
    Player p;
    const std::vector<std::int32_t> found = p.WorldObjects(kHaybales);
    ASSERT_EQ(found.size(), 1u);
    const std::int32_t haybales = found[0];
    const sim::Vec3 at = p.host->world().Find(haybales)->position;
    const int objects = p.WorldObjectCount();

    p.Press(kVkF5);
    ASSERT_EQ(p.Menu().title, "Kestrin");
    ASSERT_NE(p.Line("editor: ").find("idle"), std::string::npos) << p.Line("editor: ");

    // Turn left (the mouse's movement, Ctrl+Left in the terminal) until the
    // crosshair line names the haystack, then a little on into it.
    const std::string aimed =
        "crosshair: world object " + std::to_string(haybales) + " model " + kHaybales;
    auto onIt = [&] { return p.Line("crosshair: ").rfind(aimed, 0) == 0; };
    p.host->MouseDown(sim::kMouseMoveLeft);
    ASSERT_TRUE(p.RunUntil(onIt, 200)) << p.Line("crosshair: ");
    p.host->RunFrames(2);
    p.host->MouseUp(sim::kMouseMoveLeft);
    p.host->RunFrames(2);
    ASSERT_TRUE(onIt()) << p.Line("crosshair: ");

    // Space (held) selects it.
    ASSERT_TRUE(p.HoldUntil(kVkSpace, [&] {
        return p.Line("editor: ").find("object selected") != std::string::npos;
    })) << p.Line("editor: ");
    EXPECT_NE(p.Line("editor: ").find("handle " + std::to_string(haybales) + " " + kHaybales),
              std::string::npos)
        << p.Line("editor: ");

    // Delete (held) removes it from the world and records it.
    ASSERT_TRUE(p.HoldUntil(kVkDelete, [&] { return p.host->world().Find(haybales) == nullptr; }));
    EXPECT_EQ(p.WorldObjectCount(), objects - 1);
    EXPECT_EQ(p.MapMarks('#'), objects - 1);
    EXPECT_NE(p.Line("editor: ").find("idle"), std::string::npos) << p.Line("editor: ");
    ASSERT_EQ(DeletedObjects.size(), 1u);
    EXPECT_EQ(static_cast<std::uint32_t>(DeletedObjects[0].model), sim::Joaat(kHaybales));

    // "Save Map", a name, Enter held.
    p.RunUntil([&] { return p.Menu().title == "Kestrin"; });
    ASSERT_EQ(p.Menu().title, "Kestrin");
    ASSERT_TRUE(p.HighlightRow("Save Map"));
    ASSERT_TRUE(p.EnterUntil([&] { return p.Windows(sim::WindowKind::SaveMap) == 1; }));
    p.Type("WORLDMAP");
    const std::filesystem::path file = p.host->WorkDir() / "Kestrin/Maps/worldmap.xml";
    ASSERT_TRUE(p.HoldUntil(kVkReturn, [&] { return std::filesystem::exists(file); }));

    tinyxml2::XMLDocument saved;
    ASSERT_EQ(saved.Parse(p.host->ReadFile("Kestrin/Maps/worldmap.xml").c_str()),
              tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* map = saved.FirstChildElement("Map");
    ASSERT_NE(map, nullptr);
    const tinyxml2::XMLElement* deleted = map->FirstChildElement("DeletedObject");
    ASSERT_NE(deleted, nullptr);
    EXPECT_EQ(deleted->NextSiblingElement("DeletedObject"), nullptr) << "one";
    EXPECT_EQ(deleted->IntAttribute("Hash"), static_cast<std::int32_t>(sim::Joaat(kHaybales)));
    EXPECT_NEAR(deleted->FloatAttribute("Position_x"), at.x, 0.001f);
    EXPECT_NEAR(deleted->FloatAttribute("Position_y"), at.y, 0.001f);
    EXPECT_NEAR(deleted->FloatAttribute("Position_z"), at.z, 0.001f);
    EXPECT_EQ(map->FirstChildElement("Object"), nullptr) << "nothing was placed";

    // A fresh world, in kestrin-sim with a folder of its own, loads the map at
    // start: the haystack goes, the other objects stay.
    const std::filesystem::path fresh = p.host->WorkDir() / "fresh";
    std::filesystem::create_directories(fresh / "Kestrin/Maps/Autoload");
    apptest::CopyPackage(fresh);
    std::filesystem::copy_file(file, fresh / "Kestrin/Maps/Autoload/worldmap.xml");
    const std::vector<std::string> screen = HeadlessScreen(fresh, 150);
    ASSERT_FALSE(screen.empty());
    EXPECT_TRUE(std::any_of(screen.begin(), screen.end(), [](const std::string& l) {
        return l.rfind("map: Kestrin/Maps/Autoload/worldmap.xml", 0) == 0;
    })) << screen.size();
    EXPECT_EQ(MapMarks(screen, '#'), objects - 1);

    // "Unload map" (Enter held for Yes) forgets the removal; the world then
    // brings the haystack back, as the game does when its area streams in
    // again.
    p.host->RunFor(600);
    ASSERT_TRUE(p.HighlightRow("Unload map"));
    ASSERT_TRUE(p.EnterUntil([&] { return p.Windows(sim::WindowKind::UnloadCheck) == 1; }));
    ASSERT_TRUE(p.HoldUntil(kVkReturn, [&] { return DeletedObjects.empty(); }));
    ASSERT_EQ(sim::PlaceWorldObjects(p.host->world(), p.host->streaming()), 1);
    ASSERT_EQ(p.WorldObjects(kHaybales).size(), 1u);
    p.host->RunFor(1000);
    ASSERT_EQ(p.WorldObjects(kHaybales).size(), 1u) << "no map removes it now";

    // "Load map", the saved map: the haystack goes again, the others stay.
    ASSERT_TRUE(p.HighlightRow("Load map"));
    ASSERT_TRUE(p.EnterUntil([&] { return p.Menu().title == "Maps"; }));
    ASSERT_TRUE(p.HighlightRow("worldmap.xml"));
    ASSERT_TRUE(p.EnterUntil([&] { return DeletedObjects.size() == 1; }));
    EXPECT_NE(p.Line("map: ").find("worldmap.xml"), std::string::npos) << p.Line("map: ");
    p.host->RunFor(500);
    EXPECT_TRUE(p.WorldObjects(kHaybales).empty());
    EXPECT_EQ(p.WorldObjectCount(), objects - 1);

    // And with the editor closed.
    p.Press(kVkNumpad0);
    p.RunUntil([&] { return p.Menu().title == "Kestrin"; });
    p.Press(kVkF5);
    ASSERT_NE(p.Line("editor: ").find("closed"), std::string::npos) << p.Line("editor: ");
    ASSERT_EQ(sim::PlaceWorldObjects(p.host->world(), p.host->streaming()), 1);
    p.host->RunFor(1000);
    EXPECT_TRUE(p.WorldObjects(kHaybales).empty());
    EXPECT_EQ(p.WorldObjectCount(), objects - 1);
}

} // namespace
