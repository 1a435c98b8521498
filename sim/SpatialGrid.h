#pragma once
// Where the world's entities stand, by square cells of the ground plane, so
// that a search near a point or along a probe looks at the entities close to
// it instead of every entity. An entity is kept in the cell of its position;
// one wider than a cell, or standing where no cell reaches, is kept apart and
// looked at by every search.
#include "sim/Vec3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sim {

struct Entity;

class SpatialGrid {
public:
    static constexpr float kCell = 16.0f;

    // Puts the entity where it stands now (again, when it was kept before).
    // The entity stays where it is in memory until it is removed.
    void Place(std::int32_t handle, const Entity* entity, Vec3 position, float radius);
    void Remove(std::int32_t handle);
    void Clear();

    // Every entity whose position may lie in the box [min, max] of the
    // ground plane, each once, as visit(handle, entity).
    template <class Visit>
    void VisitBox(float minX, float minY, float maxX, float maxY, Visit&& visit) const {
        for (const Kept& k : apart_)
            visit(k.handle, *k.entity);
        const std::int64_t x0 = CellOf(minX), x1 = CellOf(maxX);
        const std::int64_t y0 = CellOf(minY), y1 = CellOf(maxY);
        if (Spans(x0, x1, y0, y1))
            return VisitEveryCell(visit);
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y)
                VisitCell(x, y, visit);
    }

    // Every entity that a probe from `from` to `to` may touch (its position
    // within a cell's width of the segment, on the ground plane), each once.
    template <class Visit> void VisitAlong(Vec3 from, Vec3 to, Visit&& visit) const {
        for (const Kept& k : apart_)
            visit(k.handle, *k.entity);
        const float reach = kCell;
        const std::int64_t x0 = CellOf(std::min(from.x, to.x) - reach);
        const std::int64_t x1 = CellOf(std::max(from.x, to.x) + reach);
        const std::int64_t y0 = CellOf(std::min(from.y, to.y) - reach);
        const std::int64_t y1 = CellOf(std::max(from.y, to.y) + reach);
        if (Spans(x0, x1, 0, 0) || Spans(0, 0, y0, y1) || !Reachable(from) || !Reachable(to))
            return VisitEveryCell(visit);
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        for (std::int64_t x = x0; x <= x1; ++x) {
            // The part of the probe over this column of cells, widened.
            float t0 = 0.0f, t1 = 1.0f;
            if (dx != 0.0f) {
                const float left = static_cast<float>(x) * kCell - reach;
                const float right = static_cast<float>(x + 1) * kCell + reach;
                float a = (left - from.x) / dx, b = (right - from.x) / dx;
                if (a > b)
                    std::swap(a, b);
                t0 = std::max(t0, a);
                t1 = std::min(t1, b);
                if (t0 > t1)
                    continue;
            }
            const float ya = from.y + dy * t0, yb = from.y + dy * t1;
            const std::int64_t low = std::max(y0, CellOf(std::min(ya, yb) - reach));
            const std::int64_t high = std::min(y1, CellOf(std::max(ya, yb) + reach));
            for (std::int64_t y = low; y <= high; ++y)
                VisitCell(x, y, visit);
        }
    }

private:
    // Cells reach this far from the origin; beyond it an entity is apart.
    static constexpr float kReach = 1.0e7f;

    static bool Reachable(Vec3 p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kReach &&
               std::fabs(p.y) < kReach;
    }
    static std::int64_t CellOf(float v) {
        const float clamped = std::fmax(-kReach, std::fmin(kReach, v));
        return static_cast<std::int64_t>(std::floor(clamped / kCell));
    }
    static std::uint64_t Key(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(y);
    }
    // Whether a search over these cells would look at more cells than there
    // are in use, so that looking at every cell in use is cheaper.
    bool Spans(std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1) const {
        const double cells = static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1);
        return cells > static_cast<double>(cells_.size());
    }
    template <class Visit> void VisitCell(std::int64_t x, std::int64_t y, Visit& visit) const {
        auto found = cells_.find(Key(x, y));
        if (found != cells_.end())
            for (const Kept& k : found->second)
                visit(k.handle, *k.entity);
    }
    template <class Visit> void VisitEveryCell(Visit& visit) const {
        for (const auto& [key, kept] : cells_)
            for (const Kept& k : kept)
                visit(k.handle, *k.entity);
    }

    struct Kept {
        std::int32_t handle = 0;
        const Entity* entity = nullptr;
    };
    struct Spot {
        std::uint64_t key = 0;
        bool apart = false;
    };
    std::unordered_map<std::int32_t, Spot> spots_;
    std::unordered_map<std::uint64_t, std::vector<Kept>> cells_;
    std::vector<Kept> apart_;
};

} // namespace sim
