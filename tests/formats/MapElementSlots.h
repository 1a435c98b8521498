// Where a record of each map element sits in a MapData: Put makes it the
// map's only one of its kind, Got finds it after a read (nullptr when the
// reader dropped it). The map format tests run one template per element
// over these.
#pragma once

#include "formats/MapData.h"

#include <vector>

namespace formats_test {

inline void Put(MapData& map, const MapData& meta) {
    map.Creator = meta.Creator;
}
inline void Put(MapData& map, const MapWorldSettings& s) {
    map.worldSettings = s;
}
inline void Put(MapData& map, const MapSpawnpoint& s) {
    map.spawnpoint = s;
}
inline void Put(MapData& map, const MapObject& o) {
    map.objects = {o};
}
inline void Put(MapData& map, const MapPickup& p) {
    map.pickups = {p};
}
inline void Put(MapData& map, const MapLight& l) {
    map.lights = {l};
}
inline void Put(MapData& map, const MapEffect& f) {
    map.effects = {f};
}
inline void Put(MapData& map, const MapVehicle& v) {
    map.vehicles = {v};
}
inline void Put(MapData& map, const MapPed& p) {
    map.peds = {p};
}
inline void Put(MapData& map, const MapDeletedObject& d) {
    map.deletedObjects = {d};
}

template <typename R> const R* First(const std::vector<R>& list) {
    return list.empty() ? nullptr : &list.front();
}
inline const MapData* Got(const MapData& map, const MapData*) {
    return &map;
}
inline const MapWorldSettings* Got(const MapData& map, const MapWorldSettings*) {
    return map.worldSettings ? &*map.worldSettings : nullptr;
}
inline const MapSpawnpoint* Got(const MapData& map, const MapSpawnpoint*) {
    return map.spawnpoint ? &*map.spawnpoint : nullptr;
}
inline const MapObject* Got(const MapData& map, const MapObject*) {
    return First(map.objects);
}
inline const MapPickup* Got(const MapData& map, const MapPickup*) {
    return First(map.pickups);
}
inline const MapLight* Got(const MapData& map, const MapLight*) {
    return First(map.lights);
}
inline const MapEffect* Got(const MapData& map, const MapEffect*) {
    return First(map.effects);
}
inline const MapVehicle* Got(const MapData& map, const MapVehicle*) {
    return First(map.vehicles);
}
inline const MapPed* Got(const MapData& map, const MapPed*) {
    return First(map.peds);
}
inline const MapDeletedObject* Got(const MapData& map, const MapDeletedObject*) {
    return First(map.deletedObjects);
}

} // namespace formats_test
