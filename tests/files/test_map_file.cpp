// Map files that cannot be read: the log line is kept and the player sees an
// error window naming the file and the problem in words, with the parser's
// error name and line; a file with an element of tens of thousands of
// attributes is refused before the parser sees it, a file over the size
// bound before it is read.
#include "editor/ErrorWindow.h"
#include "files/LoadMap.h"
#include "formats/MapFile.h"
#include "ui/WidgetList.h"

#include "MapsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using maps_test::HasLine;

std::vector<std::string> ErrorWindowTexts() {
    std::vector<std::string> texts;
    EditorUI::WidgetList::Get().Walk([&](EditorUI::Widget& widget) {
        if (widget.GetKind() == EditorUI::WidgetError)
            texts.push_back(static_cast<EditorUI::ErrorWindow&>(widget).text());
        return true;
    });
    return texts;
}

std::string Deep(int depth) {
    std::string text = "<Map>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</Map>";
}

std::string Utf16(const std::string& ascii) {
    std::string text = "\xFF\xFE";
    for (char c : ascii) {
        text += c;
        text += '\0';
    }
    return text;
}

TEST(MapFile, AFileThatCannotBeReadShowsAWindowNamingItAndTheProblem) {
    struct Case {
        const char* name;
        std::string content; // "-": no file
        const char* line;
        std::string window;
    };
    const std::vector<Case> cases = {
        {"missing.xml", "-", "[Error] Map load failed Error code:3",
         "The map Kestrin/Maps/missing.xml cannot be loaded: the file cannot be opened "
         "(XML_ERROR_FILE_NOT_FOUND)."},
        {"empty.xml", "", "[Error] Map load failed Error code:13",
         "The map Kestrin/Maps/empty.xml cannot be loaded: the file is empty "
         "(XML_ERROR_EMPTY_DOCUMENT)."},
        {"cut.xml", "<Map>\n    <MapMeta Creator=\"Arthur\"/>\n    <Object Hash=\"1\"/>\n",
         "[Error] Map load failed Error code:15",
         "The map Kestrin/Maps/cut.xml cannot be loaded: an element is not closed (is the file "
         "cut short?) (XML_ERROR_PARSING, line 1)."},
        {"cut2.xml", "<Map>\n    <MapMeta Creator=\"Arthur\"/>\n    <Object Hash=\"1\" Posi",
         "[Error] Map load failed Error code:7",
         "The map Kestrin/Maps/cut2.xml cannot be loaded: an attribute is not complete, or not "
         "written as name=\"value\" (XML_ERROR_PARSING_ATTRIBUTE, line 3)."},
        {"cut3.xml", "<Map>\n    <Obj", "[Error] Map load failed Error code:6",
         "The map Kestrin/Maps/cut3.xml cannot be loaded: an element is not complete (is the file "
         "cut short?) (XML_ERROR_PARSING_ELEMENT, line 2)."},
        {"utf16.xml", Utf16("<Map>\n</Map>\n"), "[Error] Map load failed Error code:",
         "The map Kestrin/Maps/utf16.xml cannot be loaded: the file is UTF-16 text (save it as "
         "UTF-8) ("},
        {"deep.xml", Deep(2000), "[Error] Map load failed Error code:18",
         "The map Kestrin/Maps/deep.xml cannot be loaded: elements are nested too deeply "
         "(XML_ELEMENT_DEPTH_EXCEEDED, line 1)."},
    };
    for (const Case& c : cases) {
        sim::Host host;
        EditorUI::WidgetList::Get().Clear();
        const std::string path = std::string("Kestrin/Maps/") + c.name;
        if (c.content != "-")
            host.WriteFile(path, c.content);
        EXPECT_FALSE(LoadMap(path)) << c.name;
        const std::vector<std::string> lines = host.LogLines();
        bool logged = false;
        for (const std::string& line : lines)
            logged = logged || line.rfind(c.line, 0) == 0;
        EXPECT_TRUE(logged) << c.name;
        const std::vector<std::string> windows = ErrorWindowTexts();
        ASSERT_EQ(windows.size(), 1u) << c.name;
        EXPECT_EQ(windows[0].substr(0, c.window.size()), c.window) << c.name;
        EXPECT_EQ(windows[0].back(), '.') << c.name;
        EditorUI::WidgetList::Get().Clear();
    }
}

TEST(MapFile, AnElementWithFarMoreAttributesThanAnyMapElementIsRefusedBeforeParsing) {
    sim::Host host;
    host.streaming().AddKnownModel(12345);
    host.WriteFile("Kestrin/Maps/current.xml",
                   "<Map><Object Hash=\"12345\" Position_x=\"1\" Position_y=\"1\" "
                   "Position_z=\"1\" Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\"/></Map>");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/current.xml"));
    EditorUI::WidgetList::Get().Clear();
    // 200,000 attributes: the parser would not finish in any time a player
    // waits; the scan refuses the file at once.
    std::string flood = "<Map>\n<MapMeta/>\n<Object";
    for (int i = 0; i < 200000; ++i)
        flood += " a" + std::to_string(i) + "=\"1\"";
    flood += "/>\n</Map>\n";
    host.WriteFile("Kestrin/Maps/flood.xml", flood);
    EXPECT_FALSE(LoadMap("Kestrin/Maps/flood.xml"));
    EXPECT_TRUE(HasLine(host.LogLines(), "[Error] Map load failed: an element on line 3 has more "
                                         "than 1000 attributes"));
    EXPECT_EQ(ErrorWindowTexts(),
              std::vector<std::string>{"The map Kestrin/Maps/flood.xml cannot be loaded: an "
                                       "element on line 3 has more than 1000 attributes (no map "
                                       "element has more than 80)."});
    EXPECT_EQ(PlacedObjects.size(), 1u) << "the current map stays";
    EXPECT_EQ(Editor::Get().currentMapName, "Kestrin/Maps/current.xml");
}

const std::string kCurrentMap =
    "<Map><Object Hash=\"12345\" Position_x=\"1\" Position_y=\"1\" Position_z=\"1\" "
    "Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\"/></Map>";

// A file one byte over the bound is refused on its size alone: the size is
// known before a byte is read (the file is sparse: it takes no disk), and
// the refusal names it, which a refusal while reading could not.
TEST(MapFile, AFileOverTheSizeBoundIsRefusedUnreadAndNothingIsLost) {
    sim::Host host;
    host.streaming().AddKnownModel(12345);
    host.WriteFile("Kestrin/Maps/current.xml", kCurrentMap);
    ASSERT_TRUE(LoadMap("Kestrin/Maps/current.xml"));
    EditorUI::WidgetList::Get().Clear();
    const std::size_t linesBefore = host.LogLines().size();
    host.WriteFile("Kestrin/Maps/huge.xml", kCurrentMap);
    const std::filesystem::path huge = host.WorkDir() / "Kestrin/Maps/huge.xml";
    std::filesystem::resize_file(huge, kMaxMapFileBytes + 1);

    EXPECT_FALSE(LoadMap("Kestrin/Maps/huge.xml"));
    std::vector<std::string> lines = host.LogLines();
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(linesBefore));
    const std::string dashes = "[Note] " + std::string(44, '-');
    EXPECT_EQ(lines, (std::vector<std::string>{
                         dashes, "[Note] Starting to load map:Kestrin/Maps/huge.xml",
                         "[Error] Map load failed: the file has 134217729 bytes, more than the "
                         "134217728 a map file may have",
                         dashes}));
    EXPECT_EQ(ErrorWindowTexts(),
              std::vector<std::string>{
                  "The map Kestrin/Maps/huge.xml cannot be loaded: the file has 134217729 bytes, "
                  "more than the 134217728 a map file may have (the maps the editor saves stay "
                  "below it)."});
    EXPECT_EQ(PlacedObjects.size(), 1u) << "the current map stays";
    EXPECT_EQ(Editor::Get().currentMapName, "Kestrin/Maps/current.xml");
    EXPECT_EQ(std::filesystem::file_size(huge), kMaxMapFileBytes + 1) << "the file stays";
    EXPECT_EQ(host.ReadFile("Kestrin/Maps/current.xml"), kCurrentMap);
}

// The bound as the reader takes it: a file of exactly that many bytes
// loads, one byte more is refused, as is a file without a size that gives
// more (read no further than the bound).
TEST(MapFile, AFileAtTheBoundLoadsAndOneByteMoreIsRefused) {
    sim::Host host;
    host.WriteFile("Kestrin/Maps/current.xml", kCurrentMap);
    const std::uintmax_t size = kCurrentMap.size();
    for (std::uintmax_t bound : {size, size + 1, size * 10}) {
        MapFileBounds bounds;
        bounds.maxBytes = bound;
        const MapReading reading = ReadMapFile("Kestrin/Maps/current.xml", bounds);
        ASSERT_TRUE(reading.map) << bound;
        EXPECT_EQ(reading.map->objects.size(), 1u);
        EXPECT_TRUE(reading.report.windows.empty());
    }
    MapFileBounds bounds;
    bounds.maxBytes = size - 1;
    const MapReading refused = ReadMapFile("Kestrin/Maps/current.xml", bounds);
    EXPECT_FALSE(refused.map);
    const std::string what = "the file has " + std::to_string(size) + " bytes, more than the " +
                             std::to_string(size - 1) + " a map file may have";
    EXPECT_EQ(refused.report.lines, (std::vector<ReportLine>{{Error, "Map load failed: " + what}}));
    EXPECT_EQ(refused.report.windows,
              std::vector<std::string>{"The map Kestrin/Maps/current.xml cannot be loaded: " +
                                       what + " (the maps the editor saves stay below it)."});

    if (!std::filesystem::exists("/dev/zero"))
        GTEST_SKIP() << "no endless file here";
    bounds.maxBytes = 1000;
    const MapReading endless = ReadMapFile("/dev/zero", bounds);
    EXPECT_FALSE(endless.map);
    EXPECT_EQ(endless.report.lines,
              (std::vector<ReportLine>{
                  {Error, "Map load failed: the file has more than the 1000 bytes a map file "
                          "may have"}}));
}

// More elements than a map the editor saves is refused before parsing,
// whatever the file's size: a few bytes of text each would otherwise become
// a record and an entity of a few kilobytes.
TEST(MapFile, AFileWithMoreElementsThanTheBoundIsRefusedBeforeParsing) {
    sim::Host host;
    host.streaming().AddKnownModel(12345);
    host.WriteFile("Kestrin/Maps/current.xml", kCurrentMap);
    ASSERT_TRUE(LoadMap("Kestrin/Maps/current.xml"));
    EditorUI::WidgetList::Get().Clear();
    auto many = [](std::size_t inside) {
        std::string text = "<Map>\n";
        for (std::size_t i = 0; i < inside; ++i)
            text += "<a/>\n";
        return text + "</Map>\n";
    };
    // The Map element and its elements.
    host.WriteFile("Kestrin/Maps/most.xml", many(kMaxMapElements - 1));
    host.WriteFile("Kestrin/Maps/more.xml", many(kMaxMapElements));
    EXPECT_FALSE(LoadMap("Kestrin/Maps/more.xml"));
    EXPECT_TRUE(HasLine(host.LogLines(), "[Error] Map load failed: the file has 200001 elements, "
                                         "more than the 200000 a map file may have"));
    EXPECT_EQ(ErrorWindowTexts(),
              std::vector<std::string>{"The map Kestrin/Maps/more.xml cannot be loaded: the file "
                                       "has 200001 elements, more than the 200000 a map file may "
                                       "have (the maps the editor saves stay below it)."});
    EXPECT_EQ(PlacedObjects.size(), 1u) << "the current map stays";
    EXPECT_EQ(Editor::Get().currentMapName, "Kestrin/Maps/current.xml");

    EditorUI::WidgetList::Get().Clear();
    EXPECT_TRUE(LoadMap("Kestrin/Maps/most.xml"));
    EXPECT_TRUE(ErrorWindowTexts().empty());
    EXPECT_TRUE(PlacedObjects.empty());
}

// A map with a fault in each of thousands of elements: the log gets the
// first thousand Warnings and a count of the rest, and the map loads.
TEST(MapFile, FaultsInThousandsOfElementsGiveAThousandWarningsAndACount) {
    sim::Host host;
    host.streaming().AddKnownModel(12345);
    std::string text = "<Map>\n";
    for (int i = 0; i < 3000; ++i)
        text += "<DeletedObject Hash=\"12345\" Position_x=\"1\" Position_y=\"1\"/>\n";
    host.WriteFile("Kestrin/Maps/faulty.xml", text + "</Map>\n");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/faulty.xml"));
    const std::vector<std::string> lines = host.LogLines();
    const auto missing = std::count(lines.begin(), lines.end(),
                                    "[Warning] [Map] DeletedObject without Position_z, using 0");
    EXPECT_EQ(missing, 1000);
    EXPECT_TRUE(
        HasLine(lines, "[Warning] ... and 2000 more warnings about this file, not written"));
    EXPECT_EQ(DeletedObjects.size(), 3000u);
}

} // namespace
