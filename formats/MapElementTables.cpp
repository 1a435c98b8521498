#include "formats/MapElementTables.h"

#include "catalogues/BlipStyles.h"
#include "catalogues/RelationshipNames.h"
#include "catalogues/WeatherTypes.h"
#include "formats/MapRanges.h"
#include "formats/MapTableBuilder.h"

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

// The clock: hours, minutes, seconds.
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

// Each row: the attribute, the record's field, the value's form in the file,
// when it is written, how it is read, its default; then its range, the check
// run after it is read, and its place in the reading order where that is not
// the file's.

MapElementTable<MapWorldSettings> BuildWorldSettings() {
    using S = MapWorldSettings;
    const auto levels = static_cast<std::int32_t>(RelationshipNames.size());
    // Read: the relations, the flags, the snow, the weather, the clock.
    Builder<S> t("WorldSettings");
    t.Row("DisablePeds", MapFieldOf<&S::DisablePeds>(), K::Bool, W::Always, Rd::Optional, false)
        .ReadStep(2);
    t.Row("Guarmahorizon", MapFieldOf<&S::Guarmahorizon>(), K::Bool, W::Always, Rd::Required, false)
        .ReadStep(3);
    t.Row("SnowCoverage", MapFieldOf<&S::SnowCoverage>(), K::Int, W::Always, Rd::Required, 0)
        .Range(IntRange(map_ranges::kSnowMin, map_ranges::kSnowMax))
        .ReadStep(5);
    t.Row("NoTrains", MapFieldOf<&S::NoTrains>(), K::Bool, W::Always, Rd::Required, false)
        .ReadStep(4);
    t.Row("Weather", MapFieldOf<&S::Weather>(), K::Int, W::Always, Rd::Required, NoWeatherIndex)
        .Range(KnownRange(IsWeatherOrNone, NoWeatherIndex, "-1 (the game's weather)"))
        .ReadStep(6);
    t.Row(kClockNames[0], MapFieldOf<&S::clock>(0), K::Int, W::Always, Rd::Required, 0)
        .Range(IntRange(0, map_ranges::kHourMax))
        .ReadStep(7);
    t.Row(kClockNames[1], MapFieldOf<&S::clock>(1), K::Int, W::Always, Rd::Required, 0)
        .Range(IntRange(0, map_ranges::kMinuteMax))
        .ReadStep(7);
    t.Row(kClockNames[2], MapFieldOf<&S::clock>(2), K::Int, W::Always, Rd::Required, 0)
        .Range(IntRange(0, map_ranges::kSecondMax))
        .After(KeepWholeClock)
        .ReadStep(7);
    t.Row("Time_Freezed", MapFieldOf<&S::Time_Freezed>(), K::Bool, W::Always, Rd::Required, false)
        .ReadStep(8);
    for (std::size_t i = 0; i < 21; ++i)
        t.Row(kRelationNames[i], MapFieldOf<&S::relations>(i), K::Int, W::Always, Rd::Optional, 0)
            .Range(IntRange(0, levels - 1))
            .ReadStep(1);
    return t.Done();
}

MapElementTable<MapObject> BuildObject() {
    using O = MapObject;
    Builder<O> t("Object");
    t.Row("Hash", MapFieldOf<&O::Hash>(), K::Hash, W::Always, Rd::Optional, 0);
    t.Vector<&O::position>("Position", Rd::Required);
    t.Vector<&O::rotation>("Rotation", Rd::Required);
    t.Row("TextureVariation", MapFieldOf<&O::TextureVariation>(), K::Int, W::Always, Rd::Optional,
          0);
    // Objects are always placed collidable; the attribute is for the other
    // tools that read these files.
    t.Row("Collision", MapFieldAlwaysTrue<O>(), K::Bool, W::Always, Rd::NotRead, true);
    t.Row("Dynamic", MapFieldOf<&O::Dynamic>(), K::Bool, W::Always, Rd::Optional, true);
    // Without a distance of its own the object is written with 100.
    t.Row("LOD", MapFieldOf<&O::LOD>(), K::Int, W::Always, Rd::IfPresent, 100)
        .Range(IntRange(map_ranges::kLodMin, std::numeric_limits<std::int32_t>::max()));
    t.Row("BlipHash", MapFieldOf<&O::BlipHash>(), K::Hash, W::Always, Rd::Optional, 0);
    t.Row("BlipType", MapFieldOf<&O::BlipType>(), K::Int, W::Always, Rd::Optional, 0)
        .Range(KnownRange(IsBlipStyle, 0, "0 (no blip)"))
        .After(DropBlipHashWithType<O>);
    t.Row("Script", MapFieldOf<&O::Script>(), K::Text, W::WhenPresent, Rd::IfPresent, std::string())
        .After(CheckScript<O>);
    // Added after the attributes maps have always had, and only when set, so
    // that the maps of objects without it stay as they were.
    t.Row("Frozen", MapFieldOf<&O::Frozen>(), K::Bool, W::WhenNotDefault, Rd::Optional, false);
    return t.Done();
}

MapElementTable<MapPickup> BuildPickup() {
    using P = MapPickup;
    Builder<P> t("PickupObject");
    t.Row("PickupHash", MapFieldOf<&P::PickupHash>(), K::Hash, W::Always, Rd::Optional, 0);
    t.Row("ModelHash", MapFieldOf<&P::ModelHash>(), K::Hash, W::Always, Rd::Optional, 0)
        .After(ReportPickupWithoutHash);
    t.Row("Glow", MapFieldOf<&P::Glow>(), K::Int, W::Always, Rd::Optional, 1).After(GlowIsOnOrOff);
    t.Row("Time", MapFieldOf<&P::Time>(), K::Int, W::Always, Rd::Optional, 0);
    t.Row("BlipHash", MapFieldOf<&P::BlipHash>(), K::Hash, W::Always, Rd::Optional, 0);
    t.Row("BlipType", MapFieldOf<&P::BlipType>(), K::Int, W::Always, Rd::Optional, 0)
        .Range(KnownRange(IsBlipStyle, 0, "0 (no blip)"))
        .After(DropBlipHashWithType<P>);
    t.Vector<&P::position>("Position", Rd::Required);
    t.Vector<&P::rotation>("Rotation", Rd::Optional);
    return t.Done();
}

MapElementTable<MapLight> BuildLight() {
    using L = MapLight;
    const MapRange colour = IntRange(map_ranges::kColourMin, map_ranges::kColourMax);
    // Read: the id, the colour, the position, the range, the intensity, the
    // script.
    Builder<L> t("Light");
    t.Row("id", MapFieldOf<&L::id>(), K::Int, W::Always, Rd::Required, 0).ReadStep(1);
    t.Vector<&L::position>("Position", Rd::Required).ReadStep(3);
    t.Row("R", MapFieldOf<&L::R>(), K::Int, W::Always, Rd::Required, 255).Range(colour).ReadStep(2);
    t.Row("G", MapFieldOf<&L::G>(), K::Int, W::Always, Rd::Required, 255).Range(colour).ReadStep(2);
    t.Row("B", MapFieldOf<&L::B>(), K::Int, W::Always, Rd::Required, 255).Range(colour).ReadStep(2);
    t.Row("Range", MapFieldOf<&L::Range>(), K::Rounded, W::Always, Rd::Required, 10.0f).ReadStep(4);
    t.Row("Intensity", MapFieldOf<&L::Intensity>(), K::Rounded, W::Always, Rd::Required, 100.0f)
        .ReadStep(5);
    t.Row("Script", MapFieldOf<&L::Script>(), K::Text, W::WhenPresent, Rd::IfPresent, std::string())
        .After(CheckScript<L>)
        .ReadStep(6);
    return t.Done();
}

MapElementTable<MapEffect> BuildEffect() {
    using F = MapEffect;
    // Read: the asset and effect names, the position, the offset, the
    // rotation, the scale.
    Builder<F> t("Effect");
    // The handle the effect had in the game that saved it.
    t.Row("id", MapFieldOf<&F::id>(), K::Int, W::Always, Rd::NotRead, 0);
    t.Vector<&F::position>("Position", Rd::Required).ReadStep(3);
    t.Row("Asset", MapFieldOf<&F::Asset>(), K::Text, W::Always, Rd::Required, std::string())
        .ReadStep(1);
    t.Row("Effect", MapFieldOf<&F::Effect>(), K::Text, W::Always, Rd::Required, std::string())
        .ReadStep(2);
    t.Row("Scale", MapFieldOf<&F::Scale>(), K::Float, W::Always, Rd::Required, 1.0f)
        .Range(FloatRange(map_ranges::kEffectScaleMin, map_ranges::kEffectScaleMax))
        .ReadStep(6);
    t.Vector<&F::offset>("Offset", Rd::Required).ReadStep(4);
    t.Vector<&F::rotation>("Rotation", Rd::Required).ReadStep(5);
    return t.Done();
}

MapElementTable<MapVehicle> BuildVehicle() {
    using V = MapVehicle;
    Builder<V> t("Vehicle");
    // The handle the vehicle had in the game that saved it.
    t.Row("id", MapFieldOf<&V::id>(), K::Int, W::Always, Rd::NotRead, 0);
    t.Row("Hash", MapFieldOf<&V::Hash>(), K::Hash, W::Always, Rd::Required, 0);
    t.Vector<&V::position>("Position", Rd::Required);
    t.Row("Rotation_x", MapFieldOf<&V::rotation>(0), K::Rounded, W::Always, Rd::Required, 0.0f);
    t.Row("Rotation_y", MapFieldOf<&V::rotation>(1), K::Rounded, W::Always, Rd::Required, 0.0f);
    // Maps of vehicles standing upright may leave out the heading.
    t.Row("Rotation_z", MapFieldOf<&V::rotation>(2), K::Rounded, W::Always, Rd::Optional, 0.0f);
    return t.Done();
}

} // namespace

const char* const* MapRelationAttributeNames() {
    return kRelationNames;
}

const MapElementTable<MapData>& MapMetaTable() {
    static const MapElementTable<MapData> table = [] {
        Builder<MapData> t("MapMeta");
        t.Row("Creator", MapFieldOf<&MapData::Creator>(), K::Text, W::Always, Rd::Optional,
              std::string());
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
        t.Row("Set", MapFieldOf<&MapSpawnpoint::Set>(), K::Bool, W::Always, Rd::Required, false);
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
        t.Row("Hash", MapFieldOf<&MapDeletedObject::Hash>(), K::Hash, W::Always, Rd::Optional, 0);
        t.Vector<&MapDeletedObject::position>("Position", Rd::Required);
        return t.Done();
    }();
    return table;
}
