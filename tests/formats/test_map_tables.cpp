// The element tables (formats/MapElementTables.h) walked row by row through
// the whole writer and reader: a value in range comes back as saved, one out
// of range is brought into range with its Warning, and every attribute the
// writer puts in a file is either read back or marked as written for other
// readers only.
#include "MapElementSlots.h"
#include "formats/MapElementTables.h"
#include "formats/MapReader.h"
#include "formats/MapWriter.h"
#include "formats/NumberText.h"
#include "formats/SafeSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

namespace {

using formats_test::Got;
using formats_test::Put;

// A record every writer keeps: a deleted object needs a hash.
template <typename R> R BaseRecord() {
    R record;
    if constexpr (std::is_same_v<R, MapDeletedObject>)
        record.Hash = 1;
    return record;
}

std::string Saved(const MapData& map) {
    tinyxml2::XMLDocument document;
    BuildMapDocument(document, map);
    return PrintDocument(document);
}

MapReading Loaded(const std::string& text) {
    tinyxml2::XMLDocument document;
    return ReadMapDocument(document.Parse(text.c_str(), text.size()), document);
}

template <typename R> MapReading SavedAndLoaded(const R& record) {
    MapData map;
    Put(map, record);
    MapReading reading = Loaded(Saved(map));
    EXPECT_TRUE(reading.map.has_value());
    return reading;
}

// The value the file gives back for `value` written as the row writes it.
MapValue AsFileHasIt(MapValueKind kind, const MapValue& value) {
    if (const float* f = std::get_if<float>(&value)) {
        const float written = kind == MapValueKind::Rounded ? RoundTo4Decimals(*f) : *f;
        return *ParseFloat(FormatFloat(written));
    }
    return value;
}

std::string ValueText(const MapValue& value) {
    if (const float* f = std::get_if<float>(&value))
        return FormatFloat(*f);
    return FormatInt(std::get<std::int32_t>(value));
}

bool HasLine(const ReadReport& report, const std::string& text) {
    return std::any_of(report.lines.begin(), report.lines.end(),
                       [&](const ReportLine& line) { return line.text == text; });
}

bool MentionsOutOfRange(const ReadReport& report, const std::string& element,
                        const std::string& name) {
    const std::string start = "[Map] " + element + " " + name + " ";
    return std::any_of(report.lines.begin(), report.lines.end(), [&](const ReportLine& line) {
        return line.text.rfind(start, 0) == 0 &&
               line.text.find(" is out of range") != std::string::npos;
    });
}

struct RangeCase {
    MapValue saved;
    MapValue loaded;
    std::string replacement; // empty: kept silently
};

// Values at and beyond the ends of a row's range.
std::vector<RangeCase> RangeCases(const MapRange& range, std::int32_t fallback) {
    constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
    std::vector<RangeCase> cases;
    switch (range.kind) {
    case MapRange::Kind::Int:
        cases.push_back({range.intLow, range.intLow, ""});
        cases.push_back({range.intHigh, range.intHigh, ""});
        if (range.intLow != kIntMin)
            cases.push_back({range.intLow - 1, range.intLow, FormatInt(range.intLow)});
        if (range.intHigh != kIntMax)
            cases.push_back({range.intHigh + 1, range.intHigh, FormatInt(range.intHigh)});
        break;
    case MapRange::Kind::Float: {
        const bool bounded = range.floatHigh < std::numeric_limits<float>::max();
        const float high = bounded ? range.floatHigh : range.floatLow * 1000.0f;
        cases.push_back({range.floatLow, range.floatLow, ""});
        cases.push_back({high, high, ""});
        cases.push_back({range.floatLow - 1.0f, range.floatLow, "low"});
        if (bounded)
            cases.push_back({range.floatHigh + 1.0f, range.floatHigh, "high"});
        break;
    }
    case MapRange::Kind::Known: {
        // A value the catalogue has, other than the default when it can.
        std::int32_t known = fallback;
        for (std::int32_t v = -1; v < 2000 && known == fallback; ++v)
            if (v != fallback && range.known(v))
                known = v;
        EXPECT_TRUE(range.known(known));
        cases.push_back({known, known, ""});
        EXPECT_FALSE(range.known(1000000));
        cases.push_back({1000000, range.replacement, range.replacementText});
        EXPECT_FALSE(range.known(kIntMin));
        cases.push_back({kIntMin, range.replacement, range.replacementText});
        break;
    }
    case MapRange::Kind::None:
        break;
    }
    return cases;
}

template <typename R>
void CheckRanges(const MapElementTable<R>& table, std::set<std::string>& ranged) {
    for (const MapAttribute<R>& row : table.rows) {
        if (row.range.kind == MapRange::Kind::None)
            continue;
        SCOPED_TRACE(std::string(table.element) + " " + row.name);
        ranged.insert(std::string(table.element) + " " + row.name);
        ASSERT_NE(row.read, MapRead::NotRead);
        const std::int32_t fallback = std::holds_alternative<std::int32_t>(row.fallback)
                                          ? std::get<std::int32_t>(row.fallback)
                                          : 0;
        for (const RangeCase& c : RangeCases(row.range, fallback)) {
            SCOPED_TRACE(ValueText(c.saved));
            R record = BaseRecord<R>();
            row.field.set(record, row.field.index, c.saved);
            const MapReading reading = SavedAndLoaded(record);
            ASSERT_TRUE(reading.map);
            const MapValue loaded = AsFileHasIt(row.kind, c.loaded);
            const R* got = Got(*reading.map, &record);
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(row.field.get(*got, row.field.index), loaded);
            if (c.replacement.empty()) {
                EXPECT_FALSE(MentionsOutOfRange(reading.report, table.element, row.name));
                continue;
            }
            const std::string used =
                row.range.kind == MapRange::Kind::Known ? c.replacement : ValueText(loaded);
            EXPECT_TRUE(HasLine(reading.report, "[Map] " + std::string(table.element) + " " +
                                                    row.name + " " +
                                                    ValueText(AsFileHasIt(row.kind, c.saved)) +
                                                    " is out of range, using " + used));
        }
    }
}

TEST(MapTables, EveryRangedValueSavesAndLoadsAndOneOutOfRangeIsBroughtIntoItWithAWarning) {
    std::set<std::string> ranged;
    CheckRanges(MapMetaTable(), ranged);
    CheckRanges(WorldSettingsTable(), ranged);
    CheckRanges(SpawnpointTable(), ranged);
    CheckRanges(ObjectTable(), ranged);
    CheckRanges(PickupTable(), ranged);
    CheckRanges(LightTable(), ranged);
    CheckRanges(EffectTable(), ranged);
    CheckRanges(VehicleTable(), ranged);
    CheckRanges(PedTable(), ranged);
    CheckRanges(DeletedObjectTable(), ranged);
    // The ranges maps have always been read with: none may go missing.
    std::set<std::string> expected = {"WorldSettings SnowCoverage",
                                      "WorldSettings Weather",
                                      "WorldSettings Time_Hour",
                                      "WorldSettings Time_Minutes",
                                      "WorldSettings Time_Seconds",
                                      "Object LOD",
                                      "Object BlipType",
                                      "PickupObject BlipType",
                                      "Light R",
                                      "Light G",
                                      "Light B",
                                      "Effect Scale",
                                      "Ped Preset",
                                      "Ped Weapon",
                                      "Ped Scale",
                                      "Ped Task",
                                      "Ped Group"};
    const char* const* relations = MapRelationAttributeNames();
    for (std::size_t i = 0; i < 21; ++i)
        expected.insert(std::string("WorldSettings ") + relations[i]);
    EXPECT_EQ(ranged, expected);
}

// A value of the row's kind that is not its default.
template <typename R> MapValue NotTheDefault(const MapAttribute<R>& row) {
    if (row.range.kind != MapRange::Kind::None) {
        const std::int32_t fallback = std::holds_alternative<std::int32_t>(row.fallback)
                                          ? std::get<std::int32_t>(row.fallback)
                                          : 0;
        for (const RangeCase& c : RangeCases(row.range, fallback))
            if (c.replacement.empty() && c.saved != row.fallback)
                return c.saved;
    }
    if (const auto* i = std::get_if<std::int32_t>(&row.fallback))
        return *i + 1;
    if (const auto* f = std::get_if<float>(&row.fallback))
        return *f + 0.5f;
    if (const auto* b = std::get_if<bool>(&row.fallback))
        return !*b;
    return std::string("sample.chai");
}

template <typename R> void CheckWrittenAreRead(const MapElementTable<R>& table) {
    SCOPED_TRACE(table.element);
    R record = BaseRecord<R>();
    for (const MapAttribute<R>& row : table.rows)
        row.field.set(record, row.field.index, NotTheDefault(row));
    MapData map;
    Put(map, record);
    const std::string saved = Saved(map);
    const MapReading original = Loaded(saved);
    ASSERT_TRUE(original.map);

    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(saved.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* element = document.RootElement()->FirstChildElement(table.element);
    ASSERT_NE(element, nullptr);
    std::set<std::string> written;
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next())
        written.insert(a->Name());
    // A record with every field set writes every row.
    for (const MapAttribute<R>& row : table.rows)
        EXPECT_EQ(written.count(row.name), 1u) << row.name << " is not written";

    for (const std::string& name : written) {
        SCOPED_TRACE(name);
        const MapAttribute<R>* row = table.Find(name);
        ASSERT_NE(row, nullptr) << "written but in no row";
        // Other text in the attribute: a reader that reads it says so or
        // keeps something else.
        tinyxml2::XMLDocument changed;
        changed.Parse(saved.c_str());
        changed.RootElement()->FirstChildElement(table.element)->SetAttribute(name.c_str(), "zz");
        const MapReading reading = Loaded(PrintDocument(changed));
        ASSERT_TRUE(reading.map);
        const bool noticed = reading.report.lines != original.report.lines ||
                             Saved(*reading.map) != Saved(*original.map);
        EXPECT_EQ(noticed, row->read != MapRead::NotRead);
    }
}

TEST(MapTables, EveryAttributeTheWriterWritesIsReadOrMarkedWrittenNotRead) {
    CheckWrittenAreRead(MapMetaTable());
    CheckWrittenAreRead(WorldSettingsTable());
    CheckWrittenAreRead(SpawnpointTable());
    CheckWrittenAreRead(ObjectTable());
    CheckWrittenAreRead(PickupTable());
    CheckWrittenAreRead(LightTable());
    CheckWrittenAreRead(EffectTable());
    CheckWrittenAreRead(VehicleTable());
    CheckWrittenAreRead(PedTable());
    CheckWrittenAreRead(DeletedObjectTable());
}

TEST(MapTables, TheRowsWrittenButNotReadAreTheOnesMapsHaveAlwaysPassedOver) {
    std::set<std::string> notRead;
    auto collect = [&](const auto& table) {
        for (const auto& row : table.rows)
            if (row.read == MapRead::NotRead)
                notRead.insert(std::string(table.element) + " " + row.name);
    };
    collect(ObjectTable());
    collect(EffectTable());
    collect(VehicleTable());
    collect(PedTable());
    collect(LightTable());
    collect(PickupTable());
    collect(WorldSettingsTable());
    EXPECT_EQ(notRead,
              (std::set<std::string>{"Object Collision", "Effect id", "Vehicle id", "Ped id"}));
}

} // namespace
