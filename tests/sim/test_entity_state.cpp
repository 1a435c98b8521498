// What the game keeps for an entity goes with it: a ped made later under the
// deleted ped's handle starts clean.
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "tests/sim/RawNatives.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using simtest::Call;
using simtest::F;
using simtest::Int;
using simtest::P;

const std::uint32_t kModel = sim::Joaat("a_m_m_valtownfolk_01");
constexpr std::uint64_t kCreatePed = 0xD49F9B0955C367DE;
constexpr std::uint64_t kDeletePed = 0xCC0EF140F99365C5;

std::int32_t CreatePed() {
    return Int(Call(kCreatePed, kModel, F(1.0f), F(2.0f), F(0.0f), F(0.0f), 0, 0));
}

struct Case {
    const char* what;
    std::function<void(sim::Host&, std::int32_t)> set;
    // Whether the handle shows the state set.
    std::function<bool(sim::Host&, std::int32_t)> has;
};

TEST(EntityState, APedUnderAReusedHandleStartsClean) {
    static const char kDecor[] = "kestrin_test";
    const std::vector<Case> cases = {
        {"money", [](sim::Host&, std::int32_t h) { Call(0xA9C8960E8684C1B5, h, 250); },
         [](sim::Host&, std::int32_t h) { return Int(Call(0x3F69145BBA87BAE7, h)) == 250; }},
        {"face feature",
         [](sim::Host&, std::int32_t h) { Call(0x5653AB26C82938CF, h, 0x84D6, F(0.5f)); },
         [](sim::Host&, std::int32_t h) {
             float v;
             const std::uint32_t bits =
                 static_cast<std::uint32_t>(*Call(0xFD1BA1EEF7985BB8, h, 0x84D6));
             std::memcpy(&v, &bits, 4);
             return v == 0.5f;
         }},
        {"outfit item",
         [](sim::Host&, std::int32_t h) { Call(0xD3A7B003ED343FD9, h, 0x1234, 1, 1, 1); },
         [](sim::Host&, std::int32_t h) {
             return Int(Call(0xFB4891BD7578CDC1, h, 0x1234, 0)) != 0;
         }},
        {"scale", [](sim::Host&, std::int32_t h) { Call(0x25ACFC650B65C538, h, F(1.25f)); },
         [](sim::Host& host, std::int32_t h) {
             return host.world().Find(h)->looks.scale == 1.25f;
         }},
        {"task", [](sim::Host&, std::int32_t h) { Call(0xBB9CE077274F6A1B, h, 0, 0); },
         [](sim::Host& host, std::int32_t h) {
             return host.world().Find(h)->looks.task == sim::PedTask::Wander;
         }},
        {"decorator",
         [](sim::Host&, std::int32_t h) {
             Call(0x0B253D644E3C36B3, P(kDecor), 3);
             Call(0xE88F4D7F52A6090F, h, P(kDecor), 7);
         },
         [](sim::Host&, std::int32_t h) {
             return Int(Call(0xD9D1CDBF3464DCDF, h, P(kDecor))) != 0;
         }},
        {"hand cuffs", [](sim::Host&, std::int32_t h) { Call(0xDF1AF8B5D56542FA, h, 1, 0); },
         [](sim::Host& host, std::int32_t h) {
             return host.world().Find(h)->restraint.handcuffed;
         }},
        {"relationship group",
         [](sim::Host&, std::int32_t h) { Call(0xC80A74AC829DDD92, h, 0x5555); },
         [](sim::Host&, std::int32_t h) { return Int(Call(0x7DBDD04862D95F04, h)) == 0x5555; }},
        {"ped group", [](sim::Host&, std::int32_t h) { Call(0x2A7819605465FBCE, h, 0x6666); },
         [](sim::Host& host, std::int32_t h) {
             return host.world().Find(h)->groups.group.has_value();
         }},
    };
    for (const Case& c : cases) {
        sim::HostOptions options;
        options.modelLoadMs = 0;
        sim::Host host(options);
        host.streaming().AddKnownModel(kModel);
        Call(0xFA28FE3A6246FC30, kModel);
        std::int32_t first = CreatePed();
        ASSERT_NE(first, 0);
        c.set(host, first);
        EXPECT_TRUE(c.has(host, first)) << c.what << " is set on the first ped";
        std::int32_t handle = first;
        Call(kDeletePed, P(&handle));
        EXPECT_EQ(handle, 0) << "deleted";
        const std::int32_t second = CreatePed();
        ASSERT_EQ(second, first) << "the game hands the handle out again";
        EXPECT_FALSE(c.has(host, second)) << c.what << " went with the first ped";
    }
}

// A test's record may name a fixed handle; the entity made under it is found
// by the searches and never taken over by one the game makes later.
TEST(EntityState, AnEntityUnderAChosenHandleKeepsIt) {
    sim::World world;
    const std::uint32_t model = sim::Joaat("p_chair04x");
    const std::int32_t reused = world.CreateEntity(sim::EntityKind::Object, model, {});
    ASSERT_TRUE(world.Delete(reused));
    // Makes an entity under the handle, then one the game's way; returns the
    // handle of the latter.
    auto check = [&](std::int32_t chosen) {
        SCOPED_TRACE(chosen);
        EXPECT_TRUE(world.CreateEntityAt(chosen, sim::EntityKind::Object, model, {5, 5, 0}));
        EXPECT_FALSE(world.CreateEntityAt(chosen, sim::EntityKind::Ped, 1, {}))
            << "the handle is taken";
        const std::int32_t made = world.CreateEntity(sim::EntityKind::Ped, 1, {});
        EXPECT_NE(made, chosen);
        const sim::Entity* e = world.Find(chosen);
        EXPECT_TRUE(e != nullptr && e->kind == sim::EntityKind::Object);
        EXPECT_EQ(world.ClosestOfModel({5, 5, 0}, 1.0f, model), chosen);
        EXPECT_TRUE(world.Delete(chosen));
        return made;
    };
    // The handle a deletion freed, then the one the counter hands out next.
    const std::int32_t made = check(reused);
    world.reuseHandles = false;
    check(made + 1);
    EXPECT_FALSE(world.CreateEntityAt(0, sim::EntityKind::Object, model, {}));
}

} // namespace
