// The main menu's own rows, by keys from F5: "Exit", "Set Player Spawn" and
// the help line of the highlighted row.
#include "tests/menus/MenuScene.h"

#include "editor/FreeCamera.h"
#include "editor_state/Editor.h"
#include "ui/InputState.h"

#include <gtest/gtest.h>

using menutest::MenuScene;

namespace {

// Moves the simulated camera behind the free camera. The yaw stays zero, so the view runs along
// +y, and a negative pitch looks down. The assertion is why this returns void, and when it fails
// it ends only this helper, not the calling test.
void Aim(MenuScene& scene, sim::Vec3 from, float pitch) {
    sim::Camera* camera = scene.host.cameras().Find(TheFreeCamera->camera);
    ASSERT_NE(camera, nullptr);
    camera->position = from;
    camera->rotation = {pitch, 0.0f, 0.0f};
}

TEST(MainMenu, ExitClosesTheEditorAndF5OpensItAgainWithTheMainMenu) {
    MenuScene scene;
    scene.OpenEditor();
    scene.Choose("New map");
    // Back to the main menu, since Exit is one of its rows and not one of Options.
    scene.Press(uitest::kVkNumpad0);
    scene.Choose("Exit");
    Editor& editor = Editor::Get();
    EXPECT_TRUE(editor.IsClosed());
    EXPECT_TRUE(scene.manager.Stack().empty());
    EXPECT_FALSE(scene.Screen().menu.open);
    scene.OpenEditor();
    // Exit emptied the stack, so reopening must leave the main menu alone on it and not bring back
    // a menu from before.
    EXPECT_EQ(scene.manager.Stack().size(), 1u);
}

TEST(MainMenu, ExitWhileBusyDoesNothing) {
    MenuScene scene;
    scene.OpenEditor();
    // Highlighted before the busy flag is set, so Return is the one key pressed while busy.
    scene.Highlight("Exit");
    EditorUI::InputState::Get().SetBusyUntilAcceptReleased();
    scene.Press(uitest::kVkReturn);
    EXPECT_EQ(Editor::Get().mode, ModeIdle);
    EXPECT_EQ(scene.TopTitle(), "Kestrin");
}

TEST(MainMenu, SetPlayerSpawnTakesThePointLookedAtWithin100Units) {
    MenuScene scene;
    scene.OpenEditor();
    scene.Choose("New map");
    Editor& editor = Editor::Get();
    // A value that neither aim below produces, so a miss that wrote something would show up.
    editor.worldSettings->spawnPosition = Vector3(5.0f, 5.0f, 5.0f);

    Aim(scene, {0.0f, 0.0f, 50.0f}, 30.0f); // the sky
    scene.Choose("Set Player Spawn");
    EXPECT_FALSE(editor.spawnSet);
    EXPECT_FLOAT_EQ(editor.worldSettings->spawnPosition.x, 5.0f) << "a miss changes nothing";

    // At 45 degrees down from height 50 the ray moves 50 forward while it falls 50: its length is
    // 50 times the root of 2, about 70.7, and it lands at (0, 50, 0).
    Aim(scene, {0.0f, 0.0f, 50.0f}, -45.0f); // the ground, about 71 units away
    scene.Choose("Set Player Spawn");
    EXPECT_TRUE(editor.spawnSet);
    EXPECT_NEAR(editor.worldSettings->spawnPosition.x, 0.0f, 1e-3);
    EXPECT_NEAR(editor.worldSettings->spawnPosition.y, 50.0f, 1e-2);
    EXPECT_NEAR(editor.worldSettings->spawnPosition.z, 0.0f, 1e-3);
    // The return position has to move together with the spawn point.
    EXPECT_NEAR(editor.returnPosition.y, 50.0f, 1e-2);

    // Cleared by hand, as the hit above left it set and the flag could not otherwise show whether
    // the third try did anything.
    editor.spawnSet = false;
    Aim(scene, {0.0f, 0.0f, 80.0f}, -45.0f); // the ground, 113 units away
    scene.Choose("Set Player Spawn");
    EXPECT_FALSE(editor.spawnSet) << "beyond the ray's 100 units";
}

TEST(MainMenu, HelpLineFollowsTheHighlightedRowOnlyUnderTheMainMenu) {
    MenuScene scene;
    scene.OpenEditor();
    const struct {
        const char* row;
        const char* help;
    } rows[] = {{"New map", "Create a new map or modify the current one"},
                {"Save Map", "Save the current map"},
                {"Load map", "Load a map"},
                {"Unload map", "Unload the current map"},
                {"Editor Settings", "Customize the editor"},
                {"Exit", "Leave the editor and play any loaded map"}};
    // The rows are only highlighted, not chosen, so the main menu stays on top and each help text
    // must replace the one before it.
    for (const auto& r : rows) {
        scene.Highlight(r.row);
        EXPECT_EQ(scene.Screen().helpLine, r.help);
    }
    scene.Choose("Editor Settings");
    EXPECT_EQ(scene.Screen().helpLine, "");
}

} // namespace
