// The one record of who has the keyboard: what each transition changes and
// what it leaves alone, and when the accept control ends busy.
#include "ui/InputState.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

using EditorUI::InputState;

namespace {

struct Flags {
    bool busy;
    bool focus;
    bool textEntry;
    bool radialMenu;
    bool operator==(const Flags&) const = default;
};

Flags Read(const InputState& input) {
    return {input.Busy(), input.Focus(), input.TextEntry(), input.RadialMenu()};
}

std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << "busy " << f.busy << " focus " << f.focus << " text entry " << f.textEntry
               << " radial " << f.radialMenu;
}

// Puts a fresh record into `from` through the transitions.
void Reach(InputState& input, const Flags& from) {
    if (from.busy)
        input.SetBusyUntilAcceptReleased();
    if (from.focus)
        input.FocusWindow();
    if (from.textEntry)
        input.BeginTextEntry();
    if (from.radialMenu)
        input.OpenRadialMenu();
}

TEST(InputState, EachTransitionChangesOnlyWhatItNames) {
    struct Case {
        const char* name;
        std::function<void(InputState&)> transition;
        Flags from;
        Flags to;
    };
    const Flags none{false, false, false, false};
    const Flags all{true, true, true, true};
    const Case cases[] = {
        {"busy",
         [](InputState& s) { s.SetBusyUntilAcceptReleased(); },
         none,
         {true, false, false, false}},
        {"accept released",
         [](InputState& s) { s.AcceptReleased(); },
         all,
         {false, true, true, true}},
        {"focus", [](InputState& s) { s.FocusWindow(); }, none, {false, true, false, false}},
        // The press that answered the window must not also act on a menu.
        {"answered",
         [](InputState& s) { s.AnswerFocusedWindow(); },
         {false, true, true, true},
         {true, false, true, true}},
        {"cancelled",
         [](InputState& s) { s.CancelFocusedWindow(); },
         all,
         {false, false, true, true}},
        {"text entry begins",
         [](InputState& s) { s.BeginTextEntry(); },
         none,
         {false, false, true, false}},
        {"text entry ends",
         [](InputState& s) { s.EndTextEntry(); },
         all,
         {true, true, false, true}},
        {"wheel opens",
         [](InputState& s) { s.OpenRadialMenu(); },
         none,
         {false, false, false, true}},
        {"wheel closes",
         [](InputState& s) { s.CloseRadialMenu(); },
         all,
         {true, true, true, false}},
        // The editor's close empties the window list; busy and a text entry
        // are left as they were.
        {"windows closed",
         [](InputState& s) { s.WindowsClosed(); },
         all,
         {true, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputState input;
        Reach(input, c.from);
        ASSERT_EQ(Read(input), c.from);
        c.transition(input);
        EXPECT_EQ(Read(input), c.to);
    }
}

TEST(InputState, AWindowHasTheKeysWhileATextFieldOrAFocusedWindowIsOpen) {
    InputState input;
    EXPECT_FALSE(input.WindowHasKeys());
    input.SetBusyUntilAcceptReleased();
    input.OpenRadialMenu();
    EXPECT_FALSE(input.WindowHasKeys()) << "busy and the wheel leave the keys to the menus";
    input.BeginTextEntry();
    EXPECT_TRUE(input.WindowHasKeys());
    input.FocusWindow();
    input.EndTextEntry();
    EXPECT_TRUE(input.WindowHasKeys()) << "the focused window still has them";
    input.CancelFocusedWindow();
    EXPECT_FALSE(input.WindowHasKeys());
}

// One editing frame: what the game says of the accept control, and whether
// busy is still set after it.
struct AcceptFrame {
    bool released;
    bool down;
    bool busyAfter;
};

TEST(InputState, BusyEndsOnlyWithAReleaseOfTheAcceptControl) {
    struct Case {
        const char* name;
        bool downBefore; // at the frame before busy was set
        bool setBusy;
        std::vector<AcceptFrame> frames;
    };
    const Case cases[] = {
        {"the game reports the release", true, true, {{false, true, true}, {true, false, false}}},
        {"down last frame, up now, no release reported",
         true,
         true,
         {{false, true, true}, {false, false, false}}},
        // Set from a key message before the control shows down: the press
        // that set it must be let go first.
        {"set before the press shows down",
         false,
         true,
         {{false, false, true}, {false, true, true}, {false, true, true}, {false, false, false}}},
        {"set with the control up and never pressed",
         false,
         true,
         {{false, false, true}, {false, false, true}, {false, false, true}}},
        {"not busy: a release leaves it clear",
         true,
         false,
         {{true, false, false}, {false, true, false}, {false, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputState input;
        input.FollowAcceptControl(false, c.downBefore);
        if (c.setBusy)
            input.SetBusyUntilAcceptReleased();
        int frame = 0;
        for (const AcceptFrame& f : c.frames) {
            input.FollowAcceptControl(f.released, f.down);
            EXPECT_EQ(input.Busy(), f.busyAfter) << "frame " << frame;
            ++frame;
        }
    }
}

} // namespace
