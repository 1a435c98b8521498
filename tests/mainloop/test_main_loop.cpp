// The main loop's passes that stand on this layer: world upkeep while the
// editor is closed (ambient population, trains, deleted world objects) and
// the Num Lock warning flag.
#include "editor/FreeCamera.h"
#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "mainloop/Entry.h"
#include "platform/KeyCodes.h"
#include "sim/Host.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

// Runs the library's main loop frame by frame in a simulated host and judges the upkeep passes by
// the native calls in the journal and by what is left in the world. Settings, editor mode and
// deleted-object records are put in place before Start, which attaches the library and runs the
// first frame, so that even the first pass sees them. The timed passes are checked against the
// simulated clock, which moves 16 ms a frame.
constexpr std::uint64_t kRemoveTrains = 0xA3120A1385F17FF7;
constexpr std::uint64_t kPopulationBox = 0xEE01041D559983EA;

// Holds the host and the shared editor. The host is declared first and so exists before the editor
// is fetched.
class MainLoopPasses : public ::testing::Test {
protected:
    void Start() {
        host.StartLibrary(DllMain);
        host.RunFrames(1);
    }
    sim::Host host;
    Editor& editor = Editor::Get();
};

// Trains are removed on a timer, not on each pass. At 16 ms a frame, 900 ms are first reached
// after 57 frames, or 912 ms, so 3000 ms have room for three or four removals.
TEST_F(MainLoopPasses, NoTrainsRemovesTrainsAtMostEvery900Ms) {
    editor.worldSettings->NoTrains = true;
    Start();
    host.RunFor(3000);
    auto calls = host.journal().CallsTo(kRemoveTrains);
    ASSERT_GE(calls.size(), 3u);
    ASSERT_LE(calls.size(), 4u);
    for (std::size_t i = 1; i < calls.size(); ++i)
        EXPECT_GE((calls[i].frame - calls[i - 1].frame) * host.FrameMs(), 900u);
    EXPECT_EQ(calls[0].frame, 1u); // first due 10 ms after the library loaded
}

// Two seconds would include several due times of the timer, so a count of zero shows that the
// setting decides and not the clock.
TEST_F(MainLoopPasses, TrainsStayWhenTheSettingIsOff) {
    Start();
    host.RunFor(2000);
    EXPECT_EQ(host.journal().Count(kRemoveTrains), 0u);
}

TEST_F(MainLoopPasses, NoPedsSuppressesThePopulationEveryPass) {
    editor.worldSettings->DisablePeds = true;
    editor.worldSettings->NoTrains = true;
    Start();
    // Drops the calls made by the first frame in Start, so that the counts below belong to exactly
    // ten passes.
    host.journal().Clear();
    host.RunFrames(10);
    EXPECT_EQ(host.journal().Count(kPopulationBox), 10u);
    // Ten frames last 160 ms, in which the 900 ms timer could fire once at most. Ten or more
    // removals show that suppressing the population also removes trains on each pass.
    EXPECT_GE(host.journal().Count(kRemoveTrains), 10u);
    auto box = host.journal().CallsTo(kPopulationBox).front().args;
    EXPECT_EQ(box.size(), 6u);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(static_cast<std::uint32_t>(box[1])), -8500.0f);
    // Each of these natives must be called once per pass with the single argument 0, and the world
    // must end up with that switch at 0.
    for (std::uint64_t hash : {0x102E68B2024D536Dull, 0x7A556143A1C03898ull, 0x606374EBFC27B133ull,
                               0xFEDFA97638D61D4Aull, 0x1F91D44490E1EA0Cull, 0xF44D446D4E36DB87ull,
                               0x1156C6EE7E82A98Aull}) {
        auto calls = host.journal().CallsTo(hash);
        ASSERT_EQ(calls.size(), 10u) << std::hex << hash;
        EXPECT_EQ(calls[0].args, std::vector<std::uint64_t>{0});
        EXPECT_EQ(host.world().game.population.switches[hash], 0) << std::hex << hash;
    }
    EXPECT_TRUE(host.world().game.population.freeBox.set);
    EXPECT_FLOAT_EQ(host.world().game.population.freeBox.max.z, 8500.0f);
}

TEST_F(MainLoopPasses, NothingOfTheUpkeepWhileTheEditorIsOpen) {
    editor.worldSettings->DisablePeds = true;
    editor.worldSettings->NoTrains = true;
    // With the editor in this mode both upkeep settings are ignored, although they are on and the
    // time run is long enough for the train timer.
    editor.mode = ModeIdle;
    Start();
    host.RunFor(2000);
    EXPECT_EQ(host.journal().Count(kPopulationBox), 0u);
    EXPECT_EQ(host.journal().Count(kRemoveTrains), 0u);
}

TEST_F(MainLoopPasses, DeletedWorldObjectsAreRemovedWithin2_5Units) {
    const std::uint32_t model = 0x1234;
    Handle near = host.world().CreateEntity(sim::EntityKind::Object, model, {10, 10, 0});
    Handle far = host.world().CreateEntity(sim::EntityKind::Object, model, {20, 10, 0});
    Handle other = host.world().CreateEntity(sim::EntityKind::Object, 0x999, {10, 11, 0});
    // The first record is about 1.41 units from the near object, so that one goes. The other
    // object is only 1 unit from the same record but has a different model and must stay.
    DeletedObjects.emplace_back(static_cast<std::int32_t>(model), Vector3(11, 11, 0));
    DeletedObjects.emplace_back(static_cast<std::int32_t>(model), Vector3(20, 14, 0));
    Start();
    host.RunFrames(10); // 160 ms: not yet due
    EXPECT_NE(host.world().Find(near), nullptr);
    host.RunFrames(4);
    EXPECT_EQ(host.world().Find(near), nullptr);
    EXPECT_NE(host.world().Find(far), nullptr); // 4 units away
    EXPECT_NE(host.world().Find(other), nullptr);
    auto claims = host.journal().CallsTo(0xDC19C288082E586E);
    ASSERT_EQ(claims.size(), 1u);
    // The handle is converted through an unsigned 32-bit type so that it is widened with zeros, to
    // compare with the 64-bit slots of the journal.
    EXPECT_EQ(claims[0].args, (std::vector<std::uint64_t>{static_cast<std::uint32_t>(near), 1, 1}));
    auto moves = host.journal().CallsTo(0x06843DA7060A026B);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].args,
              (std::vector<std::uint64_t>{static_cast<std::uint32_t>(near), 0, 0, 0, 0, 0, 0, 0}));
    // The search used a radius of 2.5.
    auto searches = host.journal().CallsTo(0xE143FA2249364369);
    // One search is made for each record, whether or not it finds an object. That is why the next
    // purge brings the count to 4 even though the near object is already gone.
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(static_cast<std::uint32_t>(searches[0].args[3])), 2.5f);
    // Next purge 900 ms later.
    host.RunFor(850); // purged at +208 ms, now +1104: the next is due after +1108
    EXPECT_EQ(host.journal().Count(0xE143FA2249364369), 2u);
    host.RunFor(20);
    EXPECT_EQ(host.journal().Count(0xE143FA2249364369), 4u);
}

// The flag is worked out anew in each pass, so every key change needs a frame before it can be
// seen. It clears only when the key state is exactly 1, meaning toggled on and not held down.
TEST_F(MainLoopPasses, NumLockWarningFlagFollowsNumLock) {
    Start();
    EXPECT_FALSE(editor.numLockWarning);
    host.KeyTap(platform::kVkNumLock); // off
    host.RunFrames(1);
    EXPECT_TRUE(editor.numLockWarning);
    host.KeyDown(platform::kVkNumLock); // on, but held down: GetKeyState is not exactly 1
    host.RunFrames(1);
    EXPECT_TRUE(editor.numLockWarning);
    host.KeyUp(platform::kVkNumLock);
    host.RunFrames(1);
    EXPECT_FALSE(editor.numLockWarning);
}

// The record does not exist until the script has run its first frame, so code that uses the
// pointer earlier would meet null.
TEST_F(MainLoopPasses, SetUpMakesTheFreeCameraRecord) {
    EXPECT_EQ(TheFreeCamera, nullptr);
    Start();
    ASSERT_NE(TheFreeCamera, nullptr);
    EXPECT_EQ(TheFreeCamera->camera, 0);
    EXPECT_FLOAT_EQ(TheFreeCamera->speedMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(TheFreeCamera->baseSpeed, 1.0f);
    EXPECT_FLOAT_EQ(TheFreeCamera->fieldOfView, 50.0f);
}

// Uses neither host nor library start, so these are the values the editor has before any settings
// file is read.
TEST(EditorState, FreshEditorDefaults) {
    Editor& e = Editor::Get();
    EXPECT_EQ(&e, &Editor::Get());
    EXPECT_EQ(e.mode, 0);
    EXPECT_EQ(e.placingKind, 0);
    EXPECT_FLOAT_EQ(e.cameraSpeed, 1.0f);
    EXPECT_FLOAT_EQ(e.cameraFov, 50.0f);
    EXPECT_FLOAT_EQ(e.fineTuningSpeed, 1.0f);
    EXPECT_EQ(e.searchType, 0);
    EXPECT_EQ(e.worldSettings->Weather, -1);
    EXPECT_TRUE(e.worldSettings->fightHatedOnExit);
    EXPECT_EQ(e.searchTitles[4], "Search Pickups");
}

} // namespace
