// Every attribute a map element may leave out: an element written with every
// attribute, that one taken out, loads with the default docs/files.md and the
// format give it, silently. The defaults are written out here, not taken from
// the tables, so a default changed in a table by hand is seen.
#include "MapElementSlots.h"
#include "catalogues/FaceFeatureKeys.h"
#include "formats/MapElementTables.h"
#include "formats/MapReader.h"
#include "formats/MapWriter.h"
#include "formats/SafeSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace {

// What an element without the attribute loads with: a value, or nothing
// (the attribute stands for nothing when absent).
using Expected = std::optional<MapValue>;

// Keyed "<element> <attribute>".
std::map<std::string, Expected> DocumentedDefaults() {
    std::map<std::string, Expected> d = {
        {"MapMeta Creator", MapValue(std::string())},
        {"WorldSettings DisablePeds", MapValue(false)},
        {"Object Hash", MapValue(std::int32_t{0})},
        {"Object TextureVariation", MapValue(std::int32_t{0})},
        {"Object Dynamic", MapValue(true)},
        {"Object LOD", std::nullopt}, // the game's own distance
        {"Object BlipHash", MapValue(std::int32_t{0})},
        {"Object BlipType", MapValue(std::int32_t{0})},
        {"Object Script", std::nullopt},
        {"Object Frozen", MapValue(false)},
        {"PickupObject PickupHash", MapValue(std::int32_t{0})},
        {"PickupObject ModelHash", MapValue(std::int32_t{0})},
        {"PickupObject Glow", MapValue(std::int32_t{1})},
        {"PickupObject Time", MapValue(std::int32_t{0})},
        {"PickupObject BlipHash", MapValue(std::int32_t{0})},
        {"PickupObject BlipType", MapValue(std::int32_t{0})},
        {"PickupObject Rotation_x", MapValue(0.0f)},
        {"PickupObject Rotation_y", MapValue(0.0f)},
        {"PickupObject Rotation_z", MapValue(0.0f)},
        {"Light Script", std::nullopt},
        {"Vehicle Rotation_z", MapValue(0.0f)},
        {"Ped Preset", MapValue(std::int32_t{-1})},
        {"Ped Anklecuffed", MapValue(false)},
        {"Ped Weapon", MapValue(std::int32_t{-1})},
        {"Ped Gravity", MapValue(true)},
        {"Ped Scenario", MapValue(std::string())},
        {"Ped Script", std::nullopt},
        {"Ped Coat", MapValue(std::int32_t{-1})},
        {"Ped Gunbelt", MapValue(std::int32_t{-1})},
        {"Ped Drunk", MapValue(false)},
        {"Ped DropWeaponOnDeath", MapValue(false)},
        {"DeletedObject Hash", MapValue(std::int32_t{0})},
    };
    const char* const* relations = MapRelationAttributeNames();
    for (std::size_t i = 0; i < 21; ++i)
        d[std::string("WorldSettings ") + relations[i]] = MapValue(std::int32_t{0});
    for (const FaceFeatureKey& key : FaceFeatureKeys)
        d["Ped " + std::string(key.Key)] = MapValue(0.0f); // the game's own value
    return d;
}

using formats_test::Got;
using formats_test::Put;

// A value the row takes in range that is not its default, so that the
// element written has every attribute at something else.
template <typename R> MapValue NotTheDefault(const MapAttribute<R>& row) {
    const MapRange& range = row.range;
    const auto* number = std::get_if<std::int32_t>(&row.fallback);
    switch (range.kind) {
    case MapRange::Kind::Known:
        for (std::int32_t v = -1; v < 2000; ++v)
            if (v != *number && range.known(v))
                return v;
        break;
    case MapRange::Kind::Int:
        return *number != range.intLow ? range.intLow : range.intHigh;
    case MapRange::Kind::Float:
        return std::get<float>(row.fallback) != range.floatLow ? range.floatLow
                                                               : range.floatLow + 1.0f;
    case MapRange::Kind::None:
        break;
    }
    if (number != nullptr)
        return *number + 1;
    if (const auto* f = std::get_if<float>(&row.fallback))
        return *f + 0.5f;
    if (const auto* b = std::get_if<bool>(&row.fallback))
        return !*b;
    return std::string("sample.chai");
}

bool MayBeLeftOut(MapRead read) {
    return read == MapRead::Optional || read == MapRead::IfPresent;
}

std::string Text(const Expected& value) {
    if (!value)
        return "nothing";
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return "\"" + v + "\"";
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else
                return std::to_string(v);
        },
        *value);
}

// Each row that may be left out, left out of an element that has every
// other attribute; `covered` collects the rows.
template <typename R>
void CheckLeftOut(const MapElementTable<R>& table, const std::map<std::string, Expected>& defaults,
                  std::set<std::string>& covered) {
    R full;
    for (const MapAttribute<R>& row : table.rows)
        row.field.set(full, row.field.index, NotTheDefault(row));
    MapData map;
    Put(map, full);
    tinyxml2::XMLDocument written;
    BuildMapDocument(written, map);

    for (const MapAttribute<R>& row : table.rows) {
        if (!MayBeLeftOut(row.read))
            continue;
        const std::string key = std::string(table.element) + " " + row.name;
        SCOPED_TRACE(key);
        covered.insert(key);
        const auto expected = defaults.find(key);
        ASSERT_NE(expected, defaults.end()) << "no documented default";

        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(PrintDocument(written).c_str()), tinyxml2::XML_SUCCESS);
        tinyxml2::XMLElement* element = document.RootElement()->FirstChildElement(table.element);
        ASSERT_NE(element, nullptr);
        ASSERT_NE(element->Attribute(row.name.c_str()), nullptr) << "not written";
        element->DeleteAttribute(row.name.c_str());
        tinyxml2::XMLDocument without;
        const std::string text = PrintDocument(document);
        const MapReading reading = ReadMapDocument(without.Parse(text.c_str()), without);
        ASSERT_TRUE(reading.map);
        for (const ReportLine& line : reading.report.lines)
            EXPECT_EQ(line.text.find(" without " + row.name), std::string::npos) << line.text;

        const R* record = Got(*reading.map, &full);
        if (key == "DeletedObject Hash") {
            // Hash 0 names no world object: the element is refused.
            EXPECT_EQ(record, nullptr);
            EXPECT_TRUE(std::any_of(
                reading.report.lines.begin(), reading.report.lines.end(),
                [](const ReportLine& line) { return line.text == "[DeletedObject] - Invalid!"; }));
            continue;
        }
        ASSERT_NE(record, nullptr);
        const Expected loaded = row.field.get(*record, row.field.index);
        EXPECT_EQ(loaded, expected->second)
            << "loads with " << Text(loaded) << ", documented " << Text(expected->second);
    }
}

TEST(MapDefaults, EveryAttributeAnElementMayLeaveOutLoadsWithItsDocumentedDefault) {
    const std::map<std::string, Expected> defaults = DocumentedDefaults();
    std::set<std::string> covered;
    CheckLeftOut(MapMetaTable(), defaults, covered);
    CheckLeftOut(WorldSettingsTable(), defaults, covered);
    CheckLeftOut(SpawnpointTable(), defaults, covered);
    CheckLeftOut(ObjectTable(), defaults, covered);
    CheckLeftOut(PickupTable(), defaults, covered);
    CheckLeftOut(LightTable(), defaults, covered);
    CheckLeftOut(EffectTable(), defaults, covered);
    CheckLeftOut(VehicleTable(), defaults, covered);
    CheckLeftOut(PedTable(), defaults, covered);
    CheckLeftOut(DeletedObjectTable(), defaults, covered);
    // Every documented default belongs to a row that may be left out.
    std::set<std::string> documented;
    for (const auto& [key, value] : defaults)
        documented.insert(key);
    EXPECT_EQ(covered, documented);
}

} // namespace
