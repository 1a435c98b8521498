// Scenario points: made at a position or on an entity, their type, position
// and validity (GameState::scenarioPoints).
#include "sim/Host.h"
#include "sim/natives/Arguments.h"
#include "sim/natives/Natives.h"

#include <cstdint>

namespace sim {
namespace {

ScenarioPointRecord* FindPoint(NativeContext& c, int id) {
    for (ScenarioPointRecord& p : Game(c).scenarioPoints)
        if (p.id == id)
            return &p;
    return nullptr;
}

Vec3 PointPosition(NativeContext& c, const ScenarioPointRecord& p) {
    if (p.entity != 0)
        if (const Entity* e = c.host.world().Find(p.entity))
            return e->position;
    return p.at;
}

int AddPoint(NativeContext& c, std::uint32_t type, Vec3 at, std::int32_t entity) {
    ScenarioPointRecord p;
    p.id = Game(c).nextId++;
    p.type = type;
    p.at = at;
    p.entity = entity;
    Game(c).scenarioPoints.push_back(p);
    return p.id;
}
} // namespace

void RegisterScenarioNatives(NativeTable& t) {
    // On an entity, with an offset and rotation the simulation ignores.
    t.Set(0x794AB1379A74064D, [](NativeContext& c) {
        std::int32_t entity = c.args.Int(0);
        if (c.host.world().Find(entity) == nullptr)
            return;
        c.result.SetInt(AddPoint(c, c.args.UInt(1), {}, entity));
    });
    // At a position: type, x, y, z, heading.
    t.Set(0x94B745CE41DB58A1, [](NativeContext& c) {
        c.result.SetInt(AddPoint(c, c.args.UInt(0), c.args.Vector(1), 0));
    });
    t.Set(0x5AF19B6CC2115D34, [](NativeContext& c) {
        if (ScenarioPointRecord* p = FindPoint(c, c.args.Int(0)))
            p->flags[c.args.Int(1)] = c.args.Bool(2);
    });
    // Writes the ids of up to `maximum` points within the radius, nearest
    // first, and returns how many it wrote.
    t.Set(0x345EC3B7EBDE1CB5, [](NativeContext& c) {
        Vec3 centre = c.args.Vector(0);
        float radius = c.args.Float(3);
        auto* out = c.args.Pointer<std::int32_t>(4);
        int maximum = c.args.Int(5);
        std::vector<std::pair<float, int>> inside;
        for (const ScenarioPointRecord& p : Game(c).scenarioPoints) {
            float d = Length(PointPosition(c, p) - centre);
            if (d <= radius)
                inside.push_back({d, p.id});
        }
        std::sort(inside.begin(), inside.end());
        int written = 0;
        for (const auto& [d, id] : inside) {
            if (out == nullptr || written >= maximum)
                break;
            out[written++] = id;
        }
        c.result.SetInt(written);
    });
    t.Set(0xA8452DD321607029, [](NativeContext& c) {
        if (ScenarioPointRecord* p = FindPoint(c, c.args.Int(0)))
            c.result.SetVector(PointPosition(c, *p));
    });
    // The nearest scenario point of a type within a distance of a position
    // (x, y, z, type, distance, ...), or 0 when there is none.
    t.Set(0xF533D68FF970D190, [](NativeContext& c) {
        const Vec3 centre = c.args.Vector(0);
        const std::uint32_t type = c.args.UInt(3);
        const float distance = c.args.Float(4);
        int nearest = 0;
        float nearestDistance = 0.0f;
        for (const ScenarioPointRecord& p : Game(c).scenarioPoints) {
            if (p.type != type)
                continue;
            const float d = Length(PointPosition(c, p) - centre);
            if (d <= distance && (nearest == 0 || d < nearestDistance)) {
                nearest = p.id;
                nearestDistance = d;
            }
        }
        c.result.SetInt(nearest);
    });
}

} // namespace sim
