// Menus driven through the simulated game with keys and read back from the
// screen: paging over pages of ten, the input delay, the Shift repeat.
#include "tests/ui/UiScene.h"
#include "ui/InputState.h"

#include "editor_state/Editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace uitest;
using EditorUI::Menu;

namespace {

// Has to match the captions that the scene's list menus give their rows, counted from 1. It is the
// expected side of nearly all comparisons here.
std::string Entry(int n) {
    return "Entry " + std::to_string(n);
}

// Counts how often each operation reached it.
struct CountingEntry : EditorUI::MenuItemDefault {
    using MenuItemDefault::MenuItemDefault;
    void Activate() override { ++activations; }
    void Left() override { ++lefts; }
    void Right() override { ++rights; }
    int activations = 0;
    int lefts = 0;
    int rights = 0;
};

TEST(MenuNavigation, DownWalksEveryEntryOverThePagesAndWrapsToTheFirst) {
    // The sizes differ in their last page: two rows with 12 entries, a full page with 20, a single
    // row with 21.
    for (int entries : {12, 20, 21}) {
        SCOPED_TRACE(testing::Message() << entries << " entries");
        UiScene scene;
        Menu* menu = scene.ListMenu("List", entries);
        scene.manager.OpenMenu(menu);
        scene.Frames(1);
        EXPECT_EQ(scene.HighlightedCaption(), Entry(1));
        // Goes one step past the last entry, so that the final Down shows the wrap to entry 1.
        for (int step = 2; step <= entries + 1; ++step) {
            scene.Press(kVkDown);
            const int expected = step > entries ? 1 : step;
            const sim::ScreenView view = scene.Screen();
            ASSERT_EQ(scene.HighlightedCaption(), Entry(expected));
            EXPECT_EQ(view.menu.counter, std::to_string(expected) + "/" + std::to_string(entries));
            // `expected` counts from 1, so 1 is taken off first: entry 10 is still on page 0 and
            // entry 11 opens page 1. With 12 entries, page 1 then shows min(10, 12 - 10) = 2 rows
            // and has the bar below them.
            const int page = (expected - 1) / 10;
            const int rowsShown = std::min(10, entries - page * 10);
            ASSERT_EQ(static_cast<int>(view.menu.rows.size()), rowsShown);
            EXPECT_EQ(view.menu.rows.front().caption, Entry(page * 10 + 1));
            EXPECT_EQ(view.menu.bottomBar, rowsShown < 10) << "bar only under a short page";
        }
    }
}

TEST(MenuNavigation, UpFromTheTopGoesToTheLastEntryOfTheLastPage) {
    struct Case {
        int entries;
        std::vector<int> afterEachUp;
    };
    // The first Up always wraps from entry 1 to the last. The later ones cross a page border, such
    // as 11 to 10 or 21 to 20. The list of three has one page and goes round until it wraps a
    // second time.
    const Case cases[] = {
        {12, {12, 11, 10}}, {20, {20, 19}}, {21, {21, 20, 19}}, {3, {3, 2, 1, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries");
        UiScene scene;
        scene.manager.OpenMenu(scene.ListMenu("List", c.entries));
        for (int expected : c.afterEachUp) {
            scene.Press(kVkUp);
            EXPECT_EQ(scene.HighlightedCaption(), Entry(expected));
        }
    }
}

TEST(MenuNavigation, EmptyMenuShowsItsTitleAndBarAndIgnoresRowKeys) {
    UiScene scene;
    Menu* empty = scene.ListMenu("Nothing here", 0);
    scene.manager.OpenMenu(scene.ListMenu("Below", 2));
    scene.manager.OpenMenu(empty);
    scene.Frames(1);
    for (int vk : {kVkDown, kVkUp, kVkReturn})
        scene.Press(vk);
    for (int vk : {kVkLeft, kVkRight, kVkPageDown, kVkPageUp}) {
        scene.Tap(vk);
        // Longer than the 150 ms input delay, so a key cannot seem to be ignored just because it
        // came too soon after the one before.
        scene.Wait(200);
    }
    sim::ScreenView view = scene.Screen();
    EXPECT_TRUE(view.menu.open);
    EXPECT_EQ(view.menu.title, "Nothing here");
    EXPECT_TRUE(view.menu.rows.empty());
    EXPECT_TRUE(view.menu.bottomBar);
    // The counter shows the position plus one over the number of rows. An empty menu stays at
    // position 0, hence "1/0".
    EXPECT_EQ(view.menu.counter, "1/0");
    EXPECT_EQ(empty->Cursor().row, 0);
    EXPECT_EQ(empty->Cursor().page, 0);

    // Back depends on the editor's mode: when idle it closes the top menu, while during a
    // placement it would leave the stack as it is.
    Editor::Get().mode = ModeIdle;
    scene.Tap(kVkNumpad0); // Back still works
    EXPECT_EQ(scene.Screen().menu.title, "Below");
}

TEST(MenuNavigation, PageKeysTurnPagesAndStayInsideTheList) {
    UiScene scene;
    Menu* menu = scene.ListMenu("List", 21);
    scene.manager.OpenMenu(menu);
    struct Step {
        int key;
        int expected;
    };
    // Start on entry 1; row 0 stays while the page has it.
    const Step steps[] = {{kVkPageDown, 11}, {kVkPageDown, 21}, {kVkPageDown, 1},
                          {kVkPageUp, 21},   {kVkPageUp, 11},   {kVkPageUp, 1}};
    // 21 entries make pages of 10, 10 and 1. Three steps each way visit each page and wrap at both
    // ends, and all of these stops have a row 0.
    for (const Step& s : steps) {
        scene.Tap(s.key);
        EXPECT_EQ(scene.HighlightedCaption(), Entry(s.expected));
    }
    scene.Press(kVkDown);
    scene.Press(kVkDown); // entry 3, row 2
    scene.Tap(kVkPageUp); // page 2 has a single row
    EXPECT_EQ(scene.HighlightedCaption(), Entry(21));
    // The row itself was lowered from 2 to 0, since the cursor must name a row that the page has.
    EXPECT_EQ(menu->Cursor().row, 0);
}

TEST(MenuNavigation, HeldDownMovesOnceEvery150Milliseconds) {
    UiScene scene;
    Menu* menu = scene.ListMenu("List", 30);
    scene.manager.OpenMenu(menu);
    scene.Frames(1);
    scene.host.KeyDown(kVkDown);
    // Time advances with the frames, so the first frame after the key goes down ends one frame
    // length from now.
    const std::uint32_t firstFrameTick = scene.host.Now() + scene.host.FrameMs();
    std::vector<std::uint32_t> moveTicks;
    int last = menu->HighlightedIndex();
    for (int frame = 0; frame < 60; ++frame) {
        scene.Frames(1);
        // A tick is noted only when the highlight has changed, so the list holds the moves and not
        // the frames.
        if (menu->HighlightedIndex() != last) {
            moveTicks.push_back(scene.host.Now());
            last = menu->HighlightedIndex();
        }
    }
    scene.host.KeyUp(kVkDown);
    ASSERT_GE(moveTicks.size(), 5u);
    EXPECT_EQ(moveTicks.front(), firstFrameTick) << "first move on the first frame";
    for (std::size_t i = 1; i < moveTicks.size(); ++i) {
        const std::uint32_t gap = moveTicks[i] - moveTicks[i - 1];
        EXPECT_GE(gap, 150u);
        // A move can happen only on a frame, so it comes on the first one at or after 150 ms. If a
        // frame takes 16 ms, the tenth is at 160 ms, and the gap stays below 166.
        EXPECT_LT(gap, 150u + scene.host.FrameMs());
    }
    // The highlight began at position 0 and 30 rows leave room without a wrap, so its position
    // equals the number of moves. A move of two rows at once would break this.
    EXPECT_EQ(last, static_cast<int>(moveTicks.size()));
}

TEST(MenuNavigation, HeldReturnActivatesEvery150MillisecondsAndPlaysTheSound) {
    UiScene scene;
    Menu* menu = scene.PlainMenu("Actions");
    auto* entry = menu->Add(std::make_unique<CountingEntry>("Count"));
    scene.manager.OpenMenu(menu);
    scene.Frames(1);
    scene.host.KeyDown(kVkReturn);
    // A single frame, because the sounds checked below are those of the last frame alone.
    scene.Frames(1);
    EXPECT_EQ(entry->activations, 1);
    ASSERT_EQ(scene.host.LastFrame().sounds.size(), 1u);
    EXPECT_EQ(scene.host.LastFrame().sounds[0].name, "NAV_RIGHT");
    EXPECT_EQ(scene.host.LastFrame().sounds[0].set, "HUD_SHOP_SOUNDSET");
    // 140 ms stay below the delay of 150; the 20 ms that follow bring the total to 160 and let the
    // second activation through.
    scene.Wait(140);
    EXPECT_EQ(entry->activations, 1) << "still inside the input delay";
    scene.Wait(20);
    EXPECT_EQ(entry->activations, 2);
    scene.host.KeyUp(kVkReturn);
    scene.Wait(500);
    EXPECT_EQ(entry->activations, 2) << "nothing once released";
}

TEST(MenuNavigation, BackActsOncePerReleaseNotWhileHeld) {
    UiScene scene;
    Editor::Get().mode = ModeIdle;
    scene.manager.OpenMenu(scene.ListMenu("One", 1));
    scene.manager.OpenMenu(scene.ListMenu("Two", 1));
    scene.manager.OpenMenu(scene.ListMenu("Three", 1));
    scene.host.KeyDown(kVkNumpad0);
    // Four times the input delay. If Back repeated like Down or Return, menus would have closed by
    // now.
    scene.Wait(600);
    EXPECT_EQ(scene.manager.Stack().size(), 3u) << "a held key-down is no release";
    scene.host.KeyUp(kVkNumpad0);
    // As long again after the release, to show that one release closes one menu and does not go on
    // to the next.
    scene.Wait(600);
    EXPECT_EQ(scene.manager.Stack().size(), 2u);
    EXPECT_EQ(scene.Screen().menu.title, "Two");
}

TEST(MenuNavigation, LeftAndRightActOncePerReleaseAndEveryFrameWithShift) {
    UiScene scene;
    Menu* menu = scene.PlainMenu("Values");
    auto* entry = menu->Add(std::make_unique<CountingEntry>("Value"));
    scene.manager.OpenMenu(menu);
    // The taps follow each other with no wait between them. Were Left and Right held to the 150 ms
    // delay, some of the three would be lost.
    scene.Tap(kVkRight);
    scene.Tap(kVkRight);
    scene.Tap(kVkLeft);
    EXPECT_EQ(entry->rights, 2) << "no input delay after Left or Right";
    EXPECT_EQ(entry->lefts, 1);
    EXPECT_TRUE(scene.host.LastFrame().sounds.empty());

    scene.host.KeyDown(kVkShift);
    scene.host.KeyDown(kVkRight);
    // Ten frames with both keys down add ten to the two Rights counted before, which makes 12.
    scene.Frames(10);
    EXPECT_EQ(entry->rights, 12) << "Shift held repeats every frame";
    scene.host.KeyUp(kVkShift);
    // Right is still down here and Shift is not, so the count standing still shows that the repeat
    // needs both.
    scene.Frames(5);
    EXPECT_EQ(entry->rights, 12);
    scene.host.KeyUp(kVkRight);
}

TEST(MenuNavigation, KeysAreIgnoredWhileATextFieldOrWindowHasTheKeyboard) {
    // Text entry and a focused window are tried one at a time, so each has to block the keys
    // without help from the other.
    for (bool textEntry : {true, false}) {
        UiScene scene;
        Menu* menu = scene.ListMenu("List", 5);
        scene.manager.OpenMenu(menu);
        EditorUI::InputState& input = EditorUI::InputState::Get();
        if (textEntry)
            input.BeginTextEntry();
        else
            input.FocusWindow();
        scene.Press(kVkDown);
        EXPECT_EQ(menu->HighlightedIndex(), 0);
        // Both states are ended whichever one was begun, so this also relies on ending an inactive
        // one being harmless.
        input.EndTextEntry();
        input.CancelFocusedWindow();
        scene.Press(kVkDown);
        // Exactly 1: the keys work again, and the Down pressed while blocked was dropped rather
        // than kept for later.
        EXPECT_EQ(menu->HighlightedIndex(), 1);
    }
}

TEST(MenuNavigation, MenuRemembersItsRowWhenOpenedAgain) {
    UiScene scene;
    Editor::Get().mode = ModeIdle;
    Menu* first = scene.ListMenu("First", 3);
    Menu* second = scene.ListMenu("Second", 15);
    scene.manager.OpenMenu(first);
    scene.manager.OpenMenu(second);
    // Eleven steps from entry 1 lead to entry 12 on the second page, so the menu has to remember
    // its page as well as its row.
    for (int i = 0; i < 11; ++i)
        scene.Press(kVkDown);
    scene.Tap(kVkNumpad0);
    scene.Wait(250);
    EXPECT_EQ(scene.Screen().menu.title, "First");
    // The same menu object is opened again. Its cursor belongs to it and not to the stack, so
    // leaving the stack did not reset it.
    scene.manager.OpenMenu(second);
    scene.Frames(1);
    EXPECT_EQ(scene.HighlightedCaption(), Entry(12));
    EXPECT_EQ(scene.Screen().menu.counter, "12/15");
}

// Rows rebuilt under an open menu: the screen keeps the entry the player had
// highlighted, on its new page, and the keys go on from there.
TEST(MenuNavigation, RowsRebuiltUnderTheOpenMenuKeepTheHighlightedEntry) {
    UiScene scene;
    Menu* menu = scene.ListMenu("List", 25);
    scene.manager.OpenMenu(menu);
    scene.Tap(kVkPageDown);
    scene.Press(kVkDown); // entry 12, page 1
    ASSERT_EQ(scene.HighlightedCaption(), Entry(12));

    // Reversed, without entries 20 to 25: entry 12 is now the eighth row.
    std::reverse(menu->entries.begin(), menu->entries.end());
    // Reversed, the list starts with entries 25 to 20, the six removed here. What is left runs
    // from 19 down to 1, so entry 12 is at position 19 - 12 = 7 and the counter reads "8/19".
    menu->entries.erase(menu->entries.begin(), menu->entries.begin() + 6);
    scene.Frames(1);
    EXPECT_EQ(scene.HighlightedCaption(), Entry(12));
    EXPECT_EQ(scene.Screen().menu.counter, "8/19");
    EXPECT_EQ(scene.Screen().menu.rows.front().caption, Entry(19)) << "back on the first page";
    // The keys follow the new order: below entry 12 now comes 11, at position 8.
    scene.Press(kVkDown);
    EXPECT_EQ(scene.HighlightedCaption(), Entry(11));

    // The highlighted entry goes: the one now in its place is highlighted.
    menu->entries.erase(menu->entries.begin() + 8);
    // Position 8 has passed from entry 11 to entry 10, and 18 rows are left, hence "9/18".
    scene.Frames(1);
    EXPECT_EQ(scene.HighlightedCaption(), Entry(10));
    EXPECT_EQ(scene.Screen().menu.counter, "9/18");
    // From row 8 of the first page to a second page with 18 - 10 = 8 rows. Row 8 does not exist
    // there, so the highlight goes to row 7, position 17, which is entry 1.
    scene.Tap(kVkPageDown);
    EXPECT_EQ(scene.HighlightedCaption(), Entry(1)) << "the last page is shorter: its last row";
}

} // namespace
