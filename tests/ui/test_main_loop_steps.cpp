// The main loop's steps on menus and windows, run by its real pass: the Num
// Lock toast, the "Map Saved" card, the failed-save notice, the main menu's
// help line, the animal
// pictures and settings icon, pop requests, Tab, "Edit Ped" clean-up and the
// menu-scroll controls.
#include "tests/ui/UiScene.h"

#include "ui/InputField.h"
#include "ui/WidgetList.h"

#include "editor_state/Editor.h"
#include "files/SaveMap.h"
#include "host/ScreenNotice.h"
#include "ui/InputState.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace uitest;
using EditorUI::WidgetList;

namespace {

TEST(MainLoopSteps, NumLockToastOncePerTimeNumLockIsOff) {
    UiScene scene;
    scene.Frames(2);
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::NumLockToast), 0u);
    scene.host.SetNumLock(false);
    scene.Frames(5);
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::NumLockToast), 1u)
        << "shown while the editor is closed, and only once";
    scene.host.SetNumLock(true);
    scene.Frames(2);
    EXPECT_TRUE(scene.Screen().windows.empty());
    EXPECT_EQ(WidgetList::Get().Size(), 0u);
    scene.host.SetNumLock(false);
    scene.Frames(2);
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::NumLockToast), 1u);
}

TEST(MainLoopSteps, MapSavedCardWhileAMenuIsOpen) {
    UiScene scene;
    Editor& editor = Editor::Get();
    editor.currentMapName = "harbour";
    editor.mapSaved = true;
    scene.Frames(2);
    EXPECT_TRUE(editor.mapSaved) << "no menu open: the card waits";
    EXPECT_EQ(WidgetList::Get().Size(), 0u);

    scene.manager.OpenMenu(scene.ListMenu("Kestrin", 6));
    scene.Frames(2);
    EXPECT_FALSE(editor.mapSaved);
    EXPECT_EQ(scene.WindowText(sim::WindowKind::Card, 0.91f, 0.111f), "harbour");
    EXPECT_EQ(scene.WindowText(sim::WindowKind::Card, 0.91f, 0.028f), "Map Saved");
    editor.currentMapName = "renamed";
    scene.Frames(1);
    EXPECT_EQ(scene.WindowText(sim::WindowKind::Card, 0.91f, 0.111f), "harbour")
        << "the name is copied when the card is made";
}

bool ShowsText(const sim::ScreenView& screen, const std::string& text) {
    return std::find(screen.otherTexts.begin(), screen.otherTexts.end(), text) !=
           screen.otherTexts.end();
}

TEST(MainLoopSteps, AFailedSaveShowsItsNoticeForTwoSeconds) {
    struct Case {
        const char* name;
        bool fails;
    };
    const Case cases[] = {
        {"sub/evil", true}, // refused name
        {"LPT1", true},     // refused name
        {"harbour", false}, // written: the card tells instead
    };
    for (const Case& c : cases) {
        UiScene scene;
        GetScreenNotice().text = nullptr;
        scene.manager.OpenMenu(scene.ListMenu("Kestrin", 6));
        scene.Frames(1);
        SaveMap(c.name);
        scene.Frames(2);
        EXPECT_EQ(ShowsText(scene.Screen(), "Save Failed!"), c.fails) << c.name;
        EXPECT_EQ(scene.Screen().status, "") << c.name << ": the status line stays free";
        scene.Wait(1800);
        EXPECT_EQ(ShowsText(scene.Screen(), "Save Failed!"), c.fails) << c.name << " at 1.8 s";
        scene.Wait(400);
        EXPECT_FALSE(ShowsText(scene.Screen(), "Save Failed!")) << c.name << " after 2 s";
        EXPECT_EQ(GetScreenNotice().text, nullptr) << c.name << ": cleared once expired";
    }
}

TEST(MainLoopSteps, MainMenuHelpLineFollowsTheHighlightedRow) {
    UiScene scene;
    EditorUI::Menu* main = scene.ListMenu("Kestrin", 8);
    scene.manager.OpenMenu(main);
    const char* const help[] = {"Create a new map or modify the current one",
                                "Save the current map",
                                "Load a map",
                                "Unload the current map",
                                "Customize the editor",
                                "Leave the editor and play any loaded map",
                                "",
                                ""};
    for (int row = 0; row < 8; ++row) {
        main->HighlightAt(row);
        scene.Frames(1);
        EXPECT_EQ(scene.Screen().helpLine, help[row]) << "row " << row;
    }
    scene.manager.OpenMenu(scene.ListMenu("Place objects", 3));
    scene.Frames(1);
    EXPECT_EQ(scene.Screen().helpLine, "") << "only under the main menu";
}

TEST(MainLoopSteps, BirdsAndPredatorsShowThePictureOfTheHighlightedRow) {
    struct Case {
        const char* title;
        int entries;
        int page;
        int row;
        const char* picture;
    };
    const Case cases[] = {{"Birds", 25, 1, 2, "animal_hawk_ferruginous"},
                          {"Birds", 25, 2, 4, "animal_turkey_eastern"},
                          {"Predators", 12, 0, 3, "animal_bear"},
                          {"Predators", 12, 1, 1, "animal_wolf_gray"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        UiScene scene;
        EditorUI::Menu* menu = scene.ListMenu(c.title, c.entries);
        menu->HighlightAt(c.page * EditorUI::kRowsPerPage + c.row);
        scene.manager.OpenMenu(menu);
        scene.Frames(1);
        const sim::ScreenView view = scene.Screen();
        ASSERT_EQ(view.pictures.size(), 1u);
        EXPECT_EQ(view.pictures[0].dictionary, "satchel_textures");
        EXPECT_EQ(view.pictures[0].texture, c.picture);
    }
}

TEST(MainLoopSteps, PicturesPulseAndTheSettingsIconSpins) {
    UiScene scene;
    scene.manager.OpenMenu(scene.ListMenu("Settings", 4));
    std::vector<int> alphas;
    std::vector<float> headings;
    for (int i = 0; i < 3; ++i) {
        scene.Frames(1);
        const sim::ScreenView view = scene.Screen();
        ASSERT_EQ(view.pictures.size(), 1u);
        EXPECT_EQ(view.pictures[0].texture, "settings");
        alphas.push_back(view.pictures[0].alpha);
        headings.push_back(view.pictures[0].heading);
    }
    // One use per frame: the alpha turns at 255 and falls by 1; the angle
    // moves on by one degree.
    EXPECT_EQ(alphas[1] - alphas[0], -1);
    EXPECT_EQ(alphas[2] - alphas[1], -1);
    EXPECT_FLOAT_EQ(headings[1] - headings[0], 1.0f);
    EXPECT_FLOAT_EQ(headings[2] - headings[1], 1.0f);
}

TEST(MainLoopSteps, PopRequestsAreServedOnTheNextPass) {
    UiScene scene;
    for (const char* title : {"One", "Two", "Three", "Four"})
        scene.manager.OpenMenu(scene.ListMenu(title, 1));
    Editor& editor = Editor::Get();
    editor.popOneRequest = true;
    scene.Frames(1);
    EXPECT_EQ(scene.manager.Stack().size(), 3u);
    EXPECT_FALSE(editor.popOneRequest);
    editor.popTwoRequest = true;
    scene.Frames(1);
    EXPECT_EQ(scene.manager.Stack().size(), 1u);
    EXPECT_FALSE(editor.popTwoRequest);
    editor.popTwoRequest = true;
    scene.Frames(1);
    EXPECT_TRUE(scene.manager.Stack().empty()) << "a pop on an empty stack does nothing";
    EXPECT_FALSE(editor.popTwoRequest);
}

TEST(MainLoopSteps, TabInIdleModeOpensOneSearchFieldReplacingResults) {
    UiScene scene;
    Editor& editor = Editor::Get();
    scene.manager.OpenMenu(scene.ListMenu("Kestrin", 6));
    scene.manager.OpenMenu(scene.ListMenu("Results", 3));
    editor.mode = ModePlacing;
    scene.host.KeyDown(kVkTab);
    scene.Frames(2);
    EXPECT_EQ(WidgetList::Get().Size(), 0u) << "only in idle mode";
    editor.mode = ModeIdle;
    scene.Frames(3);
    scene.host.KeyUp(kVkTab);
    scene.Frames(1);
    EXPECT_TRUE(EditorUI::InputState::Get().TextEntry());
    EXPECT_EQ(WidgetList::Get().Size(), 1u) << "Tab held over several frames opens one field";
    EXPECT_EQ(scene.Screen().menu.title, "Kestrin") << "the old results went";
    EXPECT_EQ(scene.WindowText(sim::WindowKind::Search, 0.5f, 0.435f), "Search Objects");
}

TEST(MainLoopSteps, EditPedClosesOnceTheEditorIsIdle) {
    UiScene scene;
    Editor& editor = Editor::Get();
    editor.mode = ModePed;
    scene.manager.OpenMenu(scene.ListMenu("Kestrin", 6));
    scene.manager.OpenMenu(scene.ListMenu("Edit Ped", 9));
    scene.Frames(2);
    EXPECT_EQ(scene.Screen().menu.title, "Edit Ped");
    editor.mode = ModeIdle;
    scene.Frames(2);
    EXPECT_EQ(scene.Screen().menu.title, "Kestrin");
}

TEST(MainLoopSteps, MenuScrollControlsMoveTheHighlightWithoutDelayOrSound) {
    UiScene scene;
    Editor& editor = Editor::Get();
    EditorUI::Menu* menu = scene.ListMenu("List", 12);
    scene.manager.OpenMenu(menu);
    scene.host.TapControl("INPUT_GAME_MENU_SCROLL_BACKWARD");
    EXPECT_EQ(menu->HighlightedIndex(), 0) << "the editor is closed";
    editor.mode = ModeIdle;
    scene.host.TapControl("INPUT_FRONTEND_RIGHT_AXIS_Y");
    EXPECT_EQ(menu->HighlightedIndex(), 11) << "up from the top wraps to the last entry";
    scene.host.TapControl("INPUT_GAME_MENU_SCROLL_BACKWARD");
    scene.host.TapControl("INPUT_GAME_MENU_SCROLL_BACKWARD");
    EXPECT_EQ(menu->HighlightedIndex(), 1);
    EXPECT_EQ(scene.manager.NextInputTick(), 0u) << "no input delay";
    scene.Frames(1);
    EXPECT_EQ(scene.HighlightedCaption(), "Entry 2");
}

} // namespace
