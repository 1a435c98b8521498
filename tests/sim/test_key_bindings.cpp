// Keys and the mouse are also the game's controls, with its default bindings.
#include "platform/KeyCodes.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "sim/KeyBindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

TEST(KeyBindings, EveryRowNamesTheControlOfItsHash) {
    ASSERT_GT(sim::DefaultBindings().size(), 100u);
    for (const sim::InputBinding& b : sim::DefaultBindings())
        EXPECT_EQ(sim::Joaat(b.name), b.control) << b.name;
}

TEST(KeyBindings, KeysGiveTheGamesDefaultControls) {
    struct Case {
        int key;
        const char* control;
    };
    const std::vector<Case> cases = {
        {kVkReturn, "INPUT_FRONTEND_ACCEPT"},
        {kVkBackspace, "INPUT_FRONTEND_CANCEL"},
        {kVkEscape, "INPUT_FRONTEND_CANCEL"},
        {kVkSpace, "INPUT_JUMP"},
        {'W', "INPUT_MOVE_UP_ONLY"},
        {'S', "INPUT_MOVE_DOWN_ONLY"},
        {'A', "INPUT_MOVE_LEFT_ONLY"},
        {'D', "INPUT_MOVE_RIGHT_ONLY"},
        {kVkShift, "INPUT_SPRINT"},
        {'C', "INPUT_LOOK_BEHIND"},
        {'Q', "INPUT_COVER"},
        {'E', "INPUT_ENTER"},
        {0x2E, "INPUT_FRONTEND_DELETE"},
        {kVkControl, "INPUT_DUCK"},
        {sim::kMouseLeft, "INPUT_ATTACK"},
        {sim::kMouseRight, "INPUT_AIM"},
        {sim::kWheelUp, "INPUT_FRONTEND_RIGHT_AXIS_Y"},
        {sim::kWheelDown, "INPUT_GAME_MENU_SCROLL_BACKWARD"},
    };
    for (const Case& c : cases) {
        sim::Host host;
        const std::uint32_t control = sim::Joaat(c.control);
        if (c.key >= 256)
            host.MouseDown(c.key);
        else
            host.KeyDown(c.key);
        EXPECT_FALSE(host.controls().IsPressed(control)) << "seen from the next frame on";
        host.RunFrame();
        EXPECT_TRUE(host.controls().IsJustPressed(control)) << c.control;
        host.RunFrame();
        EXPECT_TRUE(host.controls().IsPressed(control)) << c.control << " held";
        if (c.key >= 256)
            host.MouseUp(c.key);
        else
            host.KeyUp(c.key);
        host.RunFrame();
        EXPECT_TRUE(host.controls().IsJustReleased(control)) << c.control;
        EXPECT_FALSE(host.controls().IsPressed(control)) << c.control;
    }
}

TEST(KeyBindings, AControlStaysDownWhileAnyOfItsSourcesIs) {
    sim::Host host;
    const std::uint32_t cancel = sim::Joaat("INPUT_FRONTEND_CANCEL");
    host.KeyDown(kVkBackspace);
    host.KeyDown(kVkEscape);
    host.KeyDown(kVkEscape); // a repeat counts once
    host.RunFrame();
    host.KeyUp(kVkEscape);
    host.RunFrame();
    EXPECT_TRUE(host.controls().IsPressed(cancel)) << "Backspace still holds it";
    EXPECT_FALSE(host.controls().IsJustReleased(cancel));
    host.PressControl("INPUT_FRONTEND_CANCEL");
    host.KeyUp(kVkBackspace);
    host.RunFrame();
    EXPECT_TRUE(host.controls().IsPressed(cancel)) << "the test's press holds it";
    host.ReleaseControl("INPUT_FRONTEND_CANCEL");
    host.RunFrame();
    EXPECT_TRUE(host.controls().IsJustReleased(cancel));
    host.KeyUp(kVkBackspace); // an up without a down changes nothing
    host.KeyDown(kVkBackspace);
    host.RunFrame();
    EXPECT_TRUE(host.controls().IsJustPressed(cancel));
}

TEST(KeyBindings, SprintWhileMovingAndNothingFromATapOrWithBindingsOff) {
    {
        sim::Host host;
        host.KeyDown('W');
        host.KeyDown(kVkShift);
        host.RunFrame();
        EXPECT_TRUE(host.controls().IsPressed(sim::Joaat("INPUT_MOVE_UP_ONLY")));
        EXPECT_TRUE(host.controls().IsPressed(sim::Joaat("INPUT_SPRINT")));
        host.KeyTap(kVkSpace); // down and up before any frame
        host.RunFrame();
        EXPECT_FALSE(host.controls().IsJustPressed(sim::Joaat("INPUT_JUMP")));
    }
    sim::HostOptions options;
    options.keysDriveControls = false;
    sim::Host host(options);
    host.KeyDown(kVkSpace);
    host.RunFrame();
    EXPECT_TRUE(host.keyboard().IsDown(kVkSpace));
    EXPECT_FALSE(host.controls().IsPressed(sim::Joaat("INPUT_JUMP")));
}

TEST(KeyBindings, MouseMovementGivesSignedLookValues) {
    struct Case {
        int input;
        const char* axis;
        float sign;
    };
    for (const Case& c : std::vector<Case>{{sim::kMouseMoveRight, "INPUT_LOOK_LR", 1.0f},
                                           {sim::kMouseMoveLeft, "INPUT_LOOK_LR", -1.0f},
                                           {sim::kMouseMoveDown, "INPUT_LOOK_UD", 1.0f},
                                           {sim::kMouseMoveUp, "INPUT_LOOK_UD", -1.0f}}) {
        sim::Host host;
        const std::uint32_t axis = sim::Joaat(c.axis);
        host.MouseDown(c.input);
        host.RunFrame();
        EXPECT_FLOAT_EQ(host.controls().Normal(axis), c.sign * host.controls().moveAmount)
            << c.axis;
        host.MouseUp(c.input);
        host.RunFrame();
        EXPECT_EQ(host.controls().Normal(axis), 0.0f) << c.axis;
    }
    EXPECT_TRUE(sim::BindingsOf(sim::kMouseMoveLeft).size() > 0);
    for (const sim::InputBinding& b : sim::BindingsOf(sim::kMouseMoveLeft))
        EXPECT_NE(std::string(b.name), "INPUT_LOOK_RIGHT_ONLY");
}

} // namespace
