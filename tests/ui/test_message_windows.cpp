// The map name field's prompts, the "Map Saved" card's fade, the unload
// question and the Num Lock toast, run through the simulated game.
#include "tests/ui/UiScene.h"

#include "ui/InputField.h"
#include "ui/InputState.h"
#include "ui/MessageWindows.h"
#include "ui/SaveMapInputfield.h"
#include "ui/WidgetList.h"
#include "ui/WindowPass.h"

#include "editor_state/Editor.h"
#include "host/PromptManager.h"
#include "sim/Joaat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

using namespace uitest;
using EditorUI::WidgetList;

namespace {

// Returns the first prompt with this label, or null when there is none, which is why the tests
// assert on the result before reading its fields.
const sim::Prompt* GamePrompt(sim::Host& host, const std::string& label) {
    for (const auto& [handle, prompt] : host.prompts().All())
        if (prompt.label == label)
            return &prompt;
    return nullptr;
}

TEST(SaveMapField, CreatesSaveAndCancelHoldPromptsOnceAndTakesFocus) {
    UiScene scene;
    WidgetList::Get().Open(std::make_unique<EditorUI::SaveMapInputfield>("mymap"));
    // Several frames are needed to tell "made once" from "made each frame": two prompts per frame
    // would add up to six here.
    scene.Frames(3);
    EXPECT_TRUE(EditorUI::InputState::Get().Focus());
    const sim::Prompt* save = GamePrompt(scene.host, "Save");
    const sim::Prompt* cancel = GamePrompt(scene.host, "Cancel");
    ASSERT_NE(save, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(save->control, sim::Joaat("INPUT_FRONTEND_ACCEPT"));
    EXPECT_EQ(cancel->control, sim::Joaat("INPUT_FRONTEND_CANCEL"));
    EXPECT_EQ(save->holdMs, 500u);
    EXPECT_EQ(cancel->holdMs, 500u);
    EXPECT_EQ(scene.host.prompts().All().size(), 2u) << "made once, then only shown";
    const auto log = scene.host.LogLines();
    // The log is checked as well because the prompt count alone would also be 2 if the prompts
    // were deleted and made again on each frame.
    EXPECT_EQ(std::count(log.begin(), log.end(), "[Note] Creating Back prompt"), 1);
}

TEST(SaveMapField, ShortNameIsRefusedWithARedBoxAndTheFieldStays) {
    UiScene scene;
    // Three characters, one below the minimum of four. The message is shown from the first frame,
    // before any attempt to save, while the box is still white.
    auto* field = WidgetList::Get().Open(std::make_unique<EditorUI::SaveMapInputfield>("abc"));
    scene.Frames(1);
    // The view is kept in a named variable because the window pointer taken from it is read over
    // several lines.
    const sim::ScreenView screen = scene.Screen();
    const sim::WindowView* window = screen.Window(sim::WindowKind::SaveMap);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->TextAt(0.5f, 0.52f), nullptr) << "the message shows at once";
    EXPECT_EQ(window->TextAt(0.5f, 0.52f)->text, "Name needs to be atleast 4 charachter long");
    EXPECT_EQ(window->TextAt(0.5f, 0.435f)->text, "Save Map");
    EXPECT_EQ(window->TextAt(0.5f, 0.484f)->text, "abc");
    EXPECT_EQ(window->boxColour, (sim::Colour{255, 255, 255, 255}));

    // 600 ms is longer than the 500 ms hold, so the attempt does go through and it is the name
    // that gets refused. The box turns red only now.
    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 600);
    scene.Frames(1);
    EXPECT_TRUE(WidgetList::Get().Contains(field));
    EXPECT_EQ(scene.Window(sim::WindowKind::SaveMap).boxColour, (sim::Colour{255, 70, 70, 255}));
    EXPECT_TRUE(PromptManager::Get().Exists("savemap"));
}

TEST(SaveMapField, SaveClosesTheFieldDeletesBothPromptsAndSavesOnce) {
    UiScene scene;
    // Exactly four characters, the shortest name that is accepted.
    auto* field = WidgetList::Get().Open(std::make_unique<EditorUI::SaveMapInputfield>("abcd"));
    std::vector<std::string> saved;
    // The check runs inside the callback because the order matters: the field must already be off
    // the list when save is called. From then on the field pointer serves only as a key for
    // Contains and must not be dereferenced.
    field->save = [&](const std::string& name) {
        EXPECT_FALSE(WidgetList::Get().Contains(field)) << "the field is closed first";
        saved.push_back(name);
    };
    scene.Frames(1);
    // 200 ms stays under the 500 ms hold and 600 ms passes it, so only the second hold may save.
    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 200);
    EXPECT_TRUE(WidgetList::Get().Contains(field)) << "a short hold does not save";
    EXPECT_TRUE(saved.empty());
    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 600);
    EXPECT_FALSE(WidgetList::Get().Contains(field));
    // Comparing the whole vector checks the name and also that save ran a single time.
    EXPECT_EQ(saved, std::vector<std::string>{"abcd"});
    // Saving gives up the focus but leaves Busy set, whereas Cancel clears both.
    EXPECT_TRUE(EditorUI::InputState::Get().Busy());
    EXPECT_FALSE(EditorUI::InputState::Get().Focus());
    EXPECT_FALSE(PromptManager::Get().Exists("savemap"));
    EXPECT_FALSE(PromptManager::Get().Exists("Back"));
    EXPECT_TRUE(scene.host.prompts().All().empty());
    EXPECT_EQ(scene.Screen().Window(sim::WindowKind::SaveMap), nullptr);
}

TEST(SaveMapField, CancelClosesTheFieldAndClearsBusy) {
    UiScene scene;
    auto* field = WidgetList::Get().Open(std::make_unique<EditorUI::SaveMapInputfield>("abcd"));
    // Busy is set by hand first; otherwise finding it false at the end would not show that Cancel
    // cleared it.
    EditorUI::InputState::Get().SetBusyUntilAcceptReleased();
    scene.Frames(1);
    scene.host.HoldControl("INPUT_FRONTEND_CANCEL", 600);
    EXPECT_FALSE(WidgetList::Get().Contains(field));
    EXPECT_FALSE(EditorUI::InputState::Get().Busy());
    EXPECT_FALSE(EditorUI::InputState::Get().Focus());
    EXPECT_FALSE(PromptManager::Get().Exists("savemap"));
    EXPECT_FALSE(PromptManager::Get().Exists("Back"));
}

TEST(CardNote, StaysOpaqueThenFadesByTwoPerFrameAndLeaves) {
    UiScene scene;
    Editor::Get().currentMapName = "harbour";
    // Taken before the card is opened, so the 2500 ms below are counted from the card's creation.
    const std::uint32_t made = scene.host.Now();
    auto* card =
        WidgetList::Get().Open(std::make_unique<EditorUI::CardNote>("Map Saved", "harbour"));
    scene.Frames(1);
    const sim::ScreenView screen = scene.Screen();
    const sim::WindowView* view = screen.Window(sim::WindowKind::Card);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->texts.size(), 4u);
    EXPECT_EQ(view->texts[0].text, "Map Saved");
    // The font name is looked for in the raw string, since the plain text compared above holds
    // only the visible words.
    EXPECT_NE(view->texts[0].raw.find("$creditNames"), std::string::npos);
    EXPECT_EQ(view->texts[1].text, "Successfully saved the map");
    EXPECT_EQ(view->texts[2].text, "harbour");
    EXPECT_EQ(view->texts[3].text, "Your map can be found in~n~Kestrin/Maps/");

    // The condition looks one frame ahead, so the loop stops before the frame that would pass made
    // + 2500. Each frame run here must therefore still be opaque.
    while (scene.host.Now() + scene.host.FrameMs() <= made + 2500) {
        scene.Frames(1);
        ASSERT_EQ(card->alpha, 255) << "opaque until the expiry";
    }
    // Follows the alpha the card should be drawn with: 255, 253, and so on down to 1, which makes
    // 128 frames. It then becomes -1, and one more frame is drawn at alpha 0 before the card is
    // gone, giving 129.
    int expected = 255;
    int framesDrawnAfterExpiry = 0;
    while (WidgetList::Get().Contains(card)) {
        scene.Frames(1);
        // Read anew after each frame, because the window pointer belongs to this one view.
        const sim::ScreenView frameScreen = scene.Screen();
        const sim::WindowView* w = frameScreen.Window(sim::WindowKind::Card);
        ASSERT_NE(w, nullptr) << "drawn every frame until it leaves";
        EXPECT_EQ(w->alpha, std::max(expected, 0));
        ++framesDrawnAfterExpiry;
        if (expected >= 1)
            expected -= 2;
        // Ends the test if the card never leaves; without this limit the loop would run forever.
        ASSERT_LT(framesDrawnAfterExpiry, 200);
    }
    EXPECT_EQ(expected, -1);
    EXPECT_EQ(framesDrawnAfterExpiry, 129) << "128 fading frames, then it leaves";
    // The card is still drawn on the frame in which it leaves the list, so its absence from the
    // screen shows one frame later.
    scene.Frames(1);
    EXPECT_EQ(scene.Screen().Window(sim::WindowKind::Card), nullptr);
}

TEST(UnloadMapCheck, QuestionWithHoldPromptsThatNeed300Milliseconds) {
    UiScene scene;
    EditorUI::InputState::Get().FocusWindow();
    auto* check = WidgetList::Get().Open(std::make_unique<EditorUI::UnloadMapCheck>());
    scene.Frames(1);
    const sim::ScreenView screen = scene.Screen();
    const sim::WindowView* view = screen.Window(sim::WindowKind::UnloadCheck);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TextAt(0.65f, 0.35f)->text, "Unload map");
    EXPECT_EQ(view->TextAt(0.65f, 0.35f)->colour, (sim::Colour{255, 15, 15, 255}));
    EXPECT_EQ(view->TextAt(0.45f, 0.4f)->text, "Are you sure you want to unload the map?");
    const sim::Prompt* yes = GamePrompt(scene.host, "Yes");
    const sim::Prompt* no = GamePrompt(scene.host, "No");
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(yes->holdMs, 300u);
    EXPECT_EQ(no->holdMs, 300u);

    // Neither press reaches the 300 ms hold: one is a tap, the other lasts 150 ms. The two prompts
    // must then still be the only ones, neither deleted nor doubled.
    scene.host.TapControl("INPUT_FRONTEND_ACCEPT");
    scene.host.HoldControl("INPUT_FRONTEND_CANCEL", 150);
    scene.Frames(2);
    EXPECT_TRUE(WidgetList::Get().Contains(check)) << "quick presses do not answer";
    EXPECT_EQ(scene.host.prompts().All().size(), 2u);
}

TEST(UnloadMapCheck, NoKeepsTheMapYesClearsItsName) {
    // Both answers run through the same steps, each with its own scene; the expectations that
    // differ depend on yes.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        UiScene scene;
        Editor& editor = Editor::Get();
        editor.currentMapName = "Kestrin/Maps/harbour.xml";
        EditorUI::InputState::Get().FocusWindow();
        EditorUI::InputState::Get().AcceptReleased();
        auto* check = WidgetList::Get().Open(std::make_unique<EditorUI::UnloadMapCheck>());
        // A menu is open behind the question, so a press that got through to the menus would have
        // an entry to act on.
        scene.manager.OpenMenu(scene.ListMenu("Kestrin", 3));
        scene.Frames(1);
        const char* control = yes ? "INPUT_FRONTEND_ACCEPT" : "INPUT_FRONTEND_CANCEL";
        // The control is pressed and kept down for 420 ms, past the 300 ms hold, instead of using
        // HoldControl. That way Busy can be checked after the answer but before the release.
        scene.host.PressControl(control);
        scene.host.RunFor(420);
        EXPECT_FALSE(WidgetList::Get().Contains(check));
        EXPECT_EQ(editor.currentMapName, yes ? "" : "Kestrin/Maps/harbour.xml");
        EXPECT_TRUE(EditorUI::InputState::Get().Busy())
            << "the same press must not also activate a menu entry";
        scene.host.ReleaseControl(control);
        scene.Frames(1);
        // The editor's frame frees the menus once the accept control is up.
        EXPECT_EQ(EditorUI::InputState::Get().Busy(), !yes);
        EXPECT_FALSE(EditorUI::InputState::Get().Focus());
        EXPECT_FALSE(PromptManager::Get().Exists("Accept_unload"));
        EXPECT_FALSE(PromptManager::Get().Exists("Accept_unload_cancel"));
        EXPECT_TRUE(scene.host.prompts().All().empty());
        // Checked for both answers. After No, Busy is still set at this point, yet Down must move
        // the highlight from the first entry to the second.
        scene.Press(kVkDown);
        EXPECT_EQ(scene.HighlightedCaption(), "Entry 2") << "menu keys are back";
    }
}

TEST(InfoWindow, ShowsTheNumLockToastUntilClosed) {
    UiScene scene;
    auto* toast = WidgetList::Get().Open(std::make_unique<EditorUI::InfoWindow>());
    scene.Frames(1);
    const sim::ScreenView screen = scene.Screen();
    const sim::WindowView* view = screen.Window(sim::WindowKind::NumLockToast);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TextAt(0.75f, 0.04f)->text,
              "Your numlock is off make sure to turn it on to \n navigate menus");
    EXPECT_FALSE(EditorUI::InputState::Get().Focus()) << "the toast does not take the keyboard";
    // The toast leaves the list at once, but the screen shows what was last drawn, so a new frame
    // has to run before it is seen to be empty.
    EditorUI::CloseInfoWindows();
    EXPECT_FALSE(WidgetList::Get().Contains(toast));
    scene.Frames(1);
    EXPECT_TRUE(scene.Screen().windows.empty());
}

TEST(WindowPass, WindowsDrawInListOrderAndOnlyFocusedOnesTakeTheKeyboard) {
    UiScene scene;
    // Three windows of different kinds are opened without anything asking for focus, so Focus
    // stays false even with the unload question up. The kinds read from the screen must follow the
    // order of opening.
    WidgetList::Get().Open(std::make_unique<EditorUI::InfoWindow>());
    WidgetList::Get().Open(std::make_unique<EditorUI::CardNote>("Map Saved", "x"));
    WidgetList::Get().Open(std::make_unique<EditorUI::UnloadMapCheck>());
    scene.Frames(1);
    EXPECT_FALSE(EditorUI::InputState::Get().Focus());
    const sim::ScreenView view = scene.Screen();
    ASSERT_EQ(view.windows.size(), 3u);
    EXPECT_EQ(view.windows[0].kind, sim::WindowKind::NumLockToast);
    EXPECT_EQ(view.windows[1].kind, sim::WindowKind::Card);
    EXPECT_EQ(view.windows[2].kind, sim::WindowKind::UnloadCheck);
    // The save field is the one that takes the focus by itself, once a frame has run.
    WidgetList::Get().Open(std::make_unique<EditorUI::SaveMapInputfield>("abcd"));
    scene.Frames(1);
    EXPECT_TRUE(EditorUI::InputState::Get().Focus());
}

} // namespace

namespace {

TEST(WindowPass, AWindowLeavingDuringItsUpdateDoesNotStopTheOthers) {
    UiScene scene;
    auto* card = WidgetList::Get().Open(std::make_unique<EditorUI::CardNote>("Map Saved", "x"));
    WidgetList::Get().Open(std::make_unique<EditorUI::UnloadMapCheck>());
    // Both conditions for leaving are met by hand: the alpha is already below zero and the show
    // time has run out. The very next update is then the card's last.
    card->alpha = -1;
    card->shownTick =
        scene.host.Now() - EditorUI::CardNote::kShowMs; // due: it leaves on the next update
    scene.Frames(1);
    EXPECT_FALSE(WidgetList::Get().Contains(card));
    const sim::ScreenView view = scene.Screen();
    // The card stands first in the list and removes itself during the pass. The question after it
    // must still be drawn on that same frame, not skipped because the list became shorter.
    ASSERT_EQ(view.windows.size(), 2u) << "both drawn on the frame the card leaves";
    EXPECT_EQ(view.windows[1].kind, sim::WindowKind::UnloadCheck);
    scene.Frames(1);
    EXPECT_EQ(scene.Screen().windows.size(), 1u);
}

TEST(WindowPass, KeysReachEveryOpenFieldAndEscapeClosesEachOnce) {
    UiScene scene;
    auto* first = WidgetList::Get().Open(std::make_unique<EditorUI::InputField>());
    // The question sits between the two fields on purpose, so a key has to pass over a window that
    // takes no text to reach the second field.
    auto* question = WidgetList::Get().Open(std::make_unique<EditorUI::UnloadMapCheck>());
    auto* second = WidgetList::Get().Open(std::make_unique<EditorUI::InputField>());
    EditorUI::InputState::Get().BeginTextEntry();
    scene.Tap(0x41);
    EXPECT_EQ(first->text, "A");
    EXPECT_EQ(second->text, "A");
    // Both fields remove themselves while the key is being handed round. Afterwards their pointers
    // are only compared through Contains, never followed.
    scene.Tap(kVkEscape);
    EXPECT_FALSE(WidgetList::Get().Contains(first));
    EXPECT_FALSE(WidgetList::Get().Contains(second));
    EXPECT_TRUE(WidgetList::Get().Contains(question)) << "not a text window: skipped";
    EXPECT_EQ(scene.Screen().windows.size(), 1u);
}

} // namespace
