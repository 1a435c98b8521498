// "Settings" driven by keys from F5: the steppers and their bounds, the
// switches, the free camera following, and the saved settings file.
#include "tests/menus/MenuScene.h"

#include "editor/FreeCamera.h"
#include "editor_state/Editor.h"
#include "files/SettingsFile.h"
#include "menus/SettingsMenu.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

using menutest::MenuScene;
using uitest::kVkLeft;
using uitest::kVkRight;

namespace {

// GoogleTest allows fatal assertions only in functions that return nothing, which is why this one
// is void and takes the scene by reference.
void OpenSettings(MenuScene& scene) {
    scene.OpenEditor();
    scene.Choose("Editor Settings");
    ASSERT_EQ(scene.TopTitle(), "Settings");
}

// The row returned lies inside the view the caller passes in, so that view must live as long as
// the pointer is used. A view local to this function would be gone on return. The result is null
// if no row on the current page has the caption.
const sim::MenuRowView* ShownRow(const MenuScene& scene, const std::string& caption,
                                 sim::ScreenView& view) {
    view = scene.Screen();
    for (const auto& row : view.menu.rows)
        if (row.caption == caption)
            return &row;
    return nullptr;
}

// Copies the value out before the local view ends. A missing row gives the text "<no row>", so a
// comparison fails with a readable message and no null pointer is followed.
std::string ShownValue(const MenuScene& scene, const std::string& caption) {
    sim::ScreenView view;
    const sim::MenuRowView* row = ShownRow(scene, caption, view);
    return row == nullptr ? "<no row>" : row->value;
}

// The number of presses may go past a bound: the pairs in the table with the same expected value
// show that further presses change nothing.
struct StepCase {
    const char* caption;
    int key;
    int presses;
    float expected; // the editor's value afterwards, within 1e-4
    const char* shown;
};

std::ostream& operator<<(std::ostream& out, const StepCase& c) {
    return out << c.caption << (c.key == kVkRight ? " Right x" : " Left x") << c.presses;
}

// Any caption other than the two camera ones is taken for the fine tuning speed, so a new stepper
// needs its own branch here.
float EditorValue(const std::string& caption) {
    const Editor& editor = Editor::Get();
    if (caption == "Camera speed")
        return editor.cameraSpeed;
    if (caption == "Camera fov")
        return editor.cameraFov;
    return editor.fineTuningSpeed;
}

class SettingsStepper : public testing::TestWithParam<StepCase> {};

// Presses the key the given number of times and compares the result in three places: the editor's
// field, the text in the menu, and, for the two camera settings, the open free camera.
TEST_P(SettingsStepper, StepsWithinItsBoundsAndShowsTheValue) {
    const StepCase& c = GetParam();
    MenuScene scene;
    OpenSettings(scene);
    scene.Highlight(c.caption);
    for (int i = 0; i < c.presses; ++i)
        scene.Press(c.key);
    // The speeds are sums of many steps of 0.05, which a float cannot hold exactly, so they are
    // compared within a tolerance. The text on screen is rounded to two decimals and must match
    // exactly.
    EXPECT_NEAR(EditorValue(c.caption), c.expected, 1e-4);
    EXPECT_EQ(ShownValue(scene, c.caption), c.shown);
    ASSERT_NE(TheFreeCamera, nullptr);
    // Made into a string because two char pointers would compare addresses, not text. The camera's
    // value is compared exactly, since it has to be the editor's own value and not a second sum.
    if (std::string(c.caption) == "Camera speed") {
        EXPECT_EQ(TheFreeCamera->baseSpeed, Editor::Get().cameraSpeed) << "the camera follows";
    }
    if (std::string(c.caption) == "Camera fov") {
        EXPECT_EQ(TheFreeCamera->fieldOfView, Editor::Get().cameraFov) << "the camera follows";
    }
}

// Both speeds start at 1 and move by 0.05, the field of view starts at 50 and moves by 1. Twenty
// presses to the right give 1 + 20 * 0.05 = 2.00, which is not yet the end: one more gives 2.05,
// and 24 presses still give 2.05. Leftwards the camera speed stops at 0.5 and the fine tuning at
// 0.05. The field of view stays within 10 to 120: 51 presses left would give -1, and the result is
// 10.
INSTANTIATE_TEST_SUITE_P(Bounds, SettingsStepper,
                         testing::Values(StepCase{"Camera speed", kVkRight, 20, 2.0f, "2.00"},
                                         StepCase{"Camera speed", kVkRight, 21, 2.05f, "2.05"},
                                         StepCase{"Camera speed", kVkRight, 24, 2.05f, "2.05"},
                                         StepCase{"Camera speed", kVkLeft, 10, 0.5f, "0.50"},
                                         StepCase{"Camera speed", kVkLeft, 13, 0.5f, "0.50"},
                                         StepCase{"Fine tuning speed", kVkRight, 22, 2.05f, "2.05"},
                                         StepCase{"Fine tuning speed", kVkLeft, 19, 0.05f, "0.05"},
                                         StepCase{"Fine tuning speed", kVkLeft, 22, 0.05f, "0.05"},
                                         StepCase{"Camera fov", kVkLeft, 39, 11.0f, "11.00"},
                                         StepCase{"Camera fov", kVkLeft, 51, 10.0f, "10.00"},
                                         StepCase{"Camera fov", kVkRight, 72, 120.0f, "120.00"},
                                         StepCase{"Camera fov", kVkRight, 3, 53.0f, "53.00"}));

// The editor's values are set before the scene exists, so the menus are built with them already in
// place. The rows must show these values and not the usual starting ones.
TEST(SettingsMenu, StartsWithTheEditorsValuesAndUntickedSwitches) {
    Editor& editor = Editor::Get();
    editor.cameraFov = 65.0f; // as read from the settings file at start
    editor.fineTuningSpeed = 0.75f;
    editor.cameraSpeed = 1.5f;
    MenuScene scene;
    OpenSettings(scene);
    const sim::ScreenView view = scene.Screen();
    // Fatal, because the rows are read by index below. The order of the captions is part of what
    // is checked.
    ASSERT_EQ(view.menu.rows.size(), 8u);
    const char* const captions[] = {"Camera fov",
                                    "Camera speed",
                                    "Clear ped pool on load",
                                    "Fine tuning speed",
                                    "Show camera position",
                                    "Show scenario positions",
                                    "Show hashes of selected object",
                                    "Save settings"};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(view.menu.rows[i].caption, captions[i]);
    EXPECT_EQ(view.menu.rows[0].value, "65.00");
    EXPECT_EQ(view.menu.rows[1].value, "1.50");
    EXPECT_EQ(view.menu.rows[3].value, "0.75");
    // An optional holding false is a switch that is drawn unticked. It differs from an empty
    // optional, which a row without a tick box would have.
    for (std::size_t i : {2u, 4u, 5u, 6u})
        EXPECT_EQ(view.menu.rows[i].checked, std::optional<bool>(false)) << captions[i];
}

// A field of view of 150 in settings.xml starts the menu at its bound and
// steps down from there.
TEST(SettingsMenu, AFieldOfViewReadFromTheFileIsShownAndSteppedWithinTheBounds) {
    MenuScene scene;
    // The file lies in the scene's simulated host, so the scene comes first, then the file, then
    // LoadSettings that reads it.
    scene.host.WriteFile("Kestrin/settings.xml",
                         "<Settings>\n    <Editor Cameraspeed=\"1\" CameraFov=\"150\" "
                         "RotationSpeed=\"1\" MenuKey=\"116\"/>\n</Settings>\n");
    LoadSettings();
    // The bound is applied while loading: 150 becomes 120 in the editor itself, before a menu or a
    // camera reads it.
    EXPECT_EQ(Editor::Get().cameraFov, 120.0f);
    scene.OpenEditor();
    // The menu as the start-up builds it, after the settings were read.
    scene.manager.OpenMenu(BuildSettingsMenu(scene.manager));
    ASSERT_EQ(scene.TopTitle(), "Settings");
    // One frame draws the menu that was just opened, so the screen read below shows its rows.
    scene.Frames(1);
    EXPECT_EQ(ShownValue(scene, "Camera fov"), "120.00");
    ASSERT_NE(TheFreeCamera, nullptr);
    EXPECT_EQ(TheFreeCamera->fieldOfView, 120.0f) << "the camera opened with the bounded value";
    scene.Highlight("Camera fov");
    scene.Press(kVkRight);
    EXPECT_EQ(ShownValue(scene, "Camera fov"), "120.00");
    // The first step down must show at once. Had 150 been kept behind a shown 120, the player
    // would have to press many times before the number moved.
    scene.Press(kVkLeft);
    EXPECT_EQ(ShownValue(scene, "Camera fov"), "119.00");
    EXPECT_EQ(Editor::Get().cameraFov, 119.0f);
}

// Writes the field directly, without the stepper. The row must take its text from the editor again
// as frames are drawn, and not keep a copy of its own.
TEST(SettingsMenu, CameraSpeedShowsTheStoredSpeedWhoeverChangedIt) {
    MenuScene scene;
    OpenSettings(scene);
    Editor::Get().cameraSpeed = 1.25f;
    scene.Frames(2);
    EXPECT_EQ(ShownValue(scene, "Camera speed"), "1.25");
}

// The pointer to a member names the flag that belongs to each caption, so one loop covers all four
// switches. Choosing a row twice must bring its flag back to false, which also leaves it as it was
// for the next tests.
TEST(SettingsMenu, EachSwitchTogglesItsEditorFlag) {
    struct Case {
        const char* caption;
        bool Editor::*flag;
    };
    const Case cases[] = {{"Clear ped pool on load", &Editor::clearPedPool},
                          {"Show camera position", &Editor::showCameraPosition},
                          {"Show scenario positions", &Editor::showScenarioPoints},
                          {"Show hashes of selected object", &Editor::showHash}};
    MenuScene scene;
    OpenSettings(scene);
    Editor& editor = Editor::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        scene.Choose(c.caption);
        EXPECT_TRUE(editor.*c.flag);
        // Declared inside the loop and before the row, because the row points into it.
        sim::ScreenView view;
        const sim::MenuRowView* row = ShownRow(scene, c.caption, view);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->checked, std::optional<bool>(true));
        scene.Choose(c.caption);
        EXPECT_FALSE(editor.*c.flag);
    }
}

// Starts from 1, 1 and 50: three steps up give a camera speed of 1.15, one step down a fine tuning
// speed of 0.95, and one step up a field of view of 51. Nothing is read from the file until "Save
// settings" is chosen.
TEST(SettingsMenu, SaveSettingsWritesTheCamerasSpeedAndTheEditorsValues) {
    MenuScene scene;
    OpenSettings(scene);
    scene.Highlight("Camera speed");
    for (int i = 0; i < 3; ++i)
        scene.Press(kVkRight);
    scene.Highlight("Fine tuning speed");
    scene.Press(kVkLeft);
    scene.Highlight("Camera fov");
    scene.Press(kVkRight);
    scene.Choose("Save settings");

    tinyxml2::XMLDocument saved;
    ASSERT_EQ(saved.Parse(scene.host.ReadFile("Kestrin/settings.xml").c_str()),
              tinyxml2::XML_SUCCESS);
    // Looked up in two guarded steps, because FirstChildElement returns null when the element is
    // missing, and calling it again on null would crash instead of failing the assertion below.
    const tinyxml2::XMLElement* editor =
        saved.FirstChildElement("Settings")
            ? saved.FirstChildElement("Settings")->FirstChildElement("Editor")
            : nullptr;
    ASSERT_NE(editor, nullptr);
    EXPECT_NEAR(editor->FloatAttribute("Cameraspeed"), 1.15f, 1e-4);
    // The fine tuning speed is stored under the attribute RotationSpeed, the same one the loader
    // test above writes.
    EXPECT_NEAR(editor->FloatAttribute("RotationSpeed"), 0.95f, 1e-4);
    EXPECT_NEAR(editor->FloatAttribute("CameraFov"), 51.0f, 1e-4);
}

} // namespace
