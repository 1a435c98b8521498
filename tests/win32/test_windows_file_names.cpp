// The editor's files named on Windows, run under Wine by the Windows test
// command (tools/windows/test.sh): maps whose names are accented, CJK or
// past the system's old limit (MAX_PATH) are saved, saved over, listed and
// loaded under those very names, as the system's wide calls see them; a
// name with bytes that are not UTF-8 is refused with a clear error naming
// it, and nothing of another name is made. A link that leads nowhere at a
// map's temporary name or at the log's name is refused as a link is (the
// test command makes those links in the folder KESTRIN_LINKED_SAVES names).
#include "files/ListFiles.h"
#include "formats/DocumentFile.h"
#include "formats/MapFile.h"
#include "formats/SafeSave.h"
#include "host/LogFileOpen.h"
#include "host/SystemFiles.h"
#include "platform/LinkCheck.h"
#include "tests/win32/TestMaps.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path FromUtf8(const std::string& name) {
    return fs::path(std::u8string(name.begin(), name.end()));
}

// The wide name the system is asked for, made here on its own (absolute,
// with the prefix that lets a long name pass), to look at what the
// library's calls made.
std::wstring Verbatim(const fs::path& path) {
    return L"\\\\?\\" + fs::path(path).make_preferred().wstring();
}

bool FileThere(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(Verbatim(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderThere(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(Verbatim(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadThrough(const fs::path& path) {
    HANDLE h = CreateFileW(Verbatim(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return "(cannot be opened)";
    std::string text(1 << 16, '\0');
    DWORD got = 0;
    ReadFile(h, text.data(), static_cast<DWORD>(text.size()), &got, nullptr);
    CloseHandle(h);
    text.resize(got);
    return text;
}

void MakeFoldersHere(const fs::path& path) {
    fs::path made;
    for (const fs::path& part : path) {
        made /= part;
        CreateDirectoryW(Verbatim(made).c_str(), nullptr);
    }
}

struct Scratch {
    fs::path path;
    Scratch() {
        std::random_device random;
        path = fs::temp_directory_path() /
               ("kestrin_names_" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(path);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(Verbatim(path), ignored);
    }
};

// The process works in `folder` while it lives, as the game works in its
// own folder and names the editor's files from there.
struct WorkingIn {
    std::wstring before;
    explicit WorkingIn(const fs::path& folder) {
        before.resize(GetCurrentDirectoryW(0, nullptr));
        before.resize(GetCurrentDirectoryW(static_cast<DWORD>(before.size()), before.data()));
        EXPECT_TRUE(SetCurrentDirectoryW(Verbatim(folder).c_str()));
    }
    ~WorkingIn() { SetCurrentDirectoryW(before.c_str()); }
};

std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// A folder under the scratch folder and a map's file name in it, in UTF-8.
struct MapName {
    std::string what;
    std::string folder;
    std::string file;
};

std::vector<MapName> MapNames() {
    const std::string longPart(120, 'l');
    const std::string cjk = "\xe5\x9c\xb0\xe5\x9b\xbe"; // two characters, six bytes
    return {
        {"plain", "Maps", "plain.xml"},
        {"accented", "Maps", "carte \xc3\xa9t\xc3\xa9.xml"},
        {"CJK", "Maps", cjk + ".xml"},
        {"emoji (a pair of UTF-16 units)", "Maps", "\xf0\x9f\x97\xba map.xml"},
        {"accented folder", "Cartes \xc3\xa0 charger", "\xc3\xa9t\xc3\xa9.xml"},
        // Past MAX_PATH whole, each part under the file system's own bound.
        {"long", longPart + "/" + longPart, longPart + "\xc3\xa9.xml"},
        {"long CJK", longPart + "/" + cjk, Repeated(cjk, 40) + ".xml"},
    };
}

void ExpectMapLoads(const std::string& path, const std::string& creator, int objects) {
    const MapReading reading = ReadMapFile(path);
    ASSERT_TRUE(reading.map.has_value())
        << (reading.report.windows.empty() ? std::string("no window")
                                           : reading.report.windows.front());
    EXPECT_EQ(reading.map->Creator, creator);
    EXPECT_EQ(reading.map->objects.size(), static_cast<std::size_t>(objects));
}

TEST(WindowsFileNames, MapsOfEveryNameAreSavedOverListedAndLoaded) {
    Scratch scratch;
    for (const bool relative : {false, true}) {
        for (const MapName& name : MapNames()) {
            SCOPED_TRACE(name.what +
                         (relative ? ", named from the game's folder" : ", named absolute"));
            const fs::path game = scratch.path / (relative ? "relative" : "absolute");
            const fs::path folder = game / FromUtf8(name.folder);
            MakeFoldersHere(folder);
            WorkingIn working(relative ? game : scratch.path);
            const std::string folderName = relative ? name.folder : Utf8(folder);
            const std::string path = folderName + "/" + name.file;
            const fs::path file = folder / FromUtf8(name.file);
            for (int save = 1; save <= 2; ++save) {
                const std::string creator = name.what + std::to_string(save);
                std::string reason;
                tinyxml2::XMLDocument document;
                ASSERT_EQ(document.Parse(MapText(creator, save * 3).c_str()),
                          tinyxml2::XML_SUCCESS);
                ASSERT_EQ(SaveDocumentReplacing(document, path, &reason), tinyxml2::XML_SUCCESS)
                    << reason;
                // Under the very name, as the system's wide calls see it.
                EXPECT_EQ(ReadThrough(file), MapText(creator, save * 3));
                EXPECT_FALSE(FileThere(folder / FromUtf8(name.file + ".tmp")));
                ExpectMapLoads(path, creator, save * 3);
                tinyxml2::XMLDocument loaded;
                EXPECT_EQ(LoadDocumentFile(loaded, path), tinyxml2::XML_SUCCESS);
            }
            EXPECT_EQ(ListFiles(folderName), std::vector<std::string>{name.file});
            // The listed name loads, as the autoload and the map menu use it.
            ExpectMapLoads(folderName + "/" + ListFiles(folderName).at(0), name.what + "2", 6);
            ASSERT_TRUE(RemoveFile(path));
            EXPECT_FALSE(FileThere(file));
            EXPECT_TRUE(ListFiles(folderName).empty());
        }
    }
}

TEST(WindowsFileNames, FoldersAndTheLogAreMadeUnderTheirNamesLongOnesToo) {
    Scratch scratch;
    for (const MapName& name : MapNames()) {
        SCOPED_TRACE(name.what);
        const fs::path folder = scratch.path / "made" / FromUtf8(name.folder);
        const std::string folderName = Utf8(folder);
        ASSERT_TRUE(MakeFolders(folderName));
        EXPECT_TRUE(FolderThere(folder));
        EXPECT_TRUE(MakeFolders(folderName)) << "a folder there already";
        // The log, emptied for a run and appended to; a full one moved aside.
        const std::string log = folderName + "/" + name.file + ".log";
        for (const bool fresh : {true, false, false}) {
            std::FILE* file = OpenLogFile(log.c_str(), fresh);
            ASSERT_NE(file, nullptr);
            std::fputs("line\n", file);
            std::fclose(file);
        }
        EXPECT_EQ(ReadThrough(folder / FromUtf8(name.file + ".log")), "line\r\nline\r\nline\r\n");
        ASSERT_TRUE(RenameFile(log, log + ".old"));
        EXPECT_FALSE(FileThere(folder / FromUtf8(name.file + ".log")));
        EXPECT_TRUE(FileThere(folder / FromUtf8(name.file + ".log.old")));
    }
}

// Bytes that are not UTF-8 name no file on Windows (they would stand for
// U+FFFD, another name): each call refuses them and says so, naming the
// file with those bytes written out.
TEST(WindowsFileNames, ANameThatIsNotUtf8IsRefusedNamingTheFile) {
    Scratch scratch;
    const std::string folder = Utf8(scratch.path);
    const struct {
        const char* what;
        std::string file;
        const char* shown;
    } names[] = {
        {"a Latin-1 byte", "carte \xe9t\xe9.xml", "carte \\xe9t\\xe9.xml"},
        {"a character cut short", "\xe5\x9c.xml", "\\xe5\\x9c.xml"},
        {"a stray continuation byte", "\x80map.xml", "\\x80map.xml"},
        {"a surrogate", "\xed\xa0\x80.xml", "\\xed\\xa0\\x80.xml"},
    };
    for (const auto& name : names) {
        SCOPED_TRACE(name.what);
        const std::string path = folder + "/" + name.file;
        const MapReading reading = ReadMapFile(path);
        EXPECT_FALSE(reading.map.has_value());
        ASSERT_EQ(reading.report.windows.size(), 1u);
        const std::string& window = reading.report.windows.front();
        EXPECT_NE(window.find(name.shown), std::string::npos) << window;
        EXPECT_NE(window.find("not UTF-8"), std::string::npos) << window;
        ASSERT_FALSE(reading.report.lines.empty());
        EXPECT_NE(reading.report.lines.back().text.find(name.shown), std::string::npos);

        int error = 0;
        EXPECT_EQ(ReplaceFileContents(path, MapText("x", 1), &error), SaveOutcome::CouldNotOpen);
        EXPECT_EQ(error, EILSEQ);
        EXPECT_NE(SaveFailureReason(SaveOutcome::CouldNotOpen, error).find("not UTF-8"),
                  std::string::npos);
        errno = 0;
        EXPECT_EQ(OpenFile(path, "wb"), nullptr);
        EXPECT_EQ(errno, EILSEQ);
        EXPECT_EQ(OpenLogFile(path.c_str(), true), nullptr);
        EXPECT_FALSE(MakeFolders(path));
        tinyxml2::XMLDocument document;
        EXPECT_EQ(LoadDocumentFile(document, path), tinyxml2::XML_ERROR_FILE_NOT_FOUND);
        EXPECT_FALSE(platform::IsLinkName(path));
        EXPECT_TRUE(ListFiles(folder + "/" + name.file).empty());
        // Nothing was made under a name of replacement characters.
        EXPECT_TRUE(ListFiles(folder).empty());
    }
}

// The folder "names": a map whose name the Linux side holds in Latin-1.
// Wine lists it under a name of UTF-8 text (its stray bytes as U+FFFD),
// and that name loads, as the autoload and the map menu use it.
TEST(WindowsFileNames, AMapNamedInLatin1OnTheLinuxSideIsListedAndLoads) {
    const char* linked = std::getenv("KESTRIN_LINKED_SAVES");
    if (linked == nullptr || !fs::is_directory(fs::path(linked) / "names"))
        GTEST_SKIP() << "no folder of names made by the test command";
    const std::string folder = Utf8(fs::path(linked) / "names");
    const std::vector<std::string> names = ListFiles(folder);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(ShownName(names[0]), names[0]) << "listed as UTF-8 text";
    EXPECT_TRUE(names[0].starts_with("carte ") && names[0].ends_with(".xml")) << names[0];
    const MapReading reading = ReadMapFile(folder + "/" + names[0]);
    ASSERT_TRUE(reading.map.has_value());
    EXPECT_EQ(reading.map->Creator, "latin");
}

// The folder "save": dangling.xml and dangling.xml.tmp -> nowhere.txt (not
// there); the folder "log": dangling.txt -> nowhere.txt.
TEST(WindowsFileNames, ALinkThatLeadsNowhereIsRefusedAsALinkIs) {
    const char* linked = std::getenv("KESTRIN_LINKED_SAVES");
    if (linked == nullptr || !fs::is_directory(fs::path(linked) / "save"))
        GTEST_SKIP() << "no folder of links made by the test command";
    const fs::path save = fs::path(linked) / "save";
    const std::string map = Utf8(save / "dangling.xml");
    // Wine shows such a link as nothing at all; only making the name tells.
    const auto nameTaken = [](const fs::path& path) {
        HANDLE h =
            CreateFileW(Verbatim(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return GetLastError() == ERROR_FILE_EXISTS;
        CloseHandle(h);
        DeleteFileW(Verbatim(path).c_str());
        return false;
    };
    ASSERT_TRUE(nameTaken(save / "dangling.xml.tmp"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        int error = 0;
        EXPECT_EQ(ReplaceFileContents(map, "new map", &error), SaveOutcome::CouldNotOpen);
        EXPECT_EQ(error, ELOOP);
        EXPECT_EQ(ReadThrough(save / "dangling.xml"), "old map");
        EXPECT_FALSE(FileThere(save / "nowhere.txt"));
        EXPECT_TRUE(nameTaken(save / "dangling.xml.tmp")) << "the link is left as it is";
    }
    EXPECT_EQ(SaveFailureReason(SaveOutcome::CouldNotOpen, ELOOP),
              "the file could not be created: a link stands at the temporary file's name "
              "(nothing was written through it; remove it to save)");
    const fs::path log = fs::path(linked) / "log";
    EXPECT_EQ(OpenLogFile(Utf8(log / "dangling.txt").c_str(), true), nullptr);
    EXPECT_EQ(OpenLogFile(Utf8(log / "dangling.txt").c_str(), false), nullptr);
    EXPECT_FALSE(FileThere(log / "nowhere.txt"));
}

} // namespace
