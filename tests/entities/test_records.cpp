// The placed records: their defaults, the natives their constructors and
// operations call (in order, with their arguments), and the light list.
#include "entities/PickupObject.h"
#include "tests/entities/EntityScene.h"
#include "tests/host/JournalMatch.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

using entity_scene::Scene;
using testing_support::FloatSlot;

constexpr std::uint64_t kIsModelKnown = 0xD6F3B6D7716CFF8E;
constexpr std::uint64_t kIsModelValid = 0x392C8D8E07B70EFC;
constexpr std::uint64_t kRequestModel = 0xFA28FE3A6246FC30;
constexpr std::uint64_t kModelLoaded = 0x1283B8B89DD5D1B6;
constexpr std::uint64_t kCreateObject = 0x509D5878EB39E842;
constexpr std::uint64_t kCollidable = 0xF66F820909453B8C;
constexpr std::uint64_t kDynamic = 0xFBFC4473F66CE344;
constexpr std::uint64_t kExists = 0x27CFF3E5A286D3DF;
constexpr std::uint64_t kLod = 0xDF240D0C2A948683;
constexpr std::uint64_t kCreatePickup = 0x673966A0C0FD7171;
constexpr std::uint64_t kSetPosition = 0x06843DA7060A026B;
constexpr std::uint64_t kRemoveBlip = 0xF2C3C9DA47AAA54A;
constexpr std::uint64_t kAddBlip = 0x23F74C2FDA6E7C61;
constexpr std::uint64_t kChain = 0xA762C9D6CF165E0D;
constexpr std::uint64_t kTied = 0xC52E0F855C58FC2E;
constexpr std::uint64_t kOffset = 0x1899F328B0E12848;
constexpr std::uint64_t kAddRope = 0xE832D760399EB220;
constexpr std::uint64_t kAttachRope = 0x3D95EC8B6D940AC3;
constexpr std::uint64_t kHandcuff = 0xDF1AF8B5D56542FA;
constexpr std::uint64_t kDeleteRope = 0x52B4829281364649;
constexpr std::uint64_t kDrawLight = 0xD2D9E04C0DF927F4;

std::uint64_t U(std::int32_t v) {
    return static_cast<std::uint32_t>(v);
}

std::string Text(std::uint64_t slot) {
    return reinterpret_cast<const char*>(slot);
}

// An unknown model whose hash has the top bit set: logs must print it
// unsigned.
constexpr GameHash kHighModel = static_cast<GameHash>(0x80000001u);

TEST(ObjectRecord, PlaceListsTheRecordBeforeItsEnginesAndCallsNoNative) {
    Scene scene;
    pObject& o = pObject::Place(0x321, Vector3(1, 2, 3), Vector3(0, 0, 90), 77, true);
    ASSERT_EQ(PlacedObjects.size(), 1u);
    EXPECT_EQ(PlacedObjects[0].get(), &o);
    EXPECT_EQ(o.handle, 0x321);
    EXPECT_EQ(o.Hash, 77);
    EXPECT_TRUE(o.Dynamic);
    EXPECT_TRUE(o.Collision);
    EXPECT_FALSE(o.frozen || o.hasScript || o.scriptFailed || o.valid);
    EXPECT_EQ(o.TextureVariation, 0);
    EXPECT_EQ(o.LOD, 0);
    EXPECT_EQ(o.blip, 0);
    EXPECT_EQ(o.BlipHash, 0);
    EXPECT_EQ(o.BlipType, 0);
    EXPECT_EQ(o.position.z, 3.0f);
    EXPECT_EQ(o.rotation.z, 90.0f);
    EXPECT_TRUE(o.errorText.empty() && o.scriptName.empty());
    ASSERT_TRUE(o.engines && o.engines->Ready());
    EXPECT_EQ(o.GetId(), 0x321);
    EXPECT_TRUE(scene.host.journal().Entries().empty());
}

TEST(ObjectRecord, PreviewOfALoadedModel) {
    Scene scene;
    const auto model = static_cast<GameHash>(sim::Joaat("p_chair01x"));
    scene.host.streaming().AddKnownModel(static_cast<std::uint32_t>(model));
    scene.host.streaming().loadDelayMs = 0;
    scene.host.streaming().Request(static_cast<std::uint32_t>(model), scene.host.Now());
    pObject p = pObject::Preview(model);
    EXPECT_TRUE(p.valid);
    ASSERT_NE(p.handle, 0);
    EXPECT_EQ(p.LOD, 100) << "read from the game";
    EXPECT_EQ(p.engines, nullptr);
    EXPECT_TRUE(PlacedObjects.empty());
    std::vector<std::uint64_t> order = testing_support::HashesSince(scene.host, 0);
    std::vector<std::uint64_t> want = {kIsModelKnown, kIsModelValid, kRequestModel,
                                       kModelLoaded,  kCreateObject, kCollidable,
                                       kDynamic,      kExists,       kLod};
    EXPECT_EQ(order, want);
    auto collide = scene.host.journal().CallsTo(kCollidable).front().args;
    EXPECT_EQ(collide, (std::vector<std::uint64_t>{U(p.handle), 1, 0}));
    EXPECT_EQ(scene.host.journal().CallsTo(kRequestModel).front().args,
              (std::vector<std::uint64_t>{U(model), 0}));
    const sim::Entity* e = scene.host.world().Find(p.handle);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->dynamic);
}

// Not loaded yet: the preview waits frame by frame until the model has
// loaded, so the first choice makes the object; a model that never loads is
// given up after the common game-time bound and makes no object.
TEST(ObjectRecord, PreviewWaitsForTheModelWithinTheCommonBound) {
    Scene scene;
    const auto model = static_cast<GameHash>(sim::Joaat("p_barrel01x"));
    scene.host.streaming().AddKnownModel(static_cast<std::uint32_t>(model));
    scene.host.streaming().loadDelayMs = 100;
    const auto frame = scene.host.Frame();
    pObject p = pObject::Preview(model);
    EXPECT_GT(scene.host.Frame(), frame + 1) << "a load of several frames is waited for";
    EXPECT_TRUE(p.valid);
    EXPECT_EQ(scene.host.journal().Count(kCreateObject), 1u);
    EXPECT_TRUE(scene.LogLinesStartingWith("[Warning] Model cannot be spawned:").empty());

    const auto broken = static_cast<GameHash>(sim::Joaat("p_broken01x"));
    scene.host.streaming().AddKnownModel(static_cast<std::uint32_t>(broken));
    scene.host.streaming().NeverLoad(static_cast<std::uint32_t>(broken));
    const std::uint32_t start = scene.host.Now();
    pObject q = pObject::Preview(broken);
    EXPECT_GE(scene.host.Now() - start, kResourceWaitLimitMs);
    EXPECT_LT(scene.host.Now() - start, kResourceWaitLimitMs + 1000) << "bounded";
    EXPECT_FALSE(q.valid);
    EXPECT_EQ(scene.LogLinesStartingWith("[Warning] Gave up waiting for model").size(), 1u);
    EXPECT_EQ(scene.LogLinesStartingWith("[Warning] Model cannot be spawned:").size(), 1u);
    EXPECT_TRUE(scene.LogLinesStartingWith("[Warning] Model dont exist hash:").empty());
}

TEST(ObjectRecord, PreviewOfAnUnknownModelIsLoggedUnsignedAndStillCreated) {
    Scene scene;
    pObject p = pObject::Preview(kHighModel);
    EXPECT_FALSE(p.valid);
    EXPECT_EQ(scene.host.journal().Count(kRequestModel), 0u);
    EXPECT_EQ(scene.host.journal().Count(kCreateObject), 1u);
    auto lines = scene.host.LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[Warning] Model dont exist hash:2147483649");
    EXPECT_EQ(lines[1], "[Warning] Model cannot be spawned:2147483649");
}

TEST(PedRecord, DefaultsAndNoNativeCalls) {
    Scene scene;
    pPed p;
    EXPECT_EQ(p.Weapon, -1);
    for (std::int32_t c : {p.Hat, p.Mask, p.Pants, p.Boots, p.Badge, p.Gloves, p.Coat, p.Shirt,
                           p.Chaps, p.Hair, p.Vest, p.Gunbelt, p.Preset})
        EXPECT_EQ(c, -1);
    EXPECT_EQ(p.Group, 0);
    EXPECT_EQ(p.ConfigFlag, 0);
    EXPECT_EQ(p.rope, -1);
    EXPECT_EQ(p.handle, 0);
    EXPECT_EQ(p.Task, 0);
    EXPECT_EQ(p.WeaponHash, 0);
    EXPECT_EQ(p.Money, 0);
    EXPECT_EQ(p.Hash, 0);
    EXPECT_EQ(p.Scale, 1.0f);
    EXPECT_TRUE(p.Gravity);
    EXPECT_FALSE(p.DropWeaponOnDeath || p.Handcuffed || p.Anklecuffed || p.Drunk);
    EXPECT_FALSE(p.hasScript || p.scriptFailed);
    EXPECT_TRUE(p.Scenario.empty() && p.scriptName.empty() && p.errorText.empty());
    EXPECT_EQ(p.position.x, 0.0f);
    ASSERT_TRUE(p.engines && p.engines->Ready());
    EXPECT_TRUE(scene.host.journal().Entries().empty());
}

TEST(PedRecord, AnkleCuffsTieOneRopeAndFreeIt) {
    Scene scene;
    pPed p;
    p.handle = scene.host.world().CreateEntity(sim::EntityKind::Ped, 5, {10, 20, 0});
    p.Handcuffed = true;
    p.SetAnklecuffed(false);
    EXPECT_TRUE(scene.host.journal().Entries().empty()) << "already free: nothing to do";

    p.SetAnklecuffed(true);
    p.SetAnklecuffed(true);
    EXPECT_EQ(testing_support::HashesSince(scene.host, 0),
              (std::vector<std::uint64_t>{kChain, kTied, kOffset, kAddRope, kAttachRope}));
    auto chain = scene.host.journal().CallsTo(kChain).front().args;
    EXPECT_EQ(chain[0], U(p.handle));
    EXPECT_EQ(Text(chain[1]), "BodyPartChained");
    EXPECT_EQ(Text(chain[2]), "Legs");
    EXPECT_EQ(chain[3], U(-1));
    auto offset = scene.host.journal().CallsTo(kOffset).front().args;
    EXPECT_EQ(offset, (std::vector<std::uint64_t>{U(p.handle), FloatSlot(-0.04f), FloatSlot(0.0f),
                                                  FloatSlot(0.05f)}));
    auto rope = scene.host.journal().CallsTo(kAddRope).front().args;
    ASSERT_EQ(rope.size(), 18u);
    EXPECT_EQ(rope[0], FloatSlot(10.0f - 0.04f));
    EXPECT_EQ(rope[6], FloatSlot(0.32f));
    EXPECT_EQ(rope[7], 7u);
    EXPECT_EQ(rope[8], FloatSlot(-1.0f));
    EXPECT_EQ(rope[14], FloatSlot(1.25f));
    auto attach = scene.host.journal().CallsTo(kAttachRope).front().args;
    ASSERT_EQ(attach.size(), 21u);
    EXPECT_EQ(attach[0], U(p.rope));
    EXPECT_EQ(attach[15], 55120u);
    EXPECT_EQ(attach[16], 43312u);
    EXPECT_TRUE(p.Anklecuffed);
    ASSERT_EQ(scene.host.ropes().size(), 1u);
    EXPECT_EQ(scene.host.ropes().begin()->second.firstEntity, p.handle);
    EXPECT_EQ(scene.host.world().Find(p.handle)->restraint.chained["Legs"], -1);

    const std::size_t mark = scene.host.journal().Entries().size();
    p.SetAnklecuffed(false);
    EXPECT_EQ(testing_support::HashesSince(scene.host, mark),
              (std::vector<std::uint64_t>{kHandcuff, kDeleteRope, kChain}));
    auto cuff = scene.host.journal().CallsTo(kHandcuff).front().args;
    EXPECT_EQ(cuff, (std::vector<std::uint64_t>{U(p.handle), 0, 0}));
    EXPECT_EQ(scene.host.journal().CallsTo(kDeleteRope).front().args[0],
              reinterpret_cast<std::uint64_t>(&p.rope));
    EXPECT_FALSE(p.Anklecuffed);
    EXPECT_TRUE(p.Handcuffed) << "the record's hand cuffs are left as they were";
    EXPECT_TRUE(scene.host.ropes().empty());
    EXPECT_EQ(scene.host.world().Find(p.handle)->restraint.chained["Legs"], 0);
    EXPECT_TRUE(scene.host.journal().Unhandled().empty());
}

TEST(PedRecord, SetPositionStoresAndMoves) {
    Scene scene;
    pPed p;
    p.handle = scene.host.world().CreateEntity(sim::EntityKind::Ped, 5, {});
    p.SetPosition(Vector3(4, 5, 6));
    EXPECT_EQ(p.position.y, 5.0f);
    EXPECT_EQ(scene.host.world().Find(p.handle)->position.z, 6.0f);
    EXPECT_EQ(p.Id(), p.handle);
}

TEST(PickupRecord, CreatedHalfAUnitAboveItsStoredPosition) {
    Scene scene;
    const auto model = static_cast<GameHash>(sim::Joaat("s_canbeans01x"));
    scene.host.streaming().AddKnownModel(static_cast<std::uint32_t>(model));
    scene.host.streaming().loadDelayMs = 40;
    PickupObject p(0x1234, model, Vector3(10, 20, 30), Vector3(0, 0, 45));
    EXPECT_TRUE(p.Glow);
    EXPECT_EQ(p.createFlags, 1);
    EXPECT_EQ(p.Time, 0);
    EXPECT_EQ(p.blip, 0);
    EXPECT_EQ(p.position.z, 30.0f);
    auto create = scene.host.journal().CallsTo(kCreatePickup);
    ASSERT_EQ(create.size(), 1u);
    EXPECT_EQ(create[0].args,
              (std::vector<std::uint64_t>{0x1234, FloatSlot(10), FloatSlot(20), FloatSlot(30.5f), 0,
                                          1, U(model), 1, 0, 0, 0}));
    EXPECT_TRUE(
        scene.host.streaming().IsLoaded(static_cast<std::uint32_t>(model), scene.host.Now()))
        << "created only after the model loaded";
    const sim::Entity* e = scene.host.world().Find(p.handle);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->position.z, 30.5f);
    p.SetPosition(p.position);
    EXPECT_EQ(e->position.z, 30.0f);
    auto move = scene.host.journal().CallsTo(kSetPosition).back().args;
    EXPECT_EQ(move[4], 1u);
    EXPECT_TRUE(scene.host.journal().Unhandled().empty());
}

TEST(PickupRecord, AnUnknownModelWritesTheErrorBlockUnsigned) {
    Scene scene;
    PickupObject p(kHighModel, kHighModel, Vector3(), Vector3());
    auto lines = scene.host.LogLines();
    std::vector<std::string> want = {
        "[Error] ----------------------------[Error]----------------------------",
        "[Error] | The pickup model cant be requested!2147483649", "[Error] | ModelHash:2147483649",
        "[Error] | PickupHash:2147483649",
        "[Error] ---------------------------------------------------------------"};
    EXPECT_EQ(lines, want);
    EXPECT_EQ(scene.host.journal().Count(kRequestModel), 0u);
    EXPECT_EQ(scene.host.journal().Count(kCreatePickup), 1u);
}

// A model that never loads no longer freezes the game: the wait ends after
// its bound with a log line, and the pickup is created regardless.
TEST(PickupRecord, AModelThatNeverLoadsEndsTheWaitAfterItsBound) {
    Scene scene;
    const auto model = static_cast<GameHash>(sim::Joaat("s_never01x"));
    scene.host.streaming().AddKnownModel(static_cast<std::uint32_t>(model));
    scene.host.streaming().loadDelayMs = 0xFFFFFFF0u;
    const std::uint32_t start = scene.host.Now();
    PickupObject p(1, model, Vector3(), Vector3());
    const std::uint32_t waited = scene.host.Now() - start;
    EXPECT_GE(waited, kResourceWaitLimitMs);
    EXPECT_LT(waited, kResourceWaitLimitMs + 100);
    auto lines = scene.LogLinesStartingWith("[Warning] Gave up waiting for model");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::to_string(static_cast<std::uint32_t>(model))), std::string::npos);
    EXPECT_EQ(scene.host.journal().Count(kCreatePickup), 1u);
}

TEST(PickupRecord, BlipsFollowTheBlipType) {
    Scene scene;
    PickupObject p;
    p.handle = scene.host.world().CreateEntity(sim::EntityKind::Pickup, 1, {});
    p.BlipType = 3;
    p.SetBlip(0x55);
    ASSERT_NE(p.blip, 0);
    EXPECT_EQ(scene.host.blips().blips.at(p.blip).style, 0x55u);
    EXPECT_EQ(scene.host.blips().blips.at(p.blip).entity, p.handle);
    p.BlipType = 0;
    p.SetBlip(0x55);
    EXPECT_EQ(p.blip, 0);
    EXPECT_TRUE(scene.host.blips().blips.empty());
    EXPECT_EQ(scene.host.journal().Count(kRemoveBlip), 2u);
    EXPECT_EQ(scene.host.journal().Count(kAddBlip), 1u);
}

TEST(LightRecord, ConstructorFieldsAndSetters) {
    Scene scene;
    pLight l(12, 1, 2, 3, 4.5f, 6.5f, Vector3(7, 8, 9));
    EXPECT_EQ(l.GetId(), 12);
    EXPECT_EQ(l.GetRange(), 4.5f);
    EXPECT_EQ(l.GetIntensity(), 6.5f);
    EXPECT_EQ(l.GetPosition().z, 9.0f);
    EXPECT_FALSE(l.GetHasScript());
    EXPECT_EQ(l.nextRunTick, scene.host.Now() + 2);
    l.SetColor(1, 2, 3);
    EXPECT_EQ(l.GetRed(), 1);
    EXPECT_EQ(l.GetGreen(), 2);
    EXPECT_EQ(l.GetBlue(), 3);
    l.SetColor(-5, 300, 0);
    EXPECT_EQ(l.GetRed(), -5) << "stored unchanged";
    l.SetScript("a.chai");
    EXPECT_FALSE(l.GetHasScript()) << "SetScript changes the name only";
    l.AttachScript("a.chai");
    EXPECT_TRUE(l.GetHasScript());
    l.AttachScript("");
    EXPECT_FALSE(l.GetHasScript());
    EXPECT_TRUE(scene.host.journal().Entries().empty());
    ASSERT_TRUE(l.engines && l.engines->Ready()) << "the script can run";
}

TEST(LightRecord, DrawnOnlyWhenTheplayerIsLessThan500Away) {
    Scene scene;
    struct Case {
        float x;
        bool drawn;
    } cases[] = {{499.9f, true}, {500.0f, false}, {-20.0f, true}, {800.0f, false}};
    for (const Case& c : cases) {
        pLight l = pLight::Unscripted(1, 10, 20, 30, 5.0f, 50.0f, Vector3(c.x, 0, 0));
        scene.host.lightDraws().draws.clear();
        l.Draw();
        ASSERT_EQ(scene.host.lightDraws().draws.size(), c.drawn ? 1u : 0u) << c.x;
        if (c.drawn) {
            const sim::LightDraw& d = scene.host.lightDraws().draws[0];
            EXPECT_EQ(d.position.x, c.x);
            EXPECT_EQ(d.red, 10);
            EXPECT_EQ(d.blue, 30);
            EXPECT_EQ(d.range, 5.0f);
            EXPECT_EQ(d.intensity, 50.0f);
        }
    }
    EXPECT_EQ(scene.host.journal().Count(kDrawLight), 2u);
    EXPECT_TRUE(scene.host.journal().Unhandled().empty());
}

TEST(LightRecord, RemoveLightByIdTakesTheFirstMatchOnly) {
    Scene scene;
    for (int i = 0; i < 3; ++i)
        PlacedLights.push_back(pLight::Unscripted(i == 2 ? 5 : 5 + i, 0, 0, 0, i, 0, Vector3()));
    EXPECT_FALSE(RemoveLightById(99));
    EXPECT_EQ(PlacedLights.size(), 3u);
    EXPECT_TRUE(RemoveLightById(5));
    ASSERT_EQ(PlacedLights.size(), 2u);
    EXPECT_EQ(PlacedLights[0].id, 6);
    EXPECT_EQ(PlacedLights[1].id, 5);
    EXPECT_EQ(PlacedLights[1].range, 2.0f) << "the later light keeps its place in order";
}

} // namespace
