// The ped's task, scenario, animation, speech and effect operations: the
// natives each calls with its arguments in order, what the simulated ped
// keeps of them, the animation dictionary checks and their bounded wait.
#include "entities/PedTaskOperations.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "tests/library/NativeCalls.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>

namespace {

using namespace librarytest;

constexpr std::int32_t kPed = 0x4321;
constexpr std::int32_t kOther = 91;

// Also sets the record's placed position, which is separate from where the simulated entity
// stands. It defaults to the origin, since few tests here depend on it.
pPed RecordOf(std::int32_t handle, Vector3 placedAt = Vector3(0, 0, 0)) {
    pPed p;
    p.handle = handle;
    p.position = placedAt;
    return p;
}

// Compares the exact native calls of each operation. Argument order and fixed values matter most
// here, because operations with the same parameters, such as HandsUp and AimGunAtPlayer, hand them
// on in different positions.
TEST(PedTaskOperations, NativeSequences) {
    // Texts that outlive the calls: the journal keeps their addresses.
    const std::string scenario = "WORLD_HUMAN_SMOKE";
    const std::string first = "first";
    const std::string second = "second";
    const std::string dict = "dict";
    const std::string anim = "anim";
    const std::string line = "GREET";
    const std::string voice = "0001";
    const std::string effect = "fx";
    const std::string asset = "core";
    // Read from a temporary host, so the rows rely on each new host giving the player's ped this
    // same handle.
    const std::int32_t player = sim::Host().world().PlayerPed();
    // Three different coordinates, so the closest-scenario row shows both that the placed position
    // is used and that x, y and z keep their order.
    const pPed ped = RecordOf(kPed, Vector3(7.0f, 8.0f, 9.0f));
    // The calls that find the player's ped. Rows that act on the player put them first with Then,
    // so the lookup has to come before the task native and happen once per call.
    const auto playerLookup = PlayerPedLookup();
    // Several rows fix rules that a tidy-up could break. AttackPed makes three calls on the target
    // before the combat native, the same one CombatPlayer uses, is given the script's ped.
    // AttachObjectToPed passes a bone index of -1 on and still attaches. The particle row requests
    // the asset, selects it and starts the effect in one go. GetScenarioPointPedIsUsing stops with
    // -1 after its first native when no scenario is running.
    RunSequenceTable({
        {"GoToPlayer follows the player's ped without end", [&] { pedlib::GoToPlayer(ped); },
         Then(playerLookup, std::vector<Expected>{{0x6A071245EB0D1882,
                                                   {I(kPed), I(player), I(-1), F(1.0f), F(100.0f),
                                                    F(1073741824.0f), I(0)}}})},
        {"GoStraightToPosition",
         [&] { pedlib::GoStraightToPosition(ped, Vector3(1, 2, 3)); },
         {{0xD76B57B44F1E6F8B, {I(kPed), F(1), F(2), F(3), F(100.0f), I(-1), I(0), I(0), I(0)}}}},
        {"GoToPosition ends with a float 0",
         [&] { pedlib::GoToPosition(ped, Vector3(1, 2, 3)); },
         {{0x5BC448CB78FA3E88,
           {I(kPed), F(1), F(2), F(3), F(100.0f), I(-1), I(0), I(0), F(0.0f)}}}},
        {"GoToEntityWithOffset puts 0 before the offset and -1 after",
         [&] { pedlib::GoToEntityWithOffset(ped, kOther, Vector3(0.5f, -1.0f, 0.0f)); },
         {{0xE39B4FF4FDEBDE27, {I(kPed), I(kOther), I(0), F(0.5f), F(-1.0f), F(0), I(-1)}}}},
        {"GoToCoordsNavMesh passes its values in order and a trailing 0",
         [&] { pedlib::GoToCoordsNavMesh(ped, Vector3(1, 2, 3), 1.5f, 4000, 0.25f, true); },
         {{0x15D3A79D4E44B913,
           {I(kPed), F(1), F(2), F(3), F(1.5f), I(4000), F(0.25f), I(1), I(0)}}}},
        {"FacePlayer", [&] { pedlib::FacePlayer(ped); },
         Then(playerLookup,
              std::vector<Expected>{
                  {0x5AD23D40115353AC, {I(kPed), I(player), I(-1), F(0), F(0), F(0)}}})},
        {"LookAtPlayer", [&] { pedlib::LookAtPlayer(ped); },
         Then(playerLookup,
              std::vector<Expected>{
                  {0x69F4BE8C8CC4796C, {I(kPed), I(player), I(-1), I(2048), I(3), I(0)}}})},
        {"HandsUp puts the value before the player's ped", [&] { pedlib::HandsUp(ped, 3000); },
         Then(playerLookup, std::vector<Expected>{{0xF2EAB31979A7F910,
                                                   {I(kPed), I(3000), I(player), I(0), I(0)}}})},
        {"AimGunAtPlayer puts the value after the player's ped",
         [&] { pedlib::AimGunAtPlayer(ped, 3000); },
         Then(playerLookup, std::vector<Expected>{{0x9B53BB6E8943AF53,
                                                   {I(kPed), I(player), I(3000), I(0), I(0)}}})},
        {"CombatPlayer", [&] { pedlib::CombatPlayer(ped); },
         Then(playerLookup,
              std::vector<Expected>{{0xF166E48407BAC484, {I(kPed), I(player), I(0), I(0)}}})},
        {"ConfrontPlayer", [&] { pedlib::ConfrontPlayer(ped, 2); },
         Then(playerLookup,
              std::vector<Expected>{{0x3A2A2071DF5CC569, {I(kPed), I(player), I(2)}}})},
        {"AttackPed readies the target, then sets the script's ped on it",
         [&] { pedlib::AttackPed(ped, kOther); },
         {{0x9F8AA94D6D97DBF4, {I(kOther), I(1)}},
          {0x70A2D1137C8ED7C9, {I(kOther), I(0), I(0)}},
          {0x9F7794730795E019, {I(kOther), I(46), I(1)}},
          {0xF166E48407BAC484, {I(kPed), I(kOther), I(0), I(0)}}}},
        {"LassoPlayer", [&] { pedlib::LassoPlayer(ped); },
         Then(playerLookup, std::vector<Expected>{{0xC716EB2BD16370A3, {I(kPed), I(player)}}})},
        {"StandStill",
         [&] { pedlib::StandStill(ped, 5000); },
         {{0x919BE13EED931959, {I(kPed), I(5000)}}}},
        {"TaskPause",
         [&] { pedlib::TaskPause(ped, 700); },
         {{0xE73A266DB0CA9042, {I(kPed), I(700)}}}},
        {"Jump", [&] { pedlib::Jump(ped); }, {{0x0AE4086104E067B1, {I(kPed), I(0)}}}},
        {"ClearAllTasks",
         [&] { pedlib::ClearAllTasks(ped); },
         {{0xAAA34F8A7CB32098, {I(kPed), I(1), I(1)}}}},
        {"KeepTask", [&] { pedlib::KeepTask(ped); }, {{0x971D38760FBC02EF, {I(kPed), I(1)}}}},
        {"TaskWander",
         [&] { pedlib::TaskWander(ped); },
         {{0xBB9CE077274F6A1B, {I(kPed), F(40000.0f), I(0)}}}},
        {"TaskWanderSwim",
         [&] { pedlib::TaskWanderSwim(ped, 2.5f); },
         {{0x527EA3DB8BC7F03B, {I(kPed), F(2.5f)}}}},
        {"TaskLootEntity",
         [&] { pedlib::TaskLootEntity(ped, kOther); },
         {{0x48FAE038401A2888, {I(kPed), I(kOther)}}}},
        {"PlayScenarioAtPlace hashes the scenario name",
         [&] { pedlib::PlayScenarioAtPlace(ped, scenario); },
         {{0xFD340785ADF8CFB7, {T("WORLD_HUMAN_SMOKE")}},
          {0x524B54361229154F,
           {I(kPed), I(static_cast<std::int32_t>(sim::Joaat("WORLD_HUMAN_SMOKE"))), I(-1), I(1),
            I(1), F(1.0f), I(0)}}}},
        {"UseClosestScenario searches around the placed position",
         [&] { pedlib::UseClosestScenario(ped); },
         {{0x322BFDEA666E2B0E,
           {I(kPed), F(7), F(8), F(9), F(150.0f), I(-1), I(0), I(0), I(0), I(0)}}}},
        {"PlayAnimationOnScenario",
         [&] { pedlib::PlayAnimationOnScenario(ped, first, second); },
         {{0x748040460F8DF5DC, {I(kPed), T("first"), T("second")}}}},
        {"GetScenarioPointPedIsUsing asks the point only while a scenario runs",
         [&] { EXPECT_EQ(pedlib::GetScenarioPointPedIsUsing(ped), -1); },
         {{0x57AB4A3080F85143, {I(kPed)}}}},
        {"StopAnimation",
         [&] { pedlib::StopAnimation(ped, dict, anim); },
         {{0x97FF36A1D40EA00A, {I(kPed), T("dict"), T("anim"), F(0.0f)}}}},
        {"GetCurrentAnimationTime leaves its int argument out",
         [&] { pedlib::GetCurrentAnimationTime(ped, 12345, dict, anim); },
         {{0x627520389E288A73, {I(kPed), T("dict"), T("anim")}}}},
        {"PLayAmbientSpeech passes the address of its block",
         [&] { pedlib::PLayAmbientSpeech(ped, line, voice); },
         {{0x8E04FEDD28D42462, {I(kPed), A()}}}},
        {"AttachObjectToPed turns the bone id into an index first",
         [&] { pedlib::AttachObjectToPed(ped, kOther, 22798, 1, 2, 3, 10, 20, 30, true, false); },
         {{0x3F428D08BE5AAE31, {I(kPed), I(22798)}},
          {0x6B9BBD38AB0796DF,
           {I(kOther), I(kPed), I(-1), F(1), F(2), F(3), F(10), F(20), F(30), I(0), I(0), I(1),
            I(1), I(0), I(0), I(0), I(0)}}}},
        {"StartLoopedParticleEffectOnBone requests and selects the asset without waiting",
         [&] { pedlib::StartLoopedParticleEffectOnBone(ped, effect, asset, 21030, 0.75f); },
         {{0xF2B2353BBC0D4E8F, {T("core")}},
          {0xA10DB07FC234DD12, {T("core")}},
          {0xE689C1B1432BB8AF,
           {T("fx"), I(kPed), F(0), F(0), F(0), F(0), F(0), F(0), I(21030), F(0.75f), I(0), I(0),
            I(0)}}}},
        {"BloodFountain",
         [&] { pedlib::BloodFountain(ped); },
         {{0xFFD54D9FE71B966A,
           {I(kPed), I(2), I(14411), I(0), F(0.1f), F(0), F(0), F(3.0f), F(-1.0f), F(1.0f)}}}},
    });
}

// The simulated game keeps what the tasks gave the ped.
TEST(PedTaskOperations, TheSimulatedPedKeepsItsTasks) {
    // Uses one host throughout, so later steps see the state left by earlier ones, and a newly
    // given task replaces the kind, target and value of the one before.
    sim::Host host;
    const std::int32_t h =
        host.world().CreateEntity(sim::EntityKind::Ped, sim::Joaat("a_c_cow"), {1, 1, 0});
    const std::int32_t target =
        host.world().CreateEntity(sim::EntityKind::Ped, sim::Joaat("a_m_m_valfarmer_01"), {});
    // The record says 30, 0, 0 while the entity was created at 1, 1, 0. The difference lets the
    // scenario search further down show which of the two positions it reads.
    const pPed ped = RecordOf(h, Vector3(30.0f, 0.0f, 0.0f));
    // Read again after each operation, so it has to be a reference. It is still in use after the
    // hat is created below, so the test relies on the world keeping references valid when an
    // entity is added.
    const sim::PedBehaviour& state = host.world().Find(h)->behaviour;

    // The target is kept as a handle and the offset as the task's point, so 1.0 is the y offset
    // from the target and not a world coordinate.
    pedlib::GoToEntityWithOffset(ped, target, Vector3(0.5f, 1.0f, 0.0f));
    EXPECT_EQ(state.task.kind, "GoToEntityWithOffset");
    EXPECT_EQ(state.task.target, target);
    EXPECT_EQ(state.task.point.y, 1.0f);

    // Changes two peds: the target gets its events blocked, its spawn setting and combat attribute
    // 46, and the attacker gets only a combat target. Swapping the handles would make the target
    // attack instead.
    pedlib::AttackPed(ped, target);
    const sim::Entity& victim = *host.world().Find(target);
    EXPECT_TRUE(victim.condition.blockingEvents) << "the target's settings change";
    // Reading with at() throws if attribute 46 was not set, so a missing entry fails the test as
    // surely as a false one.
    EXPECT_TRUE(victim.setup.combatAttributes.at(46));
    EXPECT_EQ(victim.setup.spawnSetting, std::make_pair(0, 0));
    EXPECT_FALSE(host.world().Find(h)->condition.blockingEvents) << "the attacker's do not";
    EXPECT_TRUE(host.world().Find(h)->setup.combatAttributes.empty());
    // Combat is recorded as a target in the condition, so it is checked there and not through the
    // task kind.
    EXPECT_EQ(host.world().Find(h)->condition.combatTarget, target);

    pedlib::LassoPlayer(ped);
    EXPECT_EQ(state.task.kind, "Lasso");
    EXPECT_EQ(state.task.target, host.world().PlayerPed());
    // The 4000 must arrive as the task's value. The native takes it before the player's handle,
    // and a swap would put the handle here.
    pedlib::HandsUp(ped, 4000);
    EXPECT_EQ(state.task.kind, "HandsUp");
    EXPECT_EQ(state.task.value, 4000);
    // Looking is kept apart from the current task, in a field of its own.
    pedlib::LookAtPlayer(ped);
    EXPECT_EQ(state.lookingAt, host.world().PlayerPed());
    pedlib::KeepTask(ped);
    EXPECT_TRUE(state.keepTask);

    // The ped has walked away from where it was placed: the search still
    // starts at the placed position.
    host.world().Find(h)->position = {500.0f, 500.0f, 0.0f};
    // Drops the calls made so far, so the count of one below belongs to this search alone.
    host.journal().Clear();
    pedlib::UseClosestScenario(ped);
    auto searches = host.journal().CallsTo(0x322BFDEA666E2B0E);
    ASSERT_EQ(searches.size(), 1u);
    // The journal keeps each argument as a raw 64-bit word. Argument 0 is the ped and argument 1
    // is x, so its low 32 bits are read back as a float. The result is the record's 30 and not the
    // entity's 500.
    EXPECT_EQ(std::bit_cast<float>(static_cast<std::uint32_t>(searches[0].args[1])), 30.0f);

    // The point is not asked for while no scenario runs, so -1 here means that none is in use.
    EXPECT_EQ(pedlib::GetScenarioPointPedIsUsing(ped), -1);
    // Both fields are needed: the flag lets the operation go on to the second question, and the
    // point is what that question returns.
    host.world().Find(h)->behaviour.usingScenario = true;
    host.world().Find(h)->behaviour.scenarioPoint = 41;
    EXPECT_EQ(pedlib::GetScenarioPointPedIsUsing(ped), 41);

    // The animation time, whatever the int argument says.
    sim::EntityAnimation& anim = host.world().Find(h)->condition.animation;
    // Dictionary, name and time are set directly on the entity, so the query is tested without
    // loading or playing anything.
    anim.dictionary = "script_story@gng2@ig_1";
    anim.name = "loop";
    anim.playing = true;
    anim.time = 0.25f;
    const std::string dict = anim.dictionary, name = anim.name;
    // Zero, a negative and a large number all give 0.25, which shows that the int has no effect on
    // the answer.
    for (int ignored : {0, -7, 99999})
        EXPECT_EQ(pedlib::GetCurrentAnimationTime(ped, ignored, dict, name), 0.25f) << ignored;

    // The native receives only the address of a block. The simulated game reads the line, the
    // voice and six further values out of it, so this check covers the block's layout, which the
    // sequence row cannot see. Changing the order or width of its fields would show up here.
    pedlib::PLayAmbientSpeech(ped, "GREET_GENERAL", "0405_U_M_M_VALGENSTOREOWNER_01");
    ASSERT_EQ(state.speeches.size(), 1u);
    EXPECT_EQ(state.speeches[0].line, "GREET_GENERAL");
    EXPECT_EQ(state.speeches[0].voice, "0405_U_M_M_VALGENSTOREOWNER_01");
    EXPECT_EQ(state.speeches[0].values, (std::vector<std::uint64_t>{1, 1744022339, 0, 1, 1, 1}));

    const std::int32_t hat =
        host.world().CreateEntity(sim::EntityKind::Object, sim::Joaat("p_hat01x"), {});
    // The hat is the entity that changes: it records the ped it hangs on, and the offset and
    // rotation stay as two separate vectors. The ped comes first in the call, but the native takes
    // the object first.
    pedlib::AttachObjectToPed(ped, hat, 21030, 0.0f, 0.0f, 1.7f, 0.0f, 0.0f, 90.0f, false, true);
    const sim::Entity& attached = *host.world().Find(hat);
    EXPECT_EQ(attached.setup.attachedTo, h);
    EXPECT_EQ(attached.setup.attachOffset.z, 1.7f);
    EXPECT_EQ(attached.setup.attachRotation.z, 90.0f);

    // The effect name comes before the asset name in this call, although the asset is requested
    // and selected first. Reading back the name shows that the two were not exchanged.
    pedlib::StartLoopedParticleEffectOnBone(ped, "scr_blood_spray", "scr_distance", 21030, 2.0f);
    ASSERT_EQ(state.boneEffects.size(), 1u);
    EXPECT_EQ(state.boneEffects[0].name, "scr_blood_spray");
    EXPECT_EQ(state.boneEffects[0].bone, 21030);
    EXPECT_EQ(state.boneEffects[0].scale, 2.0f);
}

// Covers the two ordinary outcomes: an unknown dictionary is refused with a warning, and a known
// one is requested, waited for and played.
TEST(PedTaskOperations, PlayAnimationChecksLoadsAndPlays) {
    sim::Host host;
    const std::int32_t h = host.world().CreateEntity(sim::EntityKind::Ped, 1, {});
    const pPed ped = RecordOf(h);
    host.assets().animDicts.AddKnown("amb_misc@world_human_smoke@male_a@idle_a");
    // Long enough that the dictionary cannot be ready at once, so a version without the wait would
    // fail the timing check below.
    host.assets().animDicts.loadDelayMs = 48;

    pedlib::PlayAnimation(ped, "no_such_dict", "idle", 1);
    // Held as a reference, so the same name shows the animation idle here and playing after the
    // second call.
    const auto& anim = host.world().Find(h)->condition.animation;
    EXPECT_FALSE(anim.playing);
    EXPECT_EQ(host.journal().CallsTo(0xA862A2AD321F94B4).size(), 0u)
        << "a missing dictionary is not requested";
    auto lines = host.LogLines();
    // The check stops the test when the log is empty, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "[Warning] The animation dict dont exist: no_such_dict");

    // PlayAnimation lets simulated time pass while it waits, so the clock before and after the
    // call measures the wait. A script that calls it can be held up in the same way.
    const std::uint32_t before = host.Now();
    pedlib::PlayAnimation(ped, "amb_misc@world_human_smoke@male_a@idle_a", "idle_b", 31);
    EXPECT_GE(host.Now() - before, 48u) << "waited for the dictionary";
    EXPECT_TRUE(anim.playing);
    EXPECT_EQ(anim.name, "idle_b");
    EXPECT_EQ(anim.flag, 31);
    // This 8 is supplied by PlayAnimation itself; the call above passes only the dictionary, the
    // name and the flag.
    EXPECT_EQ(anim.value, 8.0f);
}

// The third outcome: the dictionary is known, so it passes the first check, but loading does not
// finish and the wait has to end by itself.
TEST(PedTaskOperations, PlayAnimationGivesUpOnADictionaryThatNeverLoads) {
    sim::Host host;
    const std::int32_t h = host.world().CreateEntity(sim::EntityKind::Ped, 1, {});
    const pPed ped = RecordOf(h);
    host.assets().animDicts.AddKnown("stuck");
    host.assets().animDicts.neverLoads = true;

    const std::uint32_t before = host.Now();
    pedlib::PlayAnimation(ped, "stuck", "idle", 1);
    // The wait lasts at least 10000 ms of simulated time. The upper bound below leaves up to a
    // second for the last step of the wait, and fails if the limit grows.
    EXPECT_GE(host.Now() - before, 10000u);
    EXPECT_LT(host.Now() - before, 11000u);
    EXPECT_FALSE(host.world().Find(h)->condition.animation.playing);
    // After giving up, the play native must not be called at all; an idle ped alone would not
    // prove that.
    EXPECT_TRUE(host.journal().CallsTo(0xEA47FE3719165B94).empty());
    auto lines = host.LogLines();
    ASSERT_FALSE(lines.empty());
    // Only part of the line is compared, so text around the message may change, but the
    // dictionary's name has to be in it.
    EXPECT_NE(lines.back().find("Gave up waiting for animation dictionary stuck"),
              std::string::npos)
        << lines.back();
}

} // namespace
