#include "RoundTrip.h"

#include "formats/MapReader.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <type_traits>

namespace soak {

namespace {

template <class T>
requires std::is_integral_v<T> std::string Text(T v) {
    return std::to_string(v);
}
std::string Text(float v) {
    char out[32];
    std::snprintf(out, sizeof out, "%.9g", static_cast<double>(v));
    return out;
}
std::string Text(const Vector3& v) {
    return Text(v.x) + "," + Text(v.y) + "," + Text(v.z);
}
std::string Text(const std::string& v) {
    return "\"" + v + "\"";
}
std::string Text(const MapClock& c) {
    return Text(c.hour) + ":" + Text(c.minutes) + ":" + Text(c.seconds);
}
template <class T> std::string Text(const std::optional<T>& v) {
    return v ? Text(*v) : std::string("(none)");
}
template <class T, std::size_t N> std::string Text(const std::array<T, N>& values) {
    std::string out;
    for (const T& v : values)
        out += Text(v) + " ";
    return out;
}

// A field the format keeps: its name and its value as text.
template <class R> struct Field {
    const char* name;
    std::function<std::string(const R&)> text;
};

#define KEPT(Record, member)                                                                       \
    Field<Record> {                                                                                \
#member, [](const Record& r) { return Text(r.member); }                                    \
    }

// The fields compared, by element: every field the map files keep. Not
// compared: the ids of peds, vehicles and effects (the game's handles, which
// a map loaded again gets anew). A field the format comes to keep gets its
// row here.
const Field<MapObject> kObjectFields[] = {
    KEPT(MapObject, Hash),     KEPT(MapObject, position), KEPT(MapObject, rotation),
    KEPT(MapObject, Dynamic),  KEPT(MapObject, LOD),      KEPT(MapObject, BlipHash),
    KEPT(MapObject, BlipType), KEPT(MapObject, Script),   KEPT(MapObject, TextureVariation),
    KEPT(MapObject, Frozen),
};
const Field<MapPickup> kPickupFields[] = {
    KEPT(MapPickup, PickupHash), KEPT(MapPickup, ModelHash), KEPT(MapPickup, BlipHash),
    KEPT(MapPickup, BlipType),   KEPT(MapPickup, position),  KEPT(MapPickup, rotation),
    KEPT(MapPickup, Glow),       KEPT(MapPickup, Time),
};
const Field<MapLight> kLightFields[] = {
    KEPT(MapLight, id), KEPT(MapLight, position), KEPT(MapLight, R),         KEPT(MapLight, G),
    KEPT(MapLight, B),  KEPT(MapLight, Range),    KEPT(MapLight, Intensity), KEPT(MapLight, Script),
};
const Field<MapEffect> kEffectFields[] = {
    KEPT(MapEffect, position), KEPT(MapEffect, Asset),  KEPT(MapEffect, Effect),
    KEPT(MapEffect, Scale),    KEPT(MapEffect, offset), KEPT(MapEffect, rotation),
};
const Field<MapVehicle> kVehicleFields[] = {
    KEPT(MapVehicle, Hash),
    KEPT(MapVehicle, position),
    KEPT(MapVehicle, rotation),
};
const Field<MapPed> kPedFields[] = {
    KEPT(MapPed, WeaponHash), KEPT(MapPed, Hash),         KEPT(MapPed, Preset),
    KEPT(MapPed, outfit),     KEPT(MapPed, position),     KEPT(MapPed, rotation),
    KEPT(MapPed, Handcuffed), KEPT(MapPed, Anklecuffed),  KEPT(MapPed, Weapon),
    KEPT(MapPed, Money),      KEPT(MapPed, Gravity),      KEPT(MapPed, Scale),
    KEPT(MapPed, Scenario),   KEPT(MapPed, Task),         KEPT(MapPed, Group),
    KEPT(MapPed, Script),     KEPT(MapPed, faceFeatures), KEPT(MapPed, Coat),
    KEPT(MapPed, Gunbelt),    KEPT(MapPed, Drunk),        KEPT(MapPed, DropWeaponOnDeath),
};
const Field<MapDeletedObject> kDeletedObjectFields[] = {
    KEPT(MapDeletedObject, Hash),
    KEPT(MapDeletedObject, position),
};
const Field<MapWorldSettings> kWorldFields[] = {
    KEPT(MapWorldSettings, DisablePeds),  KEPT(MapWorldSettings, Guarmahorizon),
    KEPT(MapWorldSettings, SnowCoverage), KEPT(MapWorldSettings, NoTrains),
    KEPT(MapWorldSettings, Weather),      KEPT(MapWorldSettings, Time_Freezed),
    KEPT(MapWorldSettings, relations),
};
const Field<MapSpawnpoint> kSpawnFields[] = {
    KEPT(MapSpawnpoint, Set),
    KEPT(MapSpawnpoint, position),
};

#undef KEPT

template <class R>
void Compare(const char* element, std::span<const Field<R>> fields, const std::vector<R>& saved,
             const std::vector<R>& again, std::vector<std::string>& out) {
    if (saved.size() != again.size()) {
        out.push_back(std::string(element) + " count: " + Text(std::int64_t(saved.size())) + " / " +
                      Text(std::int64_t(again.size())));
        return;
    }
    for (std::size_t i = 0; i < saved.size(); ++i)
        for (const Field<R>& field : fields) {
            const std::string a = field.text(saved[i]), b = field.text(again[i]);
            if (a != b)
                out.push_back(std::string(element) + " " + std::to_string(i) + " " + field.name +
                              ": " + a + " / " + b);
        }
}

template <class R> std::vector<R> AsList(const std::optional<R>& record) {
    return record ? std::vector<R>{*record} : std::vector<R>{};
}

std::optional<MapData> Read(const std::string& text) {
    tinyxml2::XMLDocument document;
    MapReading reading = ReadMapDocument(document.Parse(text.c_str(), text.size()), document);
    return reading.map;
}

} // namespace

std::vector<std::string> RoundTripDifferences(const std::string& saved, const std::string& again) {
    const std::optional<MapData> a = Read(saved), b = Read(again);
    if (!a || !b)
        return {!a ? "the saved map does not read" : "the map saved again does not read"};
    std::vector<std::string> out;
    if (a->Creator != b->Creator)
        out.push_back("Creator: " + Text(a->Creator) + " / " + Text(b->Creator));
    Compare<MapWorldSettings>("WorldSettings", kWorldFields, AsList(a->worldSettings),
                              AsList(b->worldSettings), out);
    if (a->worldSettings && b->worldSettings &&
        Text(a->worldSettings->clock) != Text(b->worldSettings->clock))
        out.push_back("WorldSettings clock: " + Text(a->worldSettings->clock) + " / " +
                      Text(b->worldSettings->clock));
    Compare<MapSpawnpoint>("Spawnpoint", kSpawnFields, AsList(a->spawnpoint), AsList(b->spawnpoint),
                           out);
    Compare<MapObject>("Object", kObjectFields, a->objects, b->objects, out);
    Compare<MapPickup>("PickupObject", kPickupFields, a->pickups, b->pickups, out);
    Compare<MapLight>("Light", kLightFields, a->lights, b->lights, out);
    Compare<MapEffect>("Effect", kEffectFields, a->effects, b->effects, out);
    Compare<MapVehicle>("Vehicle", kVehicleFields, a->vehicles, b->vehicles, out);
    Compare<MapPed>("Ped", kPedFields, a->peds, b->peds, out);
    Compare<MapDeletedObject>("DeletedObject", kDeletedObjectFields, a->deletedObjects,
                              b->deletedObjects, out);
    return out;
}

} // namespace soak
