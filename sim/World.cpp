#include "sim/World.h"

#include "sim/Joaat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sim {

World::World() {
    playerPed_ = CreateEntity(EntityKind::Ped, Joaat("player_zero"), {0.0f, 0.0f, groundZ});
    Find(playerPed_)->radius = 0.6f;
}

std::int32_t World::NewHandle() {
    if (nextHandle_ == std::numeric_limits<std::int32_t>::max())
        nextHandle_ = 0x100;
    return nextHandle_++;
}

std::int32_t World::CreateEntity(EntityKind kind, std::uint32_t model, Vec3 position) {
    std::int32_t handle = 0;
    if (reuseHandles && !freed_.empty()) {
        handle = freed_.back();
        freed_.pop_back();
    } else {
        // Past a handle a test chose for its entity (CreateEntityAt).
        do
            handle = NewHandle();
        while (entities_.count(handle) != 0);
    }
    Place(handle, kind, model, position);
    return handle;
}

bool World::CreateEntityAt(std::int32_t handle, EntityKind kind, std::uint32_t model,
                           Vec3 position) {
    if (handle == 0 || entities_.count(handle) != 0)
        return false;
    freed_.erase(std::remove(freed_.begin(), freed_.end(), handle), freed_.end());
    Place(handle, kind, model, position);
    return true;
}

void World::Place(std::int32_t handle, EntityKind kind, std::uint32_t model, Vec3 position) {
    Entity e;
    e.handle = handle;
    e.kind = kind;
    e.model = model;
    e.position = position;
    Entity& kept = entities_[e.handle];
    kept = e;
    grid_.cells.Remove(e.handle);
    grid_.cells.Place(e.handle, &kept, e.position, e.radius);
}

Entity* World::Find(std::int32_t handle) {
    auto it = entities_.find(handle);
    if (it == entities_.end())
        return nullptr;
    // It may move: the grid looks again before the next search. Past one
    // entry per entity, the grid is built again instead.
    if (!grid_.rebuild) {
        grid_.unsettled.push_back(handle);
        if (grid_.unsettled.size() > entities_.size() + 64) {
            grid_.unsettled.clear();
            grid_.rebuild = true;
        }
    }
    return &it->second;
}

void World::Settle() const {
    if (grid_.rebuild) {
        grid_.cells.Clear();
        for (const auto& [handle, e] : entities_)
            grid_.cells.Place(handle, &e, e.position, e.radius);
        grid_.rebuild = false;
    } else {
        for (std::int32_t handle : grid_.unsettled) {
            auto it = entities_.find(handle);
            if (it != entities_.end())
                grid_.cells.Place(handle, &it->second, it->second.position, it->second.radius);
        }
    }
    grid_.unsettled.clear();
}

const Entity* World::Find(std::int32_t handle) const {
    auto it = entities_.find(handle);
    return it == entities_.end() ? nullptr : &it->second;
}

bool World::Delete(std::int32_t handle) {
    if (handle == playerPed_)
        return false;
    if (entities_.erase(handle) == 0)
        return false;
    grid_.cells.Remove(handle);
    freed_.push_back(handle);
    return true;
}

std::vector<std::int32_t> World::Peds() const {
    std::vector<std::int32_t> out;
    for (const auto& [handle, e] : entities_)
        if (e.kind == EntityKind::Ped)
            out.push_back(handle);
    return out;
}

std::int32_t World::ClosestOfModel(Vec3 point, float radius, std::uint32_t model) const {
    Settle();
    std::int32_t best = 0;
    float bestDistance = radius;
    // Of equally close ones, the last by handle.
    auto consider = [&](std::int32_t handle, const Entity& e) {
        if (e.model != model || e.kind != EntityKind::Object)
            return;
        float d = Length(e.position - point);
        if (d < bestDistance || (d == bestDistance && handle > best)) {
            bestDistance = d;
            best = handle;
        }
    };
    if (!(radius >= 0.0f))
        return 0;
    // A metre more on every side, against rounding at the box's edge.
    const float reach = radius + 1.0f;
    grid_.cells.VisitBox(point.x - reach, point.y - reach, point.x + reach, point.y + reach,
                         consider);
    return best;
}

RayProbeHit World::Probe(Vec3 from, Vec3 to, std::int32_t ignored) const {
    RayProbeHit result;
    Vec3 dir = to - from;
    float bestT = std::numeric_limits<float>::infinity();

    if (dir.z != 0.0f) {
        float t = (groundZ - from.z) / dir.z;
        if (t >= 0.0f && t <= 1.0f) {
            bestT = t;
            result.hit = true;
            result.entity = 0;
            result.normal = {0.0f, 0.0f, 1.0f};
        }
    }

    float a = Dot(dir, dir);
    if (a > 0.0f) {
        Settle();
        // Of equally near hits, the ground's, then the first by handle.
        grid_.cells.VisitAlong(from, to, [&](std::int32_t handle, const Entity& e) {
            if (handle == ignored || !e.collision)
                return;
            Vec3 oc = from - e.position;
            float b = 2.0f * Dot(oc, dir);
            float c = Dot(oc, oc) - e.radius * e.radius;
            float disc = b * b - 4.0f * a * c;
            if (disc < 0.0f)
                return;
            if ((-b + std::sqrt(disc)) / (2.0f * a) < 0.0f)
                return; // the sphere lies behind the probe's start
            float t = (-b - std::sqrt(disc)) / (2.0f * a);
            if (t < 0.0f)
                t = 0.0f; // the probe starts inside the sphere
            const bool nearer =
                t < bestT || (t == bestT && result.entity != 0 && handle < result.entity);
            if (t <= 1.0f && nearer) {
                bestT = t;
                result.hit = true;
                result.entity = handle;
                Vec3 point = from + dir * t;
                Vec3 n = point - e.position;
                float len = Length(n);
                result.normal = len > 0.0f ? n * (1.0f / len) : Vec3{0.0f, 0.0f, 1.0f};
            }
        });
    }
    if (result.hit)
        result.end = from + dir * bestT;
    return result;
}

} // namespace sim
