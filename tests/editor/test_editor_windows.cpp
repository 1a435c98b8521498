// The editor's windows in the simulated game, read back from the frame's
// draws: the error window with its wrapped text and "OK" hold, the info
// window, and the backdrop with the current map's name.
#include "tests/ui/UiScene.h"

#include "editor/ErrorText.h"
#include "editor/ErrorWindow.h"
#include "editor/MainMenuBackdrop.h"
#include "editor/RadianInfoWindow.h"
#include "editor_state/Editor.h"
#include "host/PromptManager.h"
#include "sim/Joaat.h"
#include "ui/InputState.h"
#include "ui/WidgetList.h"

#include <gtest/gtest.h>

using namespace uitest;
using EditorUI::WidgetList;

namespace {

const sim::TextDraw* DrawnText(const sim::FrameDraws& frame, float x, float y) {
    for (const auto& item : frame.items)
        if (item.kind == sim::DrawKind::Text && std::fabs(item.text.x - x) < 1e-4f &&
            std::fabs(item.text.y - y) < 1e-4f)
            return &item.text;
    return nullptr;
}

std::string LongMessage() {
    std::string text = "Error in Kestrin/scripts/door.chai:";
    for (int i = 0; i < 60; ++i)
        text += " token" + std::to_string(i);
    return text;
}

TEST(ErrorWindowScreen, DrawsPanelRedTitleAndTheWrappedText) {
    UiScene scene;
    const std::string message = LongMessage();
    ShowErrorWindow("Script Error", message);
    scene.Frames(1);

    const sim::ScreenView screen = scene.Screen();
    ASSERT_EQ(screen.CountWindows(sim::WindowKind::Error), 1u);
    const sim::WindowView& window = *screen.Window(sim::WindowKind::Error);
    const sim::SpriteDraw* panel = window.Sprite("help_text_1b");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->dictionary, "generic_textures");
    EXPECT_EQ(panel->colour, (sim::Colour{0, 0, 0, 245}));
    EXPECT_NEAR(panel->width, 0.465f, 1e-6f);
    ASSERT_NE(window.Sprite("  divider_line"), nullptr);

    const sim::TextDraw* title = DrawnText(scene.host.LastFrame(), 0.65f, 0.35f);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Script Error");
    EXPECT_EQ(title->style.colour, (sim::Colour{255, 15, 15, 255}));
    EXPECT_TRUE(title->style.centred);
    EXPECT_FLOAT_EQ(title->style.scaleY, 0.55f);
    EXPECT_EQ(title->style.effect[0], 25);

    const sim::TextDraw* body = DrawnText(scene.host.LastFrame(), 0.45f, 0.4f);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->text, WrapErrorText(message));
    EXPECT_NE(body->text, message) << "a text this long is broken into lines";
    EXPECT_FALSE(body->style.centred);
    EXPECT_FLOAT_EQ(body->style.scaleY, 0.3f);
    EXPECT_EQ(body->style.colour, (sim::Colour{255, 255, 255, 255}));
}

TEST(ErrorWindowScreen, TheWindowListHoldsOneErrorWidgetWithItsTexts) {
    UiScene scene;
    {
        std::string title = "Settings";
        std::string text = "Kestrin/settings.xml could not be read";
        ShowErrorWindow(title, text);
    } // the caller's strings are gone; the window keeps its own
    scene.Frames(1);
    ASSERT_EQ(WidgetList::Get().CountOfKind(EditorUI::WidgetError), 1u);
    const ErrorWindow* found = nullptr;
    WidgetList::Get().Walk([&](EditorUI::Widget& w) {
        found = dynamic_cast<const ErrorWindow*>(&w);
        return found == nullptr;
    });
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->title(), "Settings");
    EXPECT_EQ(found->text(), "Kestrin/settings.xml could not be read");
    EXPECT_EQ(scene.WindowText(sim::WindowKind::Error, 0.45f, 0.4f),
              "Kestrin/settings.xml could not be read");
    EXPECT_TRUE(EditorUI::InputState::Get().Focus()) << "the window takes the input";
}

TEST(ErrorWindowScreen, OkHoldClosesTheWindowSetsBusyAndGivesTheInputBack) {
    UiScene scene;
    ShowErrorWindow("Script Error", "boom");
    scene.Frames(3);
    ASSERT_EQ(scene.host.prompts().All().size(), 1u) << "one OK prompt, made once";
    const sim::Prompt& ok = scene.host.prompts().All().begin()->second;
    EXPECT_EQ(ok.label, "OK");
    EXPECT_EQ(ok.control, sim::Joaat("INPUT_FRONTEND_ACCEPT"));
    EXPECT_EQ(ok.holdMs, 100u);
    EXPECT_TRUE(ok.enabled && ok.visible);

    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 50);
    EXPECT_EQ(WidgetList::Get().Size(), 1u) << "a short hold is not enough";
    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 120);
    EXPECT_TRUE(WidgetList::Get().Empty());
    EXPECT_FALSE(PromptManager::Get().Exists("ErrorOk"));
    EXPECT_TRUE(EditorUI::InputState::Get().Busy());
    EXPECT_FALSE(EditorUI::InputState::Get().Focus());
    scene.Frames(2);
    EXPECT_FALSE(EditorUI::InputState::Get().Focus());
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::Error), 0u);
}

TEST(ErrorWindowScreen, TwoWindowsNeedTwoHoldsAndTheSecondIsDrawnOnTheFirstsLastFrame) {
    UiScene scene;
    EditorUI::InputState& input = EditorUI::InputState::Get();
    ShowErrorWindow("First", "one");
    ShowErrorWindow("Second", "two");
    scene.Frames(1);
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::Error), 2u);

    // The control goes down; the frame on which the first hold completes
    // still draws both windows, and the second makes a fresh prompt.
    scene.host.PressControl("INPUT_FRONTEND_ACCEPT");
    std::size_t windowsOnClosingFrame = 0;
    for (int frame = 0; frame < 20 && WidgetList::Get().Size() == 2; ++frame) {
        scene.Frames(1);
        windowsOnClosingFrame = scene.Screen().CountWindows(sim::WindowKind::Error);
    }
    scene.host.ReleaseControl("INPUT_FRONTEND_ACCEPT");
    scene.Frames(1);
    EXPECT_EQ(windowsOnClosingFrame, 2u);
    ASSERT_EQ(WidgetList::Get().Size(), 1u);
    EXPECT_TRUE(input.Busy());
    EXPECT_TRUE(PromptManager::Get().Exists("ErrorOk"));
    EXPECT_EQ(scene.WindowText(sim::WindowKind::Error, 0.65f, 0.35f), "Second");

    input.AcceptReleased();
    scene.Frames(2);
    EXPECT_EQ(WidgetList::Get().Size(), 1u) << "the first hold does not close the second";
    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 120);
    EXPECT_TRUE(WidgetList::Get().Empty());
    EXPECT_TRUE(input.Busy());
    EXPECT_FALSE(PromptManager::Get().Exists("ErrorOk"));
}

TEST(InfoWindowScreen, ShowsTheEntitysModelHashAndClosesWithOk) {
    UiScene scene;
    const std::int32_t entity =
        scene.host.world().CreateEntity(sim::EntityKind::Object, 0xDEADBEEF, {0, 5, 0});
    WidgetList::Get().Open(std::make_unique<EditorUI::RadianInfoWindow>("info", entity));
    scene.Frames(1);
    const sim::WindowView window = scene.Window(sim::WindowKind::Info);
    ASSERT_NE(window.TextAt(0.65f, 0.35f), nullptr);
    EXPECT_EQ(window.TextAt(0.65f, 0.35f)->text, "info");
    EXPECT_EQ(window.TextAt(0.65f, 0.35f)->colour, (sim::Colour{255, 15, 15, 255}));
    ASSERT_NE(window.TextAt(0.45f, 0.4f), nullptr);
    EXPECT_EQ(window.TextAt(0.45f, 0.4f)->text, "Hash:");
    ASSERT_NE(window.TextAt(0.48f, 0.4f), nullptr);
    EXPECT_EQ(window.TextAt(0.48f, 0.4f)->text,
              std::to_string(static_cast<std::int32_t>(0xDEADBEEF)));
    EXPECT_TRUE(EditorUI::InputState::Get().Focus());

    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 120);
    EXPECT_TRUE(WidgetList::Get().Empty());
    EXPECT_TRUE(EditorUI::InputState::Get().Busy());
    EXPECT_FALSE(EditorUI::InputState::Get().Focus());
}

TEST(InfoWindowScreen, AGoneEntityShowsTheLabelAlone) {
    UiScene scene;
    WidgetList::Get().Open(std::make_unique<EditorUI::RadianInfoWindow>("info", 0x7777));
    scene.Frames(1);
    const sim::WindowView window = scene.Window(sim::WindowKind::Info);
    EXPECT_EQ(window.texts.size(), 2u) << "title and \"Hash:\"";
}

TEST(BackdropScreen, ShowsTheCurrentMapsLastPathPartAndTheVersion) {
    struct Row {
        const char* mapName;
        const char* line;
    };
    const Row rows[] = {
        {"", "Current Map: None"},
        {"Kestrin/Maps/Autoload/a.xml", "Current Map: a.xml"},
        {"mymap", "Current Map: mymap"},
        {"Kestrin/Maps/", "Current Map: None"},
        {"C:\\Games\\RDR2\\Kestrin\\Maps\\fort.xml", "Current Map: fort.xml"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(EditorUI::CurrentMapLine(row.mapName), row.line) << row.mapName;

    UiScene scene;
    WidgetList::Get().Open(std::make_unique<EditorUI::MainMenu>());
    Editor::Get().currentMapName = "Kestrin/Maps/Autoload/camp.xml";
    scene.Frames(1);
    const sim::WindowView window = scene.Window(sim::WindowKind::Backdrop);
    const sim::SpriteDraw* backdrop = window.Sprite("scoreboard_bg_1a");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->dictionary, "mp_lobby_textures");
    EXPECT_EQ(backdrop->colour, (sim::Colour{15, 0, 0, 245}));
    EXPECT_NE(window.Sprite("crafting_highlight_b"), nullptr);
    EXPECT_NE(window.Sprite("title_divider"), nullptr);
    const sim::WindowText* map = window.TextAt(0.019f, 0.725f);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->text, "Current Map: camp.xml");
    EXPECT_NE(map->raw.find("$creditNames"), std::string::npos);
    EXPECT_FLOAT_EQ(map->scale, 0.3f);
    const sim::WindowText* version = window.TextAt(0.233f, 0.725f);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text, "Beta v 0.1.6.1");
    EXPECT_FALSE(EditorUI::InputState::Get().Focus())
        << "the backdrop leaves the input to the menus";
}

} // namespace
