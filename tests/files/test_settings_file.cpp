// Kestrin/settings.xml through LoadSettings and SaveSettings: the Editor's
// values, the log and the error windows.
#include "editor_state/Editor.h"
#include "files/SettingsFile.h"
#include "host/Log.h"
#include "sim/FullDisk.h"
#include "sim/Host.h"

#include "FilesTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>

namespace {

using files_test::ErrorWindows;

using Window = std::pair<std::string, std::string>;

// Relative to the host's work folder; tests that go to the disk directly put WorkDir() in front of
// it.
const std::string kSettingsPath = "Kestrin/settings.xml";

// Tests often pass 3, 80, 4, 0 here. Each of these differs from its default (1, 50, 1, 116), so a
// load that sets defaults can be told from one that changes nothing.
void SetEditorValues(float speed, float fov, float rotation, std::int32_t key) {
    Editor& editor = Editor::Get();
    editor.cameraSpeed = speed;
    editor.cameraFov = fov;
    editor.fineTuningSpeed = rotation;
    editor.menuKey = key;
}

// The two speeds are compared by their bits, so a value that lost its last digit on the way
// through the file fails, as would a -0 in place of 0. The field of view and the key are compared
// by value.
void ExpectEditorValues(float speed, float fov, float rotation, std::int32_t key) {
    const Editor& editor = Editor::Get();
    EXPECT_EQ(std::bit_cast<std::uint32_t>(editor.cameraSpeed), std::bit_cast<std::uint32_t>(speed))
        << editor.cameraSpeed << " vs " << speed;
    EXPECT_EQ(editor.cameraFov, fov);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(editor.fineTuningSpeed),
              std::bit_cast<std::uint32_t>(rotation))
        << editor.fineTuningSpeed << " vs " << rotation;
    EXPECT_EQ(editor.menuKey, key);
}

// None of the four values equals its default, so an attribute that was not read would show.
TEST(LoadSettings, AWholeFileSetsTheEditorQuietly) {
    sim::Host host;
    host.WriteFile(kSettingsPath, "<Settings>\n    <Editor Cameraspeed=\"0.5\" CameraFov=\"65\" "
                                  "RotationSpeed=\"2\" MenuKey=\"117\"/>\n</Settings>\n");
    LoadSettings();
    ExpectEditorValues(0.5f, 65, 2, 117);
    EXPECT_TRUE(host.LogLines().empty());
    EXPECT_TRUE(ErrorWindows().empty());
}

TEST(LoadSettings, MissingFileGivesDefaultsTheErrorLinesAndOneWindow) {
    sim::Host host;
    SetEditorValues(3, 80, 4, 0);
    LoadSettings();
    ExpectEditorValues(1, 50, 1, 116);
    // Code 3 stands in the log for the file that is not there; failed saves further down log code
    // 4.
    EXPECT_EQ(host.LogLines(),
              (std::vector<std::string>{
                  "[Error] ----------------------------[Error]----------------------------",
                  "[Error] | Could not parse settings.xml", "[Error] | Error code:3",
                  "[Error] ---------------------------------------------------------------"}));
    EXPECT_EQ(ErrorWindows(),
              (std::vector<Window>{
                  {"Error", "Could not find or parse the sttings.xml file! Please look at the log "
                            "in Kestrin/log.txt for more information. Setting all values to "
                            "default."}}));
}

// One host serves all the cuts, so its log grows from cut to cut and is counted once at the end,
// while the values and the windows are reset in each round.
TEST(LoadSettings, TruncatedFilesGiveDefaultsAndTheWindowWithoutCrashing) {
    sim::Host host;
    const std::string whole = "<Settings>\n    <Editor Cameraspeed=\"0.5\" CameraFov=\"65\" "
                              "RotationSpeed=\"2\" MenuKey=\"117\"/>\n</Settings>\n";
    // Every cut of the file but the whole one (and the one without its last
    // line break) is broken.
    for (std::size_t cut = 0; cut + 1 < whole.size(); ++cut) {
        host.WriteFile(kSettingsPath, whole.substr(0, cut));
        SetEditorValues(3, 80, 4, 0);
        // Without this the windows of earlier cuts would add up and the count of one below would
        // fail from the second round on.
        EditorUI::WidgetList::Get().Clear();
        LoadSettings();
        ExpectEditorValues(1, 50, 1, 116);
        std::vector<Window> windows = ErrorWindows();
        ASSERT_EQ(windows.size(), 1u) << cut;
        EXPECT_EQ(windows[0].first, "Error");
        // The opening text is 24 characters long, counting the space at its end.
        EXPECT_EQ(windows[0].second.substr(0, 24), "Could not find or parse ") << cut;
    }
    std::vector<std::string> lines = host.LogLines();
    // One line for each cut: the loop runs size - 1 times.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Error] | Could not parse settings.xml"),
              static_cast<long>(whole.size() - 1));
}

// CameraFov is present but 0, and it is handled like a missing attribute: it becomes 50 and gets
// the same note. RotationSpeed keeps its 2, so one bad value does not reset the others. Three
// notes still lead to a single window.
TEST(LoadSettings, MissingValuesGetTheirDefaultNotesAndOneWindow) {
    sim::Host host;
    host.WriteFile(kSettingsPath,
                   "<Settings><Editor CameraFov=\"0\" RotationSpeed=\"2\"/></Settings>");
    LoadSettings();
    ExpectEditorValues(1, 50, 2, 116);
    EXPECT_EQ(
        host.LogLines(),
        (std::vector<std::string>{
            "[Note] |settings.xml - Cameraspeed attribute not found. Setting default value.",
            "[Note] |settings.xml - CameraFov attribute not found. Setting default value.",
            "[Note] |settings.xml - Menuswitchkey attribute not found. Setting default value."}));
    EXPECT_EQ(ErrorWindows(),
              (std::vector<Window>{{"Error", "While reading settings.xml one or more errors "
                                             "occured. More details can be found in: "
                                             "Kestrin/log.txt"}}));
}

// Unlike a missing or broken file, a well-formed one without the Editor element leaves the values
// as they were and does not fall back to defaults.
TEST(LoadSettings, ARootWithoutEditorChangesNothingAndShowsNothing) {
    sim::Host host;
    host.WriteFile(kSettingsPath, "<Settings/>");
    SetEditorValues(3, 80, 4, 0);
    LoadSettings();
    ExpectEditorValues(3, 80, 4, 0);
    EXPECT_TRUE(host.LogLines().empty());
    EXPECT_TRUE(ErrorWindows().empty());
}

TEST(SaveSettings, WritesTheFileAndLoadsBackTheSameValues) {
    sim::Host host;
    SetEditorValues(9, 72.125f, 0.1f, 117);
    // The camera speed written is the argument, not the 9 held by the editor. The number needs all
    // eight digits to come back as the same float, while 0.1f is written with just the digits it
    // needs.
    SaveSettings(1.2345679f);
    EXPECT_EQ(host.ReadFile(kSettingsPath),
              "<Settings>\n    <Editor Cameraspeed=\"1.2345679\" CameraFov=\"72.125\" "
              "RotationSpeed=\"0.1\" MenuKey=\"117\"/>\n</Settings>\n");
    // Other values are put in first, so that what is checked after the load can only have come
    // from the file.
    SetEditorValues(3, 80, 4, 5);
    LoadSettings();
    ExpectEditorValues(1.2345679f, 72.125f, 0.1f, 117);
    EXPECT_TRUE(host.LogLines().empty());
    EXPECT_TRUE(ErrorWindows().empty());
    EXPECT_FALSE(std::filesystem::exists(host.WorkDir() / (kSettingsPath + ".tmp")));
}

// The loader takes a field of view of 0 for a missing one and opens an error window; writing 50
// keeps a saved file from causing that.
TEST(SaveSettings, AFieldOfViewOfZeroIsWrittenAsFifty) {
    sim::Host host;
    SetEditorValues(1, 0, 1, 116);
    SaveSettings(2);
    EXPECT_EQ(host.ReadFile(kSettingsPath),
              "<Settings>\n    <Editor Cameraspeed=\"2\" CameraFov=\"50\" RotationSpeed=\"1\" "
              "MenuKey=\"116\"/>\n</Settings>\n");
}

// The C library's number functions follow the process locale: with a decimal comma, 2.5 could be
// written as "2,5" or reading "2.5" could stop at the 2. Both the save and the load run under such
// a locale here.
TEST(SaveSettings, SavingAndLoadingUnderACommaLocaleKeepThePoint) {
    sim::Host host;
    bool comma = false;
    // Systems spell the same locale differently, so several names are tried, and the decimal point
    // is looked at as well because a successful call alone does not prove a comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
            comma = true;
            break;
        }
    if (!comma)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    SetEditorValues(9, 72.125f, 0.1f, 117);
    SaveSettings(2.5f);
    SetEditorValues(3, 80, 4, 5);
    LoadSettings();
    // The locale belongs to the whole process, so it is set back before the checks and the tests
    // that follow.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(host.ReadFile(kSettingsPath),
              "<Settings>\n    <Editor Cameraspeed=\"2.5\" CameraFov=\"72.125\" "
              "RotationSpeed=\"0.1\" MenuKey=\"117\"/>\n</Settings>\n");
    ExpectEditorValues(2.5f, 72.125f, 0.1f, 117);
    EXPECT_TRUE(ErrorWindows().empty());
}

TEST(SaveSettings, AFailedSaveKeepsTheOldFileAndLogsTheError) {
    sim::Host host;
    const std::string old = "<Settings>\n    <Editor Cameraspeed=\"0.5\" CameraFov=\"65\" "
                            "RotationSpeed=\"2\" MenuKey=\"117\"/>\n</Settings>\n";
    host.WriteFile(kSettingsPath, old);
    Logger::Get(); // the log starts empty before the limit below
    SetEditorValues(9, 72.125f, 0.1f, 117);

    {
        // The disk is full after 64 bytes of any file.
        sim::FullDisk full(64);
        // If the limit could not be set, the save would succeed and the checks below would say
        // nothing about a failed one.
        ASSERT_TRUE(full.Active());
        SaveSettings(3.5f);
    }

    EXPECT_EQ(host.ReadFile(kSettingsPath), old);
    EXPECT_FALSE(std::filesystem::exists(host.WorkDir() / (kSettingsPath + ".tmp")));
    // This line is 53 characters long, so it fits into the log even under the limit of 64 bytes.
    EXPECT_EQ(host.LogLines(),
              std::vector<std::string>{"[Error] Could not save editor settings, error code: 4"});
    ExpectEditorValues(9, 72.125f, 0.1f, 117);
}

TEST(SaveSettings, ATargetThatCannotBeReplacedIsLoggedAndLeftAlone) {
    sim::Host host;
    // A folder with something in it stands where the file should go, so a finished temporary file
    // cannot be renamed over it.
    std::filesystem::create_directories(host.WorkDir() / kSettingsPath / "inner");
    SaveSettings(1);
    EXPECT_TRUE(std::filesystem::is_directory(host.WorkDir() / kSettingsPath / "inner"));
    EXPECT_EQ(host.LogLines(),
              std::vector<std::string>{"[Error] Could not save editor settings, error code: 4"});
}

} // namespace
