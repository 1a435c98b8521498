// The terminal view's parts: terminal bytes to keys, how keys are played to
// the game and how long they are held, game markup, the overhead map.
#include "app/KeyFeed.h"
#include "app/TerminalKeys.h"
#include "app/TerminalView.h"
#include "platform/KeyCodes.h"
#include "sim/KeyBindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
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

// A control byte or an Esc inside an escape sequence breaks it off and
// counts as itself: no cut-off sequence can hide Ctrl-Q.
TEST(TerminalKeys, ABrokenSequenceLeavesTheByteThatBrokeIt) {
    struct Case {
        std::string bytes;
        std::vector<Decoded> keys;
        bool quit;
    };
    const std::vector<Case> cases = {
        {"\x1b[12\x11", {}, true},
        {"\x1b[1;5\x11", {}, true},
        {"\x1bO\x11", {}, true},
        {"\x1b[\x11", {}, true},
        {"\x1b\x11", {{kVkEscape, false, false}}, true},
        {"\x1b[1;\x1b[A", {{kVkUp, false, false}}, false},
        {"\x1b[3\r", {{kVkReturn, false, false}}, false},
        {"\x1b[?1;2c", {}, false}, // a terminal's answer: no key
    };
    for (const Case& c : cases) {
        std::string bytes = c.bytes;
        bool quit = false;
        std::vector<Decoded> keys;
        for (const TerminalInput& t : DecodeTerminal(bytes, false)) {
            if (t.quit)
                quit = true;
            else
                keys.push_back({t.input, t.shift, t.ctrl});
        }
        EXPECT_EQ(keys, c.keys) << c.bytes.substr(1);
        EXPECT_EQ(quit, c.quit) << c.bytes.substr(1);
        EXPECT_TRUE(bytes.empty()) << c.bytes.substr(1);
    }
}

// Random bytes and pieces of escape sequences, then Ctrl-Q: the read that
// brings Ctrl-Q says quit, with nothing to wait for.
TEST(TerminalKeys, CtrlQEndsAnyStreamAtOnce) {
    const std::vector<std::string> pieces = {"\x1b",    "\x1b[", "\x1b[1", "\x1b[1;",
                                             "\x1b[15", "\x1bO", "\x1b[?", "a",
                                             "\r",      "\x7f",  "\t",     "\x1b[A"};
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        std::string pending;
        for (int read = 0; read < 8; ++read) {
            std::string bytes;
            const int count = static_cast<int>(random() % 12);
            for (int i = 0; i < count; ++i) {
                if (random() % 2 == 0)
                    bytes += pieces[random() % pieces.size()];
                else
                    bytes += static_cast<char>(random() % 256);
            }
            bytes.erase(
                std::remove_if(bytes.begin(), bytes.end(), [](char c) { return c == '\x11'; }),
                bytes.end());
            // F10 is a quit key too: leave its sequence out.
            for (std::size_t at; (at = bytes.find("\x1b[21~")) != std::string::npos;)
                bytes.erase(at, 5);
            pending += bytes;
            for (const TerminalInput& t : DecodeTerminal(pending, false))
                ASSERT_FALSE(t.quit) << "round " << round;
        }
        pending += "\x11";
        bool quit = false;
        for (const TerminalInput& t : DecodeTerminal(pending, false))
            quit = quit || t.quit;
        EXPECT_TRUE(quit) << "round " << round;
    }
}

// A target that records what the feed plays: the key messages in order,
// and which messages and controls are down.
class Recorder : public KeyTarget {
public:
    void KeyMessage(int vk, bool down) override {
        messages.push_back(InputLabel(vk) + (down ? " down" : " up"));
        if (down)
            messageDown.insert(vk);
        else
            messageDown.erase(vk);
    }
    void InputControls(int input, bool down) override {
        if (down)
            controlsDown.insert(input);
        else
            controlsDown.erase(input);
    }
    std::vector<std::int32_t> WaitingHolds(int input) override {
        return waiting ? waiting(input) : std::vector<std::int32_t>{};
    }

    std::vector<std::string> messages;
    std::set<int> messageDown;
    std::set<int> controlsDown;
    // The hold prompts waiting for an input, by handle.
    std::function<std::vector<std::int32_t>(int)> waiting;
};

// The feed with the frames and the clock the test moves: 16 ms a frame.
struct FeedRun {
    KeyFeed feed{KeyTiming{}};
    Recorder target;
    bool typing = false;
    std::uint64_t frame = 0;
    std::uint64_t ms = 0;

    void Read(const std::string& letters) {
        std::string bytes = letters;
        for (const TerminalInput& in : DecodeTerminal(bytes, true))
            feed.Byte(in, ms, typing);
    }
    void Frame() {
        feed.Step(frame, ms, typing, target);
        ++frame;
        ms += 16;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
};

TEST(KeyFeed, LettersReadTogetherReachTheHandlerInOrder) {
    for (bool typing : {false, true}) {
        FeedRun run;
        run.typing = typing;
        run.Read("barrel"); // one read: pasted, or typed faster than a frame
        std::vector<std::uint64_t> releases;
        for (int i = 0; i < 60; ++i) {
            const std::size_t before = run.target.messages.size();
            run.Frame();
            for (std::size_t m = before; m < run.target.messages.size(); ++m)
                if (run.target.messages[m].ends_with(" up"))
                    releases.push_back(run.ms);
        }
        EXPECT_EQ(run.target.messages,
                  (std::vector<std::string>{"B down", "B up", "A down", "A up", "R down", "R up",
                                            "R down", "R up", "E down", "E up", "L down", "L up"}))
            << "typing " << typing;
        ASSERT_EQ(releases.size(), 6u);
        for (std::size_t i = 1; i < releases.size(); ++i)
            EXPECT_GT(releases[i] - releases[i - 1], 50u)
                << "the map name field takes a letter every 50 ms";
    }
}

TEST(KeyFeed, ACapitalIsShiftWithItsLetter) {
    FeedRun run;
    run.Read("Ab");
    run.Frames(20);
    EXPECT_EQ(run.target.messages, (std::vector<std::string>{"Shift down", "A down", "A up",
                                                             "Shift up", "B down", "B up"}));
    EXPECT_TRUE(run.target.controlsDown.empty());
}

// A key no hold prompt waits for is a short press; the terminal's repeats
// press it again and keep it down while they come.
TEST(KeyFeed, AKeyIsTappedThenHeldWhileRepeatsCome) {
    FeedRun run;
    run.Read("\x1b[B"); // Down at 0 ms
    std::vector<bool> down;
    std::uint64_t nextRepeat = 500;
    while (run.ms < 2000) {
        if (run.ms >= nextRepeat && run.ms <= 1000) {
            run.Read("\x1b[B");
            nextRepeat += 33;
        }
        run.Frame();
        down.push_back(run.target.messageDown.count(kVkDown) > 0);
        EXPECT_EQ(down.back(), run.target.controlsDown.count(kVkDown) > 0) << run.ms;
    }
    // Frame i ran at i * 16 ms.
    for (std::size_t i = 0; i < down.size(); ++i) {
        const std::uint64_t at = i * 16;
        if (at < 48) {
            EXPECT_TRUE(down[i]) << "its press: " << at << " ms";
        } else if (at < 500) {
            EXPECT_FALSE(down[i]) << "up until the first repeat: " << at << " ms";
        } else if (at > 500 && at < 1000) {
            EXPECT_TRUE(down[i]) << "held while repeats come: " << at << " ms";
        } else if (at > 1000 + 250 + 16) {
            EXPECT_FALSE(down[i]) << "let go once they stopped: " << at << " ms";
        }
    }
    EXPECT_EQ(run.target.messages.front(), "Down down");
    EXPECT_EQ(run.target.messages.back(), "Down up");
}

// A key a hold prompt waits for is held from its first byte, through the
// terminal's first repeat delay, for as long as the repeats come: the hold
// completes on the first try, with fast and slow repeats.
TEST(KeyFeed, HeldForAHoldPromptWithATerminalsRepeats) {
    struct Pattern {
        std::uint32_t delayMs;
        std::uint32_t periodMs;
    };
    const std::vector<Pattern> patterns = {{250, 25}, {250, 40},  {400, 33}, {600, 25},
                                           {600, 40}, {500, 100}, {600, 200}};
    const std::uint32_t holdMs = 500;
    for (const Pattern& p : patterns) {
        for (const int key : {int(kVkReturn), int(sim::kMouseLeft)}) {
            const std::string bytes = key == kVkReturn ? "\r" : "\x1bOP";
            FeedRun run;
            std::uint64_t downSince = 0;
            bool completed = false;
            run.target.waiting = [&](int input) {
                return input == key && !completed ? std::vector<std::int32_t>{7}
                                                  : std::vector<std::int32_t>{};
            };
            // Held past the hold time; a hold the terminal repeats at all
            // lasts past its second repeat (one byte alone after the first
            // could be a second press).
            std::uint32_t heldFor = holdMs + 150;
            if (heldFor > p.delayMs)
                heldFor = std::max(heldFor, p.delayMs + p.periodMs + 1);
            std::uint64_t next = 0;
            std::uint64_t last = 0;
            bool gap = false;
            while (run.ms < heldFor + 1000) {
                if (run.ms >= next && run.ms < heldFor) {
                    run.Read(bytes);
                    last = run.ms;
                    next += next == 0 ? p.delayMs : p.periodMs;
                }
                run.Frame();
                const bool down = run.target.controlsDown.count(key) > 0;
                if (down && downSince == 0)
                    downSince = run.ms;
                if (!down && !completed)
                    gap = true;
                if (down && run.ms - downSince >= holdMs)
                    completed = true;
                if (run.ms >= heldFor && run.ms > last + 250 + 32) {
                    EXPECT_FALSE(down) << "let go once the repeats stopped, delay " << p.delayMs
                                       << " period " << p.periodMs << " at " << run.ms;
                }
            }
            EXPECT_FALSE(gap) << "held from the first byte, delay " << p.delayMs << " period "
                              << p.periodMs;
            EXPECT_TRUE(completed) << "delay " << p.delayMs << " period " << p.periodMs;
        }
    }
}

// Pressed once, with no repeat: the view cannot tell it from a hold before
// the first repeat would have come, so a key a hold prompt waits for, and
// Enter, stay down that long; unless another hold prompt comes to wait for
// the key (the next question), which then starts from a key let go.
TEST(KeyFeed, ASinglePressIsHeldThroughTheFirstRepeatDelay) {
    struct Case {
        std::string bytes;
        int input;
        bool promptAtPress;
        std::uint64_t nextPromptMs; // 0: none comes
        std::uint64_t upFrom;       // its controls go up from then, within two frames
    };
    const std::vector<Case> cases = {
        {" ", kVkSpace, true, 0, 750},    // completed or not: held
        {" ", kVkSpace, false, 0, 48},    // no hold prompt: a short press
        {"\r", kVkReturn, false, 0, 750}, // Enter: the busy flag waits on it
        {"\r", kVkReturn, true, 0, 750},
        {"\r", kVkReturn, false, 200, 200},     // the next question comes
        {"\x7f", kVkBackspace, true, 300, 300}, // the next question comes
    };
    for (const Case& c : cases) {
        FeedRun run;
        run.target.waiting = [&](int input) {
            std::vector<std::int32_t> prompts;
            if (input != c.input)
                return prompts;
            if (c.promptAtPress && run.ms < 300)
                prompts.push_back(7); // its hold completes at 300 ms
            if (c.nextPromptMs != 0 && run.ms >= c.nextPromptMs)
                prompts.push_back(8);
            return prompts;
        };
        run.Read(c.bytes);
        std::uint64_t upAt = 0;
        while (run.ms < 3000) {
            run.Frame();
            if (upAt == 0 && run.target.controlsDown.count(c.input) == 0)
                upAt = run.ms;
        }
        EXPECT_GE(upAt, c.upFrom) << c.bytes.substr(c.bytes.size() - 1) << " " << c.promptAtPress;
        EXPECT_LE(upAt, c.upFrom + 32)
            << c.bytes.substr(c.bytes.size() - 1) << " " << c.promptAtPress;
        EXPECT_EQ(run.target.messages.size(), 2u) << "one press, down and up";
    }
}

// What the feed did with a key, frame by frame: index i is the state after
// the frame at i * 16 ms.
struct KeyTrace {
    std::vector<bool> message;
    std::vector<bool> controls;
    std::vector<std::string> messages;

    // The times (ms) at which the message or controls went down, and how
    // many frames each stayed down.
    struct Edges {
        std::vector<std::uint64_t> downAt;
        std::vector<int> frames;
    };
    static Edges Of(const std::vector<bool>& states) {
        Edges edges;
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (states[i] && (i == 0 || !states[i - 1])) {
                edges.downAt.push_back(i * 16);
                edges.frames.push_back(0);
            }
            if (states[i])
                ++edges.frames.back();
        }
        return edges;
    }
    // Down at every frame from `fromMs` up to `toMs`.
    static bool DownThrough(const std::vector<bool>& states, std::uint64_t fromMs,
                            std::uint64_t toMs) {
        for (std::uint64_t at = fromMs; at <= toMs; at += 16)
            if (at / 16 >= states.size() || !states[at / 16])
                return false;
        return true;
    }
};

// A key's bytes read at the given times (each at the first frame at or after
// it, as the real loop reads them), frames run until `untilMs`; `waiting`:
// the hold prompts waiting for the key at a time.
KeyTrace PlayBytes(const std::string& bytes, int input, const std::vector<std::uint64_t>& at,
                   std::uint64_t untilMs,
                   const std::function<std::vector<std::int32_t>(std::uint64_t)>& waiting = {}) {
    FeedRun run;
    if (waiting)
        run.target.waiting = [&](int key) {
            return key == input ? waiting(run.ms) : std::vector<std::int32_t>{};
        };
    KeyTrace trace;
    std::size_t next = 0;
    while (run.ms < untilMs) {
        if (next < at.size() && at[next] <= run.ms) {
            std::string read;
            while (next < at.size() && at[next] <= run.ms) {
                read += bytes;
                ++next;
            }
            std::string pending = read;
            for (const TerminalInput& in : DecodeTerminal(pending, true))
                run.feed.Byte(in, run.ms, run.typing);
        }
        run.Frame();
        trace.message.push_back(run.target.messageDown.count(input) > 0);
        trace.controls.push_back(run.target.controlsDown.count(input) > 0);
    }
    trace.messages = run.target.messages;
    return trace;
}

struct TerminalKey {
    std::string bytes;
    int input;
};
const std::vector<TerminalKey> kTapKeys = {{"\r", kVkReturn},
                                           {"\x1b[A", kVkUp},
                                           {"\x1b[B", kVkDown},
                                           {"\x1b[D", kVkLeft},
                                           {"\x1b[C", kVkRight}};

// The times of taps `gaps` apart, the first at 0.
std::vector<std::uint64_t> TapTimes(const std::vector<std::uint64_t>& gaps) {
    std::vector<std::uint64_t> at = {0};
    for (std::uint64_t gap : gaps)
        at.push_back(at.back() + gap);
    return at;
}

// A person tapping a key, at any pace from 4 a second to 1 in 0.7 s: each
// tap is a press of its own, down briefly and up, its controls too (Enter's
// as well, which a single press holds for 0.75 s): a menu row that acts
// while its key is down acts once a tap.
TEST(KeyFeed, TapsAtAPersonsPaceArePressesEachTime) {
    const std::vector<std::vector<std::uint64_t>> paces = {
        {250, 250, 250, 250, 250}, {300, 300, 300, 300, 300}, {400, 350, 400, 350, 400},
        {500, 500, 500, 500, 500}, {320, 410, 300, 380, 350}, {700, 650, 720}};
    for (const TerminalKey& key : kTapKeys) {
        for (const std::vector<std::uint64_t>& gaps : paces) {
            const std::vector<std::uint64_t> at = TapTimes(gaps);
            SCOPED_TRACE(InputLabel(key.input) + ", taps " + std::to_string(gaps[0]) + ", " +
                         std::to_string(gaps[1]) + " ... ms apart");
            const KeyTrace trace = PlayBytes(key.bytes, key.input, at, at.back() + 1500);
            std::vector<std::string> expected;
            for (std::size_t i = 0; i < at.size(); ++i) {
                expected.push_back(InputLabel(key.input) + " down");
                expected.push_back(InputLabel(key.input) + " up");
            }
            EXPECT_EQ(trace.messages, expected) << "a down and an up a tap, no repeat";
            const KeyTrace::Edges message = KeyTrace::Of(trace.message);
            const KeyTrace::Edges controls = KeyTrace::Of(trace.controls);
            ASSERT_EQ(message.downAt.size(), at.size());
            ASSERT_EQ(controls.downAt.size(), at.size()) << "the controls go up between taps";
            for (std::size_t i = 0; i < at.size(); ++i) {
                EXPECT_GE(message.downAt[i] + 16, at[i]) << "tap " << i;
                // Played once the wait for a repeat is over: at most half
                // the gap to the tap before, and a frame to be let go.
                const std::uint64_t wait =
                    i == 0 ? 0 : std::min<std::uint64_t>(250, gaps[i - 1] / 2);
                EXPECT_LE(message.downAt[i], at[i] + wait + 48) << "tap " << i;
                EXPECT_LE(message.frames[i], 3) << "tap " << i << ": a short press";
            }
            // The last tap: Enter stays held until 0.75 s after its byte.
            if (key.input == kVkReturn)
                EXPECT_TRUE(
                    KeyTrace::DownThrough(trace.controls, controls.downAt.back(), at.back() + 734));
            else
                EXPECT_LE(controls.frames.back(), 3);
        }
    }
}

// A hold prompt that waits for the key (for 600 ms here) takes a second
// tap as the key held on, at least as long as one tap holds it: the hold
// completes the first time. Once it completed, a tap that follows is a
// press of its own.
TEST(KeyFeed, ATapAfterAHoldCompletedIsANewPress) {
    for (std::uint64_t second : {150, 250, 400, 650, 700}) {
        SCOPED_TRACE("second byte at " + std::to_string(second) + " ms");
        const KeyTrace trace = PlayBytes("\r", kVkReturn, {0, second}, 2500, [](std::uint64_t ms) {
            return ms < 600 ? std::vector<std::int32_t>{7} : std::vector<std::int32_t>{};
        });
        const KeyTrace::Edges controls = KeyTrace::Of(trace.controls);
        if (second < 600) {
            EXPECT_EQ(controls.downAt.size(), 1u);
            EXPECT_TRUE(KeyTrace::DownThrough(trace.controls, 0, 734)) << "held on";
        } else {
            EXPECT_EQ(controls.downAt.size(), 2u) << "let go, then pressed again";
            EXPECT_EQ(KeyTrace::Of(trace.message).downAt.size(), 2u);
        }
    }
}

// A key held as a terminal repeats it: the first repeat after its delay,
// then one a period. It stays down while they come and for 250 ms after the
// last (a repeat may come late), then goes up: Enter held from its first
// byte, its controls never let go; Down pressed, let go, then held from its
// first repeat; a key a hold prompt waits for, held throughout.
TEST(KeyFeed, AHeldKeyStaysDownUntilAQuarterSecondAfterItsLastRepeat) {
    struct Pattern {
        std::uint64_t delayMs;
        std::uint64_t periodMs;
    };
    const std::vector<Pattern> patterns = {{250, 33}, {400, 33}, {500, 33},
                                           {600, 40}, {500, 25}, {600, 200}};
    struct Case {
        TerminalKey key;
        bool prompt;        // a hold prompt (of 1500 ms) waits for it
        bool heldFromFirst; // its controls stay down from the first byte
    };
    const std::vector<Case> cases = {{{"\r", kVkReturn}, false, true},
                                     {{"\x1b[B", kVkDown}, false, false},
                                     {{" ", kVkSpace}, true, true}};
    const std::uint64_t lastMs = 1500;
    for (const Case& c : cases) {
        for (const Pattern& p : patterns) {
            if (!c.heldFromFirst && p.periodMs > 40)
                continue; // slow repeats of a key held by nothing are presses each
            SCOPED_TRACE(InputLabel(c.key.input) + ", repeat after " + std::to_string(p.delayMs) +
                         " ms every " + std::to_string(p.periodMs) + " ms");
            std::vector<std::uint64_t> at = {0};
            for (std::uint64_t t = p.delayMs; t <= lastMs; t += p.periodMs)
                at.push_back(t);
            const std::uint64_t last = at.back();
            const KeyTrace trace =
                PlayBytes(c.key.bytes, c.key.input, at, last + 1000, [&](std::uint64_t) {
                    return c.prompt ? std::vector<std::int32_t>{7} : std::vector<std::int32_t>{};
                });
            const std::uint64_t heldFrom = c.heldFromFirst ? 0 : p.delayMs + 16;
            EXPECT_EQ(KeyTrace::Of(trace.controls).downAt.size(), c.heldFromFirst ? 1u : 2u);
            EXPECT_TRUE(KeyTrace::DownThrough(trace.controls, heldFrom, last + 250 - 16))
                << "down while the repeats come and 250 ms after the last";
            EXPECT_TRUE(
                KeyTrace::DownThrough(trace.message, p.delayMs + p.periodMs + 16, last + 250 - 16))
                << "its message too, once the repeats show";
            EXPECT_FALSE(trace.controls[(last + 250 + 32) / 16]) << "then let go";
            EXPECT_FALSE(trace.message[(last + 250 + 32) / 16]);
        }
    }
}

// A key pressed after a tap of Enter waits for Enter's second tap to be
// played: keys reach the game in the order they were typed.
TEST(KeyFeed, AnotherKeyAfterASecondTapComesAfterIt) {
    FeedRun run;
    run.Read("\r");
    run.Frames(25); // 400 ms
    run.Read("\r");
    run.Frames(3);
    run.Read("\x1b[B");
    run.Frames(60);
    EXPECT_EQ(run.target.messages, (std::vector<std::string>{"Enter down", "Enter up", "Enter down",
                                                             "Enter up", "Down down", "Down up"}));
}

// In a text field every byte of a typing key is a key press: holding a
// letter types it again and again, and Backspace is never held for the
// window's "Cancel" prompt.
TEST(KeyFeed, TypingKeysInATextFieldArePressesEachTime) {
    FeedRun run;
    run.typing = true;
    run.target.waiting = [](int) { return std::vector<std::int32_t>{7}; };
    run.Read("l");
    run.Frames(3);
    for (int i = 0; i < 4; ++i) {
        run.Read("l"); // repeats, one a frame
        run.Frame();
    }
    run.Frames(40);
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) {
        expected.push_back("L down");
        expected.push_back("L up");
    }
    EXPECT_EQ(run.target.messages, expected);

    run.target.messages.clear();
    run.Read("\x7f");
    run.Frames(4);
    EXPECT_EQ(run.target.messages, (std::vector<std::string>{"Backspace down", "Backspace up"}));
    EXPECT_TRUE(run.target.controlsDown.empty()) << "not held for a hold prompt";
    EXPECT_TRUE(run.feed.Idle(kVkBackspace));
}

TEST(TerminalView, KeyHelpFitsTheWidthBreakingBetweenEntries) {
    const std::string help = kKeyHelp;
    for (int width : {20, 40, 80, 120, 160, 200, 400}) {
        const std::vector<std::string> rows = KeyHelpRows(width);
        ASSERT_FALSE(rows.empty());
        std::string joined;
        for (const std::string& row : rows) {
            EXPECT_LE(row.size(), static_cast<std::size_t>(width)) << width << ": " << row;
            EXPECT_FALSE(row.empty());
            EXPECT_NE(row.front(), ' ') << width << ": " << row;
            EXPECT_NE(row.back(), ' ') << width << ": " << row;
            if (!joined.empty()) {
                // Rows break between entries, or inside an entry wider than
                // a row, between its words.
                const std::size_t next = joined.size();
                if (help.compare(next, 3, " | ") == 0)
                    joined += " | ";
                else if (help[next] == ' ')
                    joined += " ";
                else
                    ADD_FAILURE() << width << ": broken inside a word after \"" << joined << "\"";
            }
            joined += row;
        }
        EXPECT_EQ(joined, help) << width;
        if (width >= 40) {
            // Entries are short: every row break falls between two entries.
            for (std::size_t i = 0; i + 1 < rows.size(); ++i)
                EXPECT_NE(help.find(rows[i] + " | " + rows[i + 1]), std::string::npos)
                    << width << ": row " << i << " ends inside an entry: " << rows[i];
        }
    }
    EXPECT_EQ(KeyHelpRows(0), std::vector<std::string>{help}) << "no width: one row";
    EXPECT_EQ(KeyHelpRows(static_cast<int>(help.size())), std::vector<std::string>{help});
}

// Every row the terminal is sent is cleared to its end, so a shorter row
// leaves nothing of the longer one drawn there before; a text's own line
// breaks and tabs become rows and spaces first.
TEST(TerminalView, EveryRowIsClearedToItsEnd) {
    const std::string bytes = ScreenBytes({"first row", "", "third"}, true);
    EXPECT_EQ(bytes, "\x1b[Hfirst row\x1b[K\n\x1b[K\nthird\x1b[K\n\x1b[J");
    EXPECT_EQ(ScreenBytes({"a", "b"}, false), "\na\nb\n");
    EXPECT_EQ(TerminalRows({"at (4, 7)\nKestrin/scripts/a.chai", "c\td\r", "\x1b[32mgo\x1b[0m"}),
              (std::vector<std::string>{"at (4, 7)", "Kestrin/scripts/a.chai", "c d",
                                        "\x1b[32mgo\x1b[0m"}));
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
