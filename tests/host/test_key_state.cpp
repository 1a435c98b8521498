// The key-state table, its held and pressed tests, and the keyboard handler
// that feeds it through the main loop.
#include "host/KeyState.h"
#include "mainloop/Entry.h"
#include "mainloop/KeyboardHandler.h"
#include "sim/Host.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kT = 50'000;

TEST(KeyStateTable, HeldWindowIs5000MsAfterAKeyDown) {
    struct Case {
        std::uint32_t now;
        std::int32_t isUp;
        bool held;
    };
    for (const Case& c : std::vector<Case>{
             {kT, 0, true}, {kT + 4999, 0, true}, {kT + 5000, 0, false}, {kT + 10, 1, false}}) {
        KeyStateTable table;
        table.Record(0x09, kT, 0, 0, c.isUp);
        EXPECT_EQ(table.IsHeld(0x09, c.now), c.held) << c.now - kT << " up " << c.isUp;
        EXPECT_EQ(table.IsHeld(0x09, c.now), c.held) << "the held test clears nothing";
    }
}

TEST(KeyStateTable, PressedWindowIs100MsAfterARelease) {
    struct Case {
        std::uint32_t now;
        std::int32_t isUp;
        bool pressed;
    };
    for (const Case& c : std::vector<Case>{
             {kT, 1, true}, {kT + 99, 1, true}, {kT + 100, 1, false}, {kT + 10, 0, false}}) {
        KeyStateTable table;
        table.Record(0x74, kT, 0, 1, c.isUp);
        EXPECT_EQ(table.IsPressed(0x74, c.now), c.pressed) << c.now - kT << " up " << c.isUp;
    }
}

TEST(KeyStateTable, ASuccessfulPressedReadClearsTheEntry) {
    KeyStateTable table;
    table.Record(0x74, kT, 1, 1, 1);
    EXPECT_TRUE(table.IsPressed(0x74, kT + 5));
    EXPECT_FALSE(table.IsPressed(0x74, kT + 5)); // a second reader sees nothing
    const KeyState& e = table.Entry(0x74);
    EXPECT_EQ(e.tick, 0u);
    EXPECT_EQ(e.alt, 0);
    EXPECT_EQ(e.wasDown, 0);
    EXPECT_EQ(e.isUp, 0);
}

TEST(KeyStateTable, WindowsHoldAcrossTheWrapOfTheTickCount) {
    const std::uint32_t late = 0xFFFFFFF0u;
    KeyStateTable table;
    table.Record(0x09, late, 0, 0, 0);
    EXPECT_TRUE(table.IsHeld(0x09, late + 10));   // before the wrap
    EXPECT_TRUE(table.IsHeld(0x09, late + 4000)); // after it
    EXPECT_FALSE(table.IsHeld(0x09, late + 5000));
    table.Record(0x74, late, 0, 1, 1);
    EXPECT_TRUE(table.IsPressed(0x74, late + 50));
    // A cleared or never written entry is neither held nor pressed, also
    // just after the wrap.
    KeyStateTable fresh;
    EXPECT_FALSE(fresh.IsHeld(0x41, 1000));
    EXPECT_FALSE(fresh.IsPressed(0x41, 10));
}

TEST(KeyStateTable, OnlyKeysBelow255AreKept) {
    KeyStateTable table;
    table.Record(254, kT, 0, 0, 0);
    table.Record(255, kT, 0, 0, 0);
    table.Record(-1, kT, 0, 0, 0);
    EXPECT_TRUE(table.IsHeld(254, kT));
    EXPECT_FALSE(table.IsHeld(255, kT));
    EXPECT_FALSE(table.IsPressed(300, kT));
    EXPECT_FALSE(table.IsHeld(-1, kT));
}

TEST(KeyToText, TextsOfTheTypingKeys) {
    struct Case {
        int key;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{0x08, "Delete"},
                                           {0x20, "_"},
                                           {0x30, "0"},
                                           {0x39, "9"},
                                           {0x60, "0"},
                                           {0x69, "9"},
                                           {0x41, "A"},
                                           {0x5A, "Z"},
                                           {0x0D, ""},
                                           {0x6A, ""},
                                           {0xBA, ""}})
        EXPECT_EQ(KeyToText(c.key), c.text) << c.key;
}

class KeyboardThroughTheLoop : public ::testing::Test {
protected:
    void SetUp() override {
        host.StartLibrary(DllMain);
        host.RunFrames(2);
    }
    sim::Host host;
};

// A key no step of the pass reads (F5 is taken by the editor's opening).
constexpr int kPlainKey = 0x4B; // K

TEST_F(KeyboardThroughTheLoop, EventsReachTheTableAtTheNextPassWithTheirArrivalTick) {
    std::uint32_t arrival = host.Now();
    host.KeyTap(kPlainKey);
    EXPECT_FALSE(IsKeyPressed(kPlainKey)); // queued, not yet handled
    host.RunFrames(1);
    EXPECT_EQ(KeyStates().Entry(kPlainKey).tick, arrival);
    EXPECT_EQ(KeyStates().Entry(kPlainKey).isUp, 1);
    EXPECT_EQ(KeyStates().Entry(kPlainKey).wasDown, 1);
    host.RunFrames(5); // 96 ms after the release
    EXPECT_TRUE(IsKeyPressed(kPlainKey));
    EXPECT_FALSE(IsKeyPressed(kPlainKey));
}

TEST_F(KeyboardThroughTheLoop, ReleaseOlderThan100MsIsNotAPress) {
    host.KeyTap(kPlainKey);
    host.RunFrames(7); // 112 ms
    EXPECT_FALSE(IsKeyPressed(kPlainKey));
}

TEST_F(KeyboardThroughTheLoop, KeyRepeatKeepsAKeyHeldUntil5000MsAfterTheLastDown) {
    host.KeyDown(0x09);
    host.RunFor(3000);
    host.KeyDown(0x09); // repeat
    host.RunFor(4000);
    EXPECT_TRUE(IsKeyHeld(0x09));
    host.RunFor(1100);
    EXPECT_FALSE(IsKeyHeld(0x09));
}

TEST_F(KeyboardThroughTheLoop, ReleaseEndsHeld) {
    host.KeyDown(0x11);
    host.RunFrames(1);
    EXPECT_TRUE(IsKeyHeld(0x11));
    host.KeyUp(0x11);
    host.RunFrames(1);
    EXPECT_FALSE(IsKeyHeld(0x11));
}

} // namespace
