// Input files and the command line of kestrin-sim.
#include "app/InputScript.h"
#include "app/KeyNames.h"
#include "app/Options.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "sim/KeyBindings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sstream>

namespace {

// The name picks the code in one of three ways: from a table of names read in either case, from a
// letter or digit whose code is its upper-case character (a gives 0x41, 7 gives 0x37), or from hex
// digits after 0x. Whatever fits none of them gives -1, so callers can test one value.
TEST(KeyNames, NamesCodesAndUnknowns) {
    struct Case {
        const char* name;
        int key;
    };
    // The last four rows mark the edges: F25 is past the function keys, 0x100 no longer fits in a
    // byte while 0x90 does, nokey is no name, and 0xZZ has the prefix without hex digits.
    for (const Case& c : std::vector<Case>{{"F5", 0x74},
                                           {"f1", 0x70},
                                           {"TAB", 0x09},
                                           {"Return", 0x0D},
                                           {"esc", 0x1B},
                                           {"a", 0x41},
                                           {"7", 0x37},
                                           {"NUM0", 0x60},
                                           {"num9", 0x69},
                                           {"0x90", 0x90},
                                           {"space", 0x20},
                                           {"delete", 0x2E},
                                           {"mouse_left", sim::kMouseLeft},
                                           {"WHEEL_DOWN", sim::kWheelDown},
                                           {"mouse_move_up", sim::kMouseMoveUp},
                                           {"F25", -1},
                                           {"0x100", -1},
                                           {"nokey", -1},
                                           {"0xZZ", -1}})
        EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
}

// A bad line adds an error and parsing goes on, so one pass gives both the usable commands and the
// whole list of faults.
TEST(InputScript, ParsesEveryCommandAndReportsBadLines) {
    std::vector<std::string> errors;
    // Command words and key names are read in either case: TAP works as tap does, and TAB and tab
    // are the same key. The last five lines each break a different rule: an unknown key, a
    // negative count, a missing duration, an extra word, an unknown command.
    auto commands = ParseInputScript("# comment\n"
                                     "\n"
                                     "down TAB\n"
                                     "up tab\n"
                                     "TAP F5\n"
                                     "hold INPUT_JUMP 500\n"
                                     "frames 12\n"
                                     "print\n"
                                     "tap NOSUCHKEY\n"
                                     "frames -3\n"
                                     "hold INPUT_JUMP\n"
                                     "print now\n"
                                     "jump\n",
                                     errors);
    // Thirteen lines less the comment, the blank line and the five bad ones leave six commands, in
    // the order of the text.
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands[0].kind, InputCommand::Kind::KeyDown);
    EXPECT_EQ(commands[0].key, 0x09);
    EXPECT_EQ(commands[1].kind, InputCommand::Kind::KeyUp);
    EXPECT_EQ(commands[2].kind, InputCommand::Kind::KeyTap);
    EXPECT_EQ(commands[2].key, 0x74);
    EXPECT_EQ(commands[3].kind, InputCommand::Kind::HoldControl);
    EXPECT_EQ(commands[3].control, "INPUT_JUMP");
    // The same field holds the number of a hold and of a frames command, 500 here and 12 below;
    // the kind tells which is meant.
    EXPECT_EQ(commands[3].amount, 500);
    EXPECT_EQ(commands[4].amount, 12);
    EXPECT_EQ(commands[5].kind, InputCommand::Kind::Print);
    ASSERT_EQ(errors.size(), 5u);
    // Finding the prefix at position 0 means the message starts with it. Comments and blank lines
    // count towards the number, so the first bad line is 9 and not 7.
    EXPECT_EQ(errors[0].rfind("line 9:", 0), 0u);
    EXPECT_EQ(errors[4].rfind("line 13:", 0), 0u);
}

// One row for each key message: key, was down, is up. The test compares the whole list, so it must
// be empty when that test starts.
std::vector<std::vector<int>> gMessages;
// The signature has to match the handler type the host calls; the parameters without names are not
// recorded.
void Record(HookDword key, HookWord, HookByte, HookBool, HookBool, HookBool wasDown,
            HookBool isUp) {
    gMessages.push_back({static_cast<int>(key), wasDown, isUp});
}

TEST(InputScript, AppliesCommandsToTheHost) {
    sim::Host host;
    keyboardHandlerRegister(Record);
    std::vector<std::string> errors;
    auto commands = ParseInputScript("tap F5\nframes 3\nhold INPUT_JUMP 48\nprint\n", errors);
    std::ostringstream out;
    for (const auto& c : commands)
        ApplyInput(host, c, out);
    // A tap is two messages: the press of a key that was up, then the release of one that was
    // down. The hold adds none, because it drives the control directly and not through a key.
    EXPECT_EQ(gMessages, (std::vector<std::vector<int>>{{0x74, 0, 0}, {0x74, 1, 1}}));
    // The tap's frame, 3 frames, then 1 + 3 held frames and the release frame.
    EXPECT_EQ(host.Frame(), 9u);
    // This holds only because the hold ends on the release frame and print runs no frame after it;
    // one more frame would end the just-released state.
    EXPECT_TRUE(host.controls().IsJustReleased(sim::Joaat("INPUT_JUMP")));
    EXPECT_EQ(out.str(), "--- frame 9 ---\n");
}

// Unlike tap and hold, down and press leave their key or control set until a matching up or
// release, which is how several can be held at once.
TEST(InputScript, ControlsHeldTogetherAndKeysDriveTheirControls) {
    std::vector<std::string> errors;
    auto commands = ParseInputScript("down W\n"
                                     "press INPUT_SPRINT\n"
                                     "down MOUSE_LEFT\n"
                                     "press INPUT_LOOK_LR -0.5\n"
                                     "frames 2\n",
                                     errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[1].kind, InputCommand::Kind::PressControl);
    // -0.5 has an exact float form, so comparing for equality is sound here and after the frames
    // below.
    EXPECT_EQ(commands[3].value, -0.5f);
    sim::Host host;
    std::ostringstream out;
    for (const auto& c : commands)
        ApplyInput(host, c, out);
    // Kept as a reference so that the checks after the second script see the host's new state.
    const sim::Controls& controls = host.controls();
    EXPECT_TRUE(controls.IsPressed(sim::Joaat("INPUT_MOVE_UP_ONLY"))) << "W is a move control";
    EXPECT_TRUE(controls.IsPressed(sim::Joaat("INPUT_SPRINT"))) << "sprint while moving";
    EXPECT_TRUE(controls.IsPressed(sim::Joaat("INPUT_ATTACK"))) << "the left button";
    EXPECT_EQ(controls.Normal(sim::Joaat("INPUT_LOOK_LR")), -0.5f);

    // The second script runs on the same host, which still holds everything pressed above. It ends
    // with exactly one frame, the one in which all three controls read as just released.
    commands = ParseInputScript("up W\nrelease INPUT_SPRINT\nup MOUSE_LEFT\n"
                                "release INPUT_LOOK_LR\nframes 1\n",
                                errors);
    ASSERT_TRUE(errors.empty());
    for (const auto& c : commands)
        ApplyInput(host, c, out);
    EXPECT_TRUE(controls.IsJustReleased(sim::Joaat("INPUT_MOVE_UP_ONLY")));
    EXPECT_TRUE(controls.IsJustReleased(sim::Joaat("INPUT_SPRINT")));
    EXPECT_TRUE(controls.IsJustReleased(sim::Joaat("INPUT_ATTACK")));
    EXPECT_EQ(controls.Normal(sim::Joaat("INPUT_LOOK_LR")), 0.0f);

    // Four faults: no control name, a value out of range, a value that is no number, and a release
    // with an extra word.
    ParseInputScript("press\npress INPUT_LOOK_LR 2\npress INPUT_LOOK_LR x\n"
                     "release INPUT_JUMP 1\n",
                     errors);
    EXPECT_EQ(errors.size(), 4u);
}

TEST(Options, CommandLines) {
    std::string error;
    const char* full[] = {"kestrin-sim", "--headless", "--dir",   "d",
                          "--frames",    "9",          "--input", "in.txt"};
    // The count includes the program name, as argc does.
    auto o = ParseOptions(8, full, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->dir, "d");
    EXPECT_EQ(o->frames, 9);
    EXPECT_EQ(o->inputFile, "in.txt");

    const char* plain[] = {"kestrin-sim"};
    // Parsing starts from the defaults each time, so nothing of the earlier command line remains.
    o = ParseOptions(1, plain, error);
    ASSERT_TRUE(o.has_value());
    EXPECT_FALSE(o->headless);
    EXPECT_EQ(o->dir, "game");
    EXPECT_EQ(o->repeatDelayMs, 750);
    EXPECT_FALSE(o->plain);
    EXPECT_FALSE(o->help);

    const char* terminal[] = {"kestrin-sim", "--repeat-delay", "1200", "--plain"};
    o = ParseOptions(4, terminal, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->repeatDelayMs, 1200);
    EXPECT_TRUE(o->plain);

    // Help is a successful parse with a flag set, also after other options, so the caller has to
    // check the flag before it acts on the rest.
    for (const char* help : {"--help", "-h"}) {
        const char* asked[] = {"kestrin-sim", "--dir", "x", help};
        o = ParseOptions(4, asked, error);
        ASSERT_TRUE(o.has_value()) << help << ": " << error;
        EXPECT_TRUE(o->help) << help;
    }

    for (std::vector<const char*> bad :
         std::vector<std::vector<const char*>>{{"kestrin-sim", "--frames"},
                                               {"kestrin-sim", "--frames", "x"},
                                               {"kestrin-sim", "--frames", "-1"},
                                               {"kestrin-sim", "--dir", ""},
                                               {"kestrin-sim", "--fast"},
                                               {"kestrin-sim", "--repeat-delay", "-5"},
                                               {"kestrin-sim", "--repeat-delay", "60001"},
                                               {"kestrin-sim", "--repeat-delay"},
                                               {"kestrin-sim", "--hold-frames", "8"}}) {
        // Emptied each round; otherwise a message left by the previous case would satisfy the
        // check below.
        error.clear();
        EXPECT_FALSE(ParseOptions(static_cast<int>(bad.size()), bad.data(), error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

// The line that tells how to run the script checker is a shell command:
// the game folder made absolute, and words the shell would split quoted.
TEST(Options, ScriptCheckerLineIsAShellCommand) {
    struct Case {
        const char* dir;
        const char* checker;
        std::string line;
    };
    // Only words that need it are quoted. A single quote inside a word closes the quoting, adds an
    // escaped quote and opens it again. Dot parts are folded away, so /a/./b/../game becomes
    // /a/game, and a relative folder is joined to the current one. That last case expects no
    // quotes, so the tests must run from a path that needs none.
    const Case cases[] = {
        {"/home/me/kestrin/game", "/home/me/kestrin/build/chai/chai",
         "Script checker: cd /home/me/kestrin/game && /home/me/kestrin/build/chai/chai "
         "Kestrin/scripts/NAME.chai"},
        {"/tmp/my game", "/opt/it's/chai",
         "Script checker: cd '/tmp/my game' && '/opt/it'\\''s/chai' Kestrin/scripts/NAME.chai"},
        {"/a/./b/../game", "/c/chai",
         "Script checker: cd /a/game && /c/chai Kestrin/scripts/NAME.chai"},
        {"game", "/c/chai",
         "Script checker: cd " + (std::filesystem::current_path() / "game").string() +
             " && /c/chai Kestrin/scripts/NAME.chai"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptCheckerLine(c.dir, c.checker), c.line) << c.dir;
}

} // namespace
