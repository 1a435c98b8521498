#include "sim/SpatialGrid.h"

#include <algorithm>

namespace sim {

namespace {
template <class Kept> void Unlist(std::vector<Kept>& list, std::int32_t handle) {
    auto found = std::find_if(list.begin(), list.end(),
                              [handle](const Kept& k) { return k.handle == handle; });
    if (found == list.end())
        return;
    *found = list.back();
    list.pop_back();
}
} // namespace

void SpatialGrid::Place(std::int32_t handle, const Entity* entity, Vec3 position, float radius) {
    Spot spot;
    spot.apart = !Reachable(position) || !(radius <= kCell);
    if (!spot.apart)
        spot.key = Key(CellOf(position.x), CellOf(position.y));
    auto [found, added] = spots_.try_emplace(handle, spot);
    if (!added) {
        if (found->second.apart == spot.apart && found->second.key == spot.key)
            return; // still in its cell
        Remove(handle);
        spots_.emplace(handle, spot);
    }
    if (spot.apart)
        apart_.push_back({handle, entity});
    else
        cells_[spot.key].push_back({handle, entity});
}

void SpatialGrid::Remove(std::int32_t handle) {
    auto found = spots_.find(handle);
    if (found == spots_.end())
        return;
    if (found->second.apart) {
        Unlist(apart_, handle);
    } else {
        auto cell = cells_.find(found->second.key);
        if (cell != cells_.end()) {
            Unlist(cell->second, handle);
            if (cell->second.empty())
                cells_.erase(cell);
        }
    }
    spots_.erase(found);
}

void SpatialGrid::Clear() {
    spots_.clear();
    cells_.clear();
    apart_.clear();
}

} // namespace sim
