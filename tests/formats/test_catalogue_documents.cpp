// The pickup and effect catalogue documents: entries, refusals and the lines
// and windows each kind of file gives.
#include "formats/CatalogueDocuments.h"

#include "host/Log.h"

#include "FormatsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The reports are compared as whole strings, so these texts must equal the reader's output
// character for character, the number of dashes included.
const std::string kErrorHead = "----------------------------[Error]----------------------------";
const std::string kErrorFoot = "---------------------------------------------------------------";
// Expected for every parse failure of the pickup document, including a text that was read but is
// cut short or malformed, and not just for a file that is absent.
const std::string kMissingWindow = "Failed to load Pickups.xml Please make sure the file exist";
const std::string kRootWindow = "Failed to load pickups.xml, the root is not correct check that "
                                "the xml markup is correct.";
// One refused item gives all three lines, frame included. Two refused items therefore give six
// lines, not one frame around two messages.
const std::vector<ReportLine> kInvalidItem = {
    {Error, kErrorHead},
    {Error, "Pickups.xml - An item with invalid hash was not loded"},
    {Error, kErrorFoot}};

// The parse result travels with the document because the reader reports the error number itself.
// The document is destroyed on return, so a reading must not keep pointers into it.
PickupCatalogueReading ReadPickups(const std::string& text) {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLError parsed = document.Parse(text.data(), text.size());
    return ReadPickupDocument(parsed, document);
}

EffectCatalogueReading ReadEffects(const std::string& text) {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLError parsed = document.Parse(text.data(), text.size());
    return ReadEffectDocument(parsed, document);
}

// With times at 0 the result is empty, which is what the cases without an invalid item expect of
// the report.
std::vector<ReportLine> Repeat(const std::vector<ReportLine>& lines, int times) {
    std::vector<ReportLine> all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

TEST(PickupDocument, EntriesInFileOrderAndInvalidItemsLeftOut) {
    struct Case {
        const char* what;
        std::string items;
        std::vector<PickupCatalogueEntry> entries;
        int invalid;
    };
    const std::string valid1 =
        R"(<PickupObject PickupHash="-1354153129" ModelHash="12" DisplayName="Whisky"/>)";
    // Differs from the first item on purpose: the attributes are in another order, the model hash
    // is negative and one attribute is unknown. None of this may make the item invalid.
    const std::string valid2 =
        R"(<PickupObject DisplayName="Apple" ModelHash="-5" PickupHash="7" Other="x"/>)";
    // The fields are name, pickup hash, model hash, which is not the attribute order of the items
    // above.
    const PickupCatalogueEntry whisky{"Whisky", -1354153129, 12};
    const PickupCatalogueEntry apple{"Apple", 7, -5};
    // A hash that is missing, unreadable or too large drops the item, and so does a model hash of
    // 0, while a missing name only leaves an empty text. Hashes written unsigned wrap to 32-bit
    // signed values: 2940814167 - 4294967296 = -1354153129, and 4294967295 becomes -1. In the
    // nested case only Apple is expected, because items are taken from the direct children of the
    // root, and the skipped elements add no report lines.
    const Case cases[] = {
        {"two valid, one model hash 0",
         valid1 + R"(<PickupObject PickupHash="3" ModelHash="0" DisplayName="Zero"/>)" + valid2,
         {whisky, apple},
         1},
        {"missing hashes",
         R"(<PickupObject ModelHash="4" DisplayName="A"/><PickupObject PickupHash="4"/>)" + valid1,
         {whisky},
         2},
        {"unreadable hashes",
         R"(<PickupObject PickupHash="x" ModelHash="4"/><PickupObject PickupHash="4" ModelHash="99999999999"/>)",
         {},
         2},
        {"unsigned hash",
         R"(<PickupObject PickupHash="2940814167" ModelHash="4294967295" DisplayName="U"/>)",
         {{"U", -1354153129, -1}},
         0},
        {"missing name", R"(<PickupObject PickupHash="1" ModelHash="2"/>)", {{"", 1, 2}}, 0},
        {"markup in the name",
         R"(<PickupObject PickupHash="1" ModelHash="2" DisplayName="A &amp; &lt;B&gt;"/>)",
         {{"A & <B>", 1, 2}},
         0},
        {"other elements and deeper items ignored",
         "<Pickup PickupHash=\"1\" ModelHash=\"2\"/><Group>" + valid1 + "</Group>" + valid2,
         {apple},
         0},
        {"none", "", {}, 0},
    };
    for (const Case& c : cases) {
        PickupCatalogueReading reading = ReadPickups("<List>" + c.items + "</List>");
        EXPECT_EQ(reading.entries, c.entries) << c.what;
        EXPECT_EQ(reading.report.lines, Repeat(kInvalidItem, c.invalid)) << c.what;
        // Invalid items are reported in lines alone; a window is expected only when the whole
        // document is refused.
        EXPECT_TRUE(reading.report.windows.empty()) << c.what;
    }
}

TEST(PickupDocument, BrokenFilesAndWrongRootsGiveAnEmptyCatalogueLinesAndAWindow) {
    struct Case {
        const char* what;
        std::string text;
        int code;             // parse error number, or 0
        std::string rootName; // for a wrong root
    };
    const std::string item = R"(<PickupObject PickupHash="1" ModelHash="2" DisplayName="A"/>)";
    // The codes are tinyxml2's own error numbers, so they depend on the order of its error enum.
    // The last two cases parse without error but are refused, since the first node of the document
    // counts as the root: for a declaration or a comment its text appears where the element name
    // would. The root name is also case sensitive, so "list" is not "List".
    const Case cases[] = {
        {"truncated", "<List>" + item, 15, ""},
        {"truncated attribute", "<List><PickupObject PickupHash=\"1", 7, ""},
        {"empty", "", 13, ""},
        {"small letter root", "<list>" + item + "</list>", 0, "list"},
        {"other root", "<Pickups>" + item + "</Pickups>", 0, "Pickups"},
        {"declaration first", "<?xml version=\"1.0\"?><List>" + item + "</List>", 0,
         "xml version=\"1.0\""},
        {"comment first", "<!--mine--><List>" + item + "</List>", 0, "mine"},
    };
    for (const Case& c : cases) {
        PickupCatalogueReading reading = ReadPickups(c.text);
        EXPECT_TRUE(reading.entries.empty()) << c.what;
        // A parse error is reported by number and no root is named; the root is judged only in a
        // document that parsed.
        if (c.code != 0) {
            std::vector<ReportLine> lines = {{Error, kErrorHead},
                                             {Error, "| Could not parse Pickups.xml"},
                                             {Error, "| Error code:" + std::to_string(c.code)},
                                             {Error, kErrorFoot}};
            EXPECT_EQ(reading.report.lines, lines) << c.what;
            EXPECT_EQ(reading.report.windows, std::vector<std::string>{kMissingWindow}) << c.what;
        } else {
            std::vector<ReportLine> lines = {
                {Error, kErrorHead},
                {Error, "Pickups.xml - Expected List to be the root. Root is: " + c.rootName},
                {Error, kErrorFoot}};
            EXPECT_EQ(reading.report.lines, lines) << c.what;
            EXPECT_EQ(reading.report.windows, std::vector<std::string>{kRootWindow}) << c.what;
        }
    }
}

TEST(EffectDocument, EntriesOfAnyRootWithEmptyTextsForMissingAttributes) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<EffectCatalogueEntry> entries;
    };
    // Unlike pickups, effects have no invalid entries: a missing attribute gives an empty text and
    // the entry stays. Attribute names are case sensitive, so "Asset" does not fill the asset.
    const Case cases[] = {
        {"three effects, any root",
         R"(<Effects><Effect DisplayName="Fire" asset="core" effect="fire_a"/>)"
         R"(<Effect effect="smoke_b" asset="core" DisplayName="Smoke" Other="1"/>)"
         R"(<Effect DisplayName="Dust" asset="dust" effect="d"/></Effects>)",
         {{"Fire", "core", "fire_a"}, {"Smoke", "core", "smoke_b"}, {"Dust", "dust", "d"}}},
        {"only a name", R"(<x><Effect DisplayName="Name only"/></x>)", {{"Name only", "", ""}}},
        {"capital attribute names are other attributes",
         R"(<x><Effect DisplayName="A" Asset="core" Effect="e"/></x>)",
         {{"A", "", ""}}},
        {"other and deeper elements ignored",
         R"(<x><Other/><Group><Effect DisplayName="deep"/></Group><Effect DisplayName="top"/></x>)",
         {{"top", "", ""}}},
        {"empty root", "<x/>", {}},
    };
    for (const Case& c : cases) {
        EffectCatalogueReading reading = ReadEffects(c.text);
        EXPECT_EQ(reading.entries, c.entries) << c.what;
        EXPECT_TRUE(reading.report.lines.empty()) << c.what;
        EXPECT_TRUE(reading.report.windows.empty()) << c.what;
    }
}

TEST(EffectDocument, BrokenFilesGiveOneErrorLineAndNoWindow) {
    struct Case {
        const char* what;
        std::string text;
        std::string line;
    };
    // Expected when the text parses but its first node is no element. The pickup reader refuses
    // the same documents with a wrong-root message instead.
    const std::string noRoot =
        "effects.xml could not be parsed because a root element is not found.";
    const Case cases[] = {
        {"truncated", "<x><Effect DisplayName=\"a\"/>",
         "Could not parse effects.xml | Error code:15"},
        {"empty", "", "Could not parse effects.xml | Error code:13"},
        {"declaration first", "<?xml version=\"1.0\"?><x><Effect DisplayName=\"a\"/></x>", noRoot},
        {"comment first", "<!-- c --><x><Effect DisplayName=\"a\"/></x>", noRoot},
    };
    for (const Case& c : cases) {
        EffectCatalogueReading reading = ReadEffects(c.text);
        EXPECT_TRUE(reading.entries.empty()) << c.what;
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(reading.report.lines, (std::vector<ReportLine>{{Error, c.line}})) << c.what;
        EXPECT_TRUE(reading.report.windows.empty()) << c.what;
    }
}

} // namespace
