// The editor's timers across the wrap of the tick count (every 49.7 days the
// 32-bit millisecond counter goes back to 0).
#include "tests/ui/UiScene.h"

#include "editor_state/Editor.h"
#include "sim/Clock.h"
#include "ui/MessageWindows.h"
#include "ui/SaveMapInputfield.h"
#include "ui/WidgetList.h"

#include <gtest/gtest.h>

using namespace uitest;
using EditorUI::WidgetList;

namespace {

TEST(TickWrap, MenusKeepTakingKeysAfterADelaySetJustBeforeTheWrap) {
    // The key is handled a little before 0xFFFFFF65: its 150 ms delay ends
    // just before the wrap, and the clock has wrapped before the next key.
    sim::ClockSet(0xFFFFFEC0);
    UiScene scene;
    scene.manager.OpenMenu(scene.ListMenu("Wrap", 5));
    scene.Frames(1);
    scene.Press(kVkDown);
    EXPECT_LT(scene.manager.NextInputTick(), 0xFFFFFFFFu);
    EXPECT_GT(scene.manager.NextInputTick(), 0xFFFFFF00u) << "the delay ends before the wrap";
    EXPECT_EQ(scene.HighlightedCaption(), "Entry 2");
    scene.Wait(400);
    ASSERT_LT(scene.host.Now(), 0x1000u) << "the clock has wrapped";
    scene.Press(kVkDown);
    EXPECT_EQ(scene.HighlightedCaption(), "Entry 3");
    scene.Press(kVkDown);
    EXPECT_EQ(scene.HighlightedCaption(), "Entry 4");
}

TEST(TickWrap, StatusTextShowsForOneSecondAcrossTheWrap) {
    sim::ClockSet(0xFFFFFE00);
    UiScene scene;
    scene.manager.ShowStatus("Saved across");
    scene.Frames(1);
    EXPECT_EQ(scene.Screen().status, "Saved across");
    scene.Wait(700);
    EXPECT_EQ(scene.Screen().status, "Saved across") << "0.7 s later, past the wrap";
    scene.Wait(400);
    EXPECT_EQ(scene.Screen().status, "");
}

TEST(TickWrap, CardStaysOpaqueForItsTimeAcrossTheWrap) {
    sim::ClockSet(0xFFFFF800);
    UiScene scene;
    auto* card = WidgetList::Get().Open(std::make_unique<EditorUI::CardNote>("Map Saved", "x"));
    scene.Wait(2400);
    ASSERT_LT(scene.host.Now(), 0x1000u) << "the clock has wrapped";
    EXPECT_EQ(card->alpha, 255);
    scene.Wait(200);
    EXPECT_LT(card->alpha, 255) << "fading after 2.5 s";
}

TEST(TickWrap, MapNameGateCountsTheTimeSinceTheLastCharacterAcrossTheWrap) {
    // Opened 48 ms before the wrap; the first key comes 32 ms later.
    sim::ClockSet(0xFFFFFFC0);
    UiScene scene;
    auto* field = WidgetList::Get().Open(std::make_unique<EditorUI::SaveMapInputfield>("map"));
    scene.Frames(1);
    scene.host.KeyTap(kVkA);
    scene.Frames(1);
    EXPECT_EQ(field->name, "map") << "under 50 ms after opening";
    scene.Wait(64);
    ASSERT_LT(scene.host.Now(), 0x1000u) << "the clock has wrapped";
    scene.host.KeyTap(kVkA);
    scene.Frames(1);
    EXPECT_EQ(field->name, "mapA");
}

} // namespace
