// F5 opens and closes the editor as a player sees it: the main menu, the
// backdrop, the prompts, the camera, the "Script Error" windows, and what
// closing gives back to the player and the placed peds.
#include "tests/editor/EditorScene.h"

#include "editor/FreeCamera.h"
#include "editor_state/Editor.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "host/PromptManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace edtest;

namespace {

// Taps F5 in a simulated game, then compares two sides of the result: the editor's own state,
// reached through Editor::Get() and PromptList, and what the simulated host holds on its screen,
// cameras, world, log and call journal. Each test builds an EditorScene first. Tests that need
// placed objects or peds record them before the opening tap, because opening and closing act on
// those records. Held or tapped controls and a newly aimed camera need a frame to run before their
// effect is checked.
const char* const kEditorPrompts[] = {"SelectObject", "Rotate_left",    "Rotate_right",
                                      "Place",        "Quick_Place",    "DeleteObject",
                                      "AcceptObject", "OutfitVariation"};

// Compares whole lines, so the text passed in must include the "[Note] " prefix. The cast drops
// const only to be able to call LogLines().
bool Logged(const sim::Host& host, const std::string& line) {
    const auto lines = const_cast<sim::Host&>(host).LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST(EditorOpenClose, F5OpensWithMenuBackdropPromptsAndCameraAndF5ClosesAgain) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    // Copied before the first tap, because editing moves the player; the height after closing is
    // compared with this copy.
    const sim::Vec3 stood = scene.Entity(scene.host.world().PlayerPed())->position;
    scene.TapF5();
    EXPECT_EQ(editor.mode, ModeIdle);
    EXPECT_EQ(scene.Screen().menu.title, "Kestrin");
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::Backdrop), 1u);
    for (const char* id : kEditorPrompts)
        EXPECT_EQ(scene.PromptsWithId(id), 1u) << id;
    // Stops the test on a zero handle, since the next line dereferences the camera it looks up.
    ASSERT_NE(editor.cameraHandle, 0);
    EXPECT_TRUE(scene.host.cameras().Find(editor.cameraHandle)->active);
    // While editing, the player floats 15 above the camera.
    scene.Aim({10.0f, 20.0f, 30.0f}, 0.0f);
    // The player follows the camera only once a frame has run: camera height 30 plus 15 gives the
    // 45 expected below.
    scene.Frames(1);
    EXPECT_NEAR(scene.Entity(scene.host.world().PlayerPed())->position.z, 45.0f, 1e-3f);

    scene.TapF5();
    EXPECT_EQ(editor.mode, ModeClosed);
    EXPECT_TRUE(scene.manager.Stack().empty());
    EXPECT_TRUE(PromptList.empty());
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::Backdrop), 0u);
    EXPECT_TRUE(Logged(scene.host, "[Note] | Editor closing.."));
    EXPECT_TRUE(Logged(scene.host, "[Note] | Ped Tasks set....editor closed"));
    const sim::Entity* player = scene.Entity(scene.host.world().PlayerPed());
    EXPECT_TRUE(player->visible);
    EXPECT_TRUE(player->collision);
    EXPECT_NEAR(player->position.z, stood.z, 1e-3f) << "back where the player stood";
    // The camera must be gone from the game itself, whatever handle the free camera object still
    // holds.
    EXPECT_EQ(scene.host.cameras().Find(TheFreeCamera->camera), nullptr);

    // A second opening would count two "SelectObject" prompts if closing had left the first set
    // registered.
    scene.TapF5(); // and again
    EXPECT_EQ(editor.mode, ModeIdle);
    EXPECT_EQ(scene.PromptsWithId("SelectObject"), 1u) << "prompts never pile up";
}

TEST(EditorOpenClose, F5DoesNothingWhileSomethingIsSelected) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    scene.TapF5();
    // The mode is forced instead of picking a real object, so the outcome rests on the mode alone.
    editor.mode = ModeObject;
    scene.TapF5();
    EXPECT_EQ(editor.mode, ModeObject);
    EXPECT_FALSE(scene.manager.Stack().empty());
}

TEST(EditorOpenClose, OpeningShowsOneScriptErrorWindowPerFailedScript) {
    EditorScene scene;
    for (int i = 0; i < 2; ++i) {
        const std::int32_t h = scene.WorldObject(kChair, {float(i), 0.0f, 0.0f});
        pObject& o =
            pObject::Place(h, Vector3(float(i), 0, 0), Vector3(), sim::Joaat(kChair), false);
        // Both objects carry an error text but only the second is marked failed, so the flag
        // decides and not the text. With the failed ped below, that makes two windows out of three
        // records.
        o.scriptFailed = i == 1;
        o.errorText = "object script failed";
    }
    pPed ped;
    ped.handle = scene.host.world().CreateEntity(sim::EntityKind::Ped, sim::Joaat(kPedModel), {});
    ped.scriptFailed = true;
    ped.errorText = "ped script failed";
    PlacedPeds.push_back(ped);

    scene.TapF5();
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::Error), 2u);
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::Backdrop), 1u);
    // Closing clears the failures: the next opening shows none.
    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 150);
    // Two error windows were opened, so accept is held twice before F5 is tapped.
    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 150);
    scene.Frames(1);
    scene.TapF5();
    // If the editor were still open, the next tap would close it, and finding no error windows
    // would prove nothing.
    ASSERT_EQ(Editor::Get().mode, ModeClosed);
    scene.TapF5();
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::Error), 0u);
}

TEST(EditorOpenClose, ClosingPutsPlacedPedsBackToWorkUnfrozenInTheirGroups) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    struct PedCase {
        int group;
        int task;
        sim::PedTask told;
    };
    const PedCase cases[] = {{0, 0, sim::PedTask::Wander},
                             {3, 3, sim::PedTask::ScenarioInPlace},
                             {3, 0, sim::PedTask::Wander},
                             {4, 2, sim::PedTask::None}}; // task 2 without a scenario
    std::vector<std::int32_t> handles;
    for (const PedCase& c : cases) {
        pPed ped;
        ped.handle =
            scene.host.world().CreateEntity(sim::EntityKind::Ped, sim::Joaat(kPedModel), {});
        // Starts frozen, so a ped found unfrozen at the end was released somewhere in the open and
        // close.
        scene.host.world().Find(ped.handle)->frozen = true;
        ped.Group = c.group;
        ped.Task = c.task;
        ped.Scenario = c.task == 3 ? "WORLD_HUMAN_SMOKE" : "";
        // The list takes a copy, so every field has to be set before this line; later checks go
        // through the saved handles.
        PlacedPeds.push_back(ped);
        handles.push_back(ped.handle);
    }
    scene.TapF5();
    scene.TapF5();
    ASSERT_EQ(editor.mode, ModeClosed);
    for (std::size_t i = 0; i < handles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(scene.Entity(handles[i])->frozen);
        EXPECT_EQ(scene.Entity(handles[i])->looks.task, cases[i].told);
    }
    // Both group-3 peds share one game group; group 4 joins no ped group.
    auto groupOf = [&](std::size_t i) { return scene.Entity(handles[i])->groups.group; };
    // Two empty optionals compare equal, so the shared-group check below means something only once
    // one of them is known to hold a group.
    ASSERT_TRUE(groupOf(1).has_value());
    EXPECT_EQ(groupOf(1), groupOf(2));
    EXPECT_EQ(groupOf(0).has_value() + groupOf(3).has_value(), 0u);
    // customGroups counts from zero, so group 4 is entry 3. It is a relationship group, which is
    // separate from the ped group checked above.
    EXPECT_EQ(scene.Entity(handles[3])->groups.relationship.value_or(0),
              editor.worldSettings->customGroups[3]);
    // Without this, the check above would also pass with no relationship on the ped and no group
    // made, as both sides would be 0.
    EXPECT_NE(editor.worldSettings->customGroups[3], 0);
}

// Covers three cases: with no spawn point the player ends at the x and y where they stood, on foot
// they go to the spawn point, and when mounted the horse is moved there instead.
TEST(EditorOpenClose, ClosingPutsThePlayerOrTheirMountWhereTheMapSays) {
    struct Case {
        bool spawnSet;
        bool mounted;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "spawn " << c.spawnSet << " mounted " << c.mounted);
        EditorScene scene;
        Editor& editor = Editor::Get();
        sim::World& world = scene.host.world();
        // Created in every case, even when nobody rides it, so that the lookup of its position
        // after closing finds an entity.
        const std::int32_t horse =
            world.CreateEntity(sim::EntityKind::Ped, sim::Joaat("a_c_horse_01"), {1, 1, 0});
        if (c.mounted)
            world.Find(world.PlayerPed())->setup.mount = horse;
        world.Find(world.PlayerPed())->position = {7.0f, 8.0f, 0.0f};
        editor.spawnSet = c.spawnSet;
        editor.worldSettings->spawnPosition = Vector3(-20.0f, 30.0f, 1.0f);
        scene.TapF5();
        scene.TapF5();
        ASSERT_EQ(editor.mode, ModeClosed);
        const sim::Vec3 player = world.Find(world.PlayerPed())->position;
        const sim::Vec3 mount = world.Find(horse)->position;
        if (!c.spawnSet) {
            EXPECT_NEAR(player.x, 7.0f, 1e-3f);
            EXPECT_NEAR(player.y, 8.0f, 1e-3f);
        } else if (c.mounted) {
            EXPECT_NEAR(mount.x, -20.0f, 1e-3f) << "the mount carries the player";
            // Measures the distance from the spawn point's x of -20: a ped moved there would give
            // 0, while one still at x 7 gives 27.
            EXPECT_GT(std::abs(player.x + 20.0f), 1.0f) << "the ped itself is not moved";
        } else {
            EXPECT_NEAR(player.x, -20.0f, 1e-3f);
            EXPECT_NEAR(player.y, 30.0f, 1e-3f);
        }
        // The editor is reached through Editor::Get() and not owned by the scene, so the flag is
        // set back here rather than left on for later cases.
        editor.spawnSet = false;
    }
}

TEST(EditorOpenClose, TheCameraReadOutShowsWhereItIsAndLogsASplineNodeOnLookBehind) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    scene.TapF5();
    editor.showCameraPosition = true;
    scene.Aim({1.5f, 2.25f, 3.0f}, 10.0f, 20.0f);
    scene.Frames(1);
    bool shown = false;
    // Looks for a part of a line, so whatever the read-out prints after the X rotation is not
    // checked here.
    for (const std::string& line : scene.host.ScreenLines())
        shown |= line.find("Position X:1.500000 Y:2.250000 Z:3.000000  |  Rotation X:10.000000") !=
                 std::string::npos;
    EXPECT_TRUE(shown);
    scene.host.TapControl("INPUT_LOOK_BEHIND");
    scene.Frames(1);
    // The whole line must match, including the space before the comma. The rotation 10, 0, 20
    // comes from the second and third Aim arguments, with 0 between them.
    EXPECT_TRUE(Logged(scene.host, "[Note] AddCameraSplineNode(camera,1.500000,2.250000,3.000000,"
                                   "10.000000 ,0.000000,20.000000, 2500,2,1);"));
    editor.showCameraPosition = false;
}

TEST(EditorOpenClose, TheCameraOpenedByF5FliesByTheControls) {
    EditorScene scene;
    scene.OpenAndAim({0.0f, 0.0f, 10.0f}, 0.0f, 0.0f);
    scene.host.PressControl("INPUT_MOVE_UP_ONLY");
    scene.Frames(4);
    // Released before the last frame, so the control is held for exactly four frames.
    scene.host.ReleaseControl("INPUT_MOVE_UP_ONLY");
    scene.Frames(1);
    const sim::Camera* camera = scene.host.cameras().Find(Editor::Get().cameraHandle);
    ASSERT_NE(camera, nullptr);
    // Forward along the view (0, 1, 0), half the speed per frame.
    EXPECT_NEAR(camera->position.y, 4 * 0.5f, 0.6f);
    // Four steps of 0.5 give 2.0. Three steps, 1.5, would still pass, but two, 1.0, would not.
    EXPECT_GT(camera->position.y, 1.4f);
    // The view is level, so flying forward must leave the height at 10.
    EXPECT_NEAR(camera->position.z, 10.0f, 1e-3f);
}

// Uses three peds: one with a weapon the game grants, one with a weapon it refuses, and one with
// none. Tries are counted from the journal, by how often the game was asked about each ped's
// weapon.
TEST(EditorOpenClose, OpeningReArmsPedsFrameByFrameAndGivesUpOnAWeaponNeverGranted) {
    EditorScene scene;
    const std::uint32_t revolver = sim::Joaat("WEAPON_REVOLVER_CATTLEMAN");
    const std::uint32_t refused = sim::Joaat("WEAPON_NOT_IN_THIS_GAME");
    scene.host.world().game.refusedWeapons.insert(refused);
    std::vector<std::int32_t> peds;
    for (std::uint32_t weapon : {revolver, refused, 0u}) {
        pPed ped;
        ped.handle =
            scene.host.world().CreateEntity(sim::EntityKind::Ped, sim::Joaat(kPedModel), {});
        ped.Weapon = weapon == 0 ? -1 : 1;
        ped.WeaponHash = static_cast<GameHash>(weapon);
        PlacedPeds.push_back(ped);
        peds.push_back(ped.handle);
    }
    scene.TapF5();
    // Must exceed the 100 checks spent on the refused weapon, or the opening would still be
    // waiting when the mode is checked.
    scene.Frames(150); // the opening waits a frame per try
    EXPECT_EQ(Editor::Get().mode, ModeIdle);
    EXPECT_TRUE(scene.Entity(peds[0])->setup.weaponAmmo.count(revolver));
    EXPECT_TRUE(scene.Entity(peds[2])->setup.weaponAmmo.empty()) << "Weapon -1: not armed";
    // Counts the calls whose first argument is this ped. Journal slots are 64 bits wide, so the
    // value is cut to 32 bits before it is compared with the handle.
    auto checksOf = [&](std::int32_t ped) {
        int n = 0;
        for (const sim::JournalEntry& e : scene.host.journal().CallsTo(0x8DECB02F88F428BC))
            n += static_cast<std::int32_t>(e.args.at(0)) == ped ? 1 : 0;
        return n;
    };
    // The first check finds no weapon and leads to a try; the second, after that try, finds it and
    // ends the wait.
    EXPECT_EQ(checksOf(peds[0]), 2) << "armed after one try";
    EXPECT_EQ(checksOf(peds[1]), 100)
        << "a weapon never granted is tried a bounded number of times";
    EXPECT_EQ(checksOf(peds[2]), 0);
}
