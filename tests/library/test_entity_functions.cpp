// Script functions on entities by handle: the natives each calls, deletion
// and its checks, entity state read back from the simulated world, the
// animation wait and its bound.
#include "entities/ScriptSupport.h"
#include "entities/library/EntityFunctions.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "tests/library/NativeCalls.h"
#include "tests/library/ScriptCall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace librarytest;

// Tests the entity functions from three angles: the native calls they make, the state they leave
// in the simulated world, and how long they wait. A table pairs functions with their expected call
// sequences, using a handle that needs no entity behind it. The other tests create real entities
// in a host of their own, call the functions directly or by script name, and look the entity up
// again in the world. Tests that play animations must first make the dictionary known to the
// host's assets, because an unknown one ends the call before anything is requested.
const std::string kDict = "script_common@other@unapproved";
const std::string kAnim = "loop_0";
// A handle for which no entity is created, so functions that check the kind first stop after that
// one question.
constexpr std::int32_t kSome = 77;

constexpr std::uint64_t kDictExists = 0x537F44CB0D7F150D;
constexpr std::uint64_t kDictRequest = 0xA862A2AD321F94B4;
constexpr std::uint64_t kDictLoaded = 0x27FF6FE8009B40CA;
constexpr std::uint64_t kPlayEntityAnim = 0xDC6D22FAB76D4874;
constexpr std::uint64_t kClaim = 0xDC19C288082E586E;

// A row gives the full list of natives one function must issue, in order, so an extra call fails
// it just as a missing one does. Arguments are mostly distinct values, which makes a swap visible:
// the 4.5, 6, 7.5 and 8.5 given to CreateRope must arrive as its seventh to tenth native
// arguments, after the position and three zeros.
TEST(EntityFunctions, NativeSequences) {
    // Read from a temporary host that is gone after this statement. The rows that expect the
    // player's ped therefore rely on that handle being the same in each new host.
    const std::int32_t player = sim::Host().world().PlayerPed();
    RunSequenceTable({
        {"SetPositionForEntity passes the flags 0, 0, 0",
         [] { scriptlib::SetPositionForEntity(kSome, Vector3(1.0f, 2.0f, 3.0f)); },
         {{0x06843DA7060A026B, {I(kSome), F(1), F(2), F(3), I(0), I(0), I(0), I(0)}}}},
        {"DeleteEntity claims, moves to the origin, deletes",
         [] { scriptlib::DeleteEntity(kSome); },
         {{kClaim, {I(kSome), I(1), I(1)}},
          {0x06843DA7060A026B, {I(kSome), F(0), F(0), F(0), I(0), I(0), I(0), I(0)}},
          {0x4CD38C78BD19A497, {A()}}}},
        {"DeletePed on a handle that is no ped only asks",
         [] { scriptlib::DeletePed(kSome); },
         {{0xCF8176912DDA4EA5, {I(kSome)}}}},
        {"DeleteVehicle on a handle that is no vehicle only asks",
         [] { scriptlib::DeleteVehicle(kSome); },
         {{0xC3D96AF45FCCEC4C, {I(kSome)}}}},
        {"IsAnEntity",
         [] { CallAs<bool>("IsAnEntity", kSome); },
         {{0x27CFF3E5A286D3DF, {I(kSome)}}}},
        {"IsValidPed",
         [] { CallAs<bool>("IsValidPed", kSome); },
         {{0xCF8176912DDA4EA5, {I(kSome)}}}},
        {"isPedDead",
         [] { CallAs<bool>("isPedDead", kSome); },
         {{0x3317DEDB88C95038, {I(kSome), I(0)}}}},
        {"DoesEntityHavePhysics",
         [] { CallAs<bool>("DoesEntityHavePhysics", kSome); },
         {{0xA512B3F1B2A0B51C, {I(kSome)}}}},
        {"GetEntityForwardVector",
         [] { CallAs<Vector3>("GetEntityForwardVector", kSome); },
         {{0x2412D9C05BB09B97, {I(kSome)}}}},
        {"GetEntityHeightAboveGround",
         [] { CallAs<float>("GetEntityHeightAboveGround", kSome); },
         {{0x0D3B5BAEA08F63E9, {I(kSome)}}}},
        {"SetEntityAlpha",
         [] { Call("SetEntityAlpha", kSome, 128); },
         {{0x0DF7692B1D9E7BA7, {I(kSome), I(128), I(0)}}}},
        {"GetEntityAlpha",
         [] { CallAs<int>("GetEntityAlpha", kSome); },
         {{0x1BB501624FAF2BEA, {I(kSome)}}}},
        {"SetEntityCollision keeps its two values apart",
         [] { scriptlib::SetEntityCollision(kSome, true, false); },
         {{0xF66F820909453B8C, {I(kSome), I(1), I(0)}}}},
        {"ToggleEntityVisible",
         [] { Call("ToggleEntityVisible", kSome, false); },
         {{0x1794B4FCC84D812F, {I(kSome), I(0)}}}},
        {"StartEntityFire",
         [] { Call("StartEntityFire", kSome); },
         {{0xC4DC7418A44D6822, {I(kSome), F(100), I(0), I(4)}}}},
        {"StopEntityAnimation",
         [] { scriptlib::StopEntityAnimation(kSome, kAnim, kDict); },
         {{0x786591D986DE9159, {I(kSome), T(kAnim), T(kDict), I(0)}}}},
        {"IsAnimationFinished asks about the player's ped",
         [] { scriptlib::IsAnimationFinished(kSome, kDict, kAnim); },
         {{kPlayerPedHandle, {}}, {0xAEB40615337EF1E3, {I(player), T(kDict), T(kAnim), I(0)}}}},
        {"GetCurrentAnimationTime",
         [] { scriptlib::GetCurrentAnimationTime(kSome, kDict, kAnim); },
         {{0x627520389E288A73, {I(kSome), T(kDict), T(kAnim)}}}},
        {"CreateRope",
         [] { CallAs<int>("CreateRope", 1.0f, 2.0f, 3.0f, 4.5f, 6, 7.5f, 8.5f, true); },
         {{0xE832D760399EB220,
           {F(1), F(2), F(3), F(0), F(0), F(0), F(4.5f), I(6), F(7.5f), F(8.5f), F(0.3f), I(0),
            I(1), I(1), F(1.25f), I(1), I(0), I(1)}}}},
        {"AttachEntitiesToRope passes 55120 and -1 sixteenth and seventeenth",
         [] { Call("AttachEntitiesToRope", 5, 10, 11); },
         {{0x3D95EC8B6D940AC3,
           {I(5), I(10), I(11), F(0.3f), F(0),     F(0.1f), F(0.3f), F(0), F(-0.1f), F(1.5f), I(0),
            I(0), I(0),  I(0),  I(0),    I(55120), I(-1),   I(0),    I(0), I(1),     I(1)}}}},
        {"GetLastImpactPoint",
         [] { scriptlib::GetLastImpactPoint(kSome); },
         {{0x6C4D0409BA1A2BC2, {I(kSome), A()}}}},
        {"SetPedFlag",
         [] { Call("SetPedFlag", kSome, 5, true); },
         {{0x1913FE4CBF41C463, {I(kSome), I(5), I(1)}}}},
        {"GetPedFlag",
         [] { CallAs<bool>("GetPedFlag", kSome, 5); },
         {{0x7EE53118C892B513, {I(kSome), I(5), I(0)}}}},
        {"PedBlockTemporaryEvents",
         [] { Call("PedBlockTemporaryEvents", kSome, true); },
         {{0x9F8AA94D6D97DBF4, {I(kSome), I(1)}}}},
        {"SetPedCombatPlayer attacks the player's ped",
         [] { scriptlib::SetPedCombatPlayer(kSome); },
         Then(PlayerPedLookup(),
              std::vector<Expected>{{0xF166E48407BAC484, {I(kSome), I(player), I(0), I(0)}}})},
        {"PlayEntityAnimation loads, then plays the animation before the dictionary",
         [] {
             // The dictionary has to be known before the call; otherwise the function would stop
             // after the existence check and the last three natives of this row would never come.
             // The lambda has no host in scope, so it reaches the running one through Current.
             sim::Host::Current()->assets().animDicts.AddKnown(kDict);
             scriptlib::PlayEntityAnimation(kSome, true, kDict, kAnim, 0.5f);
         },
         {{kDictExists, {T(kDict)}},
          {kDictRequest, {T(kDict)}},
          {kDictLoaded, {T(kDict)}},
          {kPlayEntityAnim,
           {I(kSome), T(kAnim), T(kDict), I(0), I(1), I(0), I(0), F(0.5f), I(0)}}}},
    });
}

// One deletion attempt: what is deleted, whether the script owned it beforehand, and what must
// follow. The claims field is the expected number of calls to the native that takes control of the
// entity.
struct DeleteCase {
    const char* name;
    void (*function)(int);
    sim::EntityKind kind;
    bool ownedBefore;
    bool deleted;
    std::size_t claims;
};

// The rows show two different rules. DeleteEntity accepts an object and claims it even if it is
// already owned, so it has one claim in both cases. DeletePed and DeleteVehicle first ask whether
// the handle is of their kind, then claim only if the entity isn't owned yet: one claim for a
// foreign ped, none for an owned one, and nothing at all for the wrong kind.
TEST(EntityFunctions, DeletingChecksKindAndOwnership) {
    const DeleteCase table[] = {
        {"DeleteEntity, object not ours", scriptlib::DeleteEntity, sim::EntityKind::Object, false,
         true, 1},
        {"DeleteEntity claims even when ours", scriptlib::DeleteEntity, sim::EntityKind::Object,
         true, true, 1},
        {"DeletePed, ped not ours", scriptlib::DeletePed, sim::EntityKind::Ped, false, true, 1},
        {"DeletePed, ped ours already", scriptlib::DeletePed, sim::EntityKind::Ped, true, true, 0},
        {"DeletePed on a vehicle", scriptlib::DeletePed, sim::EntityKind::Vehicle, false, false, 0},
        {"DeleteVehicle, vehicle not ours", scriptlib::DeleteVehicle, sim::EntityKind::Vehicle,
         false, true, 1},
        {"DeleteVehicle, vehicle ours already", scriptlib::DeleteVehicle, sim::EntityKind::Vehicle,
         true, true, 0},
        {"DeleteVehicle on a ped", scriptlib::DeleteVehicle, sim::EntityKind::Ped, false, false, 0},
    };
    for (const DeleteCase& row : table) {
        SCOPED_TRACE(row.name);
        // A new host for each row, so that the journal counts start from zero.
        sim::Host host;
        std::int32_t h = host.world().CreateEntity(row.kind, 1, {5.0f, 6.0f, 7.0f});
        // Ownership is set directly in the world, since taking it through the native would add a
        // claim to the count below.
        host.world().Find(h)->scriptOwned = row.ownedBefore;
        row.function(h);
        // A deleted entity can no longer be found by its handle.
        EXPECT_EQ(host.world().Find(h) == nullptr, row.deleted);
        EXPECT_EQ(host.journal().Count(kClaim), row.claims);
        if (!row.deleted) {
            EXPECT_EQ(host.journal().Entries().size(), 1u) << "only the kind was asked";
        }
    }
}

TEST(EntityFunctions, StateIsReadBackFromTheWorld) {
    sim::Host host;
    sim::World& w = host.world();
    std::int32_t ped = w.CreateEntity(sim::EntityKind::Ped, 1, {1.0f, 2.0f, 4.5f});
    w.Find(ped)->rotation.z = 90.0f;

    Call("SetEntityAlpha", ped, 40);
    EXPECT_EQ(CallAs<int>("GetEntityAlpha", ped), 40);
    // The two values differ on purpose. Only the first one drives the collision state, so passing
    // them in the wrong order would leave collision on and fail the next line.
    scriptlib::SetEntityCollision(ped, false, true);
    EXPECT_FALSE(w.Find(ped)->collision);
    Call("ToggleEntityVisible", ped, false);
    EXPECT_FALSE(w.Find(ped)->visible);
    Call("StartEntityFire", ped);
    EXPECT_TRUE(w.Find(ped)->condition.onFire);
    Call("SetPedFlag", ped, 130, true);
    EXPECT_TRUE(CallAs<bool>("GetPedFlag", ped, 130));
    // The neighbouring flag must stay unset, which shows that flags are kept by number.
    EXPECT_FALSE(CallAs<bool>("GetPedFlag", ped, 131));
    Call("PedBlockTemporaryEvents", ped, true);
    EXPECT_TRUE(w.Find(ped)->condition.blockingEvents);
    scriptlib::SetPedCombatPlayer(ped);
    EXPECT_EQ(w.Find(ped)->condition.combatTarget, w.PlayerPed());
    scriptlib::SetPositionForEntity(ped, Vector3(9.0f, 8.0f, 7.0f));
    EXPECT_FLOAT_EQ(w.Find(ped)->position.x, 9.0f);
    // Height is z above the world's ground level, so this depends on the move just before it: z is
    // now 7, no longer the 4.5 the ped was created with.
    EXPECT_FLOAT_EQ(CallAs<float>("GetEntityHeightAboveGround", ped), 7.0f - w.groundZ);

    // The rotation of 90 degrees about z was set at the start. Forward is (-sin 90, cos 90), which
    // is (-1, 0), so the ped faces down the negative x axis. The comparison allows a small error
    // because the cosine doesn't come out as an exact zero in floating point.
    Vector3 forward = CallAs<Vector3>("GetEntityForwardVector", ped);
    EXPECT_NEAR(forward.x, -1.0f, 1e-5);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5);

    EXPECT_TRUE(CallAs<bool>("IsAnEntity", ped));
    EXPECT_TRUE(CallAs<bool>("IsValidPed", ped));
    EXPECT_FALSE(CallAs<bool>("isPedDead", ped));
    // Written straight into the world, so the function can only answer correctly by asking the
    // game afresh.
    w.Find(ped)->condition.dead = true;
    EXPECT_TRUE(CallAs<bool>("isPedDead", ped));
    w.Find(ped)->condition.hasPhysics = false;
    EXPECT_FALSE(CallAs<bool>("DoesEntityHavePhysics", ped));
    // Deletion comes last because the checks above dereference the ped found in the world.
    // Afterwards the same handle must count as neither an entity nor a ped.
    scriptlib::DeleteEntity(ped);
    EXPECT_FALSE(CallAs<bool>("IsAnEntity", ped));
    EXPECT_FALSE(CallAs<bool>("IsValidPed", ped));
}

// The handle argument has no influence on the answer. First only another ped has the finished
// animation, and even asking with that ped's handle gives false. Once the player's ped has it, all
// four handles give true, including 0 and one without an entity.
TEST(EntityFunctions, IsAnimationFinishedTestsThePlayerWhateverTheHandle) {
    sim::Host host;
    sim::World& w = host.world();
    std::int32_t other = w.CreateEntity(sim::EntityKind::Ped, 1, {});
    sim::EntityAnimation finished;
    finished.dictionary = kDict;
    finished.name = kAnim;
    finished.playing = true;
    finished.finished = true;
    w.Find(other)->condition.animation = finished;
    for (int handle : {0, other, w.PlayerPed(), kSome})
        EXPECT_FALSE(scriptlib::IsAnimationFinished(handle, kDict, kAnim)) << handle;
    w.Find(w.PlayerPed())->condition.animation = finished;
    for (int handle : {0, other, w.PlayerPed(), kSome})
        EXPECT_TRUE(scriptlib::IsAnimationFinished(handle, kDict, kAnim)) << handle;
}

TEST(EntityFunctions, AnimationTimeAndStopActOnTheGivenEntity) {
    sim::Host host;
    sim::World& w = host.world();
    std::int32_t ped = w.CreateEntity(sim::EntityKind::Ped, 1, {});
    host.assets().animDicts.AddKnown(kDict);
    scriptlib::PlayEntityAnimation(ped, true, kDict, kAnim, 0.25f);
    // A reference into the world's own state, so the later changes show through it without another
    // lookup. It holds only as long as the ped exists.
    sim::EntityAnimation& a = w.Find(ped)->condition.animation;
    EXPECT_TRUE(a.playing);
    EXPECT_EQ(a.dictionary, kDict);
    EXPECT_EQ(a.name, kAnim);
    EXPECT_EQ(a.flag, 1);
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    a.time = 0.75f;
    EXPECT_FLOAT_EQ(scriptlib::GetCurrentAnimationTime(ped, kDict, kAnim), 0.75f);
    // The player's ped plays nothing, so its time is 0 while the other ped's is 0.75.
    EXPECT_FLOAT_EQ(scriptlib::GetCurrentAnimationTime(w.PlayerPed(), kDict, kAnim), 0.0f);
    // This call takes the animation name before the dictionary, the reverse of the play and time
    // calls. Both are strings, so the compiler doesn't notice a swap.
    scriptlib::StopEntityAnimation(ped, kAnim, kDict);
    EXPECT_FALSE(a.playing);
}

// Covers the four ways the wait can end. An unknown dictionary is neither requested nor logged, a
// loaded one plays at once, a slow one plays after its delay, and one that never loads is given up
// with a single warning and no play call.
TEST(EntityFunctions, PlayEntityAnimationWaitsForTheDictionaryWithinTheBound) {
    struct Case {
        const char* name;
        bool known;
        std::uint32_t delayMs;
        bool neverLoads;
        bool plays;
        std::size_t logLines;
    };
    const Case table[] = {
        {"missing dictionary: nothing, silently", false, 0, false, false, 0},
        {"loaded at once", true, 0, false, true, 0},
        {"loads after 400 ms", true, 400, false, true, 0},
        {"never loads: gives up after the bound", true, 0, true, false, 1},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.name);
        sim::Host host;
        auto& dicts = host.assets().animDicts;
        if (row.known)
            dicts.AddKnown(kDict);
        dicts.loadDelayMs = row.delayMs;
        dicts.neverLoads = row.neverLoads;
        std::int32_t ped = host.world().CreateEntity(sim::EntityKind::Ped, 1, {});
        // Time is read from the host's simulated clock, so the long wait is measured there and not
        // in real time.
        const std::uint32_t before = host.Now();

        scriptlib::PlayEntityAnimation(ped, false, kDict, kAnim, 1.0f);

        const std::uint32_t waited = host.Now() - before;
        EXPECT_EQ(host.journal().Count(kPlayEntityAnim), row.plays ? 1u : 0u);
        EXPECT_EQ(host.world().Find(ped)->condition.animation.playing, row.plays);
        // One request for each known dictionary, however long the wait: neither the 400 ms delay
        // nor the full bound may lead to a second request.
        EXPECT_EQ(host.journal().Count(kDictRequest), row.known ? 1u : 0u);
        if (row.plays) {
            // Only a lower limit, as the wait may run somewhat past the moment the dictionary
            // becomes available.
            EXPECT_GE(waited, row.delayMs);
        }
        if (row.neverLoads) {
            EXPECT_GE(waited, kResourceWaitLimitMs);
            // Giving up may overshoot the bound by less than 100 ms, which leaves room for the
            // step in which the wait notices that its time is up.
            EXPECT_LT(waited, kResourceWaitLimitMs + 100);
        }
        auto lines = host.LogLines();
        // Has to be an ASSERT: it leaves the test if the count is wrong, so the first line is
        // never read from an empty list.
        ASSERT_EQ(lines.size(), row.logLines);
        if (row.logLines == 1) {
            // The expected text spells the bound out as 10000 ms instead of building it from the
            // constant, so this literal has to agree with the wording of the warning.
            EXPECT_EQ(lines[0], "[Warning] Gave up waiting for animation dictionary " + kDict +
                                    " after 10000 ms");
        }
    }
}

// With no impact recorded the function still returns a vector, all zeros, so a caller can't tell
// that from a real hit at the origin.
TEST(EntityFunctions, LastImpactPointIsTheOriginUnlessTheGameHasOne) {
    sim::Host host;
    std::int32_t ped = host.world().CreateEntity(sim::EntityKind::Ped, 1, {});
    Vector3 none = scriptlib::GetLastImpactPoint(ped);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    EXPECT_EQ(none.z, 0.0f);
    // Negative and fractional components check that sign and fraction survive the way back through
    // the native's output argument.
    host.world().Find(ped)->condition.lastImpact = sim::Vec3{3.0f, -4.0f, 5.5f};
    Vector3 hit = scriptlib::GetLastImpactPoint(ped);
    EXPECT_FLOAT_EQ(hit.x, 3.0f);
    EXPECT_FLOAT_EQ(hit.y, -4.0f);
    EXPECT_FLOAT_EQ(hit.z, 5.5f);
}

TEST(EntityFunctions, RopesTieTwoEntities) {
    sim::Host host;
    std::int32_t a = host.world().CreateEntity(sim::EntityKind::Object, 1, {});
    std::int32_t b = host.world().CreateEntity(sim::EntityKind::Ped, 1, {});
    int rope = CallAs<int>("CreateRope", 1.0f, 2.0f, 3.0f, 10.0f, 2, 10.0f, 1.0f, false);
    // A handle of 0 would mean that no rope was made, and the attaching below would have nothing
    // to work on.
    ASSERT_NE(rope, 0);
    Call("AttachEntitiesToRope", rope, a, b);
    const auto& ropes = host.ropes();
    ASSERT_EQ(ropes.size(), 1u);
    // The number returned to the script is the key under which the host keeps the rope, which the
    // lookups below depend on.
    ASSERT_EQ(ropes.count(rope), 1u);
    EXPECT_FLOAT_EQ(ropes.at(rope).position.z, 3.0f);
    EXPECT_FLOAT_EQ(ropes.at(rope).length, 10.0f);
    // Which entity is first and which second must follow the argument order of the call.
    EXPECT_EQ(ropes.at(rope).firstEntity, a);
    EXPECT_EQ(ropes.at(rope).secondEntity, b);
}

} // namespace
