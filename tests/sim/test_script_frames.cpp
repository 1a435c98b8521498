// The script context: the script runs once per frame, scriptWait hands the
// turn back, and the virtual clock decides when a longer wait is over.
#include "platform/Hook.h"
#include "platform/System.h"
#include "sim/Host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

std::vector<std::uint32_t> gTicks;  // tick seen by each script step
std::vector<std::uint64_t> gFrames; // frame seen by each script step
std::uint32_t gWait = 0;
sim::Host* gHost = nullptr;

void RecordingScript() {
    for (;;) {
        gTicks.push_back(platform::GetTickCount());
        gFrames.push_back(gHost->Frame());
        scriptWait(gWait);
    }
}

int FakeEntry(HookModule module, HookDword reason, void*) {
    if (reason == 1)
        scriptRegister(module, RecordingScript);
    else if (reason == 0)
        scriptUnregister(module);
    return 1;
}

class ScriptFrames : public ::testing::Test {
protected:
    void SetUp() override {
        gTicks.clear();
        gFrames.clear();
        gHost = &host;
    }
    sim::Host host;
};

TEST_F(ScriptFrames, WaitOfZeroRunsTheScriptOncePerFrame) {
    gWait = 0;
    host.StartLibrary(FakeEntry);
    EXPECT_TRUE(host.ScriptRegistered());
    EXPECT_FALSE(host.ScriptStarted()); // the hook starts it on its first frame
    host.RunFrames(4);
    ASSERT_EQ(gFrames.size(), 4u);
    for (std::size_t i = 0; i < gFrames.size(); ++i)
        EXPECT_EQ(gFrames[i], i + 1);
    for (std::size_t i = 1; i < gTicks.size(); ++i)
        EXPECT_EQ(gTicks[i] - gTicks[i - 1], host.FrameMs());
}

TEST_F(ScriptFrames, LongerWaitResumesAtTheFirstFrameAfterItsTime) {
    gWait = 100; // 16 ms frames: resumes 7 frames (112 ms) later
    host.StartLibrary(FakeEntry);
    host.RunFrames(15);
    ASSERT_EQ(gFrames.size(), 3u);
    EXPECT_EQ(gFrames[1] - gFrames[0], 7u);
    EXPECT_EQ(gFrames[2] - gFrames[1], 7u);
    EXPECT_GE(gTicks[1] - gTicks[0], 100u);
}

TEST_F(ScriptFrames, UnregisteredScriptIsNotStarted) {
    host.StartLibrary(FakeEntry);
    host.StopLibrary();
    host.RunFrames(3);
    EXPECT_TRUE(gFrames.empty());
}

TEST(ScriptWaitOutsideScript, HostRunsTheFramesOfTheWait) {
    sim::Host host;
    std::uint32_t before = platform::GetTickCount();
    std::uint64_t frame = host.Frame();
    scriptWait(50);
    EXPECT_GE(platform::GetTickCount() - before, 50u);
    EXPECT_EQ(host.Frame() - frame, 4u); // 4 x 16 ms
}

TEST(Clock, StartsWellAboveZeroSoAnEmptyKeyTableReadsAsOld) {
    EXPECT_GE(platform::GetTickCount(), 10'000'000u);
}

} // namespace
