// The ped's state, settings and appearance operations: the natives each
// calls with its arguments in order, and the answers and changes read back
// from the simulated ped.
#include "entities/PedStateOperations.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "tests/library/NativeCalls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace librarytest;

// The handles are arbitrary but distinct, so a call that mixes up the script's ped and the other
// entity shows up in the compared arguments.
constexpr std::int32_t kPed = 0x4321;
constexpr std::int32_t kOther = 91;
constexpr std::uint64_t kPosition = 0xA86D5F069399F44D;
constexpr std::uint64_t kRefresh = 0xCC8CA3E88256E58F;

// Makes a script record with only its handle set. It does not create an entity, so a test that
// needs answers from the simulation has to create one and pass its handle.
pPed RecordOf(std::int32_t handle) {
    pPed p;
    p.handle = handle;
    return p;
}

// Each row names an operation, runs it and lists the exact calls expected in order. Changing the
// order or number of natives inside an operation breaks its row even when the answer stays the
// same.
TEST(PedStateOperations, NativeSequences) {
    // Texts that outlive the calls: the journal keeps their addresses.
    const std::string model = "a_c_cow";
    const std::string bone = "SKEL_Head";
    const std::string name = "Hosea";
    const std::string walk = "injured_general";
    const std::string mpWalk = "mp_style_casual";
    // The handle comes from a temporary host, so the rows hold only as long as each new host gives
    // the player's ped the same handle.
    const std::int32_t player = sim::Host().world().PlayerPed();
    const pPed ped = RecordOf(kPed);
    // The rebuild call that closes all three appearance rows: cloth, face feature and body type.
    // It goes to the script's own ped.
    const Expected refresh{kRefresh, {I(kPed), I(1), I(1), I(1), I(1), I(1)}};
    const Expected playerPosition{kPosition, {I(player), I(0), I(0)}};
    const Expected pedPosition{kPosition, {I(kPed), I(0), I(0)}};
    // The calls that find the player's ped, kept as a list because the distance row repeats them
    // for each coordinate. IsFacingPlayer does not use this list and looks the player up with a
    // single native of its own.
    const auto lookup = PlayerPedLookup();
    // Some rows fix behaviour that is easy to lose. The distance row expects three rounds of
    // player lookup and player position, then three ped positions, before the distance call. The
    // bone row passes the index -1 straight on to the position native, with no early return. The
    // body type row changes kOther but refreshes kPed, so the two can be different peds.
    RunSequenceTable({
        {"GetPosition", [&] { pedlib::GetPosition(ped); }, {pedPosition}},
        {"GetDistanceToPlayer reads each coordinate on its own, the player's first",
         [&] { pedlib::GetDistanceToPlayer(ped); },
         Then(lookup, std::vector<Expected>{playerPosition}, lookup,
              std::vector<Expected>{playerPosition}, lookup,
              std::vector<Expected>{playerPosition, pedPosition, pedPosition, pedPosition},
              std::vector<Expected>{
                  {0x0BE7F4E3CDBAFB28, {F(0), F(0), F(0), F(0), F(0), F(0), I(1)}}})},
        {"IsFacingPlayer asks the player's ped by its own native",
         [&] { pedlib::IsFacingPlayer(ped, 45.0f); },
         {{0x096275889B8E0EE0, {}}, {0xD71649DB0A545AA3, {I(kPed), I(player), F(45.0f)}}}},
        {"GetSourceOfDeath of a living ped asks nothing more",
         [&] { EXPECT_EQ(pedlib::GetSourceOfDeath(ped), -100); },
         {{0x3317DEDB88C95038, {I(kPed), I(0)}}}},
        {"HasClearLineOfSightTo",
         [&] { pedlib::HasClearLineOfSightTo(ped, kOther); },
         {{0xFCDFF7B72D23A1AC, {I(kPed), I(kOther), I(1)}}}},
        {"IsPedModel hashes the model name",
         [&] { pedlib::IsPedModel(ped, model); },
         {{0xFD340785ADF8CFB7, {T("a_c_cow")}},
          {0x796D90EFB19AA332, {I(kPed), I(static_cast<std::int32_t>(sim::Joaat("a_c_cow")))}}}},
        {"GetLastImpactPoint writes into the zeroed result",
         [&] {
             // The native fills the vector through an address, which A() stands for in the
             // expected call. The zeros show that the result has defined values even when nothing
             // is written to it.
             Vector3 v = pedlib::GetLastImpactPoint(ped);
             EXPECT_EQ(v.x, 0.0f);
             EXPECT_EQ(v.z, 0.0f);
         },
         {{0x6C4D0409BA1A2BC2, {I(kPed), A()}}}},
        {"GetPositionFromBoneName turns the name into an index first",
         [&] { pedlib::GetPositionFromBoneName(ped, bone); },
         {{0xBACA8FE9C76C124E, {I(kPed), T("SKEL_Head")}}, {0x82CFA50E34681CA5, {I(kPed), I(-1)}}}},
        {"Visible", [&] { pedlib::Visible(ped, false); }, {{0x1794B4FCC84D812F, {I(kPed), I(0)}}}},
        {"SetPedName",
         [&] { pedlib::SetPedName(ped, name); },
         {{0x4A48B6E03BABB4AC, {I(kPed), T("Hosea")}}}},
        {"SetHearingRange",
         [&] { pedlib::SetHearingRange(ped, 12.5f); },
         {{0x33A8F7F7D5F7F33C, {I(kPed), F(12.5f)}}}},
        {"unkown passes its three values",
         [&] { pedlib::unkown(ped, 7, -3, true); },
         {{0xDF631E4BCE1B1FC4, {I(kPed), I(7), I(-3), I(1)}}}},
        {"SetClothComponent puts the item on and refreshes",
         [&] { pedlib::SetClothComponent(ped, -1234567); },
         {{0xD3A7B003ED343FD9, {I(kPed), I(-1234567), I(1), I(0), I(0)}}, refresh}},
        {"SetFaceFeature sets and refreshes",
         [&] { pedlib::SetFaceFeature(ped, 0x84D6, 0.5f); },
         {{0x5653AB26C82938CF, {I(kPed), I(0x84D6), F(0.5f)}}, refresh}},
        {"SetBodyType passes both values unchanged, then refreshes the script's ped",
         [&] { pedlib::SetBodyType(ped, kOther, 3); },
         {{0x1902C4CFCC5BE57C, {I(kOther), I(3)}}, refresh}},
        {"WalkStyle",
         [&] { pedlib::WalkStyle(ped, walk); },
         {{0x89F5E7ADECCCB49C, {I(kPed), T("injured_general")}}}},
        {"MPWalkStyle adds 1 and 0",
         [&] { pedlib::MPWalkStyle(ped, mpWalk); },
         {{0xCB9401F918CB0F75, {I(kPed), T("mp_style_casual"), I(1), I(0)}}}},
    });
}

// One native with the ped and one value: the name, hash and value.
TEST(PedStateOperations, SingleNativeSettingsAndQueries) {
    const pPed ped = RecordOf(kPed);
    // The ped's handle is left out of rest because the loop puts it in front of every row's
    // arguments. A row therefore lists only what follows the ped, with true written as 1.
    struct Row {
        const char* name;
        std::function<void()> call;
        std::uint64_t hash;
        std::vector<Arg> rest;
    };
    const Row rows[] = {
        {"IsWalking", [&] { pedlib::IsWalking(ped); }, 0xDE4C184B2B9B071A, {}},
        {"IsPedRunning", [&] { pedlib::IsPedRunning(ped); }, 0xC5286FFC176F28A2, {}},
        {"IsStill", [&] { pedlib::IsStill(ped); }, 0xAC29253EEF8F0180, {}},
        {"IsHuman", [&] { pedlib::IsHuman(ped); }, 0xB980061DA992779D, {}},
        {"IsFleeing", [&] { pedlib::IsFleeing(ped); }, 0xBBCCE00B381F8482, {}},
        {"IsPedUsingAnyScenario",
         [&] { pedlib::IsPedUsingAnyScenario(ped); },
         0x57AB4A3080F85143,
         {}},
        {"IsOnFoot", [&] { pedlib::IsOnFoot(ped); }, 0x01FEE67DB37F59B2, {}},
        {"SetAccuracy", [&] { pedlib::SetAccuracy(ped, 85); }, 0x7AEFB85C1D49DEB6, {I(85)}},
        {"SetCombatMode", [&] { pedlib::SetCombatMode(ped, 2); }, 0x4D9CA1009AFBD057, {I(2)}},
        {"SetPedCombatAttributes",
         [&] { pedlib::SetPedCombatAttributes(ped, 5, true); },
         0x9F7794730795E019,
         {I(5), I(1)}},
        {"BlockTemporaryEvents",
         [&] { pedlib::BlockTemporaryEvents(ped, true); },
         0x9F8AA94D6D97DBF4,
         {I(1)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new host for each row keeps one setting from affecting the next.
        sim::Host host;
        // Taken before the call, so that anything the host wrote to the journal while being built
        // is left out of the comparison.
        std::size_t from = host.journal().Entries().size();
        row.call();
        // For SetPedCombatAttributes with 5 and true this gives the ped, 5 and 1, in that order.
        std::vector<Arg> args{I(kPed)};
        args.insert(args.end(), row.rest.begin(), row.rest.end());
        ExpectCalls(host, from, {{row.hash, args}});
    }
}

// Sets fields on a simulated ped and reads them back through the operations, then does the reverse
// for the setters. The steps build on each other: position, rotation and death stay as set for the
// lines below.
TEST(PedStateOperations, AnswersFromTheSimulatedPed) {
    sim::Host host;
    const std::int32_t h =
        host.world().CreateEntity(sim::EntityKind::Ped, sim::Joaat("a_c_cow"), {3, 4, 0});
    const pPed ped = RecordOf(h);
    // Both references are used to the end of the test, which creates and deletes no entity after
    // this point.
    sim::Entity& e = *host.world().Find(h);
    sim::Entity& player = *host.world().Find(host.world().PlayerPed());
    // With the player at the origin and the ped at 3, 4, 0, the distance is the square root of 9 +
    // 16, which is 5.
    player.position = {0, 0, 0};

    EXPECT_FLOAT_EQ(pedlib::GetDistanceToPlayer(ped), 5.0f);
    EXPECT_EQ(pedlib::GetPosition(ped).y, 4.0f);
    // Only hashes are compared, so the entity has to be created with the hash of the same name.
    EXPECT_TRUE(pedlib::IsPedModel(ped, "a_c_cow"));
    EXPECT_FALSE(pedlib::IsPedModel(ped, "a_c_horse_arabian_white"));

    // A single gait value answers all three queries, so running excludes walking and standing
    // still.
    e.behaviour.gait = sim::PedGait::Running;
    EXPECT_TRUE(pedlib::IsPedRunning(ped));
    EXPECT_FALSE(pedlib::IsWalking(ped));
    EXPECT_FALSE(pedlib::IsStill(ped));

    // Heading 0 faces +y; the player stands behind the ped.
    e.rotation.z = 0.0f;
    // From 3, 4 the player lies towards -3, -4, about 143 degrees away from +y, which is outside
    // the 90 allowed.
    EXPECT_FALSE(pedlib::IsFacingPlayer(ped, 90.0f));
    e.rotation.z = 180.0f;
    // Turned to face -y, the ped is about 37 degrees off the player. That passes with 40, so the
    // angle counts to each side of the heading; as a total width it would allow only 20 and fail.
    EXPECT_TRUE(pedlib::IsFacingPlayer(ped, 40.0f));

    // The source is reported only for a dead ped, so both fields are needed. For a living one the
    // answer is -100, as the sequence row above expects.
    e.condition.dead = true;
    e.behaviour.deathSource = player.handle;
    EXPECT_EQ(pedlib::GetSourceOfDeath(ped), player.handle);

    // Sight is blocked per target, by handle.
    e.behaviour.sightBlockedTo.insert(player.handle);
    EXPECT_FALSE(pedlib::HasClearLineOfSightTo(ped, player.handle));

    e.condition.lastImpact = sim::Vec3{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(pedlib::GetLastImpactPoint(ped).z, 3.0f);

    // Here the bone is found, unlike in the sequence row. The ped stands at height 0, so z is the
    // head's 1.7 alone, and x stays at the ped's 3 despite the half turn made above.
    Vector3 head = pedlib::GetPositionFromBoneName(ped, "SKEL_Head");
    EXPECT_FLOAT_EQ(head.z, 1.7f);
    EXPECT_FLOAT_EQ(head.x, 3.0f);

    pedlib::SetPedName(ped, "Bessie");
    pedlib::SetAccuracy(ped, 70);
    pedlib::SetHearingRange(ped, 25.0f);
    // The second argument chooses the ped that is changed, so the script has to pass its own
    // handle for the value to land on this ped.
    pedlib::SetBodyType(ped, ped.Id(), 4);
    pedlib::MPWalkStyle(ped, "mp_style_drunk");
    pedlib::Visible(ped, false);
    // A reference and not a copy, so it shows what the setters above have written. Visibility is
    // kept on the entity itself and is read from there.
    const sim::PedBehaviour& s = e.behaviour;
    EXPECT_EQ(s.name, "Bessie");
    EXPECT_EQ(s.accuracy, 70);
    EXPECT_EQ(s.hearingRange, 25.0f);
    EXPECT_EQ(s.bodyType, 4) << "the script passed its own ped";
    EXPECT_EQ(s.mpWalkStyle, "mp_style_drunk");
    EXPECT_FALSE(e.visible);
}

// Id is the record's handle, whatever has become of the game's ped.
TEST(PedStateOperations, IdIsTheRecordsHandleAfterDeletion) {
    sim::Host host;
    const std::int32_t h = host.world().CreateEntity(sim::EntityKind::Ped, 1, {});
    const pPed ped = RecordOf(h);
    // The record was filled before the deletion and holds its own copy of the handle, so Id still
    // answers while the world no longer has the entity.
    host.world().Delete(h);
    EXPECT_EQ(ped.Id(), h);
    EXPECT_EQ(pedlib::GetSourceOfDeath(ped), -100) << "no entity reads as not dead";
}

} // namespace
