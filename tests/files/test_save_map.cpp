// SaveMap through the simulated game: the file byte for byte, the names it
// takes and refuses, saves that fail without harming the file on disk, and
// the guards of the sections.
#include "entities/pLight.h"
#include "files/LoadMap.h"
#include "files/SaveMap.h"
#include "host/ScreenNotice.h"

#include "MapsTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

using maps_test::ClearEditorLists;
using maps_test::HasLine;

// The file is compared as a whole string, so a changed indent, attribute order or number format
// fails the test. Both tests here that compare with GoldenMap() set the clock first; those that
// only look for single elements leave it out.
TEST(SaveMap, WritesTheMapByteForByteAndRecordsTheName) {
    sim::Host host;
    maps_test::GameClock clock{14, 30, 5};
    maps_test::AnswerClock(host, clock);
    maps_test::BuildGoldenScene(host);
    SaveMap("GoldenMap");
    // The file name is the map name in lower case, while currentMapName below keeps the spelling
    // that was passed in.
    EXPECT_EQ(host.ReadFile("Kestrin/Maps/goldenmap.xml"), maps_test::GoldenMap());
    EXPECT_FALSE(std::filesystem::exists(host.WorkDir() / "Kestrin/Maps/goldenmap.xml.tmp"));
    // The whole log is compared, so an extra warning or error fails the test too. The first line
    // carries the name as given, the second the path that was written.
    EXPECT_EQ(host.LogLines(),
              (std::vector<std::string>{"[Note] [SaveMap] Saving map: GoldenMap",
                                        "[Note] Saved map:Kestrin/Maps/goldenmap.xml"}));
    EXPECT_EQ(Editor::Get().currentMapName, "GoldenMap");
    EXPECT_TRUE(Editor::Get().mapSaved);
}

// Two lights are saved, one with a script and one without, so the test sees both that the
// attribute is written and that it is left out.
TEST(SaveMap, ALightsScriptIsSavedAndComesBackWithTheMap) {
    sim::Host host;
    pLight lit = pLight::Unscripted(7, 255, 200, 100, 4.0f, 50, Vector3(1, 2, 3));
    lit.AttachScript("flicker.chai");
    PlacedLights.push_back(std::move(lit));
    PlacedLights.push_back(pLight::Unscripted(8, 10, 20, 30, 4.0f, 50, Vector3(4, 5, 6)));
    SaveMap("Lights");
    const std::string text = host.ReadFile("Kestrin/Maps/lights.xml");
    // Script is the last attribute, straight after Intensity, whose 50 is the sixth argument given
    // to Unscripted.
    EXPECT_NE(text.find("Intensity=\"50\" Script=\"flicker.chai\"/>"), std::string::npos) << text;
    // The first and the last hit are the same position only if the word occurs once; that it
    // occurs at all is settled by the check above.
    EXPECT_EQ(text.find("Script"), text.rfind("Script")) << "only the scripted light names one";
    // The two lights are still in PlacedLights when the load starts. A size of 2 afterwards, not
    // 4, shows that the load replaces the list instead of adding to it.
    ASSERT_TRUE(LoadMap("Kestrin/Maps/lights.xml"));
    ASSERT_EQ(PlacedLights.size(), 2u);
    EXPECT_TRUE(PlacedLights[0].hasScript);
    EXPECT_EQ(PlacedLights[0].scriptName, "flicker.chai");
    EXPECT_FALSE(PlacedLights[1].hasScript);
}

TEST(SaveMap, TakesAndRefusesNames) {
    struct Case {
        std::string name;
        const char* file; // nullptr: refused
    };
    // MyFort and MYFORT lead to one file because ASCII letters are lowered, while the Ä stays as
    // it is. Among the refused names are one of three letters, ones holding path separators, a
    // drive colon or a line break, and LPT1, a device name on Windows.
    const std::vector<Case> cases = {
        {"MyFort", "Kestrin/Maps/myfort.xml"},
        {"MYFORT", "Kestrin/Maps/myfort.xml"},
        {"Fort Ä 2", "Kestrin/Maps/fort Ä 2.xml"},
        {"abc", nullptr},
        {"", nullptr},
        {"../../evil", nullptr},
        {"..\\evil", nullptr},
        {"C:evil", nullptr},
        {"sub/evil", nullptr},
        {std::string("bad\nname"), nullptr},
        {"LPT1", nullptr},
    };
    for (const Case& c : cases) {
        // Each case gets its own host, so the log and the folder examined below hold only what
        // this one name caused.
        sim::Host host;
        Editor& editor = Editor::Get();
        // The name and the flag start with values that a successful save must change and a refused
        // one must leave, so both outcomes show.
        editor.currentMapName = "before";
        editor.mapSaved = false;
        GetScreenNotice().text = nullptr;
        SaveMap(c.name);
        std::vector<std::string> lines = host.LogLines();
        if (c.file != nullptr) {
            EXPECT_TRUE(std::filesystem::exists(host.WorkDir() / c.file)) << c.name;
            EXPECT_TRUE(HasLine(lines, "[Note] [SaveMap] Saving map: " + c.name)) << c.name;
            EXPECT_TRUE(HasLine(lines, std::string("[Note] Saved map:") + c.file)) << c.name;
            EXPECT_EQ(editor.currentMapName, c.name);
            EXPECT_TRUE(editor.mapSaved);
            continue;
        }
        EXPECT_EQ(editor.currentMapName, "before") << c.name;
        EXPECT_FALSE(editor.mapSaved) << c.name;
        // An ASSERT, because the next line reads lines[0].
        ASSERT_EQ(lines.size(), 1u) << c.name;
        // rfind with position 0 tests for a prefix only; the reason that follows differs from name
        // to name.
        EXPECT_EQ(lines[0].rfind("[Error] Save failed because the name is ", 0), 0u) << lines[0];
        // Nothing was written anywhere below the game's folder.
        std::size_t files = 0;
        // log.txt is left out of the count because the refusal itself writes a line to it.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(host.WorkDir()))
            if (entry.is_regular_file() && entry.path().filename() != "log.txt")
                ++files;
        EXPECT_EQ(files, 0u) << c.name;
        // Nothing is demanded of the screen notice for names of up to three characters, here "abc"
        // and the empty one; the longer refused names must show it.
        if (c.name.size() > 3) {
            EXPECT_STREQ(GetScreenNotice().text, "Save Failed!") << c.name;
        }
    }
}

TEST(SaveMap, AFailedSaveKeepsTheOldFileAndTheEditorsFlags) {
    sim::Host host;
    host.WriteFile("Kestrin/Maps/keep.xml", "<Map/>\n");
    // The temporary file cannot be made: a folder stands in its way.
    std::filesystem::create_directories(host.WorkDir() / "Kestrin/Maps/keep.xml.tmp");
    maps_test::BuildGoldenScene(host);
    Editor& editor = Editor::Get();
    editor.currentMapName = "before";
    GetScreenNotice().text = nullptr;
    SaveMap("Keep");
    // The old content is still there because the failure comes at the temporary file, before the
    // target is touched.
    EXPECT_EQ(host.ReadFile("Kestrin/Maps/keep.xml"), "<Map/>\n");
    std::vector<std::string> lines = host.LogLines();
    EXPECT_TRUE(HasLine(lines, "[Error] Save Failed"));
    EXPECT_TRUE(HasLine(lines, "[Error] Could not save the file, tinyxml says: 4"));
    EXPECT_STREQ(GetScreenNotice().text, "Save Failed!");
    EXPECT_EQ(editor.currentMapName, "before");
    EXPECT_FALSE(editor.mapSaved);
}

// The first half removes the folder and expects the save to make it again; the second puts a file
// at the folder's path, so that making it fails.
TEST(SaveMap, AMissingMapsFolderIsMadeAndAFolderThatCannotBeMadeFailsWithErrorFour) {
    {
        // The inner block ends this host before the second one is set up.
        sim::Host host;
        std::filesystem::remove_all(host.WorkDir() / "Kestrin/Maps");
        SaveMap("Nowhere");
        EXPECT_TRUE(Editor::Get().mapSaved);
        // The root element stands at the very first byte, so no XML declaration comes before it.
        EXPECT_EQ(host.ReadFile("Kestrin/Maps/nowhere.xml").rfind("<Map>", 0), 0u);
        // Cleared so that the success of this half cannot be mistaken for a result of the second.
        Editor::Get().mapSaved = false;
    }
    sim::Host host;
    // A file where the folder should be: the folder cannot be made.
    std::filesystem::remove_all(host.WorkDir() / "Kestrin/Maps");
    host.WriteFile("Kestrin/Maps", "not a folder");
    SaveMap("Nowhere");
    const std::vector<std::string> lines = host.LogLines();
    EXPECT_TRUE(HasLine(lines, "[Error] Could not save the file, tinyxml says: 4"));
    EXPECT_TRUE(HasLine(lines, "[Error] Could not save Kestrin/Maps/nowhere.xml: the file could "
                               "not be created: the folder does not exist"));
    EXPECT_FALSE(Editor::Get().mapSaved);
    EXPECT_EQ(host.ReadFile("Kestrin/Maps"), "not a folder");
}

TEST(SaveMap, APlantedLinkAtTheTemporaryNameIsNeverWrittenThrough) {
    sim::Host host;
    host.WriteFile("outside.txt", "keep me");
    host.WriteFile("Kestrin/Maps/planted.xml", "<Map/>\n");
    // Opening the temporary path in the ordinary way would follow the link and overwrite
    // outside.txt, which is why its text is checked after both saves.
    std::filesystem::create_symlink(host.WorkDir() / "outside.txt",
                                    host.WorkDir() / "Kestrin/Maps/planted.xml.tmp");
    maps_test::GameClock clock{14, 30, 5};
    maps_test::AnswerClock(host, clock);
    maps_test::BuildGoldenScene(host);
    SaveMap("Planted");
    EXPECT_EQ(host.ReadFile("outside.txt"), "keep me");
    EXPECT_EQ(host.ReadFile("Kestrin/Maps/planted.xml"), "<Map/>\n");
    EXPECT_TRUE(HasLine(host.LogLines(),
                        "[Error] Could not save Kestrin/Maps/planted.xml: the file could not be "
                        "created: a link stood at the temporary file's name (it is removed; "
                        "nothing was written through it)"));
    EXPECT_FALSE(Editor::Get().mapSaved);
    // symlink_status looks at the link itself. A plain exists on the path would follow it to
    // outside.txt, which is still there, and so could not tell whether the link was removed.
    EXPECT_FALSE(std::filesystem::exists(
        std::filesystem::symlink_status(host.WorkDir() / "Kestrin/Maps/planted.xml.tmp")));

    // The link is gone: the next save writes the map where it belongs.
    SaveMap("Planted");
    EXPECT_EQ(host.ReadFile("outside.txt"), "keep me");
    EXPECT_EQ(host.ReadFile("Kestrin/Maps/planted.xml"), maps_test::GoldenMap());
    // The finished map must be a regular file, not the link moved to the map's name.
    EXPECT_FALSE(std::filesystem::is_symlink(host.WorkDir() / "Kestrin/Maps/planted.xml"));
    EXPECT_TRUE(Editor::Get().mapSaved);
}

TEST(SaveMap, ANameWhoseTemporaryFileWouldBeTooLongIsRefusedUpFront) {
    sim::Host host;
    // 247 characters: "<name>.xml.tmp" is 255 bytes, the most a file name may have.
    SaveMap(std::string(247, 'a'));
    EXPECT_TRUE(Editor::Get().mapSaved);
    Editor::Get().mapSaved = false;
    GetScreenNotice().text = nullptr;
    // One character more than above: 248 and the 8 of ".xml.tmp" make 256 bytes, one over the
    // limit. The refusal is about the temporary name, since "<name>.xml" alone would be 252.
    SaveMap(std::string(248, 'b'));
    EXPECT_TRUE(HasLine(host.LogLines(), "[Error] Save failed because the name is not a valid "
                                         "file name: the name is too long"));
    EXPECT_STREQ(GetScreenNotice().text, "Save Failed!");
    EXPECT_FALSE(Editor::Get().mapSaved);
    std::size_t files = 0;
    // The map of the first save stays in this folder; it begins with 'a', so only files from the
    // refused name are counted.
    for (const auto& entry : std::filesystem::directory_iterator(host.WorkDir() / "Kestrin/Maps"))
        files += entry.path().filename().string().front() == 'b' ? 1 : 0;
    EXPECT_EQ(files, 0u);
}

// Each case makes one game function throw during the save. The section that calls it logs the
// error and loses its elements, the other sections are written, and the save as a whole still
// counts as done.
TEST(SaveMap, AnExceptionInASectionDropsTheRestOfThatSectionOnly) {
    struct Case {
        std::uint64_t native; // throws when called
        // The log line is compared as fixed text, including the number at its end.
        const char* line;
        const char* kept;    // an element still written
        const char* dropped; // an element of the failing section
    };
    // The "<" and the space belong to the search text: "<Object " matches neither "<DeletedObject
    // " nor "<PickupObject ".
    const Case cases[] = {
        {0xDF240D0C2A948683, "[Error] [Object] Exception caught in SaveMap at line:237", "<Light ",
         "<Object "},
        {0xFD1BA1EEF7985BB8, "[Error] [Ped] Exception caught in SaveMap at line:398",
         "<DeletedObject ", "<Ped "},
        {0xFD340785ADF8CFB7, "[Error] [Pickup] Exception caught in SaveMap at line:264",
         "<Vehicle ", "<PickupObject "},
        {0x7124FD9AC0E01BA0, "[Error] [MapMeta] Exception caught in SaveMap at line:170",
         "<WorldSettings ", "<MapMeta "},
        {0xC82CF208C2B19199, "[Error] [WorldSettings] Exception caught in SaveMap at line:184",
         "<Spawnpoint ", "<WorldSettings "},
    };
    for (const Case& c : cases) {
        sim::Host host;
        maps_test::BuildGoldenScene(host);
        // Replaced only after the scene is built, so the exception cannot strike during the
        // set-up.
        host.natives().Set(c.native,
                           [](sim::NativeContext&) { throw std::runtime_error("game failure"); });
        SaveMap("Guarded");
        const std::string text = host.ReadFile("Kestrin/Maps/guarded.xml");
        EXPECT_TRUE(HasLine(host.LogLines(), c.line)) << c.line;
        EXPECT_NE(text.find(c.kept), std::string::npos) << c.line;
        EXPECT_EQ(text.find(c.dropped), std::string::npos) << c.line;
        EXPECT_TRUE(Editor::Get().mapSaved);
        // Reset the lists for the next case's scene.
        ClearEditorLists();
    }
}

} // namespace
