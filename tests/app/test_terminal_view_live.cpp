// The terminal view draws the placed entities where the game has them now:
// a ped its script sends east and an object its script moves are drawn at
// their new places as the frames pass, while their records keep where they
// were placed. With the editor closed a line follows the task of the ped
// under the crosshair, else of the placed ped nearest the camera.
#include "AutoloadScene.h"

#include "app/EditorStatus.h"
#include "app/TerminalView.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "mainloop/Entry.h"
#include "sim/Host.h"
#include "sim/Joaat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The overhead map as the view shows it: 33 columns of 2 m, 11 rows of 4 m,
// the camera in the middle.
constexpr int kColumns = 33;
constexpr int kRows = 11;

struct Cell {
    int row = -1;
    int column = -1;
    bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cell& c) {
    return out << "row " << c.row << " column " << c.column;
}

// Where a position falls on the map around the camera.
Cell CellOf(sim::Vec3 p, sim::Vec3 camera) {
    return {kRows / 2 - static_cast<int>(std::lround((p.y - camera.y) / 4.0f)),
            static_cast<int>(std::lround((p.x - camera.x) / 2.0f)) + kColumns / 2};
}

// The map's rows: the one beside the legend's first line and those after it.
std::vector<std::string> MapRows(const std::vector<std::string>& view) {
    for (std::size_t i = 0; i + kRows <= view.size(); ++i)
        if (view[i].find("overhead, north up") != std::string::npos) {
            std::vector<std::string> rows;
            for (std::size_t r = i; r < i + kRows; ++r)
                rows.push_back(view[r].substr(2, kColumns));
            return rows;
        }
    return {};
}

// The cells that show `symbol`.
std::vector<Cell> CellsOf(const std::vector<std::string>& view, char symbol) {
    std::vector<Cell> cells;
    const std::vector<std::string> rows = MapRows(view);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == symbol)
                cells.push_back({static_cast<int>(r), static_cast<int>(c)});
    return cells;
}

std::string LineOf(const std::vector<std::string>& view, const std::string& start) {
    for (const std::string& line : view)
        if (line.rfind(start, 0) == 0)
            return line;
    return "";
}

std::string Dump(const std::vector<std::string>& view) {
    std::string text;
    for (const std::string& line : view)
        text += line + "\n";
    return text;
}

using apptest::AutoloadScene;
using apptest::Placed;

TEST(TerminalViewLive, APedAndAnObjectMovedByTheirScriptsAreDrawnWhereTheyAreNow) {
    const sim::Vec3 pedPlaced{1.9f, 0.0f, 0.0f};
    const sim::Vec3 barrelPlaced{-10.0f, 8.0f, 0.0f};
    AutoloadScene scene(Placed("Ped", "a_m_m_valfarmer_01", pedPlaced, "east.chai") +
                            Placed("Object", "p_barrel010x", barrelPlaced, "slide.chai"),
                        {{"east.chai", "if (!Ped.get_bool(\"sent\")) {\n"
                                       "    Ped.GoStraightToPosition(Vector3(16.0, 0.0, 0.0))\n"
                                       "    Ped.set_bool(\"sent\", true)\n"
                                       "}\n"},
                         {"slide.chai", "Object.SetPosition(Vector3(-10.0, -12.0, 0.0))\n"}});
    ASSERT_TRUE(scene.Logged("[Note] | Load successfull."));
    ASSERT_EQ(PlacedPeds.size(), 1u);
    ASSERT_EQ(PlacedObjects.size(), 1u);
    const std::int32_t ped = PlacedPeds.front().handle;
    const std::int32_t barrel = PlacedObjects.front()->handle;
    const sim::Vec3 camera = scene.Camera();

    // The object's script has run: the game has it at its new place, the
    // record where it was placed.
    std::vector<std::string> view = scene.View();
    EXPECT_EQ(scene.Entity(barrel).position.y, -12.0f);
    EXPECT_EQ(PlacedObjects.front()->position.y, 8.0f);
    EXPECT_EQ(CellsOf(view, 'o'), std::vector<Cell>{CellOf({-10.0f, -12.0f, 0.0f}, camera)})
        << Dump(view);

    // The ped walks east: each look at the view draws it where it is.
    int looks = 0;
    float lastX = scene.Entity(ped).position.x;
    while (scene.Entity(ped).position.x < 13.0f && scene.host->Frame() < 5000) {
        scene.host->RunFor(250);
        const sim::Vec3 now = scene.Entity(ped).position;
        ASSERT_GT(now.x, lastX) << "on its way east";
        lastX = now.x;
        view = scene.View();
        EXPECT_EQ(CellsOf(view, 'p'), std::vector<Cell>{CellOf(now, camera)})
            << "at x " << now.x << "\n"
            << Dump(view);
        ++looks;
    }
    EXPECT_GT(looks, 3);
    EXPECT_GE(scene.Entity(ped).position.x, 13.0f);
    EXPECT_EQ(PlacedPeds.front().position.x, pedPlaced.x) << "the record keeps where it was placed";
    EXPECT_NE(CellOf(scene.Entity(ped).position, camera), CellOf(pedPlaced, camera));
}

// With the editor closed, the line under the crosshair's names the placed
// ped nearest the camera and its task, as its script gives it and as it
// goes on; the ped under the crosshair wins over the nearest.
TEST(TerminalViewLive, WithTheEditorClosedALineFollowsAPedsTask) {
    AutoloadScene scene(Placed("Ped", "a_m_m_valfarmer_01", {1.9f, 0.0f, 0.0f}, "east.chai") +
                            Placed("Ped", "a_m_m_valfarmer_01", {0.0f, 5.0f, 0.0f}, "stand.chai"),
                        {{"east.chai", "if (!Ped.get_bool(\"sent\")) {\n"
                                       "    Ped.GoStraightToPosition(Vector3(16.0, 0.0, 0.0))\n"
                                       "    Ped.set_bool(\"sent\", true)\n"
                                       "}\n"},
                         {"stand.chai", "Ped.StandStill(-1)\n"}});
    ASSERT_TRUE(scene.Logged("[Note] | Load successfull."));
    ASSERT_EQ(PlacedPeds.size(), 2u);
    const std::int32_t walker = PlacedPeds[0].handle;
    const std::int32_t stander = PlacedPeds[1].handle;

    scene.host->RunFor(500);
    std::string line = LineOf(scene.View(), "ped: ");
    const std::string walking = "ped: " + std::to_string(walker) + " model A_M_M_VALFARMER_01";
    EXPECT_EQ(line.rfind(walking, 0), 0u) << line;
    EXPECT_NE(line.find("(nearest the camera, "), std::string::npos) << line;
    EXPECT_NE(line.find("task: GoStraightTo to 16.0, 0.0, 0.0, "), std::string::npos) << line;
    EXPECT_EQ(line.find("arrived"), std::string::npos) << line;
    char at[64];
    const sim::Vec3 now = scene.Entity(walker).position;
    ASSERT_GT(now.x, 2.5f) << "on its way";
    std::snprintf(at, sizeof at, " at %.1f, %.1f, %.1f", static_cast<double>(now.x),
                  static_cast<double>(now.y), static_cast<double>(now.z));
    EXPECT_NE(line.find(at), std::string::npos) << line << "\nexpected" << at;

    // Gone 14 m east, it is no longer the nearest: the other one is.
    scene.host->RunFor(20000);
    line = LineOf(scene.View(), "ped: ");
    EXPECT_EQ(line.rfind("ped: " + std::to_string(stander) + " ", 0), 0u) << line;
    EXPECT_NE(line.find("task: StandStill"), std::string::npos) << line;

    // A camera beside it finds it there, arrived.
    scene.host->cameras().gameplayPosition = {16.0f, -5.0f, 2.0f};
    line = LineOf(scene.View(), "ped: ");
    EXPECT_EQ(line.rfind(walking, 0), 0u) << line;
    EXPECT_NE(line.find("task: GoStraightTo to 16.0, 0.0, 0.0, arrived"), std::string::npos)
        << line;

    // Turned to look at the other ped, far off, the line follows that one.
    scene.host->cameras().gameplayRotation = {-6.05f, 0.0f, 58.0f};
    line = LineOf(scene.View(), "ped: ");
    EXPECT_EQ(line.rfind("ped: " + std::to_string(stander) + " ", 0), 0u) << line;
    EXPECT_NE(line.find("(under the crosshair)  task: StandStill"), std::string::npos) << line;
}

// The map, the mode line and the crosshair line take the live position
// from the game's entity, an effect's from its looped effect, a light's
// from its record; where the game has no entity, the record's.
TEST(TerminalViewLive, EachKindIsDrawnWhereTheGameHasItOrWhereItsRecordSays) {
    sim::Host host;
    sim::World& world = host.world();
    const sim::Vec3 camera = host.cameras().gameplayPosition;
    struct Case {
        char symbol;
        sim::EntityKind kind;
        sim::Vec3 record;
        sim::Vec3 game;
        bool gone; // the game has no entity for it
    };
    const Case cases[] = {
        {'o', sim::EntityKind::Object, {-20, 0, 0}, {-20, 12, 0}, false},
        {'v', sim::EntityKind::Vehicle, {-14, 0, 0}, {-14, -16, 0}, false},
        {'k', sim::EntityKind::Pickup, {-8, 0, 0}, {-6, -20, 0}, false},
        {'p', sim::EntityKind::Ped, {8, 0, 0}, {8, 12, 0}, true},
    };
    EditorStatus status;
    status.mode = "closed";
    std::vector<std::int32_t> handles;
    for (const Case& c : cases) {
        const std::int32_t h = world.CreateEntity(c.kind, sim::Joaat("p_barrel010x"), c.game);
        if (c.gone)
            world.Delete(h);
        status.marks.push_back({c.symbol, c.record, h});
        handles.push_back(h);
    }
    // An effect is where its looped effect is; a light where its record is.
    const std::int32_t fx = world.NewHandle();
    world.game.particles.effects[fx].position = {20, -8, 0};
    status.marks.push_back({'e', {20, 0, 0}, fx});
    status.marks.push_back({'l', {26, 4, 0}, 0});

    const std::vector<std::string> view = BuildTerminalView(host, status, false);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(1, c.symbol));
        const sim::Vec3 expected = c.gone ? c.record : c.game;
        EXPECT_EQ(LivePosition(world, status.marks[i]).y, expected.y);
        EXPECT_EQ(CellsOf(view, c.symbol), std::vector<Cell>{CellOf(expected, camera)})
            << Dump(view);
    }
    EXPECT_EQ(CellsOf(view, 'e'), std::vector<Cell>{CellOf({20, -8, 0}, camera)}) << Dump(view);
    EXPECT_EQ(CellsOf(view, 'l'), std::vector<Cell>{CellOf({26, 4, 0}, camera)}) << Dump(view);

    // The mode line: the selected entity where the game has it, a selected
    // effect where its looped effect is.
    status.mode = "object selected";
    status.subject = "handle " + std::to_string(handles[0]);
    status.subjectEntity = handles[0];
    EXPECT_NE(
        LineOf(BuildTerminalView(host, status, false), "editor: ").find(" at -20.0, 12.0, 0.0"),
        std::string::npos)
        << LineOf(BuildTerminalView(host, status, false), "editor: ");
    status.mode = "effect selected";
    status.subject = "effect";
    status.subjectEntity = 0;
    status.subjectMark = {'e', {20, 0, 0}, fx};
    EXPECT_NE(LineOf(BuildTerminalView(host, status, false), "editor: ")
                  .find("effect at 20.0, -8.0, 0.0"),
              std::string::npos)
        << LineOf(BuildTerminalView(host, status, false), "editor: ");

    // The crosshair line: the object moved into the camera's view is named
    // with where it stands.
    world.Find(handles[0])->position = {0.0f, 5.0f, 0.0f};
    host.cameras().gameplayRotation = {-11.31f, 0.0f, 0.0f};
    const std::string aim = LineOf(BuildTerminalView(host, status, false), "crosshair: ");
    EXPECT_EQ(aim.rfind("crosshair: object " + std::to_string(handles[0]) + " model ", 0), 0u)
        << aim;
    EXPECT_NE(aim.find(" at 0.0, 5.0, 0.0, hit at "), std::string::npos) << aim;
}

} // namespace
