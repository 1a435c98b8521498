// kestrin-sim's terminal layer driven by bytes alone, on a clock the test
// moves: what a person at a terminal types, pastes and holds reaches the
// editor as a keyboard would send it, and the screen tells what happened.
#include "TerminalDriver.h"

#include "editor/ErrorWindow.h"
#include "editor_state/Editor.h"
#include "platform/KeyCodes.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "sim/ScreenReader.h"
#include "ui/InputState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using apptest::RepeatPattern;
using apptest::TerminalDriver;

const std::string kF5 = "\x1b[15~";
const std::string kF1 = "\x1bOP";
const std::string kInsert = "\x1b[2~";
const std::string kDown = "\x1b[B";
const std::string kLookDown = "\x1b[1;5B";
const RepeatPattern kUsualRepeat{500, 33};

// The map's name field's text as the screen shows it, e.g. "\"PTYMAP\"".
bool FieldShows(const TerminalDriver& t, const std::string& text) {
    return t.Shows("\"" + text + "\"");
}

// Opens the editor and its main menu.
void OpenEditor(TerminalDriver& t) {
    t.Tap(kF5, 40);
    ASSERT_EQ(t.Menu().title, "Kestrin") << t.ScreenText();
}

// Down the main menu to the row, a key press at a time.
void HighlightRow(TerminalDriver& t, const std::string& caption) {
    for (int i = 0; i < 12 && t.Highlighted() != caption; ++i)
        t.Tap(kDown, 12);
    ASSERT_EQ(t.Highlighted(), caption) << t.ScreenText();
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keys alone build a scene in the terminal view: a search word pasted in
// one write finds what it names, a hold places it, another accepts it, and
// a pasted name with a held Enter saves the map.
TEST(TerminalSession, KeysAloneBuildAndSaveAScene) {
    TerminalDriver t;
    ASSERT_NO_FATAL_FAILURE(OpenEditor(t));
    t.Tap("\t", 10);
    ASSERT_TRUE(t.Shows("window search")) << t.ScreenText();
    t.Send("barrel"); // pasted: one read
    t.Frames(40);
    ASSERT_TRUE(FieldShows(t, "BARREL")) << "every letter, in order:\n" << t.ScreenText();

    t.Tap("\r", 30);
    ASSERT_EQ(t.Menu().title, "Results") << t.ScreenText();
    ASSERT_EQ(t.Highlighted(), "P_CANNONBARREL01X");
    // The search was made on Enter's release; with no repeat, Enter counts
    // as let go after the longest first repeat delay.
    EXPECT_TRUE(
        t.FramesUntil([&] { return t.Row("editor:").find("busy") == std::string::npos; }, 50))
        << "no Enter to press before the rows act: " << t.Row("editor:");

    t.Tap("\r", 30); // the first Enter on the result places it
    ASSERT_NE(t.Row("editor:").find("placing object"), std::string::npos) << t.ScreenText();
    EXPECT_NE(t.Row("editor:").find("P_CANNONBARREL01X"), std::string::npos);
    ASSERT_TRUE(t.Shows("[Space] Place  hold 10 ms")) << t.ScreenText();

    t.Hold(kLookDown, 1500, kUsualRepeat); // looks down at the ground
    t.Frames(30);
    ASSERT_NE(t.Row("crosshair:").find("ground"), std::string::npos) << t.Row("crosshair:");
    t.Hold(" ", 200, kUsualRepeat); // shorter than the terminal's first repeat
    t.Frames(30);
    ASSERT_NE(t.Row("map:").find("placed: 1 objects"), std::string::npos) << t.ScreenText();
    ASSERT_NE(t.Row("editor:").find("object selected"), std::string::npos) << t.ScreenText();
    ASSERT_TRUE(t.Shows("[F1 (left click)] Accept settings  hold 50 ms")) << t.ScreenText();
    t.Hold(kF1, 200, kUsualRepeat);
    t.Frames(30);
    ASSERT_NE(t.Row("editor:").find("idle"), std::string::npos) << t.ScreenText();
    EXPECT_EQ(t.Row("editor:").find("busy"), std::string::npos) << t.Row("editor:");

    // Aimed at it, Space selects it again ("Select Object"), F1 accepts.
    ASSERT_NE(t.Row("crosshair:").find("P_CANNONBARREL01X"), std::string::npos)
        << t.Row("crosshair:");
    ASSERT_TRUE(t.Shows("[Space] Select Object  hold 50 ms")) << t.ScreenText();
    t.Hold(" ", 200, kUsualRepeat);
    t.Frames(30);
    ASSERT_NE(t.Row("editor:").find("object selected"), std::string::npos) << t.ScreenText();
    t.Hold(kF1, 200, kUsualRepeat);
    t.Frames(30);
    ASSERT_NE(t.Row("editor:").find("idle"), std::string::npos) << t.ScreenText();

    t.Tap(kInsert, 30);
    ASSERT_EQ(t.Menu().title, "Kestrin") << t.ScreenText();
    ASSERT_NO_FATAL_FAILURE(HighlightRow(t, "Save Map"));
    t.Tap("\r", 20);
    ASSERT_TRUE(t.Shows("window save map")) << t.ScreenText();
    t.Send("ptymap");
    t.Frames(40);
    ASSERT_TRUE(FieldShows(t, "PTYMAP")) << t.ScreenText();
    t.Hold("\r", 700, kUsualRepeat);
    t.Frames(30);
    ASSERT_NE(t.Row("map:").find("map: PTYMAP"), std::string::npos) << t.ScreenText();

    t.Send("\x11"); // Ctrl-Q
    EXPECT_TRUE(t.session.Ended());

    const std::string map = ReadFile(t.host->WorkDir() / "Kestrin" / "Maps" / "ptymap.xml");
    // P_CANNONBARREL01X, the first result, once.
    const std::string object = "<Object Hash=\"-1097138770\"";
    ASSERT_NE(map.find(object), std::string::npos) << map;
    EXPECT_EQ(map.find(object, map.find(object) + 1), std::string::npos) << map;
}

// Tab and the word typed faster than a frame: the letters wait for the
// field Tab opens, and come in order.
TEST(TerminalSession, TabAndAWordInOneRead) {
    TerminalDriver t;
    ASSERT_NO_FATAL_FAILURE(OpenEditor(t));
    t.Send("\tsalt");
    t.Frames(40);
    ASSERT_TRUE(FieldShows(t, "SALT")) << t.ScreenText();
    t.Send("\x7f\x7f"); // two Backspaces in one read
    t.Frames(20);
    EXPECT_TRUE(FieldShows(t, "SA")) << t.ScreenText();
}

// The number of '#' in the hold bar of the prompt row that starts with
// `prompt`, or -1 when no such row shows.
int BarFill(const TerminalDriver& t, const std::string& prompt) {
    const std::string row = t.Row(prompt);
    const std::size_t open = row.find(" ms [");
    if (open == std::string::npos)
        return -1;
    const std::string bar = row.substr(open + 5, 10);
    return static_cast<int>(std::count(bar.begin(), bar.end(), '#'));
}

// Holds a key for a hold prompt as a terminal repeats it, `extraMs` longer
// than the prompt's hold time; records how far the bar showed the hold half
// way through.
void HoldPrompt(TerminalDriver& t, const std::string& bytes, const std::string& prompt,
                std::uint32_t holdMs, RepeatPattern pattern, int& halfWayFill) {
    halfWayFill = -1;
    t.Hold(bytes, holdMs + 150, pattern, [&](std::uint32_t held) {
        if (halfWayFill < 0 && held >= holdMs / 2)
            halfWayFill = BarFill(t, prompt);
    });
    t.Frames(30);
}

// The hold prompts answer on the first try with a terminal's own key repeat,
// fast or slow, and their bars show how far the hold has come: "Save" of
// the map name field (500 ms) and "Yes" of the unload question (300 ms).
TEST(TerminalSession, HoldPromptsCompleteOnTheFirstTry) {
    const std::vector<RepeatPattern> patterns = {{250, 25}, {250, 40},  {600, 25}, {600, 40},
                                                 {400, 30}, {500, 100}, {600, 200}};
    TerminalDriver t;
    ASSERT_NO_FATAL_FAILURE(OpenEditor(t));
    int saved = 0;
    for (const RepeatPattern& p : patterns) {
        SCOPED_TRACE("first repeat after " + std::to_string(p.delayMs) + " ms, then every " +
                     std::to_string(p.periodMs) + " ms");
        // The card of the last save goes before the next.
        ASSERT_TRUE(t.FramesUntil([&] { return !t.Shows("Map Saved"); }, 2000));
        ASSERT_NO_FATAL_FAILURE(HighlightRow(t, "Save Map"));
        t.Tap("\r", 20);
        ASSERT_TRUE(t.Shows("[Enter] Save  hold 500 ms")) << t.ScreenText();
        const std::string name = "MAP" + std::to_string(++saved);
        t.Send(name);
        t.Frames(30);
        ASSERT_TRUE(FieldShows(t, name)) << t.ScreenText();
        int half = -1;
        HoldPrompt(t, "\r", "[Enter] Save", 500, p, half);
        EXPECT_GT(half, 0) << "the bar shows the hold half way";
        EXPECT_LT(half, 10) << "the bar shows the hold half way";
        ASSERT_NE(t.Row("map:").find("map: " + name), std::string::npos) << t.ScreenText();

        ASSERT_NO_FATAL_FAILURE(HighlightRow(t, "Unload map"));
        t.Tap("\r", 20);
        ASSERT_TRUE(t.Shows("[Enter] Yes  hold 300 ms")) << t.ScreenText();
        HoldPrompt(t, "\r", "[Enter] Yes", 300, p, half);
        EXPECT_GT(half, 0);
        EXPECT_LT(half, 10);
        ASSERT_NE(t.Row("map:").find("map: (none)"), std::string::npos) << t.ScreenText();
        EXPECT_EQ(t.Row("editor:").find("busy"), std::string::npos) << t.Row("editor:");
    }
}

// A single short press of a hold prompt's key (no repeat) answers it too:
// the view cannot tell it from a hold before the repeats would start.
TEST(TerminalSession, AShortPressAnswersAHoldPrompt) {
    TerminalDriver t;
    ASSERT_NO_FATAL_FAILURE(OpenEditor(t));
    ASSERT_NO_FATAL_FAILURE(HighlightRow(t, "Unload map"));
    t.Tap("\r", 20);
    ASSERT_TRUE(t.Shows("[Backspace] No  hold 300 ms")) << t.ScreenText();
    t.Tap("\x7f", 40);
    EXPECT_FALSE(t.Shows("window unload")) << t.ScreenText();
    EXPECT_EQ(t.Row("editor:").find("window has the keys"), std::string::npos);
}

// The busy flag waits for Enter's release: Enter counts as let go when its
// repeats stop (or, pressed once, after the longest first repeat delay),
// and after an action made with another key (a selection accepted with F1)
// the view reports the release the flag waits for, so no second Enter is
// needed.
TEST(TerminalSession, EnterIsLetGoWhenItsRepeatsStop) {
    TerminalDriver t;
    ASSERT_NO_FATAL_FAILURE(OpenEditor(t));
    t.Send("\tbarrel");
    t.Frames(40);
    ASSERT_TRUE(FieldShows(t, "BARREL")) << t.ScreenText();

    // Enter held: the search runs once its first press is played and let go
    // (a text field acts on a key's release); the results wait for Enter's
    // release while the repeats come.
    bool busyWhileHeld = true;
    t.Hold("\r", 1500, kUsualRepeat, [&](std::uint32_t held) {
        if (held > 200)
            busyWhileHeld = busyWhileHeld && EditorUI::InputState::Get().Busy();
    });
    ASSERT_EQ(t.Menu().title, "Results") << t.ScreenText();
    EXPECT_TRUE(busyWhileHeld) << "the release has not come while Enter repeats";
    EXPECT_NE(t.Row("editor:").find("busy until Enter is released"), std::string::npos);
    ASSERT_TRUE(t.FramesUntil([] { return !EditorUI::InputState::Get().Busy(); }, 20))
        << "the repeats stopped: Enter was let go";
    EXPECT_EQ(t.Row("editor:").find("busy"), std::string::npos) << t.Row("editor:");

    // Back to the main menu (Enter's repeats may have started placing the
    // first result: Insert drops the preview first).
    t.Frames(20); // the menu takes a key 150 ms after the last
    for (int i = 0; i < 3 && t.Menu().title != "Kestrin"; ++i)
        t.Tap(kInsert, 30);
    ASSERT_EQ(t.Menu().title, "Kestrin") << t.ScreenText();
    // A vehicle, accepted with F1: its accept sets the flag.
    t.Send("\t\x1b[C\x1b[Cwagon"); // Right twice: vehicles
    t.Frames(60);
    ASSERT_TRUE(t.Shows("Search Vehicles")) << t.ScreenText();
    t.Tap("\r", 60);
    ASSERT_EQ(t.Menu().title, "Results") << t.ScreenText();
    t.Tap("\r", 60);
    ASSERT_NE(t.Row("editor:").find("placing vehicle"), std::string::npos) << t.ScreenText();
    t.Hold(kLookDown, 1500, kUsualRepeat);
    t.Hold(" ", 100, kUsualRepeat);
    t.Frames(50);
    ASSERT_EQ(Editor::Get().mode, ModeVehicle) << t.ScreenText();
    t.Hold(kF1, 100, kUsualRepeat);
    t.Frames(3);
    ASSERT_EQ(Editor::Get().mode, ModeIdle) << t.ScreenText();
    EXPECT_FALSE(EditorUI::InputState::Get().Busy()) << "accepted with F1: nothing to wait for";
    EXPECT_EQ(t.Row("editor:").find("busy"), std::string::npos) << t.Row("editor:");

    t.Tap(kInsert, 30);
    ASSERT_EQ(t.Menu().title, "Kestrin");
    ASSERT_NO_FATAL_FAILURE(HighlightRow(t, "Save Map"));
    t.Tap("\r", 20);
    EXPECT_TRUE(t.Shows("window save map")) << "the first Enter acts:\n" << t.ScreenText();
    t.Tap("\x1b", 20); // Esc closes the field
    EXPECT_FALSE(t.Shows("window save map")) << t.ScreenText();

    t.Tap(kF5, 60); // closed: nothing waits for Enter
    EXPECT_NE(t.Row("editor:").find("closed"), std::string::npos);
    EXPECT_EQ(t.Row("editor:").find("busy"), std::string::npos) << t.Row("editor:");

    // Set as the editor closed (the editor's frame no longer runs): no row
    // waits while it is closed, and the flag ends once it is open again.
    EditorUI::InputState::Get().SetBusyUntilAcceptReleased();
    t.Frames(10);
    EXPECT_EQ(t.Row("editor:").find("busy"), std::string::npos) << t.Row("editor:");
    t.Tap(kF5, 20);
    ASSERT_NE(t.Row("editor:").find("idle"), std::string::npos) << t.ScreenText();
    EXPECT_FALSE(EditorUI::InputState::Get().Busy());
}

// A key tapped at the times `gaps` apart (the first now), then frames for
// the last tap to be played and let go.
void TapsApart(TerminalDriver& t, const std::string& bytes,
               const std::vector<std::uint64_t>& gaps) {
    t.Send(bytes);
    for (std::uint64_t gap : gaps) {
        const std::uint64_t at = t.ms + gap;
        while (t.ms < at)
            t.Frame();
        t.Send(bytes);
    }
    t.Frames(60);
}

// Down the open menu to the row and Enter on it.
void EnterRow(TerminalDriver& t, const std::string& caption, const std::string& opens) {
    ASSERT_NO_FATAL_FAILURE(HighlightRow(t, caption));
    t.Tap("\r", 30);
    ASSERT_EQ(t.Menu().title, opens) << t.ScreenText();
    t.Frames(50); // Enter let go
}

// "HOUR FORWARD" acts while Enter is down: tapped at a person's pace, four
// a second or slower, it moves the clock an hour a tap; held, Enter keeps
// acting while the terminal repeats it, and once when it does not.
TEST(TerminalSession, TapsOfEnterOnHourForwardActOnceEach) {
    TerminalDriver t;
    ASSERT_NO_FATAL_FAILURE(OpenEditor(t));
    ASSERT_NO_FATAL_FAILURE(EnterRow(t, "New map", "Options"));
    ASSERT_NO_FATAL_FAILURE(EnterRow(t, "Set world variables", "World setup"));
    ASSERT_NO_FATAL_FAILURE(EnterRow(t, "Time", "Time"));
    ASSERT_EQ(t.Highlighted(), "HOUR FORWARD");
    sim::ClockState& clock = t.host->world().game.clock;
    const std::vector<std::vector<std::uint64_t>> paces = {
        {250, 250, 250, 250, 250}, {300, 400, 350, 300, 400}, {350, 350, 350, 350, 350},
        {400, 400, 400, 400, 400}, {500, 500, 500, 500, 500}, {1300, 1300}};
    for (const std::vector<std::uint64_t>& gaps : paces) {
        SCOPED_TRACE("taps " + std::to_string(gaps[0]) + ", " + std::to_string(gaps[1]) +
                     " ... ms apart");
        clock.hour = 0;
        clock.minute = 0;
        TapsApart(t, "\r", gaps);
        EXPECT_EQ(clock.hour, static_cast<int>(gaps.size() + 1)) << "an hour a tap";
        EXPECT_EQ(t.Highlighted(), "HOUR FORWARD");
    }

    clock.hour = 0;
    t.Hold("\r", 600, RepeatPattern{700, 33}); // no repeat came
    t.Frames(60);
    EXPECT_EQ(clock.hour, 1) << "held without the terminal's repeat";
    clock.hour = 0;
    t.Hold("\r", 1500, kUsualRepeat);
    t.Frames(60);
    EXPECT_GT(clock.hour, 3) << "held with the terminal's repeat: it keeps acting";
}

// Up and Down tapped at a person's pace move the highlight a row a tap, and
// Left and Right change a value a step a tap.
TEST(TerminalSession, TapsOfTheArrowsActOnceEach) {
    TerminalDriver t;
    ASSERT_NO_FATAL_FAILURE(OpenEditor(t));
    ASSERT_NO_FATAL_FAILURE(EnterRow(t, "New map", "Options"));
    const std::vector<std::uint64_t> gaps = {250, 400, 300};
    ASSERT_EQ(t.Menu().highlighted, 0);
    TapsApart(t, kDown, gaps);
    EXPECT_EQ(t.Menu().highlighted, 4) << t.ScreenText();
    TapsApart(t, "\x1b[A", {250, 300});
    EXPECT_EQ(t.Menu().highlighted, 1) << t.ScreenText();

    ASSERT_NO_FATAL_FAILURE(EnterRow(t, "Set world variables", "World setup"));
    ASSERT_NO_FATAL_FAILURE(HighlightRow(t, "Snow Coverage"));
    const std::int32_t& snow = Editor::Get().worldSettings->SnowCoverage;
    ASSERT_EQ(snow, 0);
    TapsApart(t, "\x1b[C", {300}); // Right twice
    EXPECT_EQ(snow, 2);
    TapsApart(t, "\x1b[D", {}); // Left once
    EXPECT_EQ(snow, 1);
}

// A hold prompt answers the first time whether its key is tapped or held:
// tapped once, or tapped again while the prompt still waits, it completes
// once.
TEST(TerminalSession, AHoldPromptAnswersATapOrTwo) {
    TerminalDriver t;
    ASSERT_NO_FATAL_FAILURE(OpenEditor(t));
    for (const std::vector<std::uint64_t>& gaps :
         {std::vector<std::uint64_t>{}, std::vector<std::uint64_t>{250}}) {
        SCOPED_TRACE(std::to_string(gaps.size() + 1) + " taps");
        ASSERT_TRUE(t.FramesUntil([&] { return !t.Shows("Map Saved"); }, 2000));
        ASSERT_NO_FATAL_FAILURE(HighlightRow(t, "Save Map"));
        t.Tap("\r", 60);
        ASSERT_TRUE(t.Shows("[Enter] Save  hold 500 ms")) << t.ScreenText();
        const std::string name = "TAPS" + std::to_string(gaps.size());
        t.Send(name);
        t.Frames(30);
        ASSERT_TRUE(FieldShows(t, name)) << t.ScreenText();
        TapsApart(t, "\r", gaps);
        ASSERT_NE(t.Row("map:").find("map: " + name), std::string::npos) << t.ScreenText();
        EXPECT_FALSE(t.Shows("window save map")) << t.ScreenText();

        ASSERT_NO_FATAL_FAILURE(HighlightRow(t, "Unload map"));
        t.Tap("\r", 60);
        ASSERT_TRUE(t.Shows("[Enter] Yes  hold 300 ms")) << t.ScreenText();
        TapsApart(t, "\r", gaps);
        ASSERT_NE(t.Row("map:").find("map: (none)"), std::string::npos) << t.ScreenText();
        EXPECT_FALSE(t.Shows("window unload")) << t.ScreenText();
    }
}

// Random bytes and escape sequences, read after read while frames run,
// then Ctrl-Q: the session ends in the read that brings it, before another
// frame runs.
TEST(TerminalSession, CtrlQEndsAtOnceAfterRandomBytes) {
    const std::vector<std::string> pieces = {"\x1b",   "\x1b[",     "\x1b[1;", "\x1b[15", "\x1bO",
                                             "\x1b[A", "\x1b[1;5C", "\r",      "\t",      "w"};
    TerminalDriver t;
    std::mt19937 random(35);
    for (int read = 0; read < 300; ++read) {
        std::string bytes;
        for (int i = static_cast<int>(random() % 6); i > 0; --i)
            bytes += random() % 2 == 0 ? pieces[random() % pieces.size()]
                                       : std::string(1, static_cast<char>(random() % 256));
        bytes.erase(std::remove(bytes.begin(), bytes.end(), '\x11'), bytes.end());
        for (std::size_t at; (at = bytes.find("\x1b[21~")) != std::string::npos;)
            bytes.erase(at, 5); // F10 quits too
        t.Send(bytes);
        ASSERT_FALSE(t.session.Ended()) << "read " << read;
        t.Frame();
    }
    t.Send("\x1b[1"); // a sequence cut off by the read
    const std::uint64_t frame = t.host->Frame();
    t.Send("\x11");
    EXPECT_TRUE(t.session.Ended());
    t.Frame();
    EXPECT_EQ(t.host->Frame(), frame) << "no frame runs after Ctrl-Q";
}

// A window's text of several lines is several rows of the screen, each
// cleared to its end when drawn; a held Enter answers its "OK".
TEST(TerminalSession, ScriptErrorWindowRowsAndItsOK) {
    TerminalDriver t;
    ASSERT_NO_FATAL_FAILURE(OpenEditor(t));
    ShowErrorWindow("Script Error",
                    "Error in 'Kestrin/scripts/badlight.chai' at (4, 7)\nsecond line\tend");
    t.Frames(3);
    const std::vector<std::string> rows = t.Screen();
    bool second = false;
    for (const std::string& row : rows) {
        EXPECT_EQ(row.find_first_of("\n\r\t"), std::string::npos) << row;
        second = second || row.rfind("second line end", 0) == 0;
    }
    EXPECT_TRUE(second) << t.ScreenText();
    const std::string bytes = ScreenBytes(t.session.Screen(true, 100), true);
    std::size_t breaks = 0;
    for (std::size_t at = bytes.find('\n'); at != std::string::npos;
         at = bytes.find('\n', at + 1)) {
        ++breaks;
        EXPECT_EQ(bytes.compare(at - 3, 3, "\x1b[K"), 0) << "row " << breaks;
    }
    EXPECT_GE(breaks, rows.size());

    // Its "OK" answers a hold of Enter on the first try.
    ASSERT_TRUE(t.Shows("[Enter] OK  hold 100 ms")) << t.ScreenText();
    t.Hold("\r", 250, kUsualRepeat);
    t.Frames(10);
    EXPECT_FALSE(t.Shows("second line end")) << t.ScreenText();
    EXPECT_FALSE(t.Shows("[Enter] OK")) << t.ScreenText();
}

// The status rows tell the game's time and weather, and a camera flown
// under the ground says so.
TEST(TerminalSession, StatusRowsTellTimeWeatherAndGround) {
    TerminalDriver t;
    t.Frames(2);
    EXPECT_NE(t.Row("game time").find("game time 12:00, day 1/1/1899   weather: the game's own"),
              std::string::npos)
        << t.Row("game time");
    t.host->world().game.clock.hour = 18;
    t.host->world().game.clock.minute = 5;
    t.host->world().game.weather.type = sim::Joaat("THUNDERSTORM");
    t.Frames(2);
    EXPECT_NE(t.Row("game time").find("game time 18:05"), std::string::npos) << t.Row("game time");
    EXPECT_NE(t.Row("game time").find("weather: THUNDERSTORM"), std::string::npos)
        << t.Row("game time");

    ASSERT_NO_FATAL_FAILURE(OpenEditor(t));
    ASSERT_NE(t.Row("crosshair:").find("sky"), std::string::npos) << t.Row("crosshair:");
    t.Hold(kLookDown, 1500, kUsualRepeat);
    ASSERT_NE(t.Row("crosshair:").find("ground"), std::string::npos) << t.Row("crosshair:");
    t.Hold("w", 3000, kUsualRepeat); // fly down through the ground
    const std::string aim = t.Row("crosshair:");
    EXPECT_NE(aim.find("under the ground"), std::string::npos) << t.ScreenText();
    EXPECT_EQ(aim.find("sky"), std::string::npos) << aim;
}

} // namespace
