// Script functions on the world: the natives each calls (the quirky argument
// orders among them), clock, weather, fire and bullets read back from the
// simulated world, scenario points with their waits and buffers, game
// scripts, utilities, the script's own log line and the keyed-item walk.
#include "entities/ScriptSupport.h"
#include "entities/library/PlayerFunctions.h"
#include "entities/library/WorldFunctions.h"
#include "sim/Host.h"
#include "tests/library/NativeCalls.h"
#include "tests/library/ScriptCall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>

namespace {

using namespace librarytest;

// Each check here drives the script library and then looks at the simulated game from one of two
// sides. The sequence table compares the natives a call makes, by hash, arguments and order, while
// the later tests build a host of their own and read back its world state, its log lines or its
// journal of native calls. Functions are reached either by their script name through Call and
// CallAs, or directly through scriptlib. Tests that depend on loading delays, missing types or odd
// game answers set these on the host before the library call, since the waits run on the host's
// simulated clock.
const std::string kScript = "interactive_campfire";
// The two scenario types as signed 32-bit values, the form in which the natives receive them.
// Later checks show the same bits unsigned: -1354153129 + 4294967296 = 2940814167, which is
// 0xAF494357, and -347404717 becomes 3947562579, or 0xEB4B0653.
constexpr std::int32_t kPlacedType = -1354153129;
constexpr std::int32_t kAttachedType = -347404717;
// These hashes are named because tests further down count the calls to them or replace their
// handler; hashes used only in the table stay written out in its rows.
constexpr std::uint64_t kTypeRequest = 0x19A6BE7D9C6884D3;
constexpr std::uint64_t kTypeLoaded = 0x9427C94D2E4094A4;
constexpr std::uint64_t kPointsInArea = 0x345EC3B7EBDE1CB5;
constexpr std::uint64_t kItemNext = 0x3CE3FB167E837D7C;

// Each row holds a label, the call to make and the natives expected from it in order. An empty
// list states that the call must reach no native at all. The scenario rows show the loaded type
// being checked once for an attached point but twice for a placed one, where a last check follows
// the loop.
TEST(WorldFunctions, NativeSequences) {
    // A temporary host serves only to learn the player's handle and is gone after this statement.
    // The CreateScenarioPoint row therefore relies on the player having the same handle in the
    // host that runs the row.
    const std::int32_t ped = sim::Host().world().PlayerPed();
    RunSequenceTable({
        {"SetTime",
         [] { Call("SetTime", 13, 45, 30); },
         {{0x3A52C59FFB2DEED8, {I(13), I(45), I(30)}}}},
        {"SetDate passes its arguments reversed",
         [] { scriptlib::SetDate(1, 2, 3); },
         {{0x02AD3092562941E2, {I(3), I(2), I(1)}}}},
        {"GetTimeHour", [] { CallAs<int>("GetTimeHour"); }, {{0xC82CF208C2B19199, {}}}},
        {"GetTimeMinute", [] { CallAs<int>("GetTimeMinute"); }, {{0x4E162231B823DBBF, {}}}},
        {"GetTimeSecond", [] { CallAs<int>("GetTimeSecond"); }, {{0xB6101ABE62B5F080, {}}}},
        {"GetYear", [] { CallAs<int>("GetYear"); }, {{0xE136DCA28C4A48BA, {}}}},
        {"SetTimeScale", [] { Call("SetTimeScale", 0.5f); }, {{0x9682AF6050854856, {F(0.5f)}}}},
        {"GetWindSpeed", [] { CallAs<float>("GetWindSpeed"); }, {{0xFFB7E74E041150A4, {}}}},
        {"SetWindSpeed", [] { Call("SetWindSpeed", 3.5f); }, {{0xD00C2D82DC04A99F, {F(3.5f)}}}},
        {"SetWindDirection",
         [] { Call("SetWindDirection", 1.25f); },
         {{0xB56C4F5F57A45600, {F(1.25f)}}}},
        {"SetGuarmaHorizon",
         [] { Call("SetGuarmaHorizon", true); },
         {{0x74E2261D2A66849A, {I(1)}}}},
        {"SetWaves puts -1082130432.0 sixth",
         [] { scriptlib::SetWaves(1.0f, 2.0f, 3, 4.0f, 5.0f, 6, 7.0f, 8.0f, 9); },
         {{0xC63540AEF8384732,
           {F(1), F(2), I(3), F(4), F(5), F(-1082130432.0f), F(7), F(8), I(9)}}}},
        {"SetWorldWater", [] { Call("SetWorldWater", 2); }, {{0xE8770EE02AEE45C2, {I(2)}}}},
        {"Explosion",
         [] { Call("Explosion", 1.0f, 2.0f, 3.0f, 27); },
         {{0x7D6F58F69DA92530, {F(1), F(2), F(3), I(27), F(10), I(1), I(0), I(0)}}}},
        {"StartFireAtPosition",
         [] { scriptlib::StartFireAtPosition(Vector3(1.0f, 2.0f, 3.0f)); },
         {{0x6B83617E04503888, {F(1), F(2), F(3), I(20), I(0), I(1), I(0), I(0), I(0)}}}},
        {"StopFireInRange",
         [] { scriptlib::StopFireInRange(Vector3(1.0f, 2.0f, 3.0f), 4.0f); },
         {{0xDB38F247BD421708, {F(1), F(2), F(3), F(4)}}}},
        {"IsBulletInArea",
         [] { scriptlib::IsBulletInArea(Vector3(1.0f, 2.0f, 3.0f), 4.0f); },
         {{0xC652FD308772D79E, {F(1), F(2), F(3), F(4), I(0)}}}},
        {"SetScenarioPointFlag",
         [] { Call("SetScenarioPointFlag", 5, 6, true); },
         {{0x5AF19B6CC2115D34, {I(5), I(6), I(1)}}}},
        {"GetClosestScenarioPoint asks for one point",
         [] { scriptlib::GetClosestScenarioPoint(Vector3(1.0f, 2.0f, 3.0f), 4.0f); },
         {{kPointsInArea, {F(1), F(2), F(3), F(4), A(), I(1)}}}},
        {"GetScenarioPointCoord",
         [] { CallAs<Vector3>("GetScenarioPointCoord", 5); },
         {{0xA8452DD321607029, {I(5), I(0)}}}},
        {"CreateScenarioPointAttachedToEntity",
         [] { scriptlib::CreateScenarioPointAttachedToEntity(77); },
         {{kTypeRequest, {I(kAttachedType), I(0), I(0), I(0)}},
          {kTypeLoaded, {I(kAttachedType), I(1)}},
          {0x794AB1379A74064D,
           {I(77), I(kAttachedType), F(0), F(0), F(0), F(0), F(0), F(0), I(1)}}}},
        {"CreateScenarioPoint at the player's position",
         [] { scriptlib::CreateScenarioPoint(); },
         {{kTypeRequest, {I(kPlacedType), I(0), I(0), I(0)}},
          {kTypeLoaded, {I(kPlacedType), I(1)}},
          {kTypeLoaded, {I(kPlacedType), I(1)}},
          {kPlayerPedHandle, {}},
          {0xA86D5F069399F44D, {I(ped), I(1), I(0)}},
          {0x94B745CE41DB58A1, {I(kPlacedType), F(0), F(0), F(0), F(0), I(0), I(0), I(0)}}}},
        {"RequestScript of a script not loaded",
         [] { scriptlib::RequestScript(kScript); },
         {{0xE97BD36574F8B0A6, {T(kScript)}}, {0x46ED607DDD40D7FE, {T(kScript)}}}},
        {"StartScript",
         [] { scriptlib::StartScript(kScript, 1024); },
         {{0xE81651AD79516E48, {T(kScript), I(1024)}}}},
        {"SetMissionFlag", [] { Call("SetMissionFlag", true); }, {{0x36694B456BE80D0A, {I(1)}}}},
        {"GetMissionFlag", [] { CallAs<bool>("GetMissionFlag"); }, {{0xB15CD1CF58771DE1, {}}}},
        {"GetRandomIntInRange",
         [] { CallAs<int>("GetRandomIntInRange", 1, 10); },
         {{0xD53343AA4FB7DD28, {I(1), I(10)}}}},
        {"GetRandomFloatInRange",
         [] { CallAs<float>("GetRandomFloatInRange", 0.0f, 1.0f); },
         {{0xE29F927A961F8AAA, {F(0), F(1)}}}},
        {"GetGameTimer", [] { CallAs<int>("GetGameTimer"); }, {{0x4F67E8ECA7D3F667, {}}}},
        {"GetFrameCount", [] { CallAs<int>("GetFrameCount"); }, {{0x77DFA958FCF100C1, {}}}},
        {"Unkown3 calls nothing", [] { scriptlib::Unkown3(5); }, {}},
        {"Unkown4 calls nothing", [] { scriptlib::Unkown4(5.0f); }, {}},
        {"Unkown5 with a key the game refuses",
         [] { scriptlib::Unkown5(3); },
         {{0x8E34C953364A76DD, {I(3)}}}},
    });
}

// The sixth parameter can be set by a script but never reaches the game: the native gets a fixed
// float in that place. Zero, a plain value, a negative one and both ends of the int range all have
// to give the same nine arguments.
TEST(WorldFunctions, SetWavesIgnoresItsSixthArgument) {
    std::vector<std::uint64_t> first;
    for (int sixth : {0, 6, -1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(sixth);
        // A new host for each value, so the waves read below come from this call and not from the
        // previous round.
        sim::Host host;
        scriptlib::SetWaves(0.5f, 1.5f, 2, 2.5f, 3.5f, sixth, 4.5f, 5.5f, 6);
        const auto& waves = host.world().game.water.waves;
        ASSERT_EQ(waves.size(), 9u);
        // Arguments are kept in 64-bit slots with a float in the low 32 bits, hence the narrowing
        // before the bit cast. An exact comparison is sound, because 1082130432 is 2^30 + 2^23 and
        // a float holds it without rounding.
        EXPECT_EQ(std::bit_cast<float>(static_cast<std::uint32_t>(waves[5])), -1082130432.0f);
        // The first round supplies the reference, and later rounds must match it in all nine
        // slots, bit for bit.
        if (first.empty())
            first = waves;
        EXPECT_EQ(waves, first);
    }
}

// Covers the effect of the calls rather than their arguments: each value is set through the
// library and read back through its getter or from the game state. The steps share one host, so
// the counts of explosions and fires build on what came before.
TEST(WorldFunctions, ClockWeatherAndFireAreReadBackFromTheWorld) {
    sim::Host host;
    sim::GameState& g = host.world().game;

    // Three different numbers, so that swapped hour, minute and second would show.
    Call("SetTime", 6, 7, 8);
    EXPECT_EQ(CallAs<int>("GetTimeHour"), 6);
    EXPECT_EQ(CallAs<int>("GetTimeMinute"), 7);
    EXPECT_EQ(CallAs<int>("GetTimeSecond"), 8);
    // Written as SetDate(year, month, day): the game gets day, month, year.
    scriptlib::SetDate(1901, 2, 14);
    // SetDate(1901, 2, 14) hands the native 14, 2, 1901, so the day comes from the last argument
    // and the year from the first.
    EXPECT_EQ(g.clock.day, 14);
    EXPECT_EQ(g.clock.month, 2);
    EXPECT_EQ(CallAs<int>("GetYear"), 1901);
    Call("SetTimeScale", 0.25f);
    EXPECT_FLOAT_EQ(g.clock.timeScale, 0.25f);

    Call("SetWindSpeed", 12.5f);
    EXPECT_FLOAT_EQ(CallAs<float>("GetWindSpeed"), 12.5f);
    Call("SetWindDirection", 2.0f);
    EXPECT_FLOAT_EQ(g.water.windDirection, 2.0f);
    Call("SetGuarmaHorizon", true);
    EXPECT_TRUE(g.water.guarmaHorizon);
    Call("SetWorldWater", 3);
    EXPECT_EQ(g.water.worldWater, 3);

    Call("Explosion", 1.0f, 2.0f, 3.0f, 22);
    ASSERT_EQ(g.explosions.size(), 1u);
    EXPECT_EQ(g.explosions[0].type, 22);
    // The script passes only a position and a type; the scale of 10 is supplied by the library.
    EXPECT_FLOAT_EQ(g.explosions[0].scale, 10.0f);
    EXPECT_FLOAT_EQ(g.explosions[0].at.y, 2.0f);

    scriptlib::StartFireAtPosition(Vector3(0.0f, 0.0f, 0.0f));
    scriptlib::StartFireAtPosition(Vector3(50.0f, 0.0f, 0.0f));
    ASSERT_EQ(g.fires.size(), 2u);
    // The first fire is 1 unit from this centre and goes out; the second is 49 units away, well
    // beyond the radius of 5, and must survive.
    scriptlib::StopFireInRange(Vector3(1.0f, 0.0f, 0.0f), 5.0f);
    ASSERT_EQ(g.fires.size(), 1u);
    EXPECT_FLOAT_EQ(g.fires[0].x, 50.0f);

    EXPECT_FALSE(scriptlib::IsBulletInArea(Vector3(0.0f, 0.0f, 0.0f), 5.0f));
    // The bullet lies 3 units from the origin, so the same query finds it with radius 5 and misses
    // it with radius 2. The check before this line shows that an empty bullet list gives false.
    g.bullets.push_back({3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(scriptlib::IsBulletInArea(Vector3(0.0f, 0.0f, 0.0f), 5.0f));
    EXPECT_FALSE(scriptlib::IsBulletInArea(Vector3(0.0f, 0.0f, 0.0f), 2.0f));

    Call("SetMissionFlag", true);
    EXPECT_TRUE(CallAs<bool>("GetMissionFlag"));
}

// Keeps the lines that equal the text exactly, not those that merely contain it, and keeps
// duplicates, so the size of the result is the number of times the line was logged.
std::vector<std::string> LinesLike(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<std::string> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [&](const std::string& l) { return l == text; });
    return out;
}

// With a type that takes 100 ms to load, the call has to wait through several checks, log one note
// for each failed check, and only then create the point where the player stands.
TEST(WorldFunctions, CreateScenarioPointWaitsForItsTypeWithANotePerFailedCheck) {
    sim::Host host;
    host.assets().scenarioTypes.loadDelayMs = 100;
    // Three different coordinates away from the origin show that the point takes the player's
    // position and keeps its axes in order.
    scriptlib::TeleportPlayer(5.0f, 6.0f, 7.0f);

    int point = scriptlib::CreateScenarioPoint();

    ASSERT_NE(point, 0);
    const auto& points = host.world().game.scenarioPoints;
    ASSERT_EQ(points.size(), 1u);
    // The world stores the type unsigned; this is kPlacedType with the same 32 bits.
    EXPECT_EQ(points[0].type, 0xAF494357u);
    EXPECT_FLOAT_EQ(points[0].at.x, 5.0f);
    EXPECT_FLOAT_EQ(points[0].at.z, 7.0f);
    Vector3 at = CallAs<Vector3>("GetScenarioPointCoord", point);
    EXPECT_FLOAT_EQ(at.y, 6.0f);

    auto lines = host.LogLines();
    const std::size_t checks = host.journal().Count(kTypeLoaded);
    // Three is the least that proves a wait: one failed check, one that passes and ends the loop,
    // and the one after it. It also keeps the unsigned subtraction below from wrapping. With 5
    // checks, for example, 3 must have logged the failure note.
    ASSERT_GE(checks, 3u);
    // Every check in the loop but the last failed; then one more check.
    EXPECT_EQ(LinesLike(lines, "[Note] is NOT loaded -1354153129").size(), checks - 2);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "[Note] is loaded -1354153129");
}

// The attached variant waits in the same way, but its last log line is the bare id of the new
// point instead of a note that the type is loaded.
TEST(WorldFunctions, AttachedScenarioPointFollowsItsEntityAndLogsItsId) {
    sim::Host host;
    host.assets().scenarioTypes.loadDelayMs = 50;
    std::int32_t cart = host.world().CreateEntity(sim::EntityKind::Object, 1, {1.0f, 1.0f, 1.0f});

    int point = scriptlib::CreateScenarioPointAttachedToEntity(cart);

    ASSERT_NE(point, 0);
    auto lines = host.LogLines();
    // The message has a dash of its own in front of the number, and the type is negative, so two
    // dashes in a row are expected.
    EXPECT_GE(LinesLike(lines, "[Note] is NOT loaded --347404717").size(), 1u);
    EXPECT_EQ(lines.back(), "[Note] " + std::to_string(point));
    EXPECT_EQ(host.world().game.scenarioPoints[0].type, 0xEB4B0653u);
    // The entity is moved after the point was made. Reading x as 9 instead of the original 1
    // proves that the position is worked out from the entity at the time of the query.
    host.world().Find(cart)->position = {9.0f, 8.0f, 7.0f};
    EXPECT_FLOAT_EQ(CallAs<Vector3>("GetScenarioPointCoord", point).x, 9.0f);
    Call("SetScenarioPointFlag", point, 4, true);
    EXPECT_TRUE(host.world().game.scenarioPoints[0].flags.at(4));
}

// Both ways of creating a point must give up on a type that never arrives: return 0, create
// nothing and leave a warning as the last log line. Without the bound the wait loop would not end.
TEST(WorldFunctions, ScenarioTypeThatNeverLoadsEndsTheWaitAfterTheBound) {
    struct Case {
        const char* name;
        // A plain function pointer, so a row's lambda may not capture anything. That is why the
        // attached row finds its host through sim::Host::Current() when it runs.
        int (*create)();
        // The type as the warning prints it, in unsigned decimal, whereas the notes logged during
        // the wait print it signed.
        std::string typeText;
    };
    const Case table[] = {
        {"CreateScenarioPoint", scriptlib::CreateScenarioPoint, "2940814167"},
        {"CreateScenarioPointAttachedToEntity",
         [] {
             return scriptlib::CreateScenarioPointAttachedToEntity(
                 sim::Host::Current()->world().PlayerPed());
         },
         "3947562579"},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.name);
        sim::Host host;
        host.assets().scenarioTypes.neverLoads = true;
        const std::uint32_t before = host.Now();
        EXPECT_EQ(row.create(), 0);
        // Time is measured on the host's clock, so the long wait is simulated. The upper limit of
        // 100 ms more leaves room for the last wait step to overshoot the bound.
        const std::uint32_t waited = host.Now() - before;
        EXPECT_GE(waited, kResourceWaitLimitMs);
        EXPECT_LT(waited, kResourceWaitLimitMs + 100);
        EXPECT_TRUE(host.world().game.scenarioPoints.empty());
        // Neither native that makes a point was called, so the failed wait really ended the
        // function and did not just lose the result.
        EXPECT_EQ(host.journal().Count(0x94B745CE41DB58A1) +
                      host.journal().Count(0x794AB1379A74064D),
                  0u);
        auto lines = host.LogLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "[Warning] Gave up waiting for scenario type " + row.typeText +
                                    " after 10000 ms");
    }
}

// The search result travels through a buffer that the library passes to the native. The test
// covers a hit, a miss, and a game that claims a hit without filling the buffer.
TEST(WorldFunctions, ClosestScenarioPointHandsTheGameAZeroedBuffer) {
    sim::Host host;
    host.assets().scenarioTypes.loadDelayMs = 0;
    scriptlib::TeleportPlayer(100.0f, 0.0f, 0.0f);
    int point = scriptlib::CreateScenarioPoint();
    // The point stands at x = 100: 1 unit from this centre and inside the radius, but 100 units
    // from the origin in the next query, which gives 0.
    EXPECT_EQ(scriptlib::GetClosestScenarioPoint(Vector3(101.0f, 0.0f, 0.0f), 5.0f), point);
    EXPECT_EQ(scriptlib::GetClosestScenarioPoint(Vector3(0.0f, 0.0f, 0.0f), 5.0f), 0);

    // A game that reports a point but writes none: the zeroed entry comes back.
    bool zeroed = false;
    host.natives().Set(kPointsInArea, [&](sim::NativeContext& c) {
        // Index 4 counts from zero and is the buffer, after the three coordinates and the radius.
        // Eight 32-bit values are read from it, so the library's buffer must be at least that
        // long.
        const auto* buffer = c.args.Pointer<std::int32_t>(4);
        zeroed = std::all_of(buffer, buffer + 8, [](std::int32_t v) { return v == 0; });
        c.result.SetInt(1);
    });
    EXPECT_EQ(scriptlib::GetClosestScenarioPoint(Vector3(101.0f, 0.0f, 0.0f), 5.0f), 0);
    EXPECT_TRUE(zeroed);
}

// A request is passed on only while the script is not loaded, and a start gives 0 until it is.
// Requesting does not load anything in the simulated world, so the test marks the script as loaded
// by hand between the two halves.
TEST(WorldFunctions, GameScriptsAreRequestedOnlyWhenNotLoaded) {
    sim::Host host;
    auto& g = host.world().game;
    scriptlib::RequestScript(kScript);
    EXPECT_EQ(g.requestedScripts, std::vector<std::string>{kScript});
    EXPECT_EQ(scriptlib::StartScript(kScript, 512), 0) << "not loaded: no script started";
    g.loadedScripts.insert(kScript);
    scriptlib::RequestScript(kScript);
    EXPECT_EQ(g.requestedScripts.size(), 1u) << "a loaded script is not requested again";
    int id = scriptlib::StartScript(kScript, 512);
    EXPECT_NE(id, 0);
    ASSERT_EQ(g.startedScripts.size(), 1u);
    EXPECT_EQ(g.startedScripts[0].second, 512);
}

TEST(WorldFunctions, UtilitiesReturnWhatTheGameGives) {
    sim::Host host;
    // Fixes the random source at a quarter of the range: 0 to 1 gives 0.25, and 0 to 100 gives 25.
    host.world().game.random.Fix(0.25);
    EXPECT_FLOAT_EQ(CallAs<float>("GetRandomFloatInRange", 0.0f, 1.0f), 0.25f);
    EXPECT_EQ(CallAs<int>("GetRandomIntInRange", 0, 100), 25);
    // A few frames are run first so that timer and frame count have moved on from where the host
    // started them.
    host.RunFrames(3);
    EXPECT_EQ(CallAs<int>("GetGameTimer"), static_cast<int>(host.Now()));
    EXPECT_EQ(CallAs<int>("GetFrameCount"), static_cast<int>(host.Frame()));
}

TEST(WorldFunctions, LogAppendsTheScriptsOwnLineWithoutALevel) {
    sim::Host host;
    scriptlib::Log("campfire lit");
    scriptlib::Log("");
    // The whole log is compared, so no other line may appear. Empty text still produces a line,
    // which ends in the space after the prefix.
    EXPECT_EQ(host.LogLines(),
              (std::vector<std::string>{"[[Chaiscript]] campfire lit", "[[Chaiscript]] "}));

    // With the log's folder gone, Log has to drop the line quietly: an exception would fail the
    // test, and the folder must not be created again.
    std::filesystem::remove_all(host.WorkDir() / "Kestrin");
    scriptlib::Log("nowhere to go");
    EXPECT_FALSE(std::filesystem::exists(host.WorkDir() / "Kestrin"));
}

// An item is released only if its key matches and it is active. Of the four, the first and last
// meet both conditions, the second has the right key but is inactive, and the third is active
// under key 4.
TEST(WorldFunctions, Unkown5ReleasesTheActiveItemsOfItsKey) {
    sim::Host host;
    auto& g = host.world().game;
    g.validItemKeys = {3};
    g.items = {{0x501, 3, true, false},
               {0x502, 3, false, false},
               {0x503, 4, true, false},
               {0x504, 3, true, false}};
    scriptlib::Unkown5(3);
    EXPECT_TRUE(g.items[0].released);
    EXPECT_FALSE(g.items[1].released);
    EXPECT_FALSE(g.items[2].released);
    EXPECT_TRUE(g.items[3].released);

    // The third item is active and has key 4, yet stays as it is, because the key is refused
    // before any item is looked at.
    scriptlib::Unkown5(4); // not a key the game accepts
    EXPECT_FALSE(g.items[2].released);
}

// The replaced native answers with the same item each time, so the walk never sees an end. It must
// stop by its own limit, after exactly 4096 steps; without one, this test would hang.
TEST(WorldFunctions, Unkown5EndsEvenWhenTheGameNeverEndsItsList) {
    sim::Host host;
    host.world().game.validItemKeys = {3};
    host.natives().Set(kItemNext, [](sim::NativeContext& c) { c.result.SetInt(0x600); });
    scriptlib::Unkown5(3);
    EXPECT_EQ(host.journal().Count(kItemNext), 4096u);
}

} // namespace
