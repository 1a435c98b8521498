// Scanning a map file's text before it is parsed: the start tags of its
// elements are counted and an element with far more attributes than any map
// element has is found, whatever comments, CDATA and declarations hold; the
// reader refuses a file over its element bound.
#include "formats/MapFile.h"

#include "FormatsTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Checks the scan that runs over a map's raw text before parsing. FindAttributeFlood reports the
// first element with more attributes than a given limit, and ScanMapText gives that flood together
// with the number of start tags. The tests call both on short texts, then go through ReadMapFile
// with a real file to see the element bound applied, and last measure the limit against the
// fixture that has every field.
const std::string kOneObjectMap =
    "<Map><Object Hash=\"12345\" Position_x=\"1\" Position_y=\"1\" Position_z=\"1\" "
    "Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\"/></Map>";

TEST(MapFileScan, CountsAttributesOfEachElementAndSkipsWhatIsNoTag) {
    struct Case {
        std::string text;
        std::optional<int> line; // of the first element over the limit of 3
    };
    const std::vector<Case> cases = {
        {"<Map><Object a=\"1\" b=\"2\" c=\"3\"/></Map>", std::nullopt},
        {"<Map>\n<Object a=\"1\" b=\"2\" c=\"3\" d=\"4\"/></Map>", 2},
        {"<Map><Object a=\"=\" b='==' c=\"x=y\"/></Map>", std::nullopt},
        {"<!-- <Object a=1 b=2 c=3 d=4> -->\n<Map/>", std::nullopt},
        {"<![CDATA[ a=1 b=2 c=3 d=4 ]]><Map/>", std::nullopt},
        {"<?xml a=\"1\" b=\"2\" c=\"3\" d=\"4\"?><Map/>", std::nullopt},
        {"<Map>\n<!-- one\ntwo -->\n<Ped\n a=\"1\"\n b=\"2\" c=\"3\" d=\"4\"/></Map>", 4},
        {"<Map a=\"1\" b=\"2\" c=\"3\" d=\"4", 1},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<AttributeFlood> flood = FindAttributeFlood(c.text, 3);
        EXPECT_EQ(flood.has_value(), c.line.has_value()) << c.text;
        if (flood && c.line) {
            EXPECT_EQ(flood->line, *c.line) << c.text;
            EXPECT_GT(flood->count, 3u) << c.text;
        }
    }
}

TEST(MapFileScan, CountsTheStartTagsOfElementsAndNothingElse) {
    struct Case {
        std::string text;
        std::size_t elements;
    };
    // End tags, and tags inside comments, CDATA or quoted values, add nothing, while a start tag
    // cut off by the end of the text does.
    const std::vector<Case> cases = {
        {"", 0},
        {"<Map/>", 1},
        {"<Map><Object a=\"1\"/><Ped>\n</Ped></Map>", 3},
        {"<?xml version=\"1.0\"?><!-- <A/><B/> --><Map><![CDATA[<C/>]]></Map>", 1},
        {"<Map><!DOCTYPE x><Object a=\"<b/>\" c='<d>'/></Map>", 2},
        {"<Map><Object", 2},
    };
    for (const Case& c : cases) {
        const MapTextScan scan = ScanMapText(c.text, kMaxMapAttributesPerElement);
        EXPECT_FALSE(scan.flood.has_value()) << c.text;
        EXPECT_EQ(scan.elements, c.elements) << c.text;
    }
    // The bound as the reader takes it.
    formats_test::ScratchFolder folder;
    // This map has two elements, as the Map root is counted with its Object, so a bound of 2 just
    // admits it and 1 refuses it.
    formats_test::WriteWhole(folder / "current.xml", kOneObjectMap);
    MapFileBounds bounds;
    bounds.maxElements = 2;
    EXPECT_TRUE(ReadMapFile(folder / "current.xml", bounds).map.has_value());
    bounds.maxElements = 1;
    const MapReading refused = ReadMapFile(folder / "current.xml", bounds);
    EXPECT_FALSE(refused.map.has_value());
    // The refusal is the only line: no "File Loaded" note comes before it.
    EXPECT_EQ(refused.report.lines,
              (std::vector<ReportLine>{
                  {Error, "Map load failed: the file has 2 elements, more than the 1 a map file "
                          "may have"}}));
}

TEST(MapFileScan, EveryElementTheWriterMakesIsFarBelowTheLimit) {
    const std::string every = formats_test::Fixture("every_field_map.xml");
    EXPECT_FALSE(FindAttributeFlood(every, kMaxMapAttributesPerElement).has_value());
    // With the next check this brackets the largest element: more than 70 attributes, at most 80.
    EXPECT_FALSE(FindAttributeFlood(every, 80).has_value()) << "the window says at most 80";
    EXPECT_TRUE(FindAttributeFlood(every, 70).has_value()) << "the ped has more than 70";
}

} // namespace
