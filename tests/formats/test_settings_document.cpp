// The settings document: values, defaults, Note lines and the error window
// for each kind of file, and the document SaveSettings writes.
#include "formats/SettingsDocument.h"

#include "formats/SafeSave.h"
#include "host/Log.h"

#include "FormatsTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kCameraNote =
    "|settings.xml - Cameraspeed attribute not found. Setting default value.";
const std::string kFovNote =
    "|settings.xml - CameraFov attribute not found. Setting default value.";
const std::string kRotationNote =
    "|settings.xml - RotationSpeed attribute not found. Setting default value.";
const std::string kMenuKeyNote =
    "|settings.xml - Menuswitchkey attribute not found. Setting default value.";
const std::string kValuesWindow = "While reading settings.xml one or more errors occured. More "
                                  "details can be found in: Kestrin/log.txt";
const std::string kParseWindow = "Could not find or parse the sttings.xml file! Please look at the "
                                 "log in Kestrin/log.txt for more information. Setting all values "
                                 "to default.";
const std::string kRootWindow =
    "Failed to load settings.xml, the root is not correct. All values set to default.";
const std::string kErrorHead = "----------------------------[Error]----------------------------";
const std::string kErrorFoot = "---------------------------------------------------------------";

SettingsReading Read(const std::string& text) {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLError parsed = document.Parse(text.data(), text.size());
    return ReadSettingsDocument(parsed, document);
}

EditorSettings Values(float speed, float fov, float rotation, std::int32_t key) {
    return EditorSettings{speed, fov, rotation, key};
}

std::vector<ReportLine> Notes(std::vector<std::string> texts) {
    std::vector<ReportLine> lines;
    for (std::string& text : texts)
        lines.push_back({Note, std::move(text)});
    return lines;
}

std::string Editor(const std::string& attributes) {
    return "<Settings><Editor " + attributes + "/></Settings>";
}

TEST(SettingsDocument, ValuesDefaultsNotesAndTheWindow) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<EditorSettings> values;
        std::vector<ReportLine> lines;
        bool window;
    };
    const EditorSettings defaults;
    const Case cases[] = {
        {"all four",
         Editor(R"(Cameraspeed="0.5" CameraFov="65" RotationSpeed="2" MenuKey="117")"),
         Values(0.5f, 65, 2, 117),
         {},
         false},
        {"any order, unknown attributes, any root name",
         R"(<Other><Editor MenuKey="117" Extra="1" RotationSpeed="2" CameraFov="65" Cameraspeed="0.5"/><Unknown/></Other>)",
         Values(0.5f, 65, 2, 117),
         {},
         false},
        {"fov 0", Editor(R"(Cameraspeed="0.5" CameraFov="0" RotationSpeed="2" MenuKey="117")"),
         Values(0.5f, 50, 2, 117), Notes({kFovNote}), true},
        {"fov 0 and more missing", Editor(R"(CameraFov="0" MenuKey="117")"), Values(1, 50, 1, 117),
         Notes({kCameraNote, kFovNote, kRotationNote}), true},
        {"nothing", Editor(""), defaults,
         Notes({kCameraNote, kFovNote, kRotationNote, kMenuKeyNote}), true},
        {"negative speed",
         Editor(R"(Cameraspeed="-3.25" CameraFov="65" RotationSpeed="2" MenuKey="117")"),
         Values(-3.25f, 65, 2, 117),
         {},
         false},
        {"not numbers",
         Editor(R"(Cameraspeed="fast" CameraFov="65" RotationSpeed="" MenuKey="F5")"),
         Values(1, 65, 1, 116), Notes({kCameraNote, kRotationNote, kMenuKeyNote}), true},
        {"not finite",
         Editor(R"(Cameraspeed="nan" CameraFov="inf" RotationSpeed="1e40" MenuKey="117")"),
         Values(1, 50, 1, 117), Notes({kCameraNote, kFovNote, kRotationNote}), true},
        {"menu key out of range",
         Editor(R"(Cameraspeed="2" CameraFov="65" RotationSpeed="2" MenuKey="99999999999")"),
         Values(2, 65, 2, 116), Notes({kMenuKeyNote}), true},
        {"scanf prefixes",
         Editor(R"(Cameraspeed=" 1,5" CameraFov="65.5deg" RotationSpeed="2" MenuKey="117.9")"),
         Values(1, 65.5f, 2, 117),
         {},
         false},
        {"later element wins, missing in the first shows the window",
         R"(<Settings><Editor Cameraspeed="3" CameraFov="70" RotationSpeed="4"/>)"
         R"(<Editor Cameraspeed="0.5" CameraFov="65" RotationSpeed="2" MenuKey="117"/></Settings>)",
         Values(0.5f, 65, 2, 117), Notes({kMenuKeyNote}), true},
        {"a missing value in the later element is its default",
         R"(<Settings><Editor Cameraspeed="3" CameraFov="70" RotationSpeed="4" MenuKey="90"/>)"
         R"(<Editor Cameraspeed="0.5" RotationSpeed="2" MenuKey="117"/></Settings>)",
         Values(0.5f, 50, 2, 117), Notes({kFovNote}), true},
        {"no Editor element",
         "<Settings><Other Cameraspeed=\"3\"/></Settings>",
         std::nullopt,
         {},
         false},
        {"Editor deeper down is not read",
         "<Settings><Group><Editor Cameraspeed=\"3\"/></Group></Settings>",
         std::nullopt,
         {},
         false},
    };
    for (const Case& c : cases) {
        SettingsReading reading = Read(c.text);
        EXPECT_EQ(reading.values, c.values) << c.what;
        EXPECT_EQ(reading.report.lines, c.lines) << c.what;
        EXPECT_EQ(reading.report.windows,
                  c.window ? std::vector<std::string>{kValuesWindow} : std::vector<std::string>{})
            << c.what;
    }
}

// The settings menu steps the field of view within 10 to 120; a value read
// from the file outside them is brought to the nearer bound with a Warning
// line (and no window: the value is usable).
TEST(SettingsDocument, AFieldOfViewOutsideTheMenusBoundsIsBroughtIntoThem) {
    struct Case {
        const char* fov;
        float read;
        const char* warning; // nullptr: none
    };
    const Case cases[] = {
        {"150", 120.0f, "|settings.xml - CameraFov 150 is outside 10 to 120. Using 120."},
        {"120.5", 120.0f, "|settings.xml - CameraFov 120.5 is outside 10 to 120. Using 120."},
        {"9.75", 10.0f, "|settings.xml - CameraFov 9.75 is outside 10 to 120. Using 10."},
        {"-20", 10.0f, "|settings.xml - CameraFov -20 is outside 10 to 120. Using 10."},
        {"120", 120.0f, nullptr},
        {"10", 10.0f, nullptr},
        {"72.5", 72.5f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fov);
        SettingsReading reading = Read(Editor(std::string(R"(Cameraspeed="0.5" CameraFov=")") +
                                              c.fov + R"(" RotationSpeed="2" MenuKey="117")"));
        EXPECT_EQ(reading.values, Values(0.5f, c.read, 2, 117));
        std::vector<ReportLine> lines;
        if (c.warning != nullptr)
            lines.push_back({Warning, c.warning});
        EXPECT_EQ(reading.report.lines, lines);
        EXPECT_TRUE(reading.report.windows.empty());
    }
}

TEST(SettingsDocument, BrokenFilesAndWrongRootsGiveDefaultsErrorLinesAndTheirWindow) {
    struct Case {
        const char* what;
        std::string text;
        int code; // 0: a root problem
    };
    const Case cases[] = {
        {"truncated element", "<Settings><Editor Cameraspeed=\"2\"", 6},
        {"truncated attribute", "<Settings><Editor Cameraspeed=\"2", 7},
        {"unclosed root", "<Settings><Editor Cameraspeed=\"2\"/>", 15},
        {"mismatched end", "<Settings></Setting>", 14},
        {"empty", "", 13},
        {"only white space", " \n\t ", 13},
        {"stray text", "not xml at all", 8},
        {"declaration first",
         "<?xml version=\"1.0\"?><Settings><Editor Cameraspeed=\"2\"/></Settings>", 0},
        {"comment first", "<!-- mine --><Settings><Editor Cameraspeed=\"2\"/></Settings>", 0},
    };
    for (const Case& c : cases) {
        SettingsReading reading = Read(c.text);
        EXPECT_EQ(reading.values, EditorSettings{}) << c.what;
        if (c.code != 0) {
            std::vector<ReportLine> lines = {{Error, kErrorHead},
                                             {Error, "| Could not parse settings.xml"},
                                             {Error, "| Error code:" + std::to_string(c.code)},
                                             {Error, kErrorFoot}};
            EXPECT_EQ(reading.report.lines, lines) << c.what;
            EXPECT_EQ(reading.report.windows, std::vector<std::string>{kParseWindow}) << c.what;
        } else {
            std::vector<ReportLine> lines = {
                {Error, "# settings.xml could not be parsed because a root element is not found."}};
            EXPECT_EQ(reading.report.lines, lines) << c.what;
            EXPECT_EQ(reading.report.windows, std::vector<std::string>{kRootWindow}) << c.what;
        }
    }
}

TEST(SettingsDocument, WrittenAsTheIndentedFileWithPointDecimals) {
    struct Case {
        EditorSettings values;
        const char* editorLine;
    };
    const Case cases[] = {
        {EditorSettings{},
         R"(<Editor Cameraspeed="1" CameraFov="50" RotationSpeed="1" MenuKey="116"/>)"},
        {Values(2.5f, 65, 0.75f, 117),
         R"(<Editor Cameraspeed="2.5" CameraFov="65" RotationSpeed="0.75" MenuKey="117"/>)"},
        {Values(0.1f, 0, -1.2345678f, 0),
         R"(<Editor Cameraspeed="0.1" CameraFov="50" RotationSpeed="-1.2345678" MenuKey="0"/>)"},
        {Values(1e-5f, 72.125f, 3, -1),
         R"(<Editor Cameraspeed="9.9999997e-06" CameraFov="72.125" RotationSpeed="3" MenuKey="-1"/>)"},
    };
    for (const Case& c : cases) {
        tinyxml2::XMLDocument document;
        BuildSettingsDocument(document, c.values);
        EXPECT_EQ(PrintDocument(document),
                  std::string("<Settings>\n    ") + c.editorLine + "\n</Settings>\n");
        // And it reads back to the same values (a field of view of 0 as 50).
        SettingsReading back = Read(PrintDocument(document));
        EditorSettings expected = c.values;
        if (expected.cameraFov == 0)
            expected.cameraFov = 50;
        if (expected.menuKey == 0)
            expected.menuKey = 116;
        EXPECT_EQ(back.values, expected) << c.editorLine;
    }
    // Negative zero is written 0 (and read as no speed, the default).
    tinyxml2::XMLDocument document;
    BuildSettingsDocument(document, Values(-0.0f, 60, -0.0f, 116));
    EXPECT_EQ(PrintDocument(document),
              "<Settings>\n    <Editor Cameraspeed=\"0\" CameraFov=\"60\" RotationSpeed=\"0\" "
              "MenuKey=\"116\"/>\n</Settings>\n");
}

} // namespace
