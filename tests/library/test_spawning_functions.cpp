// Spawning, clearing, vehicles and boats, and the object's and the light's
// own operations: the natives each calls (SpawnPed in both contexts among
// them), what they leave in the simulated world, the player's ped and mount
// kept out of a cleared ped pool, and the bounded model wait.
#include "entities/ScriptSupport.h"
#include "entities/library/ObjectLightFunctions.h"
#include "entities/library/SpawningFunctions.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "tests/library/NativeCalls.h"
#include "tests/library/ScriptCall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace librarytest;
namespace lib = scriptlib;

const std::string kPedModel = "A_M_M_VALCRIMINALS_01";
const std::string kVehicleModel = "CART01";
const std::string kObjectModel = "p_barrel01x";
const std::string kWeapon = "WEAPON_REVOLVER_CATTLEMAN";

// The expected lists hold 32-bit arguments as signed values, so a hash with its top bit set
// becomes negative here. The bits stay the same.
std::int32_t H(const std::string& name) {
    return static_cast<std::int32_t>(sim::Joaat(name.c_str()));
}

constexpr std::uint64_t kHashName = 0xFD340785ADF8CFB7;
constexpr std::uint64_t kModelKnown = 0xD6F3B6D7716CFF8E;
constexpr std::uint64_t kModelValid = 0x392C8D8E07B70EFC;
constexpr std::uint64_t kModelRequest = 0xFA28FE3A6246FC30;
constexpr std::uint64_t kModelLoaded = 0x1283B8B89DD5D1B6;
constexpr std::uint64_t kEntityPosition = 0xA86D5F069399F44D;

// The sequence for a model that is known and ready at the first check. With a load time above zero
// the loaded check could repeat, so this list fits hosts made with QuickModels.
std::vector<Expected> ModelLoad(const std::string& model) {
    const std::int32_t h = H(model);
    // The names are the functions' own copies, gone after the call: the
    // hashes that follow show which name was hashed.
    return {{kHashName, {A()}},
            {kModelKnown, {I(h)}},
            {kModelValid, {I(h)}},
            {kModelRequest, {I(h), I(0)}},
            {kModelLoaded, {I(h)}}};
}

// The steps both spawn contexts share: load the model, create the ped, then arm it. The weapon's
// name is hashed after the creation, and the natives that follow take the new handle, so the list
// can be built only once the spawn has returned its ped.
std::vector<Expected> ArmedPed(std::int32_t ped, const Vector3& at) {
    const std::int32_t w = H(kWeapon);
    return Then(ModelLoad(kPedModel),
                std::vector<Expected>{
                    {0xD49F9B0955C367DE,
                     {I(H(kPedModel)), F(at.x), F(at.y), F(at.z), F(0), I(1), I(1), I(1), I(1)}},
                    {0x283978A15512B2FE, {I(ped), I(1)}},
                    {kHashName, {A()}},
                    {0xB282DC6EBD803C75, {I(ped), I(w), I(100), I(1), I(752097756)}},
                    {0x14E56BC5B5DB6A19, {I(ped), I(w), I(100)}},
                    {0xADF692B254977C0C, {I(ped), I(w), I(1), I(0), I(0), I(0)}}});
}

// A call whose expected natives depend on what it returned (a new handle).
struct ResultCase {
    const char* name;
    std::function<int()> call;
    // Runs after the call, with its result and the host it ran in, so a list can name handles from
    // that world such as the player's ped. It may also check the result itself.
    std::function<std::vector<Expected>(int result, sim::Host&)> calls;
};

// Models are ready at once, which keeps the journal to one loaded check per model and makes the
// sequences exact.
sim::HostOptions QuickModels() {
    sim::HostOptions o;
    o.modelLoadMs = 0;
    return o;
}

void RunResultTable(const std::vector<ResultCase>& table) {
    for (const ResultCase& row : table) {
        SCOPED_TRACE(row.name);
        sim::Host host(QuickModels());
        // Three models are known to each row's host. A row that wants the path for an unknown
        // model must use another name, as the NOT_A_MODEL row does.
        for (const std::string* m : {&kPedModel, &kVehicleModel, &kObjectModel})
            host.streaming().AddKnownModel(sim::Joaat(m->c_str()));
        // Marks where the journal stands after the set-up, so that the comparison begins with the
        // first native of the call under test.
        const std::size_t from = host.journal().Entries().size();
        const int result = row.call();
        ExpectCalls(host, from, row.calls(result, host));
    }
}

// The coordinates differ from each other and from the heading of 90 used below, so arguments in
// the wrong order show up.
const Vector3 kAt(10.0f, 20.0f, 30.0f);

TEST(SpawningFunctions, NativeSequencesOfTheSpawns) {
    RunResultTable({
        {"SpawnPed, ped context: created, armed, returned",
         [] { return lib::ped::SpawnPed(kPedModel, kAt, "unused", kWeapon); },
         [](int ped, sim::Host&) { return ArmedPed(ped, kAt); }},
        {"SpawnPed, object context: armed, made brave and set on the player",
         [] { return lib::object::SpawnPed(kPedModel, kAt, "unused", kWeapon); },
         [](int ped, sim::Host& host) {
             // The object form does what the ped form does and then goes on. The styles are
             // removed and added in a fixed order, and the player's ped is looked up last, just
             // before the native that takes both peds. The handle is read from the row's own host.
             return Then(
                 ArmedPed(ped, kAt),
                 std::vector<Expected>{
                     {0x9F8AA94D6D97DBF4, {I(ped), I(1)}},
                     {0x70A2D1137C8ED7C9, {I(ped), I(0), I(0)}},
                     {0x9F7794730795E019, {I(ped), I(46), I(1)}},
                     {0xFC3BAB1801A8255A, {I(ped), T("Default_Nervous")}},
                     {0xFC3BAB1801A8255A, {I(ped), T("Default_Shocked")}},
                     {0xFC3BAB1801A8255A, {I(ped), T("TaskIntimidated_OnFoot")}},
                     {0x5C3C55EAAD19915F, {I(ped), T("Default_Brave")}},
                     {0x5C3C55EAAD19915F, {I(ped), T("Default_Angry")}},
                     {kLocalPlayerSecond, {}},
                     {kPedOfPlayer, {I(0)}},
                     {0xF166E48407BAC484, {I(ped), I(host.world().PlayerPed()), I(0), I(0)}}});
         }},
        {"SpawnPed of a model the game lacks asks and gives up",
         [] { return lib::object::SpawnPed("NOT_A_MODEL", kAt, "", kWeapon); },
         [](int result, sim::Host&) {
             // The sequence ends at the known check: no request, no creation, and the weapon's
             // name is not even hashed. The script sees this as handle 0.
             EXPECT_EQ(result, 0);
             return std::vector<Expected>{{kHashName, {A()}}, {kModelKnown, {I(H("NOT_A_MODEL"))}}};
         }},
        {"SpawnVehicle, ped context: flags 1, 1",
         [] { return lib::ped::SpawnVehicle(kVehicleModel, kAt, 90.0f); },
         [](int, sim::Host&) {
             // The result is ignored because nothing follows the creation: no later native takes
             // the vehicle's handle.
             return Then(ModelLoad(kVehicleModel),
                         std::vector<Expected>{{0xAF35D0D2583051B0,
                                                {I(H(kVehicleModel)), F(10), F(20), F(30), F(90),
                                                 I(1), I(1), I(0), I(0)}}});
         }},
        {"SpawnVehicle, object context: flags 0, 0",
         [] { return lib::object::SpawnVehicle(kVehicleModel, kAt, 90.0f); },
         [](int, sim::Host&) {
             return Then(ModelLoad(kVehicleModel),
                         std::vector<Expected>{{0xAF35D0D2583051B0,
                                                {I(H(kVehicleModel)), F(10), F(20), F(30), F(90),
                                                 I(0), I(0), I(0), I(0)}}});
         }},
        {"SpawnObject: collision and dynamic in their places, no rotation",
         [] {
             // The two switches have opposite values, so exchanging them would move the single 1
             // among the flags. The rotation of 45 and 90 is passed on purpose: neither number
             // appears in the expected natives.
             return lib::SpawnObject(kObjectModel, false, true, kAt, Vector3(45.0f, 0.0f, 90.0f));
         },
         [](int object, sim::Host&) {
             return Then(ModelLoad(kObjectModel),
                         std::vector<Expected>{{0x509D5878EB39E842,
                                                {I(H(kObjectModel)), F(10), F(20), F(30), I(0),
                                                 I(0), I(1), I(0), I(0)}},
                                               {0xF66F820909453B8C, {I(object), I(1), I(0)}},
                                               {0xFBFC4473F66CE344, {I(object), I(1)}}});
         }},
    });
}

// Differs from the 88 used for the second handle, so that two handles in the wrong order fail a
// row.
constexpr std::int32_t kSome = 77;

// These rows pin the arguments and their order, while the read-back test further down checks the
// effects. The seat of -1 has to arrive as a negative number, and the boat task's speed 7.5 and
// flags 3 have to land in the ninth and tenth places.
TEST(SpawningFunctions, NativeSequencesOfClearingAndVehicles) {
    RunSequenceTable({
        {"ClearArea",
         [] { lib::ClearArea(kAt, 5.0f); },
         {{0x3B882A96EA77D5B1, {F(10), F(20), F(30), F(5), I(0)}}}},
        {"DisableAmbientPedsThisFrame: the four switches in order",
         [] { lib::DisableAmbientPedsThisFrame(); },
         {{0x7A556143A1C03898, {I(0)}},
          {0x606374EBFC27B133, {I(0)}},
          {0xFEDFA97638D61D4A, {I(0)}},
          {0x1F91D44490E1EA0C, {I(0)}}}},
        {"IsAnyPedNearPoint",
         [] { lib::IsAnyPedNearPoint(kAt, 2.0f); },
         {{0x083961498679DC9F, {F(10), F(20), F(30), F(2)}}}},
        {"GetGroundZForCoord passes the address of its result",
         [] { lib::GetGroundZForCoord(kAt); },
         {{0x24FA4267BB8D2431, {F(10), F(20), F(30), A(), I(0)}}}},
        {"WrapPedToVehicle",
         [] { Call("WrapPedToVehicle", kSome, 88, -1); },
         {{0xF75B0D629E1C063D, {I(kSome), I(88), I(-1)}}}},
        {"TaskBoatGoTo: the target after two zeros, speed and flags after a third",
         [] { lib::TaskBoatGoTo(kSome, 88, kAt, 7.5f, 3); },
         {{0x15C86013127CE63F,
           {I(kSome), I(88), I(0), I(0), F(10), F(20), F(30), I(0), F(7.5f), I(3), I(0), I(0)}}}},
        {"VehicleHorn",
         [] { Call("VehicleHorn", 88, 2000); },
         {{0xB4E3BFC39CA16057, {I(88), I(2000), I(0), I(0)}}}},
        {"SetVehicleForwardSpeed",
         [] { Call("SetVehicleForwardSpeed", 88, 12.5f); },
         {{0xF9F92AF49F12F6E7, {I(88), F(12.5f)}}}},
        {"SetBoatAnchor",
         [] { Call("SetBoatAnchor", 88, true); },
         {{0xAEAB044F05B92659, {I(88), I(1)}}}},
    });
}

TEST(SpawningFunctions, SpawnedPedsCarryTheirSetUpInTheWorld) {
    sim::Host host(QuickModels());
    host.streaming().AddKnownModel(sim::Joaat(kPedModel.c_str()));
    // The third argument differs in each of the three spawns. The two hostile peds are then held
    // to the same checks, so that text must not influence how they are set up.
    const int calm = lib::ped::SpawnPed(kPedModel, kAt, "a", kWeapon);
    const int hostile = lib::object::SpawnPed(kPedModel, kAt, "b", kWeapon);
    const int hostileToo = lib::object::SpawnPed(kPedModel, kAt, "something else", kWeapon);
    for (int handle : {calm, hostile, hostileToo}) {
        const sim::Entity* e = host.world().Find(handle);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, sim::EntityKind::Ped);
        EXPECT_EQ(e->setup.currentWeapon, sim::Joaat(kWeapon.c_str()));
        // The ammunition is 100 although two natives of the sequence are each given 100: the
        // amounts must not add up to 200. A ped without the weapon makes at() throw, which fails
        // the test too.
        EXPECT_EQ(e->setup.weaponAmmo.at(sim::Joaat(kWeapon.c_str())), 100);
    }
    EXPECT_EQ(host.world().Find(calm)->condition.combatTarget, 0) << "the ped form attacks nobody";
    for (int handle : {hostile, hostileToo}) {
        const sim::Entity* e = host.world().Find(handle);
        EXPECT_EQ(e->condition.combatTarget, host.world().PlayerPed());
        EXPECT_TRUE(e->condition.blockingEvents);
        EXPECT_TRUE(e->setup.combatAttributes.at(46));
        // Comparing whole vectors checks the order and that no further style was touched, not just
        // that these are present.
        EXPECT_EQ(e->setup.removedStyles,
                  (std::vector<std::string>{"Default_Nervous", "Default_Shocked",
                                            "TaskIntimidated_OnFoot"}));
        EXPECT_EQ(e->setup.addedStyles,
                  (std::vector<std::string>{"Default_Brave", "Default_Angry"}));
    }
}

// The model wait ends after the library's bound: the script goes on, nothing
// is spawned, and the wait is logged.
TEST(SpawningFunctions, AModelThatNeverLoadsEndsTheWaitAtTheBound) {
    using Spawn = std::function<int()>;
    // Both spawns use the ped model because it is the one made known to the host below. The
    // vehicle call gets no further than the model wait, so the kind of model does not matter.
    const std::pair<const char*, Spawn> spawns[] = {
        {"SpawnPed", [] { return lib::ped::SpawnPed(kPedModel, kAt, "", kWeapon); }},
        {"SpawnVehicle", [] { return lib::object::SpawnVehicle(kPedModel, kAt, 0.0f); }},
    };
    for (const auto& [name, spawn] : spawns) {
        SCOPED_TRACE(name);
        sim::Host host;
        host.streaming().AddKnownModel(sim::Joaat(kPedModel.c_str()));
        // One hour, or 3,600,000 ms, is far beyond the bound, so the wait can end only by giving
        // up.
        host.streaming().loadDelayMs = 60 * 60 * 1000;
        const std::uint32_t before = host.Now();
        EXPECT_EQ(spawn(), 0);
        // Measured on the simulated clock. This wait may overshoot its limit by less than 100 ms,
        // a tighter margin than the 500 ms allowed for the player's model switch.
        const std::uint32_t waited = host.Now() - before;
        EXPECT_GE(waited, kResourceWaitLimitMs);
        EXPECT_LT(waited, kResourceWaitLimitMs + 100);
        EXPECT_TRUE(host.world().Peds().size() == 1u) << "only the player's ped";
        auto lines = host.LogLines();
        // Looks for a part of the line, since the full message also carries the model's hash and
        // the time waited.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("Gave up waiting for model") != std::string::npos;
        }));
    }
}

TEST(SpawningFunctions, SpawnObjectWaitsOneFrameAtMostAndLogsAMissingModel) {
    sim::Host host; // models take three frames to load
    host.streaming().AddKnownModel(sim::Joaat(kObjectModel.c_str()));
    const std::uint32_t before = host.Now();
    // The call asks for the model, lets one frame pass and then tries to create the object
    // regardless. One frame is less than the three needed, so it returns 0 here; a script has to
    // try again later.
    EXPECT_EQ(lib::SpawnObject(kObjectModel, true, false, kAt, Vector3()), 0)
        << "the model had not loaded after one frame: the game created nothing";
    EXPECT_LE(host.Now() - before, 16u);

    const std::uint32_t missing = sim::Joaat("no_such_prop");
    EXPECT_EQ(lib::SpawnObject("no_such_prop", true, false, kAt, Vector3()), 0);
    auto lines = host.LogLines();
    // The hash is unsigned, so the expected text is a positive decimal number even if the top bit
    // is set.
    const std::string expected = "[Chaiscript] Model dont exist hash:" + std::to_string(missing);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(expected) != std::string::npos && l.find("Warning") != std::string::npos;
    })) << expected;

    // Once loaded, the object stands with the game's default rotation.
    host.RunFrames(5);
    const int object = lib::SpawnObject(kObjectModel, true, true, kAt, Vector3(0, 0, 90));
    const sim::Entity* e = host.world().Find(object);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->rotation.z, 0.0f);
    EXPECT_TRUE(e->dynamic);
}

// Clearing the pool from a script leaves the player in the game: the
// player's ped and the mount under it stay, every other ped goes.
TEST(SpawningFunctions, ClearPedPoolSparesThePlayerAndTheMount) {
    for (bool mounted : {false, true}) {
        SCOPED_TRACE(mounted ? "riding" : "on foot");
        sim::Host host;
        sim::World& w = host.world();
        const std::int32_t horse =
            w.CreateEntity(sim::EntityKind::Ped, sim::Joaat("A_C_HORSE"), {});
        const std::int32_t a = w.CreateEntity(sim::EntityKind::Ped, 1, {});
        const std::int32_t b = w.CreateEntity(sim::EntityKind::Ped, 2, {});
        const std::int32_t cart = w.CreateEntity(sim::EntityKind::Vehicle, 3, {});
        // The same horse exists in both passes. Being the player's mount is the one thing that
        // decides whether it stays, so on foot it has to go with the others.
        if (mounted)
            w.Find(w.PlayerPed())->setup.mount = horse;
        // Taken after the entities are created, so the positions checked below count from the
        // first native of ClearPedPool.
        const std::size_t from = host.journal().Entries().size();
        lib::ClearPedPool();
        EXPECT_NE(w.Find(w.PlayerPed()), nullptr);
        EXPECT_EQ(w.Find(a), nullptr);
        EXPECT_EQ(w.Find(b), nullptr);
        EXPECT_NE(w.Find(cart), nullptr) << "not a ped";
        EXPECT_EQ(w.Find(horse) != nullptr, mounted);
        // The look-ups come first; then each ped is checked and deleted.
        const auto& entries = host.journal().Entries();
        // Must hold before the three entries are read by index; with fewer, the reads would go
        // past the end of the journal.
        ASSERT_GE(entries.size() - from, 3u);
        // The player's id, ped and mount are fetched before the first deletion, so that what must
        // be spared is known by then.
        EXPECT_EQ(entries[from].hash, kLocalPlayer);
        EXPECT_EQ(entries[from + 1].hash, kPedOfPlayer);
        EXPECT_EQ(entries[from + 2].hash, 0x460BC76A0E10655Eu);
        const std::size_t deletions =
            std::count_if(entries.begin() + static_cast<std::ptrdiff_t>(from), entries.end(),
                          [](const sim::JournalEntry& e) { return e.hash == 0xCC0EF140F99365C5u; });
        // The peds are the player, the horse, a and b. On foot the horse, a and b go, which makes
        // 3 deletions; riding leaves a and b, which makes 2.
        EXPECT_EQ(deletions, mounted ? 2u : 3u);
    }
}

// The pool holds what the hook lists, at most 1024 handles: peds beyond
// those stay.
TEST(SpawningFunctions, ClearPedPoolDeletesOnlyWhatTheHookLists) {
    sim::Host host;
    // With the player's own ped this makes 1031. Of the 1024 listed, 1023 are deleted and the
    // player is spared, so 8 remain: the player and the 7 that were not listed.
    for (int i = 0; i < 1030; ++i)
        host.world().CreateEntity(sim::EntityKind::Ped, 1, {});
    lib::ClearPedPool();
    EXPECT_EQ(host.journal().Count(0xCC0EF140F99365C5), 1023u) << "1024 listed, the player kept";
    EXPECT_EQ(host.world().Peds().size(), 1031u - 1023u);
}

TEST(SpawningFunctions, VehiclesBoatsAndTheGroundReadBack) {
    sim::Host host;
    sim::World& w = host.world();
    w.groundZ = 42.5f;
    const std::int32_t boat = w.CreateEntity(sim::EntityKind::Vehicle, 1, {5, 5, 0});
    // The boat and the rider start far apart, so finding a ped near (5, 5, 0) at the end depends
    // on the rider being treated as sitting in the boat and not on where it was created.
    const std::int32_t rider = w.CreateEntity(sim::EntityKind::Ped, 2, {100, 100, 0});
    Call("WrapPedToVehicle", rider, boat, -1);
    lib::TaskBoatGoTo(rider, boat, kAt, 6.0f, 4);
    Call("VehicleHorn", boat, 1500);
    Call("SetVehicleForwardSpeed", boat, 3.0f);
    Call("SetBoatAnchor", boat, true);
    const sim::Entity& r = *w.Find(rider);
    EXPECT_EQ(r.setup.vehicle, boat);
    EXPECT_EQ(r.setup.seat, -1);
    // Stops the test if no order was stored, because the lines after it dereference the optional.
    ASSERT_TRUE(r.setup.boatOrder.has_value());
    EXPECT_EQ(r.setup.boatOrder->boat, boat);
    EXPECT_EQ(r.setup.boatOrder->target.y, 20.0f);
    EXPECT_EQ(r.setup.boatOrder->speed, 6.0f);
    EXPECT_EQ(r.setup.boatOrder->flags, 4);
    const sim::Entity& v = *w.Find(boat);
    EXPECT_EQ(v.setup.horn, 1500);
    EXPECT_EQ(v.setup.forwardSpeed, 3.0f);
    EXPECT_TRUE(v.setup.anchored);
    EXPECT_EQ(lib::GetGroundZForCoord(kAt), 42.5f);
    EXPECT_TRUE(lib::IsAnyPedNearPoint(Vector3(5, 5, 0), 1.0f)) << "the rider sits in the boat";
    EXPECT_FALSE(lib::IsAnyPedNearPoint(Vector3(500, 500, 0), 1.0f));
}

// --- the object's and the light's own operations ---------------------------------

constexpr std::uint64_t kDistance = 0x0BE7F4E3CDBAFB28;

TEST(ObjectLightFunctions, NativeSequences) {
    // Static so that the lambdas can use it without a capture. Its handle is 77 and its placed
    // position is (1, 2, 3), the numbers to look for in the rows.
    static pObject object(kSome, Vector3(1, 2, 3), Vector3(), 5, false);
    // The position is fetched anew for x, y and z, so the same call is expected three times.
    // Caching it in the function would change this list.
    const auto playerPosition = [](std::int32_t player) {
        return std::vector<Expected>{{kEntityPosition, {I(player), I(0), I(0)}},
                                     {kEntityPosition, {I(player), I(0), I(0)}},
                                     {kEntityPosition, {I(player), I(0), I(0)}}};
    };
    const std::int32_t player = sim::Host().world().PlayerPed();
    // Distinct numbers show which arguments arrive. In AttachEntity the other entity, 88, comes
    // before the object, and bone 12345 turns into 0. In ApplyForce 99, 98 and 97 vanish and 1
    // becomes the second argument. The distance row's zeros are the player's position in a new
    // world.
    RunSequenceTable({
        {"GetPosition",
         [] { lib::ObjectGetPosition(object); },
         {{kEntityPosition, {I(kSome), I(0), I(0)}}}},
        {"SetPosition: flags 1, 1, 1",
         [] { lib::ObjectSetPosition(object, Vector3(4, 5, 6)); },
         {{0x06843DA7060A026B, {I(kSome), F(4), F(5), F(6), I(1), I(1), I(1), I(0)}}}},
        {"GetDistanceToPlayer: from the placed position, one call per coordinate",
         [] { lib::ObjectGetDistanceToPlayer(object); },
         Then(PlayerPedLookup(), playerPosition(player),
              std::vector<Expected>{{kDistance, {F(1), F(2), F(3), F(0), F(0), F(0), I(1)}}})},
        {"IsTouchingPlayer", [] { lib::ObjectIsTouchingPlayer(object); },
         Then(PlayerPedLookup(),
              std::vector<Expected>{{0x9A2304A64C3C8423, {I(kSome), I(player)}}})},
        {"IsObjectInWater",
         [] { lib::ObjectIsInWater(object); },
         {{0xDDE5C125AC446723, {I(kSome)}}}},
        {"IsObjectInAir",
         [] { lib::ObjectIsInAir(object); },
         {{0x886E37EC497200B6, {I(kSome), I(0)}}}},
        {"AttachEntity: 0 in place of the bone, b1 and b2 in their places",
         [] { lib::ObjectAttachEntity(object, 88, 12345, 1, 2, 3, 4, 5, 6, true, true); },
         {{0x6B9BBD38AB0796DF,
           {I(88), I(kSome), I(0), F(1), F(2), F(3), F(4), F(5), F(6), I(0), I(0), I(1), I(0), I(0),
            I(1), I(0), I(0)}}}},
        {"ApplyForceCenter",
         [] { lib::ObjectApplyForceCenter(object, 1, 7, 8, 9, true, false); },
         {{0x31DA7CEC5334DB37, {I(kSome), I(1), F(7), F(8), F(9), I(0), I(1), I(0), I(0)}}}},
        {"ApplyForce: the first int and the last two are not passed",
         [] { lib::ObjectApplyForce(object, 99, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 98, 97); },
         {{0xF15E8F5D333F09C4,
           {I(kSome), I(1), F(2), F(3), F(4), F(5), F(6), F(7), I(11), I(12), I(13), I(14), I(0),
            I(0)}}}},
        {"GetRightVector: four addresses",
         [] { lib::ObjectGetRightVector(object); },
         {{0x3A9B1120AF13FBF2, {I(kSome), A(), A(), A(), A()}}}},
    });
}

TEST(ObjectLightFunctions, OperationsReadBackFromTheWorld) {
    // This list is global and not part of the host, so it is emptied to keep objects of earlier
    // tests out of this one.
    PlacedObjects.clear();
    sim::Host host;
    sim::World& w = host.world();
    const std::int32_t h = w.CreateEntity(sim::EntityKind::Object, 1, {3, 4, 0});
    w.Find(h)->rotation.z = 90.0f;
    pObject object(h, Vector3(3, 4, 0), Vector3(), 1, false);

    // Moved by its script, it still measures from where it was placed.
    w.Find(w.PlayerPed())->position = {0, 0, 0};
    // From (0, 0, 0) to (3, 4, 0) is 5. After the move to (30, 40, 0) the entity is 50 away, yet
    // the result must stay 5, while ObjectGetPosition does follow the entity.
    EXPECT_FLOAT_EQ(lib::ObjectGetDistanceToPlayer(object), 5.0f);
    lib::ObjectSetPosition(object, Vector3(30, 40, 0));
    EXPECT_EQ(w.Find(h)->position.x, 30.0f);
    EXPECT_FLOAT_EQ(lib::ObjectGetDistanceToPlayer(object), 5.0f);
    EXPECT_EQ(lib::ObjectGetPosition(object).y, 40.0f);

    EXPECT_FALSE(lib::ObjectIsTouchingPlayer(object));
    // Brings the player within 0.2 of the object's new place; at the origin it was 50 away and did
    // not touch it.
    w.Find(w.PlayerPed())->position = {30.2f, 40, 0};
    EXPECT_TRUE(lib::ObjectIsTouchingPlayer(object));
    EXPECT_FALSE(lib::ObjectIsInAir(object));
    w.Find(h)->position.z = 10.0f;
    EXPECT_TRUE(lib::ObjectIsInAir(object));
    w.Find(h)->setup.inWater = true;
    EXPECT_TRUE(lib::ObjectIsInWater(object));

    // Heading 90: right is +y, forward is -x, up is +z.
    Vector3 right = lib::ObjectGetRightVector(object);
    Vector3 forward = lib::ObjectGetForwardVector(object);
    Vector3 up = lib::ObjectGetUpVector(object);
    // The turned axes are compared with a tolerance because the sine and cosine of 90 degrees are
    // not exact in floating point. A turn about z leaves the up axis alone, so that one is
    // compared exactly.
    EXPECT_NEAR(right.y, 1.0f, 1e-5);
    EXPECT_NEAR(forward.x, -1.0f, 1e-5);
    EXPECT_EQ(up.z, 1.0f);

    // Any bone gives the same attachment.
    const std::int32_t box = w.CreateEntity(sim::EntityKind::Object, 2, {});
    // The object was raised to z = 10 above, so an offset of 1 puts the box at 11 whichever bone
    // is named.
    for (int bone : {0, 7, -1}) {
        lib::ObjectAttachEntity(object, box, bone, 0, 0, 1, 0, 0, 0, false, false);
        EXPECT_EQ(w.Find(box)->setup.attachedTo, h);
        EXPECT_EQ(w.Find(box)->position.z, 11.0f);
    }
    // The order of these two calls fixes the indices below: the centre force is entry 0, the other
    // entry 1. In the second call the leading 0 is dropped, 3 is the type, (1, 2, 3) the force and
    // (0, 0, 1) the offset.
    lib::ObjectApplyForceCenter(object, 1, 0, 0, 5, false, true);
    lib::ObjectApplyForce(object, 0, 3, 1, 2, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(w.Find(h)->setup.forces.size(), 2u);
    EXPECT_TRUE(w.Find(h)->setup.forces[0].atCentre);
    EXPECT_EQ(w.Find(h)->setup.forces[1].type, 3);
    EXPECT_EQ(w.Find(h)->setup.forces[1].offset.z, 1.0f);

    // A light measures from its position field.
    pLight light = pLight::Unscripted(1, 255, 255, 255, 5.0f, 1.0f, Vector3(0, 0, 0));
    w.Find(w.PlayerPed())->position = {0, 3, 4};
    EXPECT_FLOAT_EQ(lib::LightGetDistanceToPlayer(light), 5.0f);
    // Unlike the object, the light measures from its new place after a move: from (0, 3, 0) to the
    // player at (0, 3, 4) is 4, where it was 5 from the origin.
    light.SetPosition(0, 3, 0);
    EXPECT_FLOAT_EQ(lib::LightGetDistanceToPlayer(light), 4.0f);
}

} // namespace
