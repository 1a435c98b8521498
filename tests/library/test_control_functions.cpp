// The control and prompt script functions: controls hashed and read on pad 0,
// prompts found by id in the list the editor shares.
#include "entities/library/ControlFunctions.h"
#include "host/PromptManager.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "tests/library/NativeSteps.h"
#include "tests/library/ScriptCall.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace librarytest;
using namespace librarytest::steps;
namespace lib = scriptlib;

// Calls the script functions for controls and prompts and compares the outcome with the native
// journal, the prompt list and the simulated game. Control tests set input on the host, run frames
// and read the result by control name. Prompt tests go through the list: an entry carries an id
// and a handle, and the handle leads to the game's own prompt in the host. Scripts and the prompt
// manager fill the same list, so the fixture has to empty it before each test, or prompts left by
// an earlier one would upset the counts and indexes.
constexpr std::uint64_t kHashName = 0xFD340785ADF8CFB7;
constexpr std::uint64_t kDeletePrompt = 0x00EDE88D4D13CF59;
constexpr std::uint64_t kAddToGroup = 0x2F11D3A254169EA4;

// The hash is cast to a signed 32-bit integer to match how the natives receive it, so a hash above
// 0x7FFFFFFF appears here as a negative number with the same bits.
Slot ControlSlot(const char* name) {
    return I(static_cast<std::int32_t>(sim::Joaat(name)));
}

class ControlFunctions : public ::testing::Test {
protected:
    // The list is process-wide: each case starts without prompts.
    ControlFunctions() { PromptList.clear(); }

    sim::Host host;

    // Goes from a list index to the stored handle and from there to the simulated prompt. An index
    // past the end throws, and the handle must still belong to a prompt the game holds, since the
    // lookup result is dereferenced directly.
    const sim::Prompt& Game(std::size_t index) {
        return *host.prompts().Find(PromptList.at(index).handle);
    }
};

TEST_F(ControlFunctions, ControlsAreHashedAndReadOnPadZero) {
    // Each function is expected to make exactly two natives in this order: the name goes in as
    // text to be hashed, then the hash follows pad 0 as the second argument of the reading native.
    std::vector<SequenceCase> cases = {
        {"IsControlJustReleased",
         [] { lib::IsControlJustReleased("INPUT_JUMP"); },
         {{kHashName, {kText}}, {0x50F940259D3841E6, {I(0), ControlSlot("INPUT_JUMP")}}}},
        {"IsControlJustPressed",
         [] { lib::IsControlJustPressed("INPUT_AIM"); },
         {{kHashName, {kText}}, {0x580417101DDB492F, {I(0), ControlSlot("INPUT_AIM")}}}},
        {"IsControlPressed",
         [] { lib::IsControlPressed("INPUT_ATTACK"); },
         {{kHashName, {kText}}, {0xF3A21BCD95725A4A, {I(0), ControlSlot("INPUT_ATTACK")}}}},
        {"GetControlValue",
         [] { lib::GetControlValue("INPUT_MOVE_LR"); },
         {{kHashName, {kText}}, {0xD95E79E8686D2C27, {I(0), ControlSlot("INPUT_MOVE_LR")}}}},
        {"GetControlNormal",
         [] { lib::GetControlNormal("INPUT_MOVE_UD"); },
         {{kHashName, {kText}}, {0xEC3C9B8D5327B563, {I(0), ControlSlot("INPUT_MOVE_UD")}}}},
    };
    RunSequenceCases(host, cases);
}

TEST_F(ControlFunctions, ControlStatesThroughAFrameOfPressAndRelease) {
    struct Reading {
        const char* name;
        std::function<bool()> read;
        // Expected answers for phases 0 to 3, in the order in which the test runs its frames.
        bool idle, pressedFrame, heldFrame, releasedFrame;
    };
    std::vector<Reading> readings = {
        {"IsControlPressed", [] { return lib::IsControlPressed("INPUT_JUMP"); }, false, true, true,
         false},
        {"IsControlJustPressed", [] { return lib::IsControlJustPressed("INPUT_JUMP"); }, false,
         true, false, false},
        {"IsControlJustReleased", [] { return lib::IsControlJustReleased("INPUT_JUMP"); }, false,
         false, false, true},
        // Another control is never touched by these.
        {"other control", [] { return lib::IsControlPressed("INPUT_SPRINT"); }, false, false, false,
         false},
    };
    // Every reading is taken in every phase, so a function that answers true one frame too long
    // fails as surely as one that never does.
    auto check = [&](int phase) {
        for (const Reading& r : readings) {
            bool expected = phase == 0   ? r.idle
                            : phase == 1 ? r.pressedFrame
                            : phase == 2 ? r.heldFrame
                                         : r.releasedFrame;
            EXPECT_EQ(r.read(), expected) << r.name << " phase " << phase;
        }
    };
    host.RunFrame();
    check(0);
    host.PressControl("INPUT_JUMP");
    host.RunFrame();
    check(1);
    // Nothing is touched before this frame. That alone must end "just pressed" while "pressed"
    // stays true.
    host.RunFrame();
    check(2);
    host.ReleaseControl("INPUT_JUMP");
    host.RunFrame();
    check(3);
}

TEST_F(ControlFunctions, ControlValueAndNormalFollowTheAxis) {
    // An untouched axis rests at 127 as a value and 0 as a normal. The pairs in this test fit
    // (normal + 1) * 127.5 cut to a whole number: -1 gives 0, 0 gives 127 from 127.5, and 0.5
    // gives 191 from 191.25.
    EXPECT_EQ(lib::GetControlValue("INPUT_MOVE_LR"), 127);
    EXPECT_EQ(lib::GetControlNormal("INPUT_MOVE_LR"), 0.0f);
    host.controls().SetAxis(sim::Joaat("INPUT_MOVE_LR"), -1.0f);
    EXPECT_EQ(lib::GetControlValue("INPUT_MOVE_LR"), 0);
    EXPECT_EQ(lib::GetControlNormal("INPUT_MOVE_LR"), -1.0f);
    host.controls().SetAxis(sim::Joaat("INPUT_MOVE_LR"), 0.5f);
    EXPECT_EQ(lib::GetControlNormal("INPUT_MOVE_LR"), 0.5f);
    EXPECT_EQ(lib::GetControlValue("INPUT_MOVE_LR"), 191);
}

TEST_F(ControlFunctions, CreatePromptInputMakesAnEnabledVisibleHundredMillisecondHold) {
    lib::CreatePromptInput("INPUT_CONTEXT_X", "Open chest", "chest");
    ASSERT_EQ(PromptList.size(), 1u);
    EXPECT_EQ(PromptList[0].id, "chest");
    const sim::Prompt& p = Game(0);
    EXPECT_EQ(p.label, "Open chest");
    EXPECT_EQ(p.control, sim::Joaat("INPUT_CONTEXT_X"));
    EXPECT_EQ(p.mode, sim::PromptMode::Hold);
    EXPECT_EQ(p.holdMs, 100u);
    EXPECT_TRUE(p.enabled);
    EXPECT_TRUE(p.visible);
    EXPECT_TRUE(p.registered);
    EXPECT_TRUE(lib::DoesPromptExist("chest"));
    // Ids are compared with regard to case.
    EXPECT_FALSE(lib::DoesPromptExist("Chest"));
}

TEST_F(ControlFunctions, PromptCompletesAfterItsHold) {
    lib::CreatePromptInput("INPUT_CONTEXT_X", "Open chest", "chest");
    EXPECT_FALSE(lib::IsPromptCompleted("chest"));
    host.PressControl("INPUT_CONTEXT_X");
    host.RunFrames(4); // 48 ms held
    EXPECT_FALSE(lib::IsPromptCompleted("chest"));
    // The hold needs 100 ms. Four frames of 12 ms gave 48, and 60 more bring it to at least 108.
    host.RunFor(60);
    EXPECT_TRUE(lib::IsPromptCompleted("chest"));
    EXPECT_FALSE(lib::IsPromptCompleted("other"));
    host.ReleaseControl("INPUT_CONTEXT_X");
    host.RunFrame();
    // Completion isn't remembered: one frame after the release the prompt reads as not completed
    // again.
    EXPECT_FALSE(lib::IsPromptCompleted("chest"));
}

TEST_F(ControlFunctions, EveryFrameMakesANewPromptAndDeleteRemovesAllOfThem) {
    // A prompt under another id, there to show that deletion picks by id. With it the list reaches
    // 1 + 5 + 1 = 7 entries, of which the six called "talk" must go.
    PromptManager::Get().Create("INPUT_JUMP", "Place", 1, true, true, "Place", 10);
    for (int frame = 0; frame < 5; ++frame) {
        lib::CreatePromptInput("INPUT_JUMP", "Talk", "talk");
        host.RunFrame();
    }
    lib::CreatePromptInput("INPUT_JUMP", "Talk", "talk"); // two in a row
    ASSERT_EQ(PromptList.size(), 7u);
    EXPECT_EQ(host.prompts().All().size(), 7u);
    // Cleared so that the count below covers the deletion alone.
    host.journal().Clear();
    lib::DeletePrompt("talk");
    EXPECT_EQ(host.journal().Count(kDeletePrompt), 6u);
    ASSERT_EQ(PromptList.size(), 1u);
    EXPECT_EQ(PromptList[0].id, "Place");
    EXPECT_EQ(host.prompts().All().size(), 1u);
    EXPECT_FALSE(lib::DoesPromptExist("talk"));
    // An id nothing carries: nothing happens.
    host.journal().Clear();
    lib::DeletePrompt("talk");
    lib::SetPromptGroup("talk", 3);
    EXPECT_EQ(host.journal().Count(kDeletePrompt), 0u);
    EXPECT_EQ(host.journal().Count(kAddToGroup), 0u);
}

TEST_F(ControlFunctions, ScriptsSeeAndMayDeleteTheEditorsPrompts) {
    PromptManager& pm = PromptManager::Get();
    pm.Create("INPUT_JUMP", "Select Object", 1, true, true, "SelectObject", 50);
    pm.Create("INPUT_JUMP", "Place", 1, true, true, "Place", 10);
    EXPECT_TRUE(lib::DoesPromptExist("SelectObject"));
    // Both prompts listen to the same control, so only their hold times tell them apart: after 20
    // ms the 10 ms prompt is complete and the 50 ms one is not.
    host.PressControl("INPUT_JUMP");
    host.RunFor(20);
    EXPECT_TRUE(lib::IsPromptCompleted("Place"));
    EXPECT_FALSE(lib::IsPromptCompleted("SelectObject"));
    lib::DeletePrompt("SelectObject");
    EXPECT_FALSE(pm.Exists("SelectObject"));
    EXPECT_TRUE(pm.Exists("Place"));
}

// The ids run a, b, a. Grouping "a" must reach indexes 0 and 2 and pass over the one between them,
// which keeps group 0.
TEST_F(ControlFunctions, SetPromptGroupAddsEveryPromptOfTheIdInListOrder) {
    lib::CreatePromptInput("INPUT_JUMP", "A", "a");
    lib::CreatePromptInput("INPUT_JUMP", "B", "b");
    lib::CreatePromptInput("INPUT_JUMP", "A again", "a");
    host.journal().Clear();
    lib::SetPromptGroup("a", 77);
    ExpectSteps(host.journal(),
                {{kAddToGroup, {I(PromptList[0].handle), I(77), I(0)}},
                 {kAddToGroup, {I(PromptList[2].handle), I(77), I(0)}}},
                "SetPromptGroup");
    EXPECT_EQ(Game(0).group, 77);
    EXPECT_EQ(Game(1).group, 0);
    EXPECT_EQ(Game(2).group, 77);
}

TEST_F(ControlFunctions, PromptGroupOfAnEntity) {
    int chest = host.world().CreateEntity(sim::EntityKind::Object, 5, {1, 1, 1});
    host.journal().Clear();
    int group = CallAs<int>("GetPromptGroupIdFromEntity", chest);
    // Checked before the next lookups, which would add entries of their own to the journal.
    ExpectSteps(host.journal(), {{0xB796970BD125FCE8, {I(chest)}}}, "GetPromptGroupIdFromEntity");
    EXPECT_NE(group, 0);
    // The group belongs to the entity: asking twice gives the same number, while handle 0 gives 0.
    EXPECT_EQ(CallAs<int>("GetPromptGroupIdFromEntity", chest), group);
    EXPECT_EQ(CallAs<int>("GetPromptGroupIdFromEntity", 0), 0);
}

} // namespace
