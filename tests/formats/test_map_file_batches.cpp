// A plain map read a batch of elements at a time gives the records and the
// report lines of the whole document parsed at once, whatever the batch
// size; any other text is left to the whole parse.
#include "formats/MapElementTables.h"
#include "formats/MapFileBatches.h"
#include "formats/MapReader.h"

#include "FormatsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Holds the batched map reader to the result of the whole-document reader. Whole parses the full
// text with tinyxml2 and gives the reference MapReading; ReadPlainMapInBatches takes the same text
// with a chosen batch size, and ExpectSameReading compares the two, the report first and then the
// records through the element tables. The tests feed it valid and faulty maps, a map with more
// warnings than the report keeps, and texts in other shapes, which must yield no reading at all.
MapReading Whole(const std::string& text) {
    tinyxml2::XMLDocument document;
    return ReadMapDocument(document.Parse(text.data(), text.size()), document);
}

// Every field of every record, as the tables see them.
template <typename R>
void ExpectSameRecords(const std::vector<R>& a, const std::vector<R>& b,
                       const MapElementTable<R>& table) {
    // Stops this helper on unequal sizes, since the loop below indexes b by the size of a.
    ASSERT_EQ(a.size(), b.size()) << table.element;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (const MapAttribute<R>& row : table.rows)
            EXPECT_EQ(row.field.get(a[i], row.field.index), row.field.get(b[i], row.field.index))
                << table.element << " " << i << " " << row.name;
}

// Turns an optional record into a list of none or one, so that the size check in ExpectSameRecords
// also catches a record present on one side only.
template <typename R> std::vector<R> AsList(const std::optional<R>& record) {
    return record ? std::vector<R>{*record} : std::vector<R>{};
}

void ExpectSameReading(const MapReading& batched, const MapReading& whole) {
    EXPECT_EQ(batched.report.lines, whole.report.lines);
    EXPECT_EQ(batched.report.warnings, whole.report.warnings);
    EXPECT_EQ(batched.report.windows, whole.report.windows);
    // Both readings must agree on having a map before either is dereferenced; when neither has
    // one, the report was all there was to compare.
    ASSERT_EQ(batched.map.has_value(), whole.map.has_value());
    if (!whole.map)
        return;
    const MapData& a = *batched.map;
    const MapData& b = *whole.map;
    EXPECT_EQ(a.Creator, b.Creator);
    ExpectSameRecords(AsList(a.worldSettings), AsList(b.worldSettings), WorldSettingsTable());
    ExpectSameRecords(AsList(a.spawnpoint), AsList(b.spawnpoint), SpawnpointTable());
    ExpectSameRecords(a.objects, b.objects, ObjectTable());
    ExpectSameRecords(a.pickups, b.pickups, PickupTable());
    ExpectSameRecords(a.lights, b.lights, LightTable());
    ExpectSameRecords(a.effects, b.effects, EffectTable());
    ExpectSameRecords(a.vehicles, b.vehicles, VehicleTable());
    ExpectSameRecords(a.peds, b.peds, PedTable());
    ExpectSameRecords(a.deletedObjects, b.deletedObjects, DeletedObjectTable());
}

// Elements of every kind, out of the writer's order, with faults the reader
// reports element by element: missing and unreadable attributes, values out
// of range, deleted objects it refuses, a script name it refuses.
std::string FaultyMap() {
    // A byte order mark, white space before the root and an attribute on Map still count as a
    // plain map.
    std::string text = "\xEF\xBB\xBF \n<Map Version=\"2\" >\n";
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        text += "  <Ped Hash=\"" + n + "\" Task=\"" + std::to_string(i * 3) +
                "\" Scale='0' Weapon=\"14\"/>\n";
        // Hash is 0 in rounds 0, 2 and 4, which the reader refuses, and 1 in the others, so
        // refused and kept records alternate.
        text += "<DeletedObject Hash=\"" + std::to_string(i % 2) + "\" Position_x=\"1x\"/>";
        text += "<Object Hash=\"-" + n + "\" LOD=\"-5\" Script=\"../" + n +
                ".chai\" Position_x = \"1,5\" />\n";
        text += "\t<Light id=\"" + n + "\" R=\"300\"/>\r\n";
        text += "<Effect Scale=\"11\" Asset=\"a&amp;b\"/>";
        text += "<PickupObject PickupHash=\"" + n + "\" BlipType=\"999\"/>";
        text += "<Vehicle Hash=\"7\"/>\n";
        // Written in one round only, because a second WorldSettings or Spawnpoint makes the text
        // no longer plain.
        if (i == 2)
            text += "<WorldSettings Weather=\"40\" Time_Hour=\"25\"/><Spawnpoint Set=\"true\"/>";
        // Two MapMeta elements, with creators 1 and 4, make the Creator comparison check that both
        // readers settle on the same one.
        if (i == 1 || i == 4)
            text += "<MapMeta Creator=\"" + n + "\"/>";
    }
    return text + "</Map >\n  ";
}

TEST(MapFileBatches, APlainMapReadInBatchesOfAnySizeIsReadAsTheWholeDocument) {
    const std::vector<std::string> maps = {
        formats_test::Fixture("golden_map.xml"), formats_test::Fixture("every_field_map.xml"),
        FaultyMap(), "<Map></Map>", "<Map>\n    <MapMeta Creator=\"x\"/>\n</Map>\n"};
    for (const std::string& text : maps) {
        const MapReading whole = Whole(text);
        ASSERT_TRUE(whole.map) << text;
        // One byte is less than any element, so a batch must still take a whole element; the
        // largest size is 1,048,576 bytes.
        for (std::size_t batchBytes :
             {std::size_t{1}, std::size_t{100}, std::size_t{700}, std::size_t{1} << 20}) {
            SCOPED_TRACE(std::to_string(batchBytes) + " bytes a batch: " + text.substr(0, 60));
            const std::optional<MapReading> batched = ReadPlainMapInBatches(text, batchBytes);
            ASSERT_TRUE(batched.has_value());
            ExpectSameReading(*batched, whole);
        }
    }
}

TEST(MapFileBatches, FaultsInMoreElementsThanTheReportKeepsAreCountedAlike) {
    // More elements than a batch takes, whatever its size in bytes.
    std::string text = "<Map>\n";
    // Each round adds two elements, 4200 in all, in about 92,000 bytes, so the largest batch size
    // below never cuts the text by bytes.
    for (int i = 0; i < 2100; ++i)
        text += "<Light id=\"" + std::to_string(i) + "\"/><DeletedObject Hash=\"0\"/>\n";
    text += "</Map>\n";
    const MapReading whole = Whole(text);
    // Eight Warnings a light, four a deleted object.
    EXPECT_EQ(whole.report.warnings, 2100u * 12u);
    // The warning count runs on after lines stop being kept: 25,200 less kMaxWarnings are left
    // out.
    EXPECT_EQ(whole.report.WarningsLeftOut(), 2100u * 12u - ReadReport::kMaxWarnings);
    for (std::size_t batchBytes : {std::size_t{1}, std::size_t{2000}, std::size_t{1} << 20}) {
        const std::optional<MapReading> batched = ReadPlainMapInBatches(text, batchBytes);
        ASSERT_TRUE(batched.has_value());
        ExpectSameReading(*batched, whole);
    }
}

TEST(MapFileBatches, TextsOtherThanAPlainMapAreLeftToTheWholeParse) {
    const std::string object = "<Object Hash=\"1\"/>";
    // Some of these are well-formed XML and some are not; both get the same empty answer. The last
    // two give their lengths, 30 and 29, because a string built from the literal alone would end
    // at the zero byte.
    const std::vector<std::string> texts = {
        "",
        "   ",
        "<?xml version=\"1.0\"?><Map>" + object + "</Map>",
        "<!-- a map --><Map>" + object + "</Map>",
        "<Map><!-- an object -->" + object + "</Map>",
        "<Map>" + object + "text</Map>",
        "<Map><![CDATA[x]]></Map>",
        "<Map>" + object + "</Map><Map/>",
        "<Map>" + object + "</Map>x",
        "<Map/>",
        "<Maps>" + object + "</Maps>",
        "< Map>" + object + "</Map>",
        "<Map>" + object,
        "<Map>" + object + "</Map",
        "<Map>" + object + "</Mapx>",
        "<Map><Object Hash=\"1\"></Object></Map>",
        "<Map><Object Hash=\"1\"><Light/></Object></Map>",
        "<Map><object Hash=\"1\"/></Map>",
        "<Map><Thing/></Map>",
        "<Map><WorldSettings/><WorldSettings/></Map>",
        "<Map><Spawnpoint/><Spawnpoint/></Map>",
        "<Map><Object Hash=\"1\" Hash=\"2\"/></Map>",
        "<Map><Object Hash=\"1/></Map>",
        "<Map><Object Hash=1/></Map>",
        "<Map><Object Hash\"1\"/></Map>",
        "<Map><Object \"Hash\"=\"1\"/></Map>",
        "<Map><Object Hash=\"1\"/ ></Map>",
        std::string("<Map><Object Hash=\"1\"/>\0</Map>", 30),
        std::string("<Map><Object Hash=\"\0\"/></Map>", 29),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // With one byte a batch, a whole object may have been read before the odd part is reached,
        // as with the x after the closing tag, and still no partial reading may come back.
        EXPECT_FALSE(ReadPlainMapInBatches(text, 1).has_value());
    }
}

} // namespace
