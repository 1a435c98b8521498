// Script functions on the local player: the natives each calls, with the
// player's id in its two forms; aiming results; money; the animation and
// model waits; the script globals of a model switch and their guard.
#include "entities/ScriptSupport.h"
#include "entities/library/PlayerFunctions.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "tests/library/NativeCalls.h"
#include "tests/library/ScriptCall.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace librarytest;

const std::string kDict = "mech_loco_m@generic@emotes";
const std::string kAnim = "wave";

// Puts the look-up of the player's id in front of the native under test, so a row lists just the
// call it is about. The order is part of the check: the id has to be fetched before the native
// that takes it as its first argument.
std::vector<Expected> Local(Expected call) {
    return {{kLocalPlayer, {}}, std::move(call)};
}
// The same prefix with the other look-up native. Both yield player 0 in the rows below, so the
// hash of the look-up is what tells the two forms apart: a function switched from one to the other
// would still pass 0, yet fail its row.
std::vector<Expected> Second(Expected call) {
    return {{kLocalPlayerSecond, {}}, std::move(call)};
}

TEST(PlayerFunctions, NativeSequences) {
    // The handle comes from a temporary host that is gone before the table is built, so the
    // expected lists hold only as long as a new host gives the player's ped the same handle as
    // this one did.
    const std::int32_t ped = sim::Host().world().PlayerPed();
    RunSequenceTable({
        {"GetPlayerPosition", [] { scriptlib::GetPlayerPosition(); },
         Then(PlayerPedLookup(),
              std::vector<Expected>{{0xA86D5F069399F44D, {I(ped), I(0), I(0)}}})},
        {"TeleportPlayer passes the flags 1, 1, 1",
         [] { scriptlib::TeleportPlayer(1.0f, 2.0f, 3.0f); },
         Then(PlayerPedLookup(),
              std::vector<Expected>{
                  {0x06843DA7060A026B, {I(ped), F(1), F(2), F(3), I(1), I(1), I(1), I(0)}}})},
        {"StopPlayerAnimation",
         [] { scriptlib::StopPlayerAnimation(kDict, kAnim); },
         {{kPlayerPedHandle, {}}, {0x97FF36A1D40EA00A, {I(ped), T(kDict), T(kAnim), F(0)}}}},
        {"PlayPlayerAnimation",
         [] {
             // Registered inside the row because the lambda runs against the current host, and
             // before the call because an unknown dictionary never gets as far as the request or
             // the play native (see the missing dictionary test below). The flags value 31 is
             // expected in the sixth place of the play native.
             sim::Host::Current()->assets().animDicts.AddKnown(kDict);
             scriptlib::PlayPlayerAnimation(kDict, kAnim, 31);
         },
         {{0x537F44CB0D7F150D, {T(kDict)}},
          {0xA862A2AD321F94B4, {T(kDict)}},
          {0x27FF6FE8009B40CA, {T(kDict)}},
          {kPlayerPedHandle, {}},
          {0xEA47FE3719165B94,
           {I(ped), T(kDict), T(kAnim), F(8), F(1), I(31), I(0), I(0), I(0), I(0), I(0), I(0),
            I(0)}}}},
        {"GetPlayerPed", [] { CallAs<int>("GetPlayerPed"); }, PlayerPedLookup()},
        {"IsPlayerDead", [] { scriptlib::IsPlayerDead(); }, Local({0x2E9C3FCB6798F397, {I(0)}})},
        {"GetPlayerHealth", [] { scriptlib::GetPlayerHealth(); },
         Local({0x0317C947D062854E, {I(0)}})},
        {"SetPlayerCanBeHassledByGangs", [] { scriptlib::SetPlayerCanBeHassledByGangs(true); },
         Second({0xC7FE774412046825, {I(0), I(1)}})},
        {"SetPlayerWantedLevel", [] { scriptlib::SetPlayerWantedLevel(3); },
         Second({0x384D4765395E006C, {I(0), I(3), I(1)}})},
        {"ClearPlayerWantedLevel", [] { scriptlib::ClearPlayerWantedLevel(); },
         Local({0x4E4B996C928C7AA6, {I(0)}})},
        {"GetPlayerMoneyBalance",
         [] { CallAs<int>("GetPlayerMoneyBalance"); },
         {{0x0C02DABFA3B98176, {}}}},
        {"AddCash",
         [] { CallAs<bool>("AddCash", 500); },
         {{0xBC3422DC91667621, {I(500), I(752097756)}}}},
        {"DecreaseCash",
         [] { CallAs<bool>("DecreaseCash", 200); },
         {{0x466BC8769CF26A7A, {I(200)}}}},
        {"HasPlayerDamagedAtLeastOnePed", [] { scriptlib::HasPlayerDamagedAtLeastOnePed(); },
         Second({0xDA4A4B9B96E20092, {I(0)}})},
        {"ClearPlayerHasDamagedAtLeastOnePed",
         [] { scriptlib::ClearPlayerHasDamagedAtLeastOnePed(); },
         Second({0x270B63A641BE32F2, {I(0)}})},
        {"CanPlayerStartMission", [] { scriptlib::CanPlayerStartMission(); },
         Local({0x2DF170B1185AF777, {I(0)}})},
        {"GetEntityPlayerIsFreeAimingAt", [] { scriptlib::GetEntityPlayerIsFreeAimingAt(); },
         Local({0xA6817C110B830EAD, {I(0), A()}})},
        {"GetPlayerTargetEntity", [] { scriptlib::GetPlayerTargetEntity(); },
         Local({0xAE663DDD99C8A670, {I(0), A()}})},
        {"IsPlayerTargettingEntity", [] { scriptlib::IsPlayerTargettingEntity(9); },
         Local({0x27F89FDC16688A7A, {I(0), I(9), I(0)}})},
        {"IsPlayerFreeAiming", [] { scriptlib::IsPlayerFreeAiming(); },
         Local({0x936F967D4BE1CE9D, {I(0)}})},
        {"IsPlayerAimingAt", [] { scriptlib::IsPlayerAimingAt(9); },
         Local({0x8C67C11C68713D25, {I(0), I(9)}})},
        {"IsPlayerOnFire asks about the player's ped",
         [] { scriptlib::IsPlayerOnFire(); },
         {{kPlayerPedHandle, {}}, {0x1BD7C371CE257C3E, {I(ped)}}}},
        {"GetPlayerCurrentStealthNoise", [] { scriptlib::GetPlayerCurrentStealthNoise(); },
         Local({0xD7ECC25E176ECBA5, {I(0)}})},
        {"PlayerNoiseMultiplier", [] { scriptlib::PlayerNoiseMultiplier(2.5f); },
         Local({0xB5EC6BDAEBCA454C, {I(0), F(2.5f)}})},
        {"PlayerCanUseCover", [] { scriptlib::PlayerCanUseCover(false); },
         Local({0x5EDA520F7A3BAF4E, {I(0), I(0)}})},
        {"DisablePlayerFiring", [] { scriptlib::DisablePlayerFiring(true); },
         Local({0x2970929FD5F9FC89, {I(0), I(1)}})},
        {"SetPlayerControlActive", [] { scriptlib::SetPlayerControlActive(false); },
         Local({0x4D51E59243281D80, {I(0), I(0), I(0), I(0)}})},
        {"Unkown2", [] { scriptlib::Unkown2(); },
         Then(PlayerPedLookup(), std::vector<Expected>{{0xF0FBF193F1F5C0EA, {I(ped)}}})},
    });
}

TEST(PlayerFunctions, AimingResultsTrustOnlyWhatTheGameReports) {
    sim::Host host;
    sim::PlayerState& p = host.world().game.player;
    // The player aims at nothing yet, so the native leaves the address it was given alone. The 0
    // has to come from the function's own starting value for its result; without one the script
    // would get whatever the memory held.
    EXPECT_EQ(scriptlib::GetEntityPlayerIsFreeAimingAt(), 0) << "nothing written";
    p.freeAimEntity = 0x155;
    EXPECT_EQ(scriptlib::GetEntityPlayerIsFreeAimingAt(), 0x155);

    p.targetEntity = 0x166; // written, but the game reports no target
    // The handle is in place while the native answers no, so this checks that the answer is looked
    // at before the handle is used.
    p.targetLocked = false;
    EXPECT_EQ(scriptlib::GetPlayerTargetEntity(), 0);
    EXPECT_FALSE(scriptlib::IsPlayerTargettingEntity(0x166));
    // Just the lock flag changes, so the step from 0 to 0x166 is due to it alone. The query for
    // 0x167 then shows that the handle asked about is compared too, not merely whether some target
    // is locked.
    p.targetLocked = true;
    EXPECT_EQ(scriptlib::GetPlayerTargetEntity(), 0x166);
    EXPECT_TRUE(scriptlib::IsPlayerTargettingEntity(0x166));
    EXPECT_FALSE(scriptlib::IsPlayerTargettingEntity(0x167));

    p.aimingAt = 0x177;
    EXPECT_TRUE(scriptlib::IsPlayerAimingAt(0x177));
    EXPECT_FALSE(scriptlib::IsPlayerAimingAt(0x178));
    p.freeAiming = true;
    EXPECT_TRUE(scriptlib::IsPlayerFreeAiming());
}

TEST(PlayerFunctions, PlayerStateIsReadBackFromTheWorld) {
    sim::Host host;
    sim::World& w = host.world();
    sim::PlayerState& p = w.game.player;

    // Three different coordinates make swapped axes visible. The y value is read from the entity
    // itself, so the move is checked in the world and not just through the matching getter.
    scriptlib::TeleportPlayer(10.0f, 20.0f, 30.0f);
    Vector3 at = scriptlib::GetPlayerPosition();
    EXPECT_FLOAT_EQ(at.x, 10.0f);
    EXPECT_FLOAT_EQ(at.z, 30.0f);
    EXPECT_FLOAT_EQ(w.Find(w.PlayerPed())->position.y, 20.0f);
    EXPECT_EQ(CallAs<int>("GetPlayerPed"), w.PlayerPed());

    scriptlib::SetPlayerWantedLevel(4);
    EXPECT_EQ(p.wantedLevel, 4);
    // The level has to be above 0 first, or a clear that did nothing would pass.
    scriptlib::ClearPlayerWantedLevel();
    EXPECT_EQ(p.wantedLevel, 0);
    scriptlib::SetPlayerCanBeHassledByGangs(false);
    EXPECT_FALSE(p.hassledByGangs);
    scriptlib::PlayerNoiseMultiplier(0.5f);
    EXPECT_FLOAT_EQ(p.noiseMultiplier, 0.5f);
    scriptlib::PlayerCanUseCover(false);
    EXPECT_FALSE(p.canUseCover);
    scriptlib::DisablePlayerFiring(true);
    EXPECT_TRUE(p.firingDisabled);
    scriptlib::SetPlayerControlActive(false);
    EXPECT_FALSE(p.controlActive);
    p.damagedAnyPed = true;
    EXPECT_TRUE(scriptlib::HasPlayerDamagedAtLeastOnePed());
    scriptlib::ClearPlayerHasDamagedAtLeastOnePed();
    EXPECT_FALSE(scriptlib::HasPlayerDamagedAtLeastOnePed());
    // From here the game's side is set directly and the functions read it. Both floats have a
    // fraction, so a getter that cut its result to a whole number would return 42 or 3 and fail.
    p.health = 42.5f;
    p.stealthNoise = 3.25f;
    p.dead = true;
    p.canStartMission = false;
    EXPECT_FLOAT_EQ(scriptlib::GetPlayerHealth(), 42.5f);
    EXPECT_FLOAT_EQ(scriptlib::GetPlayerCurrentStealthNoise(), 3.25f);
    EXPECT_TRUE(scriptlib::IsPlayerDead());
    EXPECT_FALSE(scriptlib::CanPlayerStartMission());
    // Fire is a condition of the ped entity and not a field of the player state, so it is set on
    // the entity that the ped handle leads to.
    w.Find(w.PlayerPed())->condition.onFire = true;
    EXPECT_TRUE(scriptlib::IsPlayerOnFire());
}

// The steps build on one balance: 0 + 500 = 500, then 800 is refused because it exceeds 500, then
// 500 - 200 = 300. The balance is read again after the refusal because a false result alone would
// not show that no money was taken.
TEST(PlayerFunctions, CashReportsWhatTheGameAnswers) {
    sim::Host host;
    EXPECT_TRUE(CallAs<bool>("AddCash", 500));
    EXPECT_EQ(CallAs<int>("GetPlayerMoneyBalance"), 500);
    EXPECT_FALSE(CallAs<bool>("DecreaseCash", 800)) << "more than the balance";
    EXPECT_EQ(CallAs<int>("GetPlayerMoneyBalance"), 500);
    EXPECT_TRUE(CallAs<bool>("DecreaseCash", 200));
    EXPECT_EQ(CallAs<int>("GetPlayerMoneyBalance"), 300);
}

TEST(PlayerFunctions, PlayPlayerAnimationLogsAMissingDictionary) {
    sim::Host host;
    // An unknown dictionary must end the call before the request, since a wait for it could never
    // be satisfied. The log is compared as a whole, so a second line would fail the test as well.
    scriptlib::PlayPlayerAnimation("no_such_dict", kAnim, 0);
    EXPECT_EQ(host.journal().Count(0xEA47FE3719165B94), 0u);
    EXPECT_EQ(host.journal().Count(0xA862A2AD321F94B4), 0u);
    EXPECT_EQ(host.LogLines(),
              std::vector<std::string>{"[Warning] [Chaiscript] The animation dict dont exist: "
                                       "no_such_dict"});
    // A reference and not a copy: the checks after the second call read the same object and so see
    // the animation which that call starts.
    auto& a = host.world().Find(host.world().PlayerPed())->condition.animation;
    EXPECT_FALSE(a.playing);

    host.assets().animDicts.AddKnown(kDict);
    // With this delay the dictionary is not ready when it is asked for, so the function has to
    // wait inside the call: the animation must already be playing when it returns.
    host.assets().animDicts.loadDelayMs = 300;
    scriptlib::PlayPlayerAnimation(kDict, kAnim, 1);
    EXPECT_TRUE(a.playing);
    EXPECT_EQ(a.name, kAnim);
}

// A model whose hash has its top bit set, so widening must not sign-extend.
constexpr const char* kModel = "mp_male";
// Sign extension would turn a hash such as 0x80000001 into 0xFFFFFFFF80000001 in a 64-bit global,
// where 0x0000000080000001 is expected. A model name with a hash below 0x80000000 would hide that,
// so such a change stops the build here.
static_assert(sim::Joaat("mp_male") & 0x80000000u);

// The two earlier values differ so that a restore which swapped the globals would be noticed.
constexpr std::uint64_t kEarlierA = 111;
constexpr std::uint64_t kEarlierB = 222;

// Rows fill this by position: seven settings, then three expected results. A field added or moved
// here shifts the meaning of each row in the table.
struct SwitchCase {
    const char* name;
    const char* model;
    bool known;
    bool takes;
    bool neverLoads;
    int missingGlobal; // 0: both globals there
    bool alreadyThatModel;
    // Expected:
    int modelSets;
    bool globalsHoldModel;
    std::vector<std::string> log;
};

// An unknown model stops before the set, and so does one that does not load. Otherwise the model
// is set exactly once, even if the player has it already, a global is missing or the game does not
// take it. The globals end up holding the hash only if both are available and the model was taken.
TEST(PlayerFunctions, SwitchPlayerModel) {
    const std::uint32_t hash = sim::Joaat(kModel);
    const std::string unsignedHash = std::to_string(hash);
    // Each missing-global row takes away one of the two and expects the other to end with its
    // earlier value as well: the pair changes together or not at all. The model is still set in
    // both rows, so the guard covers the globals and not the switch.
    const SwitchCase table[] = {
        {"unknown model: nothing", "no_such_model", false, true, false, 0, false, 0, false, {}},
        {"known model is taken", kModel, true, true, false, 0, false, 1, true, {}},
        {"the model the player has already", kModel, true, true, false, 0, true, 1, true, {}},
        {"model not taken: globals restored", kModel, true, false, false, 0, false, 1, false, {}},
        {"global 1935630 missing",
         kModel,
         true,
         true,
         false,
         1935630,
         false,
         1,
         false,
         {"[Error] [Chaiscript] Script global not available: 1935630"}},
        {"global 40 missing",
         kModel,
         true,
         true,
         false,
         40,
         false,
         1,
         false,
         {"[Error] [Chaiscript] Script global not available: 40"}},
        {"model never loads: gives up after the bound",
         kModel,
         true,
         true,
         true,
         0,
         false,
         0,
         false,
         {"[Warning] Gave up waiting for model " + unsignedHash + " after 10000 ms"}},
    };
    for (const SwitchCase& row : table) {
        SCOPED_TRACE(row.name);
        sim::Host host;
        sim::World& w = host.world();
        if (row.known)
            host.streaming().AddKnownModel(hash);
        if (row.neverLoads)
            host.streaming().loadDelayMs = 1'000'000;
        else
            host.streaming().loadDelayMs = 700;
        w.game.player.modelChangeTakes = row.takes;
        if (row.alreadyThatModel)
            w.Find(w.PlayerPed())->model = hash;
        const std::uint32_t formerModel = w.Find(w.PlayerPed())->model;
        // Both earlier values are written while both globals are available. The row's missing one
        // is taken away afterwards, and made available again before the values are read back.
        host.GlobalPtr(40)[39] = kEarlierA;
        host.GlobalPtr(1935630)[2] = kEarlierB;
        if (row.missingGlobal != 0)
            host.unavailableGlobals.insert(row.missingGlobal);
        const std::uint32_t before = host.Now();

        scriptlib::SwitchPlayerModel(row.model);

        const std::uint32_t waited = host.Now() - before;
        EXPECT_EQ(w.game.player.modelSets, row.modelSets);
        host.unavailableGlobals.clear();
        const std::uint64_t a = host.GlobalPtr(40)[39];
        const std::uint64_t b = host.GlobalPtr(1935630)[2];
        EXPECT_EQ(a, row.globalsHoldModel ? std::uint64_t{hash} : kEarlierA);
        EXPECT_EQ(b, row.globalsHoldModel ? std::uint64_t{hash} : kEarlierB);
        // A set alone does not change the model: in the row where the game does not take it,
        // modelSets is 1 but the ped must keep its former model.
        const bool taken = row.modelSets == 1 && row.takes;
        EXPECT_EQ(w.Find(w.PlayerPed())->model, taken ? hash : formerModel);
        EXPECT_EQ(w.Find(w.PlayerPed())->condition.modelChangesApplied, row.modelSets);
        EXPECT_EQ(host.LogLines(), row.log);
        if (row.known && !row.neverLoads) {
            EXPECT_EQ(host.streaming().RequestCount(hash), 1);
            EXPECT_GE(waited, 700u);
            // Checks at 0, 500 and 1000 ms (a frame late each): loaded at the third.
            EXPECT_EQ(host.journal().Count(0x1283B8B89DD5D1B6), 3u) << "checks 500 ms apart";
        }
        if (row.neverLoads) {
            // The wait may pass its limit by one 500 ms check interval at most, because time is
            // looked at between checks.
            EXPECT_GE(waited, kResourceWaitLimitMs);
            EXPECT_LE(waited, kResourceWaitLimitMs + 500);
        }
    }
}

} // namespace
