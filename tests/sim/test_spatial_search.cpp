// The world's searches near a point and along a probe give what a look at
// every entity gives, however the entities were made, moved, widened and
// deleted.
#include "sim/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using sim::Entity;
using sim::EntityKind;
using sim::Vec3;
using sim::World;

// The closest object of the model within the radius; of equally close ones
// the last by handle.
std::int32_t ClosestByScan(const World& world, Vec3 point, float radius, std::uint32_t model) {
    std::int32_t best = 0;
    float bestDistance = radius;
    for (const auto& [handle, e] : world.Entities()) {
        if (e.model != model || e.kind != EntityKind::Object)
            continue;
        const float d = sim::Length(e.position - point);
        if (d <= bestDistance) {
            bestDistance = d;
            best = handle;
        }
    }
    return best;
}

// The nearest sphere a probe touches: the ground's hit first, then the
// first by handle.
std::pair<std::int32_t, float> ProbeByScan(const World& world, Vec3 from, Vec3 to,
                                           std::int32_t ignored) {
    const Vec3 dir = to - from;
    float bestT = std::numeric_limits<float>::infinity();
    std::int32_t best = -1;
    if (dir.z != 0.0f) {
        const float t = (world.groundZ - from.z) / dir.z;
        if (t >= 0.0f && t <= 1.0f) {
            bestT = t;
            best = 0;
        }
    }
    const float a = sim::Dot(dir, dir);
    for (const auto& [handle, e] : world.Entities()) {
        if (handle == ignored || !e.collision || a <= 0.0f)
            continue;
        const Vec3 oc = from - e.position;
        const float b = 2.0f * sim::Dot(oc, dir);
        const float c = sim::Dot(oc, oc) - e.radius * e.radius;
        const float disc = b * b - 4.0f * a * c;
        if (disc < 0.0f || (-b + std::sqrt(disc)) / (2.0f * a) < 0.0f)
            continue;
        const float t = std::max(0.0f, (-b - std::sqrt(disc)) / (2.0f * a));
        if (t <= 1.0f && t < bestT) {
            bestT = t;
            best = handle;
        }
    }
    return {best, bestT};
}

TEST(SpatialSearch, AgreesWithALookAtEveryEntity) {
    World world;
    world.groundZ = -5.0f;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-300.0f, 300.0f);
    std::uniform_real_distribution<float> height(-4.0f, 10.0f);
    auto somewhere = [&] { return Vec3{across(random), across(random), height(random)}; };
    std::vector<std::int32_t> handles;
    const std::uint32_t models[] = {1, 2, 3};

    for (int round = 0; round < 60; ++round) {
        // Make, move, widen, switch collision off and delete some.
        for (int i = 0; i < 40; ++i) {
            const auto kind = static_cast<EntityKind>(random() % 4);
            handles.push_back(world.CreateEntity(kind, models[random() % 3], somewhere()));
            // Some stand on the same spot as another.
            if (random() % 10 == 0 && handles.size() > 1)
                world.Find(handles.back())->position =
                    world.Find(handles[random() % (handles.size() - 1)])->position;
        }
        for (int i = 0; i < 15 && !handles.empty(); ++i) {
            Entity* e = world.Find(handles[random() % handles.size()]);
            if (e == nullptr)
                continue;
            switch (random() % 5) {
            case 0:
                e->position = somewhere();
                break;
            case 1:
                e->radius = random() % 2 == 0 ? 30.0f : 2.0f;
                break;
            case 2:
                e->collision = !e->collision;
                break;
            case 3:
                e->position = {1.0e9f, 5.0f, 0.0f}; // beyond any cell
                break;
            case 4:
                e->position.z += 3.0f;
                break;
            }
        }
        for (int i = 0; i < 5 && !handles.empty(); ++i)
            world.Delete(handles[random() % handles.size()]);

        for (int q = 0; q < 40; ++q) {
            const Vec3 point = somewhere();
            const float radius = q % 10 == 0 ? 5000.0f : static_cast<float>(random() % 60);
            const std::uint32_t model = models[random() % 3];
            ASSERT_EQ(world.ClosestOfModel(point, radius, model),
                      ClosestByScan(world, point, radius, model))
                << "round " << round << " query " << q;

            Vec3 from = somewhere();
            Vec3 to = q % 4 == 0 ? Vec3{from.x, from.y, from.z - 50.0f} : somewhere();
            const std::int32_t ignored = handles.empty() ? 0 : handles[random() % handles.size()];
            const auto [entity, t] = ProbeByScan(world, from, to, ignored);
            const sim::RayProbeHit hit = world.Probe(from, to, ignored);
            ASSERT_EQ(hit.hit, entity >= 0) << "round " << round << " probe " << q;
            if (hit.hit) {
                ASSERT_EQ(hit.entity, entity) << "round " << round << " probe " << q;
                const Vec3 end = from + (to - from) * t;
                EXPECT_FLOAT_EQ(hit.end.x, end.x);
                EXPECT_FLOAT_EQ(hit.end.y, end.y);
            }
        }
    }
}

TEST(SpatialSearch, ADeletedEntityIsNotFoundAndItsReusedHandleIsFoundWhereItNowStands) {
    World world;
    const std::int32_t first = world.CreateEntity(EntityKind::Object, 7, {100, 100, 0});
    ASSERT_EQ(world.ClosestOfModel({100, 100, 0}, 1.0f, 7), first);
    world.Delete(first);
    EXPECT_EQ(world.ClosestOfModel({100, 100, 0}, 1.0f, 7), 0);
    const std::int32_t second = world.CreateEntity(EntityKind::Object, 7, {-400, 20, 0});
    EXPECT_EQ(second, first); // the handle comes back
    EXPECT_EQ(world.ClosestOfModel({100, 100, 0}, 1.0f, 7), 0);
    EXPECT_EQ(world.ClosestOfModel({-400, 20, 0}, 1.0f, 7), second);
}

} // namespace
