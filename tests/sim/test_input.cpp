// Controls, prompts and the keyboard as the script sees them.
#include "platform/Hook.h"
#include "platform/System.h"
#include "sim/Host.h"
#include "sim/Joaat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

template <class... A> std::int32_t CallInt(std::uint64_t hash, A... args) {
    nativeInit(hash);
    (nativePush64(static_cast<std::uint64_t>(args)), ...);
    std::int32_t v;
    std::memcpy(&v, nativeCall(), 4);
    return v;
}

const std::uint32_t kJump = sim::Joaat("INPUT_JUMP");

TEST(Controls, EdgesLastOneFrame) {
    sim::Host host;
    host.PressControl("INPUT_JUMP");
    host.RunFrame();
    EXPECT_EQ(CallInt(0xF3A21BCD95725A4A, 0, kJump), 1);
    EXPECT_EQ(CallInt(0x580417101DDB492F, 0, kJump), 1);
    host.RunFrame();
    EXPECT_EQ(CallInt(0xF3A21BCD95725A4A, 0, kJump), 1);
    EXPECT_EQ(CallInt(0x580417101DDB492F, 0, kJump), 0);
    host.ReleaseControl("INPUT_JUMP");
    host.RunFrame();
    EXPECT_EQ(CallInt(0xF3A21BCD95725A4A, 0, kJump), 0);
    EXPECT_EQ(CallInt(0x50F940259D3841E6, 0, kJump), 1);
    host.RunFrame();
    EXPECT_EQ(CallInt(0x50F940259D3841E6, 0, kJump), 0);
}

std::int32_t MakeHoldPrompt(std::uint32_t control, std::uint32_t holdMs, bool enabled) {
    std::int32_t p = CallInt(0x04F97DE45A519419);
    CallInt(0xB5352B7494A08258, p, control);
    CallInt(0x94073D5CA3F16B7B, p, holdMs);
    CallInt(0xF7AA2696A22AD8B9, p);
    CallInt(0x8A0FB4D03A630D21, p, enabled ? 1 : 0);
    return p;
}

TEST(Prompts, HoldCompletesAfterItsHoldTimeWhileEnabled) {
    struct Case {
        std::uint32_t holdMs;
        std::uint32_t heldMs;
        bool enabled;
        bool completes;
    };
    for (const Case& c : std::vector<Case>{{100, 100, true, true},
                                           {100, 80, true, false},
                                           {500, 500, true, true},
                                           {100, 300, false, false}}) {
        sim::Host host;
        std::int32_t p = MakeHoldPrompt(kJump, c.holdMs, c.enabled);
        bool seen = false;
        host.PressControl("INPUT_JUMP");
        host.RunFrame();
        std::uint32_t held = 0;
        while (held < c.heldMs) {
            host.RunFrame();
            held += host.FrameMs();
            seen = seen || CallInt(0xE0F65F0640EF0617, p) != 0;
        }
        EXPECT_EQ(seen, c.completes) << c.holdMs << " held " << c.heldMs;
        host.ReleaseControl("INPUT_JUMP");
        host.RunFrame();
        EXPECT_EQ(CallInt(0xE0F65F0640EF0617, p), 0); // released: no longer completed
    }
}

TEST(Prompts, ValidOnlyOnceBuiltAndGoneAfterDelete) {
    sim::Host host;
    std::int32_t p = CallInt(0x04F97DE45A519419);
    EXPECT_EQ(CallInt(0x347469FBDD1589A9, p), 0);
    CallInt(0xF7AA2696A22AD8B9, p);
    EXPECT_EQ(CallInt(0x347469FBDD1589A9, p), 1);
    CallInt(0x00EDE88D4D13CF59, p);
    EXPECT_EQ(CallInt(0x347469FBDD1589A9, p), 0);
    EXPECT_TRUE(host.prompts().All().empty());
}

std::vector<std::vector<int>> gKeyMessages;

void RecordKeys(HookDword key, HookWord, HookByte, HookBool, HookBool alt, HookBool wasDown,
                HookBool isUp) {
    gKeyMessages.push_back({static_cast<int>(key), alt, wasDown, isUp});
}

TEST(Keyboard, HandlerGetsTheFlagsOfEachMessage) {
    sim::Host host;
    gKeyMessages.clear();
    keyboardHandlerRegister(RecordKeys);
    host.KeyDown(0x41);
    host.KeyDown(0x41); // key repeat
    host.KeyUp(0x41);
    host.KeyDown(0x12); // Alt
    host.KeyTap(0x42);
    std::vector<std::vector<int>> expected = {{0x41, 0, 0, 0}, {0x41, 0, 1, 0}, {0x41, 0, 1, 1},
                                              {0x12, 1, 0, 0}, {0x42, 1, 0, 0}, {0x42, 1, 1, 1}};
    EXPECT_EQ(gKeyMessages, expected);
    keyboardHandlerUnregister(RecordKeys);
    host.KeyTap(0x43);
    EXPECT_EQ(gKeyMessages.size(), expected.size());
}

TEST(Keyboard, NumLockStateAsGetKeyStateGivesIt) {
    sim::Host host;
    EXPECT_EQ(platform::GetKeyState(platform::kVkNumLock), 1);
    host.KeyDown(platform::kVkNumLock); // toggles off, held down
    EXPECT_EQ(static_cast<std::uint16_t>(platform::GetKeyState(platform::kVkNumLock)), 0x8000u);
    host.KeyUp(platform::kVkNumLock);
    EXPECT_EQ(platform::GetKeyState(platform::kVkNumLock), 0);
    host.SetNumLock(true);
    EXPECT_EQ(platform::GetKeyState(platform::kVkNumLock), 1);
}

} // namespace
