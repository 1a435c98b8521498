// The prompt manager: the creation sequence, and every operation acting on
// all prompts of an id.
#include "host/PromptManager.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "tests/host/JournalMatch.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FloatSlot;

class Prompts : public ::testing::Test {
protected:
    PromptManager& pm = PromptManager::Get();
    sim::Host host;

    const sim::Prompt& Game(std::size_t index) {
        return *host.prompts().Find(PromptList.at(index).handle);
    }
};

TEST_F(Prompts, CreationSequence) {
    pm.Create("INPUT_JUMP", "Place", 1, false, true, "Place", 10);
    ASSERT_EQ(PromptList.size(), 1u);
    Handle p = PromptList[0].handle;
    std::uint64_t ph = static_cast<std::uint32_t>(p);
    struct Step {
        std::uint64_t hash;
        std::vector<std::uint64_t> args; // empty: not compared (texts)
    };
    std::vector<Step> expected = {
        {0xFD340785ADF8CFB7, {}},
        {0x04F97DE45A519419, {}},
        {0xF4A5C4509BF923B1, {ph, 0}},
        {0xFA925AC00EB830B9, {}},
        {0x5DD02A8318420DD7, {}},
        {0x0C718001B77CA468, {ph, FloatSlot(30.0f)}},
        {0xB5352B7494A08258, {ph, sim::Joaat("INPUT_JUMP")}},
        {0x94073D5CA3F16B7B, {ph, 10}},
        {0xF7AA2696A22AD8B9, {ph}},
        {0x53CE46C01A089DA1, {ph, 1}},
        {0x8A0FB4D03A630D21, {ph, 0}},
        {0x71215ACCFDE075EE, {ph, 1}},
        {0x347469FBDD1589A9, {ph}},
    };
    const auto& entries = host.journal().Entries();
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].hash, expected[i].hash) << "step " << i;
        if (!expected[i].args.empty()) {
            EXPECT_EQ(entries[i].args, expected[i].args) << "step " << i;
        }
    }
    EXPECT_EQ(Game(0).label, "Place");
    EXPECT_EQ(Game(0).mode, sim::PromptMode::Hold);
    EXPECT_EQ(Game(0).holdMs, 10u);
    EXPECT_FALSE(Game(0).enabled);
    EXPECT_TRUE(Game(0).visible);
    EXPECT_EQ(PromptList[0].id, "Place");
    EXPECT_TRUE(host.LogLines().empty());
}

TEST_F(Prompts, ModeNativeByMode) {
    struct Case {
        int mode;
        std::uint64_t hash;
        std::vector<std::uint64_t> extra;
    };
    for (const Case& c : std::vector<Case>{{1, 0x94073D5CA3F16B7B, {250}},
                                           {3, 0x7B66E89312727274, {}},
                                           {4, 0xCC6656799977741B, {0}},
                                           {0, 0xEA5CCF4EEB2F82D1, {}},
                                           {2, 0xEA5CCF4EEB2F82D1, {}}}) {
        host.journal().Clear();
        pm.Create("INPUT_ATTACK", "x", c.mode, true, true, "m", 250);
        const auto& e = host.journal().Entries().at(7);
        EXPECT_EQ(e.hash, c.hash) << "mode " << c.mode;
        std::vector<std::uint64_t> args = {static_cast<std::uint32_t>(PromptList.back().handle)};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(e.args, args) << "mode " << c.mode;
    }
}

TEST_F(Prompts, InvalidPromptIsLoggedAndStillKept) {
    host.natives().Set(0x347469FBDD1589A9, [](sim::NativeContext& c) { c.result.SetBool(false); });
    pm.Create("INPUT_NOT_A_CONTROL", "Odd", 1, true, true, "Odd", 100);
    EXPECT_EQ(host.LogLines(), std::vector<std::string>{"[Error] Could not create the prompt!"});
    ASSERT_EQ(PromptList.size(), 1u);
    EXPECT_EQ(PromptList[0].id, "Odd");
}

TEST_F(Prompts, RemoveDeletesEveryPromptOfTheIdAdjacentOrNot) {
    pm.Create("INPUT_JUMP", "A", 1, true, true, "A", 10);
    pm.Create("INPUT_FRONTEND_ACCEPT", "OK", 1, true, true, "ErrorOk", 100);
    pm.Create("INPUT_FRONTEND_ACCEPT", "OK", 1, true, true, "ErrorOk", 100);
    pm.Create("INPUT_JUMP", "B", 1, true, true, "B", 10);
    pm.Create("INPUT_FRONTEND_ACCEPT", "OK", 1, true, true, "ErrorOk", 100);
    Handle a = PromptList[0].handle, b = PromptList[3].handle;
    host.journal().Clear();
    pm.Remove("ErrorOk");
    EXPECT_EQ(host.journal().Count(0x00EDE88D4D13CF59), 3u);
    ASSERT_EQ(PromptList.size(), 2u);
    EXPECT_EQ(PromptList[0].handle, a);
    EXPECT_EQ(PromptList[1].handle, b);
    EXPECT_EQ(host.prompts().All().size(), 2u);
    EXPECT_FALSE(pm.Exists("ErrorOk"));
    pm.Remove("nothing");
    EXPECT_EQ(PromptList.size(), 2u);
}

TEST_F(Prompts, HideAndShowActOnAllPromptsOfTheId) {
    pm.Create("INPUT_JUMP", "Place", 1, false, false, "Place", 10);
    pm.Create("INPUT_COVER", "Rotate left", 0, false, false, "Rotate_left", 0);
    pm.Create("INPUT_JUMP", "Place", 1, true, true, "Place", 10);
    pm.Hide("Place");
    EXPECT_FALSE(Game(0).enabled || Game(0).visible || Game(2).enabled || Game(2).visible);
    pm.Show("Place");
    EXPECT_TRUE(Game(0).enabled && Game(0).visible && Game(2).enabled && Game(2).visible);
    EXPECT_FALSE(Game(1).enabled || Game(1).visible);
}

TEST_F(Prompts, CheckKindOneIsTrueWhenAnyHoldOfTheIdCompleted) {
    pm.Create("INPUT_JUMP", "Place", 1, false, false, "Place", 10);
    pm.Create("INPUT_JUMP", "Place", 1, true, true, "Place", 10);
    EXPECT_FALSE(pm.Check("Place", 1));
    host.PressControl("INPUT_JUMP");
    host.RunFrames(2);
    EXPECT_TRUE(pm.Check("Place", 1)); // the second, enabled one completed
    EXPECT_FALSE(pm.Check("Other", 1));
}

TEST_F(Prompts, CheckKindTwoIsBeingPressed) {
    pm.Create("INPUT_COVER", "Rotate left", 0, true, true, "Rotate_left", 0);
    EXPECT_FALSE(pm.Check("Rotate_left", 2));
    host.PressControl("INPUT_COVER");
    host.RunFrames(1);
    EXPECT_TRUE(pm.Check("Rotate_left", 2));
}

TEST_F(Prompts, CheckOfOtherKindsIsFalseWithoutAskingTheGame) {
    pm.Create("INPUT_JUMP", "Place", 1, true, true, "Place", 10);
    host.PressControl("INPUT_JUMP");
    host.RunFrames(3);
    host.journal().Clear();
    EXPECT_FALSE(pm.Check("Place", 0));
    EXPECT_FALSE(pm.Check("Place", 3));
    EXPECT_TRUE(host.journal().Entries().empty());
}

TEST_F(Prompts, DisableSelectAndPlacementSet) {
    pm.Create("INPUT_JUMP", "Select Object", 1, true, true, "SelectObject", 50);
    pm.Create("INPUT_FRONTEND_DELETE", "Delete object", 1, true, true, "DeleteObject", 100);
    pm.Create("INPUT_COVER", "Rotate left", 0, false, false, "Rotate_left", 0);
    pm.Create("INPUT_ENTER", "Rotate right", 0, false, false, "Rotate_right", 0);
    pm.Create("INPUT_JUMP", "Place", 1, false, false, "Place", 10);
    pm.Create("INPUT_ATTACK", "Quick Place", 4, false, false, "Quick_Place", 0);
    pm.DisableSelect();
    EXPECT_FALSE(Game(0).enabled);
    EXPECT_TRUE(Game(0).visible);
    host.journal().Clear();
    pm.ShowPlacementSet();
    EXPECT_FALSE(Game(0).visible || Game(1).enabled || Game(1).visible);
    for (std::size_t i = 2; i < 6; ++i)
        EXPECT_TRUE(Game(i).enabled && Game(i).visible) << PromptList[i].id;
    // Hide and Show each set enabled, then visible, prompt by prompt in order.
    std::vector<std::int32_t> order;
    for (const auto& e : host.journal().Entries())
        if (e.hash == 0x8A0FB4D03A630D21)
            order.push_back(static_cast<std::int32_t>(e.args[0]));
    std::vector<std::int32_t> expected;
    for (std::size_t i = 0; i < 6; ++i)
        expected.push_back(PromptList[i].handle);
    EXPECT_EQ(order, expected);
}

} // namespace
