// The native table: slot reading, result area, journal, unhandled hashes,
// the string hash and game texts.
#include "platform/Hook.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "sim/natives/Natives.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

namespace {

std::uint64_t FloatSlot(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

TEST(NativeTable, HandlerReadsSlotsByTheSlotRules) {
    sim::Host host;
    std::int32_t i = 0;
    float f = 0.0f;
    std::string text;
    host.natives().Set(0x1234, [&](sim::NativeContext& c) {
        i = c.args.Int(0);
        f = c.args.Float(1);
        text = c.args.Text(2);
        c.result.SetInt(-7);
    });
    nativeInit(0x1234);
    nativePush64(0x00000000FFFFFFFFull);
    nativePush64(FloatSlot(1.5f));
    nativePush64(reinterpret_cast<std::uint64_t>("abc"));
    std::uint64_t* result = nativeCall();
    EXPECT_EQ(i, -1);
    EXPECT_FLOAT_EQ(f, 1.5f);
    EXPECT_EQ(text, "abc");
    std::int32_t out;
    std::memcpy(&out, result, 4);
    EXPECT_EQ(out, -7);
}

// Each hash has one handler in the whole game: an area registering a hash
// another area answers already silently takes the other's state away.
TEST(NativeTable, EveryHashIsRegisteredByOneAreaOnly) {
    sim::NativeTable table;
    table.Set(1, [](sim::NativeContext&) {});
    table.Set(1, [](sim::NativeContext&) {});
    EXPECT_EQ(table.Replaced(), std::vector<std::uint64_t>{1});

    sim::NativeTable game;
    sim::RegisterAllNatives(game);
    std::vector<std::string> twice;
    for (std::uint64_t hash : game.Replaced()) {
        char text[24];
        std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(hash));
        twice.emplace_back(text);
    }
    EXPECT_TRUE(twice.empty()) << ::testing::PrintToString(twice);
}

TEST(NativeTable, UnhandledHashReturnsZerosAndIsJournaled) {
    sim::Host host;
    host.natives().Set(0x1, [](sim::NativeContext& c) { c.result.SetVector({1, 2, 3}); });
    nativeInit(0x1);
    nativeCall(); // leaves non-zero bytes in the area
    nativeInit(0xDEADBEEF);
    nativePush64(5);
    std::uint64_t* result = nativeCall();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(result[k], 0u);
    auto unhandled = host.journal().Unhandled();
    ASSERT_EQ(unhandled.size(), 1u);
    EXPECT_EQ(unhandled[0].hash, 0xDEADBEEFu);
    EXPECT_EQ(unhandled[0].args, std::vector<std::uint64_t>{5});
    EXPECT_EQ(host.journal().Entries().size(), 2u);
}

TEST(NativeTable, JournalRecordsFrameOfEachCall) {
    sim::Host host;
    host.RunFrames(2);
    nativeInit(0x42);
    nativeCall();
    host.RunFrames(1);
    nativeInit(0x42);
    nativeCall();
    auto calls = host.journal().CallsTo(0x42);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].frame, 2u);
    EXPECT_EQ(calls[1].frame, 3u);
}

TEST(StringNatives, HashStringIsTheGamesHashOfTheLowerCasedName) {
    sim::Host host;
    nativeInit(0xFD340785ADF8CFB7);
    nativePush64(reinterpret_cast<std::uint64_t>("DEFAULT_SCRIPTED_CAMERA"));
    std::uint32_t hash;
    std::memcpy(&hash, nativeCall(), 4);
    EXPECT_EQ(hash, 26379945u);
    EXPECT_EQ(sim::Joaat("default_scripted_camera"), 26379945u);
}

const char* MakeText(const char* kind, std::uint64_t third, const char* fourth) {
    nativeInit(0xFA925AC00EB830B9);
    nativePush64(std::strcmp(kind, "LITERAL_STRING") == 0 ? 10 : 42);
    nativePush64(reinterpret_cast<std::uint64_t>(kind));
    nativePush64(third);
    if (fourth != nullptr)
        nativePush64(reinterpret_cast<std::uint64_t>(fourth));
    const char* text;
    std::memcpy(&text, nativeCall(), 8);
    return text;
}

TEST(StringNatives, LiteralAndColourTextsStayValidForTheFrame) {
    sim::Host host;
    std::string original = "Hello";
    const char* literal =
        MakeText("LITERAL_STRING", reinterpret_cast<std::uint64_t>(original.c_str()), nullptr);
    original = "changed";
    const char* colour = MakeText("COLOR_STRING", 0, literal);
    for (int i = 0; i < 50; ++i)
        MakeText("LITERAL_STRING", reinterpret_cast<std::uint64_t>("filler"), nullptr);
    EXPECT_STREQ(literal, "Hello");
    EXPECT_STREQ(colour, "Hello");
    host.RunFrame();
    EXPECT_EQ(host.texts().Size(), 0u); // a new frame lets them go
}

TEST(HookServices, AllPedsIsCappedByTheCallersCapacity) {
    sim::Host host;
    for (int k = 0; k < 1100; ++k)
        host.world().CreateEntity(sim::EntityKind::Ped, 1, {});
    host.world().CreateEntity(sim::EntityKind::Object, 1, {});
    std::vector<int> buffer(1024, 0);
    EXPECT_EQ(worldGetAllPeds(buffer.data(), 1024), 1024);
    for (int handle : buffer)
        EXPECT_NE(handle, 0);
}

TEST(HookServices, GlobalsAreStableZeroedSlotBlocks) {
    sim::Host host;
    std::uint64_t* g = getGlobalPtr(1935630);
    EXPECT_EQ(g[5], 0u);
    g[5] = 77;
    EXPECT_EQ(getGlobalPtr(1935630)[5], 77u);
    EXPECT_NE(getGlobalPtr(40), g);
}

} // namespace

namespace {

TEST(Journal, UnhandledHashesOutliveTheDroppedEntriesUntilCleared) {
    sim::Journal journal(2);
    journal.Add({1, 0xAA, {}, false});
    journal.Add({2, 0xBB, {}, true});
    journal.Add({3, 0xAA, {}, false});
    journal.Add({4, 0xCC, {}, true});
    journal.Add({5, 0xCC, {}, true});
    EXPECT_TRUE(journal.Unhandled().empty()) << "the entries themselves are gone";
    ASSERT_EQ(journal.UnhandledHashes().size(), 1u);
    EXPECT_EQ(journal.UnhandledHashes().begin()->first, 0xAAu);
    EXPECT_EQ(journal.UnhandledHashes().begin()->second.frame, 1u) << "the first call is kept";
    journal.Clear();
    EXPECT_TRUE(journal.UnhandledHashes().empty());
}

} // namespace
