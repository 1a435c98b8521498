// The terminal view's parts: terminal bytes to keys, how long a key is held,
// game markup, the overhead map.
#include "app/TerminalKeys.h"
#include "app/TerminalView.h"
#include "platform/KeyCodes.h"
#include "sim/KeyBindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

struct Decoded {
    int input;
    bool shift;
    bool ctrl;
    bool operator==(const Decoded&) const = default;
};

std::vector<Decoded> Keys(std::string bytes, bool flush = true, bool* quit = nullptr) {
    std::vector<Decoded> out;
    for (const TerminalInput& t : DecodeTerminal(bytes, flush)) {
        if (t.quit) {
            if (quit != nullptr)
                *quit = true;
            continue;
        }
        out.push_back({t.input, t.shift, t.ctrl});
    }
    return out;
}

TEST(TerminalKeys, BytesAndSequencesBecomeTheGamesKeys) {
    struct Case {
        std::string bytes;
        std::vector<Decoded> keys;
    };
    const std::vector<Case> cases = {
        {"w", {{'W', false, false}}},
        {"W", {{'W', true, false}}}, // a capital: Shift with the letter
        {"7", {{'7', false, false}}},
        {"\r", {{kVkReturn, false, false}}},
        {"\x7f", {{kVkBackspace, false, false}}},
        {"\t", {{kVkTab, false, false}}},
        {" ", {{kVkSpace, false, false}}},
        {"\x03", {{'C', false, true}}}, // Ctrl+C reaches the editor
        {"\x1b", {{kVkEscape, false, false}}},
        {"\x1b[A\x1b[B\x1b[C\x1b[D",
         {{kVkUp, false, false},
          {kVkDown, false, false},
          {kVkRight, false, false},
          {kVkLeft, false, false}}},
        {"\x1b[1;2D", {{kVkLeft, true, false}}},
        {"\x1b[1;5A\x1b[1;3C",
         {{sim::kMouseMoveUp, false, false}, {sim::kMouseMoveRight, false, false}}},
        {"\x1b[2~", {{kVkNumpad0, false, false}}}, // Insert: the Num 0 key
        {"\x1b[3~", {{0x2E, false, false}}},
        {"\x1b[5~\x1b[6~", {{kVkPageUp, false, false}, {kVkPageDown, false, false}}},
        {"\x1b[15~", {{kVkF5, false, false}}},
        {"\x1bOP\x1bOQ", {{sim::kMouseLeft, false, false}, {sim::kMouseRight, false, false}}},
        {"\x1b[11~\x1b[12~", {{sim::kMouseLeft, false, false}, {sim::kMouseRight, false, false}}},
        {"\x1b[18~\x1b[19~", {{sim::kWheelUp, false, false}, {sim::kWheelDown, false, false}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Keys(c.bytes), c.keys)
            << "bytes of length " << c.bytes.size() << ": " << c.bytes.substr(1);
}

TEST(TerminalKeys, QuitKeysAndCutOffSequences) {
    for (const std::string& bytes : {std::string("\x11"), std::string("\x1b[21~")}) {
        bool quit = false;
        EXPECT_TRUE(Keys(bytes, true, &quit).empty());
        EXPECT_TRUE(quit) << bytes.substr(1);
    }
    // A sequence cut off by the read waits for its end unless flushed.
    std::string bytes = "a\x1b[1";
    std::vector<TerminalInput> first = DecodeTerminal(bytes, false);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(bytes, "\x1b[1");
    bytes += "5~";
    std::vector<TerminalInput> second = DecodeTerminal(bytes, false);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].input, kVkF5);
    EXPECT_TRUE(bytes.empty());
    bytes = "\x1b";
    EXPECT_TRUE(DecodeTerminal(bytes, false).empty()) << "maybe the start of a sequence";
    EXPECT_EQ(Keys(bytes, true), (std::vector<Decoded>{{kVkEscape, false, false}}));
}

TEST(TerminalKeys, AKeyIsHeldForItsTapAndThenWhileRepeatsCome) {
    HeldInputs held(3, 8);
    EXPECT_TRUE(held.Seen(kVkSpace, 10)) << "goes down";
    EXPECT_TRUE(held.Due(12).empty());
    EXPECT_FALSE(held.Seen(kVkSpace, 12)) << "a repeat keeps it down";
    EXPECT_TRUE(held.Due(19).empty());
    EXPECT_FALSE(held.Seen(kVkSpace, 19));
    EXPECT_TRUE(held.Due(26).empty());
    EXPECT_EQ(held.Due(27), std::vector<int>{kVkSpace}) << "8 frames after the last repeat";
    EXPECT_FALSE(held.IsHeld(kVkSpace));
    EXPECT_TRUE(held.Seen('A', 30));
    EXPECT_EQ(held.Due(33), std::vector<int>{'A'}) << "a single press: down for 3 frames";
    EXPECT_TRUE(held.Seen('A', 34)) << "down again";
}

TEST(TerminalView, GameMarkupBecomesLinesAndColours) {
    EXPECT_EQ(RenderMarkup("Your map can be found in~n~Kestrin/Maps/", false),
              (std::vector<std::string>{"Your map can be found in", "Kestrin/Maps/"}));
    EXPECT_EQ(RenderMarkup("~COLOR_GREEN~Position X:1", false),
              std::vector<std::string>{"Position X:1"});
    EXPECT_EQ(RenderMarkup("~COLOR_GREEN~go~s~ on", true),
              std::vector<std::string>{"\x1b[32mgo\x1b[0m on"});
    EXPECT_EQ(RenderMarkup("a ~ b ~x~", false), std::vector<std::string>{"a ~ b ~x~"})
        << "what is not markup stays";
}

TEST(TerminalView, OverheadMapPutsMarksAroundTheCentre) {
    const std::vector<MapCell> marks = {{'o', {4.0f, 0.0f, 0.0f}},
                                        {'p', {0.0f, 8.0f, 0.0f}},
                                        {'v', {100.0f, 0.0f, 0.0f}}}; // off the map
    std::vector<std::string> rows =
        OverheadMap(marks, {0, 0, 0}, true, {-2.0f, -4.0f, 0}, 7, 5, 2.0f);
    EXPECT_EQ(rows, (std::vector<std::string>{"...p...", // 8 m north: two rows up
                                              ".......",
                                              "...@.o.", // 4 m east: two columns
                                              "..X....", // 2 m west, 4 m south
                                              "......."}));
}

} // namespace
