// The main menu's map rows driven by keys from F5: saving by name, the
// "Maps" list, loading, and unloading after the question.
#include "tests/menus/MenuScene.h"

#include "menus/MapMenus.h"

#include "ui/WidgetList.h"

#include "editor_state/Editor.h"
#include "entities/pObject.h"
#include "files/ListFiles.h"
#include "ui/InputState.h"

#include <gtest/gtest.h>

#include <filesystem>

using menutest::MenuScene;

namespace {

// Only the last extension goes: "old.map.xml" is offered as "old.map". A path that ends in a slash
// has no file name, so the offer is empty, as it is for an empty path.
TEST(MapName, OfferedNameIsTheFilesNameWithoutFolderAndLastExtension) {
    const struct {
        const char* current;
        const char* offered;
    } cases[] = {{"Kestrin/Maps/fort.xml", "fort"},
                 {"MyFort", "MyFort"},
                 {"Kestrin/Maps/Autoload/old.map.xml", "old.map"},
                 {"", ""},
                 {"Kestrin/Maps/", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(OfferedMapName(c.current), c.offered) << c.current;
}

// An object in the world and in PlacedObjects, as placing leaves it.
void PlaceObject(MenuScene& scene, std::uint32_t model) {
    // The entity comes first because the editor's record is made from its handle.
    const std::int32_t handle =
        scene.host.world().CreateEntity(sim::EntityKind::Object, model, {1.0f, 2.0f, 3.0f});
    // Takes the same position and model as the entity, so that the world and PlacedObjects agree.
    pObject::Place(handle, {1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, static_cast<GameHash>(model),
                   false);
}

// Reads the rows on the screen, not those of the whole menu. A menu shows at most ten at a time,
// so the result equals a full list only for short menus.
std::vector<std::string> ShownCaptions(const MenuScene& scene) {
    std::vector<std::string> out;
    for (const auto& row : scene.Screen().menu.rows)
        out.push_back(row.caption);
    return out;
}

// Goes through the whole saving dialogue: opens the name field, makes sure there is exactly one,
// types the name and confirms by holding the accept control. The frames after it let the editor
// act on the answer.
void SaveAs(MenuScene& scene, const std::string& typed) {
    scene.Choose("Save Map");
    ASSERT_EQ(scene.Screen().CountWindows(sim::WindowKind::SaveMap), 1u);
    scene.Type(typed);
    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 600);
    scene.Frames(2);
}

TEST(MapMenus, SaveByNameThenLoadMapListsAndLoadsItAndUnloadMapAsksAndUnloads) {
    MenuScene scene;
    // The test's model number is made up; treating every model as known and loading without delay
    // lets the object be placed and loaded back at once.
    scene.host.streaming().assumeAllKnown = true;
    scene.host.streaming().loadDelayMs = 0;
    scene.OpenEditor();
    PlaceObject(scene, 4242);
    Editor& editor = Editor::Get();

    SaveAs(scene, "fort");
    const std::filesystem::path file = scene.host.WorkDir() / "Kestrin/Maps/fort.xml";
    ASSERT_TRUE(std::filesystem::exists(file)) << "saved under the lower-cased name";
    // The file must hold the placed object too, not just exist.
    EXPECT_NE(scene.host.ReadFile("Kestrin/Maps/fort.xml").find("<Object"), std::string::npos);
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::Card), 1u) << "\"Map Saved\"";

    scene.Choose("Unload map");
    ASSERT_EQ(scene.Screen().CountWindows(sim::WindowKind::UnloadCheck), 1u);
    EXPECT_EQ(PlacedObjects.size(), 1u) << "nothing goes before the answer";
    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 400);
    scene.Frames(2);
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::UnloadCheck), 0u);
    EXPECT_TRUE(PlacedObjects.empty());
    // Unloading forgets the name as well as the objects; the tests below rely on this when they
    // use the name as a sign that nothing was unloaded.
    EXPECT_EQ(editor.currentMapName, "");
    scene.Wait(300); // the accept control let go: no longer busy

    scene.Choose("Load map");
    EXPECT_EQ(scene.TopTitle(), "Maps");
    // Compared with the listing itself, so the rows must also keep the order in which the folder
    // is read.
    EXPECT_EQ(ShownCaptions(scene), ListFiles("Kestrin/Maps"));
    scene.Choose("fort.xml");
    ASSERT_EQ(PlacedObjects.size(), 1u);
    // PlacedObjects was empty before the load, so this model number has been written to the file
    // and read back from it.
    EXPECT_EQ(PlacedObjects[0]->Hash, 4242);
    EXPECT_EQ(editor.currentMapName, "Kestrin/Maps/fort.xml");
}

TEST(MapMenus, MapsListsTheFilesOfTheFolderButNotItsFoldersAndIsReleasedOnBack) {
    MenuScene scene;
    scene.host.WriteFile("Kestrin/Maps/a.xml", "<Map/>");
    scene.host.WriteFile("Kestrin/Maps/b.txt", "<Map/>");
    // Creates the subfolder along with a file in it: neither "Autoload" nor "c.xml" may turn up
    // among the rows. "b.txt" above must, as the extension does not matter.
    scene.host.WriteFile("Kestrin/Maps/Autoload/c.xml", "<Map/>");
    scene.OpenEditor();
    // Counted before the list is opened, to tell the menus that are always there from the one
    // built on opening.
    const std::size_t staticMenus = scene.manager.Menus().size();
    scene.Choose("Load map");
    std::vector<std::string> rows = ShownCaptions(scene);
    EXPECT_EQ(rows, ListFiles("Kestrin/Maps"));
    // Sorted because the order of a folder listing is not fixed, while the expected names are
    // written in alphabetical order.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"a.xml", "b.txt"}));
    EXPECT_EQ(scene.Screen().menu.counter, "1/2");

    scene.Press(uitest::kVkNumpad0);
    EXPECT_EQ(scene.TopTitle(), "Kestrin");
    EXPECT_EQ(scene.manager.Menus().size(), staticMenus) << "each opening builds a new list";
    scene.Choose("Load map");
    // One more than the static menus, not two: the list of the first opening is gone and a new one
    // has taken its place.
    EXPECT_EQ(scene.manager.Menus().size(), staticMenus + 1);
}

TEST(MapMenus, SaveMapOpensOneFieldAndNoneWhileTheCardIsShown) {
    MenuScene scene;
    scene.OpenEditor();
    Editor& editor = Editor::Get();
    // Set directly instead of loading a map; the field must offer the name stripped of folder and
    // last extension.
    editor.currentMapName = "Kestrin/Maps/Autoload/old.map.xml";
    scene.Choose("Save Map");
    EXPECT_EQ(scene.WindowText(sim::WindowKind::SaveMap, 0.5f, 0.484f), "old.map");
    EditorUI::InputState::Get().CancelFocusedWindow();
    scene.Choose("Save Map");
    // Choosing the row a second time must still leave a single name field.
    EXPECT_EQ(EditorUI::WidgetList::Get().CountOfKind(EditorUI::WidgetSaveMapInput), 1u);

    // Starts the second half with no widgets, so that the zero counted below means the row opened
    // no field.
    EditorUI::WidgetList::Get().Clear();
    editor.mapSaved = true; // a save just finished: the card shows
    EditorUI::InputState::Get().CancelFocusedWindow();
    scene.Frames(1);
    scene.Highlight("Save Map");
    // Press and release are sent separately so that the busy flag can be looked at in between.
    scene.host.KeyDown(uitest::kVkReturn);
    scene.Frames(1);
    EXPECT_EQ(EditorUI::WidgetList::Get().CountOfKind(EditorUI::WidgetSaveMapInput), 0u);
    EXPECT_TRUE(EditorUI::InputState::Get().Busy()) << "the flag stays set while Enter is down";
    scene.host.KeyUp(uitest::kVkReturn);
    scene.Frames(1);
    EXPECT_FALSE(EditorUI::InputState::Get().Busy()) << "Enter's release is the accept control's";
    // Counted again after the release, as letting go of the key must not open the field late.
    EXPECT_EQ(EditorUI::WidgetList::Get().CountOfKind(EditorUI::WidgetSaveMapInput), 0u);
}

TEST(MapMenus, UnloadAndLoadDoNothingWhileBusyOrWhileSomethingIsSelected) {
    MenuScene scene;
    scene.host.WriteFile("Kestrin/Maps/a.xml", "<Map/>");
    scene.OpenEditor();
    Editor& editor = Editor::Get();
    // A sign to watch: unloading would empty the name and loading would replace it with the file's
    // path.
    editor.currentMapName = "keep";

    EditorUI::InputState::Get().SetBusyUntilAcceptReleased();
    scene.Choose("Unload map");
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::UnloadCheck), 0u);
    // Lifts the busy state, so that in the second half the selection alone can be what stops the
    // rows.
    EditorUI::InputState::Get().AcceptReleased();

    editor.mode = ModeObject;              // an object is selected and being edited
    editor.propertyMenuOpen.object = true; // its menu stands in the main menu's place here
    scene.Choose("Unload map");
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::UnloadCheck), 0u);
    EXPECT_FALSE(scene.Screen().status.empty()) << "the player is told why";
    scene.Choose("Load map");
    // The list itself still opens with an object selected; the refusal comes when a file is
    // chosen.
    scene.Choose("a.xml");
    EXPECT_EQ(editor.currentMapName, "keep");
    EXPECT_EQ(editor.mode, ModeObject);
}

// The editing state counts at the moment of the answer, not only when the row is chosen. Here the
// question is asked while unloading is allowed and accepted when it no longer is.
TEST(MapMenus, AnUnloadAnsweredAfterEditingStartedKeepsTheMap) {
    MenuScene scene;
    scene.OpenEditor();
    PlaceObject(scene, 7);
    Editor& editor = Editor::Get();
    editor.currentMapName = "keep";
    scene.Choose("Unload map");
    ASSERT_EQ(scene.Screen().CountWindows(sim::WindowKind::UnloadCheck), 1u);
    editor.mode = ModePlacing; // the question still open
    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 400);
    scene.Frames(2);
    // The question closes although its answer had no effect, so it does not stay in the player's
    // way.
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::UnloadCheck), 0u);
    EXPECT_EQ(PlacedObjects.size(), 1u);
    EXPECT_EQ(editor.currentMapName, "keep");
}

TEST(MapMenus, NoKeepsTheMap) {
    MenuScene scene;
    scene.OpenEditor();
    // One object in place, so an unload that went through would be seen in the list as well as in
    // the name.
    PlaceObject(scene, 7);
    Editor::Get().currentMapName = "keep";
    scene.Choose("Unload map");
    // Held as long as the accept control in the tests that answer yes, so only the choice of
    // control differs.
    scene.host.HoldControl("INPUT_FRONTEND_CANCEL", 400);
    scene.Frames(2);
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::UnloadCheck), 0u);
    EXPECT_EQ(PlacedObjects.size(), 1u);
    EXPECT_EQ(Editor::Get().currentMapName, "keep");
}

} // namespace
