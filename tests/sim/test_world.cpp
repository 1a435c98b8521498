// The world natives: entities, deletion through the handle's address, model
// streaming, ray probes and cameras.
#include "platform/Hook.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "tests/sim/RawNatives.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace {

using simtest::Call;
using simtest::F;
using simtest::Int;
using simtest::P;

constexpr std::uint64_t kCreateObject = 0x509D5878EB39E842;
constexpr std::uint64_t kRequestModel = 0xFA28FE3A6246FC30;
constexpr std::uint64_t kModelLoaded = 0x1283B8B89DD5D1B6;
constexpr std::uint64_t kModelKnown = 0xD6F3B6D7716CFF8E;

TEST(World, HandlesAreNeverZeroAndThePlayerHasAPed) {
    sim::Host host;
    EXPECT_NE(host.world().PlayerPed(), 0);
    EXPECT_EQ(Int(Call(0x096275889B8E0EE0)), host.world().PlayerPed());
    EXPECT_EQ(Int(Call(0x275F255ED201B937, Int(Call(0x217E9DC48139933D)))),
              host.world().PlayerPed());
    for (int k = 0; k < 5; ++k)
        EXPECT_NE(host.world().NewHandle(), 0);
}

TEST(World, DeletionThroughTheHandleAddressClearsTheVariable) {
    sim::Host host;
    std::int32_t handle = host.world().CreateEntity(sim::EntityKind::Object, 7, {1, 2, 3});
    Call(0x4CD38C78BD19A497, P(&handle));
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(host.world().Entities().size(), 1u); // only the player's ped is left
}

TEST(World, EntityTransformAndFlagsFollowTheNatives) {
    sim::Host host;
    std::int32_t e = host.world().CreateEntity(sim::EntityKind::Object, 7, {});
    Call(0x06843DA7060A026B, e, F(1.0f), F(2.0f), F(3.0f), 1, 1, 1, 0);
    Call(0x9CC8314DFEDE441E, e, F(10.0f), F(20.0f), F(30.0f), 0, 0);
    Call(0x7D9EFB7AD6B19754, e, 1);
    Call(0xF66F820909453B8C, e, 0, 1);
    Call(0xFBFC4473F66CE344, e, 1);
    const sim::Entity& ent = *host.world().Find(e);
    EXPECT_FLOAT_EQ(ent.position.y, 2.0f);
    EXPECT_FLOAT_EQ(ent.rotation.z, 30.0f);
    EXPECT_TRUE(ent.frozen);
    EXPECT_FALSE(ent.collision);
    EXPECT_TRUE(ent.dynamic);
    // A vector result: x, y, z in slots 0, 1, 2.
    std::uint64_t* r = Call(0xA86D5F069399F44D, e, 0, 0);
    float z;
    std::memcpy(&z, reinterpret_cast<const char*>(r) + 16, 4);
    EXPECT_FLOAT_EQ(z, 3.0f);
}

TEST(Streaming, UnknownModelsAreInvalidAndCreateNothing) {
    sim::Host host;
    std::uint32_t model = sim::Joaat("p_unknown01x");
    EXPECT_EQ(Int(Call(kModelKnown, model)), 0);
    Call(kRequestModel, model, 0);
    EXPECT_EQ(Int(Call(kModelLoaded, model)), 0);
    EXPECT_EQ(Int(Call(kCreateObject, model, F(0), F(0), F(0), 0, 0, 1, 0, 0)), 0);
}

TEST(Streaming, KnownModelLoadsAfterTheConfiguredDelay) {
    sim::Host host;
    std::uint32_t model = sim::Joaat("p_chair01x");
    host.streaming().AddKnownModel(model);
    host.streaming().loadDelayMs = 40;
    EXPECT_EQ(Int(Call(kModelKnown, model)), 1);
    Call(kRequestModel, model, 0);
    EXPECT_EQ(Int(Call(kModelLoaded, model)), 0);
    EXPECT_EQ(Int(Call(kCreateObject, model, F(0), F(0), F(0), 0, 0, 1, 0, 0)), 0);
    host.RunFrames(2);
    EXPECT_EQ(Int(Call(kModelLoaded, model)), 0); // 32 ms
    host.RunFrames(1);
    EXPECT_EQ(Int(Call(kModelLoaded, model)), 1); // 48 ms
    std::int32_t object = Int(Call(kCreateObject, model, F(4), F(5), F(6), 0, 0, 1, 0, 0));
    ASSERT_NE(object, 0);
    EXPECT_EQ(host.world().Find(object)->model, model);
}

TEST(Streaming, ModelsTakeAFewFramesByDefaultAndLoadAtOnceOnlyWhenTheTestSaysSo) {
    struct Case {
        sim::HostOptions options;
        int framesUntilLoaded;
    };
    sim::HostOptions instant;
    instant.modelLoadMs = 0; // how a test asks for models at once
    const Case cases[] = {{sim::HostOptions{}, 3}, {instant, 0}};
    for (const Case& c : cases) {
        sim::Host host(c.options);
        SCOPED_TRACE(host.options().modelLoadMs);
        std::uint32_t model = sim::Joaat("p_chair01x");
        host.streaming().AddKnownModel(model);
        Call(kRequestModel, model, 0);
        int frames = 0;
        while (Int(Call(kModelLoaded, model)) == 0 && frames < 100) {
            EXPECT_EQ(Int(Call(kCreateObject, model, F(0), F(0), F(0), 0, 0, 1, 0, 0)), 0);
            host.RunFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilLoaded);
        EXPECT_NE(Int(Call(kCreateObject, model, F(0), F(0), F(0), 0, 0, 1, 0, 0)), 0);
    }
}

TEST(World, ADeletedEntitysHandleGoesToTheNextEntityCreated) {
    for (const bool reuse : {true, false}) {
        sim::HostOptions options;
        options.reuseEntityHandles = reuse;
        sim::Host host(options);
        SCOPED_TRACE(reuse);
        sim::World& world = host.world();
        const std::int32_t chair = world.CreateEntity(sim::EntityKind::Object, 1, {});
        const std::int32_t table = world.CreateEntity(sim::EntityKind::Object, 2, {});
        std::int32_t variable = chair; // `chair` stays, as a record that kept it
        Call(0x4CD38C78BD19A497, P(&variable));
        ASSERT_EQ(variable, 0);
        const std::int32_t horse = world.CreateEntity(sim::EntityKind::Ped, 3, {});
        EXPECT_EQ(horse == chair, reuse);
        EXPECT_NE(horse, table);
        const sim::Entity* seen = world.Find(chair);
        if (reuse) {
            ASSERT_NE(seen, nullptr) << "the dead handle reaches the new entity";
            EXPECT_EQ(seen->model, 3u);
        } else {
            EXPECT_EQ(seen, nullptr);
        }
        EXPECT_EQ(world.Find(table)->model, 2u);
    }
}

struct ProbeOut {
    std::int32_t hit = -1;
    alignas(8) std::uint64_t end[3] = {};
    alignas(8) std::uint64_t normal[3] = {};
    std::int32_t entity = -1;
};

ProbeOut Probe(sim::Vec3 a, sim::Vec3 b, std::int32_t ignored) {
    std::int32_t test = Int(Call(0x377906D8A31E5586, F(a.x), F(a.y), F(a.z), F(b.x), F(b.y), F(b.z),
                                 0xFFFFFFFFu, static_cast<std::uint32_t>(ignored), 1));
    ProbeOut out;
    Call(0xEDE8AC7C5108FB1D, test, P(&out.hit), P(out.end), P(out.normal), P(&out.entity));
    return out;
}

float SlotFloat(std::uint64_t slot) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(slot));
}

TEST(RayProbe, HitsTheNearestEntityOrTheGround) {
    sim::Host host;
    std::int32_t box = host.world().CreateEntity(sim::EntityKind::Object, 7, {0, 10, 1});
    ProbeOut toBox = Probe({0, 0, 1}, {0, 20, 1}, 0);
    EXPECT_EQ(toBox.hit, 1);
    EXPECT_EQ(toBox.entity, box);
    EXPECT_NEAR(SlotFloat(toBox.end[1]), 9.5f, 1e-4);

    ProbeOut ignoring = Probe({0, 0, 1}, {0, 20, 1}, box);
    EXPECT_EQ(ignoring.hit, 0);
    EXPECT_EQ(ignoring.entity, 0);

    ProbeOut down = Probe({3, 3, 10}, {3, 3, -10}, 0);
    EXPECT_EQ(down.hit, 1);
    EXPECT_EQ(down.entity, 0);
    EXPECT_NEAR(SlotFloat(down.end[2]), 0.0f, 1e-5);
    EXPECT_NEAR(SlotFloat(down.normal[2]), 1.0f, 1e-5);
}

TEST(RayProbe, MissLeavesEndAndNormalZero) {
    sim::Host host;
    ProbeOut miss = Probe({100, 100, 5}, {100, 120, 5}, 0);
    EXPECT_EQ(miss.hit, 0);
    EXPECT_EQ(miss.end[0] | miss.end[1] | miss.end[2], 0u);
}

TEST(RayProbe, AnEntityBehindTheStartIsNotHitButOneAroundItIs) {
    sim::Host host;
    std::int32_t behind = host.world().CreateEntity(sim::EntityKind::Object, 7, {0, 10, 1});
    ProbeOut away = Probe({0, 20, 1}, {0, 40, 1}, 0);
    EXPECT_EQ(away.hit, 0) << "the line through the entity starts past it";
    ProbeOut inside = Probe({0, 10.2f, 1}, {0, 40, 1}, 0);
    EXPECT_EQ(inside.hit, 1);
    EXPECT_EQ(inside.entity, behind);
}

TEST(Cameras, CreateTransformAndRead) {
    sim::Host host;
    std::int32_t cam = Int(Call(0x57CDF879EA466C46, 26379945u, 1));
    ASSERT_NE(cam, 0);
    Call(0xA47BBFFFB83D4D0A, cam, F(1), F(2), F(3), F(10), F(0), F(90), F(60), 0, 1, 1, 2, 0, 0);
    const sim::Camera& c = *host.cameras().Find(cam);
    EXPECT_TRUE(c.active);
    EXPECT_FLOAT_EQ(c.position.z, 3.0f);
    EXPECT_FLOAT_EQ(c.rotation.x, 10.0f);
    EXPECT_FLOAT_EQ(c.rotation.z, 90.0f);
    EXPECT_FLOAT_EQ(c.fov, 60.0f);
}

} // namespace
