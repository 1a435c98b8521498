#include "files/MapElementTables.h"

#include "catalogues/BlipStyles.h"
#include "catalogues/RelationshipNames.h"
#include "catalogues/WeatherTypes.h"
#include "files/MapRanges.h"
#include "files/MapTableBuilder.h"

using namespace map_table;

namespace {

const char* const kRelationNames[21] = {
    "Player_And_Group_1_Relation", "Player_And_Group_2_Relation", "Player_And_Group_3_Relation",
    "Player_And_Group_4_Relation", "Player_And_Group_5_Relation", "Player_And_Group_6_Relation",
    "Group_1_And_2_Relation",      "Group_1_And_3_Relation",      "Group_1_And_4_Relation",
    "Group_1_And_5_Relation",      "Group_1_And_6_Relation",      "Group_2_And_3_Relation",
    "Group_2_And_4_Relation",      "Group_2_And_5_Relation",      "Group_2_And_6_Relation",
    "Group_3_And_4_Relation",      "Group_3_And_5_Relation",      "Group_3_And_6_Relation",
    "Group_4_And_5_Relation",      "Group_4_And_6_Relation",      "Group_5_And_6_Relation",
};

bool IsWeatherOrNone(std::int32_t index) {
    return index == NoWeatherIndex || WeatherTypeName(index).has_value();
}

bool IsBlipStyle(std::int32_t index) {
    return BlipStyleName(index).has_value();
}

// A blip type the catalogue does not know takes its hash with it.
template <typename R> void DropBlipHashWithType(R& record, MapAttributeReader&, bool replaced) {
    if (replaced)
        record.BlipHash = 0;
}

// The three parts of the clock.
const char* const kClockNames[3] = {"Time_Hour", "Time_Minutes", "Time_Seconds"};

// The clock is kept only when the file has all three of its attributes;
// otherwise the game's clock is left as it is.
void KeepWholeClock(MapWorldSettings& s, MapAttributeReader& in, bool) {
    for (const char* name : kClockNames)
        if (!in.Has(name))
            s.clock.reset();
}

void ReportPickupWithoutHash(MapPickup& p, MapAttributeReader& in, bool) {
    if (p.PickupHash == 0 || p.ModelHash == 0)
        in.Report(std::string("with ") + (p.PickupHash == 0 ? "PickupHash" : "ModelHash") +
                  " 0 is not placed");
}

void GlowIsOnOrOff(MapPickup& p, MapAttributeReader&, bool) {
    p.Glow = p.Glow != 0 ? 1 : 0;
}

MapElementTable<MapWorldSettings> BuildWorldSettings() {
    Builder<MapWorldSettings> t("WorldSettings");
    // Read order: the relations, then the flags, the snow, the weather and
    // the clock.
    t.Row("DisablePeds", MapFieldOf<&MapWorldSettings::DisablePeds>(), K::Bool, Rd::Optional, false,
          2);
    t.Row("Guarmahorizon", MapFieldOf<&MapWorldSettings::Guarmahorizon>(), K::Bool, Rd::Required,
          false, 3);
    t.Row("SnowCoverage", MapFieldOf<&MapWorldSettings::SnowCoverage>(), K::Int, Rd::Required,
          std::int32_t{0}, 5)
        .range = IntRange(map_ranges::kSnowMin, map_ranges::kSnowMax);
    t.Row("NoTrains", MapFieldOf<&MapWorldSettings::NoTrains>(), K::Bool, Rd::Required, false, 4);
    t.Row("Weather", MapFieldOf<&MapWorldSettings::Weather>(), K::Int, Rd::Required,
          std::int32_t{NoWeatherIndex}, 6)
        .range = KnownRange(IsWeatherOrNone, NoWeatherIndex, "-1 (the game's weather)");
    t.Row(kClockNames[0], MapFieldOf<&MapWorldSettings::clock>(0), K::Int, Rd::Required,
          std::int32_t{0}, 7)
        .range = IntRange(0, map_ranges::kHourMax);
    t.Row(kClockNames[1], MapFieldOf<&MapWorldSettings::clock>(1), K::Int, Rd::Required,
          std::int32_t{0}, 7)
        .range = IntRange(0, map_ranges::kMinuteMax);
    MapAttribute<MapWorldSettings>& seconds =
        t.Row(kClockNames[2], MapFieldOf<&MapWorldSettings::clock>(2), K::Int, Rd::Required,
              std::int32_t{0}, 7);
    seconds.range = IntRange(0, map_ranges::kSecondMax);
    seconds.after = KeepWholeClock;
    t.Row("Time_Freezed", MapFieldOf<&MapWorldSettings::Time_Freezed>(), K::Bool, Rd::Required,
          false, 8);
    const auto levels = static_cast<std::int32_t>(RelationshipNames.size());
    for (std::size_t i = 0; i < 21; ++i)
        t.Row(kRelationNames[i], MapFieldOf<&MapWorldSettings::relations>(i), K::Int, Rd::Optional,
              std::int32_t{0}, 1)
            .range = IntRange(0, levels - 1);
    return t.Done();
}

MapElementTable<MapObject> BuildObject() {
    Builder<MapObject> t("Object");
    t.Row("Hash", MapFieldOf<&MapObject::Hash>(), K::Hash, Rd::Optional, std::int32_t{0});
    t.Vector<&MapObject::position>("Position", Rd::Required);
    t.Vector<&MapObject::rotation>("Rotation", Rd::Required);
    t.Row("TextureVariation", MapFieldOf<&MapObject::TextureVariation>(), K::Int, Rd::Optional,
          std::int32_t{0});
    // Objects are always placed collidable; the attribute is for the other
    // tools that read these files.
    t.Row("Collision", MapFieldAlwaysTrue<MapObject>(), K::Bool, Rd::NotRead, true);
    t.Row("Dynamic", MapFieldOf<&MapObject::Dynamic>(), K::Bool, Rd::Optional, true);
    // Without a distance of its own the object is written with 100.
    t.Row("LOD", MapFieldOf<&MapObject::LOD>(), K::Int, Rd::IfPresent, std::int32_t{100}).range =
        IntRange(map_ranges::kLodMin, std::numeric_limits<std::int32_t>::max());
    t.Row("BlipHash", MapFieldOf<&MapObject::BlipHash>(), K::Hash, Rd::Optional, std::int32_t{0});
    MapAttribute<MapObject>& blip = t.Row("BlipType", MapFieldOf<&MapObject::BlipType>(), K::Int,
                                          Rd::Optional, std::int32_t{0});
    blip.range = KnownRange(IsBlipStyle, 0, "0 (no blip)");
    blip.after = DropBlipHashWithType<MapObject>;
    MapAttribute<MapObject>& script =
        t.Row("Script", MapFieldOf<&MapObject::Script>(), K::Text, Rd::IfPresent, std::string());
    script.written = W::WhenPresent;
    script.after = CheckScript<MapObject>;
    // Added after the attributes maps have always had, and only when set, so
    // that the maps of objects without it stay as they were.
    t.Row("Frozen", MapFieldOf<&MapObject::Frozen>(), K::Bool, Rd::Optional, false).written =
        W::WhenNotDefault;
    return t.Done();
}

MapElementTable<MapPickup> BuildPickup() {
    Builder<MapPickup> t("PickupObject");
    t.Row("PickupHash", MapFieldOf<&MapPickup::PickupHash>(), K::Hash, Rd::Optional,
          std::int32_t{0});
    t.Row("ModelHash", MapFieldOf<&MapPickup::ModelHash>(), K::Hash, Rd::Optional, std::int32_t{0})
        .after = ReportPickupWithoutHash;
    t.Row("Glow", MapFieldOf<&MapPickup::Glow>(), K::Int, Rd::Optional, std::int32_t{1}).after =
        GlowIsOnOrOff;
    t.Row("Time", MapFieldOf<&MapPickup::Time>(), K::Int, Rd::Optional, std::int32_t{0});
    t.Row("BlipHash", MapFieldOf<&MapPickup::BlipHash>(), K::Hash, Rd::Optional, std::int32_t{0});
    MapAttribute<MapPickup>& blip = t.Row("BlipType", MapFieldOf<&MapPickup::BlipType>(), K::Int,
                                          Rd::Optional, std::int32_t{0});
    blip.range = KnownRange(IsBlipStyle, 0, "0 (no blip)");
    blip.after = DropBlipHashWithType<MapPickup>;
    t.Vector<&MapPickup::position>("Position", Rd::Required);
    t.Vector<&MapPickup::rotation>("Rotation", Rd::Optional);
    return t.Done();
}

MapElementTable<MapLight> BuildLight() {
    Builder<MapLight> t("Light");
    // Read order: the id, the colour, the position, the range, the
    // intensity and the script.
    t.Row("id", MapFieldOf<&MapLight::id>(), K::Int, Rd::Required, std::int32_t{0}, 1);
    t.Vector<&MapLight::position>("Position", Rd::Required, 3);
    t.Row("R", MapFieldOf<&MapLight::R>(), K::Int, Rd::Required, std::int32_t{255}, 2).range =
        IntRange(map_ranges::kColourMin, map_ranges::kColourMax);
    t.Row("G", MapFieldOf<&MapLight::G>(), K::Int, Rd::Required, std::int32_t{255}, 2).range =
        IntRange(map_ranges::kColourMin, map_ranges::kColourMax);
    t.Row("B", MapFieldOf<&MapLight::B>(), K::Int, Rd::Required, std::int32_t{255}, 2).range =
        IntRange(map_ranges::kColourMin, map_ranges::kColourMax);
    t.Row("Range", MapFieldOf<&MapLight::Range>(), K::Rounded, Rd::Required, 10.0f, 4);
    t.Row("Intensity", MapFieldOf<&MapLight::Intensity>(), K::Rounded, Rd::Required, 100.0f, 5);
    MapAttribute<MapLight>& script =
        t.Row("Script", MapFieldOf<&MapLight::Script>(), K::Text, Rd::IfPresent, std::string(), 6);
    script.written = W::WhenPresent;
    script.after = CheckScript<MapLight>;
    return t.Done();
}

MapElementTable<MapEffect> BuildEffect() {
    Builder<MapEffect> t("Effect");
    // Read order: the asset and effect names, the position, the offset, the
    // rotation and the scale. The id is the handle the effect had in the
    // game that saved it.
    t.Row("id", MapFieldOf<&MapEffect::id>(), K::Int, Rd::NotRead, std::int32_t{0});
    t.Vector<&MapEffect::position>("Position", Rd::Required, 3);
    t.Row("Asset", MapFieldOf<&MapEffect::Asset>(), K::Text, Rd::Required, std::string(), 1);
    t.Row("Effect", MapFieldOf<&MapEffect::Effect>(), K::Text, Rd::Required, std::string(), 2);
    t.Row("Scale", MapFieldOf<&MapEffect::Scale>(), K::Float, Rd::Required, 1.0f, 6).range =
        FloatRange(map_ranges::kEffectScaleMin, map_ranges::kEffectScaleMax);
    t.Vector<&MapEffect::offset>("Offset", Rd::Required, 4);
    t.Vector<&MapEffect::rotation>("Rotation", Rd::Required, 5);
    return t.Done();
}

MapElementTable<MapVehicle> BuildVehicle() {
    Builder<MapVehicle> t("Vehicle");
    // The handle the vehicle had in the game that saved it.
    t.Row("id", MapFieldOf<&MapVehicle::id>(), K::Int, Rd::NotRead, std::int32_t{0});
    t.Row("Hash", MapFieldOf<&MapVehicle::Hash>(), K::Hash, Rd::Required, std::int32_t{0});
    t.Vector<&MapVehicle::position>("Position", Rd::Required);
    t.Vector<&MapVehicle::rotation>("Rotation", Rd::Required);
    // Maps of vehicles standing upright may leave out the heading.
    t.Last().read = Rd::Optional;
    return t.Done();
}

} // namespace

const char* const* MapRelationAttributeNames() {
    return kRelationNames;
}

const MapElementTable<MapData>& MapMetaTable() {
    static const MapElementTable<MapData> table = [] {
        Builder<MapData> t("MapMeta");
        t.Row("Creator", MapFieldOf<&MapData::Creator>(), K::Text, Rd::Optional, std::string());
        return t.Done();
    }();
    return table;
}

const MapElementTable<MapWorldSettings>& WorldSettingsTable() {
    static const MapElementTable<MapWorldSettings> table = BuildWorldSettings();
    return table;
}

const MapElementTable<MapSpawnpoint>& SpawnpointTable() {
    static const MapElementTable<MapSpawnpoint> table = [] {
        Builder<MapSpawnpoint> t("Spawnpoint");
        t.Row("Set", MapFieldOf<&MapSpawnpoint::Set>(), K::Bool, Rd::Required, false);
        t.Vector<&MapSpawnpoint::position>("Position", Rd::Required);
        return t.Done();
    }();
    return table;
}

const MapElementTable<MapObject>& ObjectTable() {
    static const MapElementTable<MapObject> table = BuildObject();
    return table;
}

const MapElementTable<MapPickup>& PickupTable() {
    static const MapElementTable<MapPickup> table = BuildPickup();
    return table;
}

const MapElementTable<MapLight>& LightTable() {
    static const MapElementTable<MapLight> table = BuildLight();
    return table;
}

const MapElementTable<MapEffect>& EffectTable() {
    static const MapElementTable<MapEffect> table = BuildEffect();
    return table;
}

const MapElementTable<MapVehicle>& VehicleTable() {
    static const MapElementTable<MapVehicle> table = BuildVehicle();
    return table;
}

const MapElementTable<MapDeletedObject>& DeletedObjectTable() {
    static const MapElementTable<MapDeletedObject> table = [] {
        Builder<MapDeletedObject> t("DeletedObject");
        t.Row("Hash", MapFieldOf<&MapDeletedObject::Hash>(), K::Hash, Rd::Optional,
              std::int32_t{0});
        t.Vector<&MapDeletedObject::position>("Position", Rd::Required);
        return t.Done();
    }();
    return table;
}
