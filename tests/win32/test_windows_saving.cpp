// Windows' own branches of saving a map and opening the log, run under Wine
// by the Windows test command (tools/windows/test.sh): the temporary file
// made with _open(_O_EXCL), the rename over the map with MoveFileExW, the
// look for a link (a reparse point) at the names. Wine makes no symbolic
// links but sees those made on the Linux side: the test command makes them
// in the folder KESTRIN_LINKED_SAVES names (see there); a write that fails
// part way is a file size limit the test command puts on the process
// (KESTRIN_FILE_SIZE_LIMIT, its bytes).
#include "formats/SafeSave.h"
#include "host/LogFileOpen.h"
#include "platform/LinkCheck.h"
#include "tests/win32/TestMaps.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteWhole(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Wine shows a link made on the Linux side as a plain file (no reparse
// point): the check the saving and the log use tells it by where it leads.
bool IsLink(const fs::path& path) {
    return platform::IsLinkName(path.string());
}

struct Scratch {
    fs::path path;
    Scratch() {
        std::random_device random;
        path = fs::temp_directory_path() /
               ("kestrin_saving_" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(path);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// The folder of links the test command made, or empty.
fs::path LinkedFolder(const char* which) {
    const char* folder = std::getenv("KESTRIN_LINKED_SAVES");
    if (folder == nullptr)
        return {};
    const fs::path path = fs::path(folder) / which;
    return fs::is_directory(path) ? path : fs::path();
}

// Makes a link at LINK leading to TARGET (both in the folder of links, on
// Wine's drive Z:) where there is none, as the test command does: with the
// Linux side's ln, which Wine starts as a program of the Linux side (no
// handle to wait on: the link is waited for, for a bounded time). A plain
// file at LINK (a save went through the name) is removed first.
::testing::AssertionResult MakeLinkAt(const fs::path& link, const fs::path& target) {
    if (IsLink(link))
        return ::testing::AssertionSuccess();
    auto unixPath = [](const fs::path& path) {
        std::string text = path.string();
        for (char& c : text)
            c = c == '\\' ? '/' : c;
        return text.rfind("Z:", 0) == 0 ? text.substr(2) : std::string();
    };
    const std::string from = unixPath(link), to = unixPath(target);
    if (from.empty() || to.empty())
        return ::testing::AssertionFailure() << link << " is not on Wine's drive Z:";
    std::error_code ignored;
    fs::remove(link, ignored);
    std::string command = "Z:\\bin\\ln -s \"" + to + "\" \"" + from + "\"";
    STARTUPINFOA start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA("Z:\\bin\\ln", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &start, &process))
        return ::testing::AssertionFailure() << "ln could not be started: " << GetLastError();
    for (HANDLE h : {process.hProcess, process.hThread})
        if (h)
            CloseHandle(h);
    for (int waited = 0; waited < 6000 && !IsLink(link); ++waited)
        Sleep(10);
    if (!IsLink(link))
        return ::testing::AssertionFailure() << "ln made no link at " << link << " within 60 s";
    return ::testing::AssertionSuccess();
}

TEST(WindowsSaving, AMapIsSavedAndSavedOverWithNoTemporaryFileLeft) {
    Scratch scratch;
    const fs::path map = scratch.path / "map.xml";
    const struct {
        std::string creator;
        int objects;
    } saves[] = {{"first", 3}, {"second, a longer map", 40}, {"third", 1}};
    for (const auto& save : saves) {
        SCOPED_TRACE(save.creator);
        const std::string text = MapText(save.creator, save.objects);
        int error = -1;
        ASSERT_EQ(ReplaceFileContents(map.string(), text, &error), SaveOutcome::Saved);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(ReadWhole(map), text);
        EXPECT_FALSE(fs::exists(map.string() + ".tmp"));
    }
    // A leftover of a save cut short is replaced.
    WriteWhole(map.string() + ".tmp", "half a map");
    EXPECT_EQ(ReplaceFileContents(map.string(), MapText("fourth", 2)), SaveOutcome::Saved);
    EXPECT_EQ(ReadWhole(map), MapText("fourth", 2));
    EXPECT_FALSE(fs::exists(map.string() + ".tmp"));
    // A folder with the map's name cannot be replaced; MoveFileExW's error
    // is told.
    fs::create_directories(scratch.path / "taken/inner");
    int error = 0;
    EXPECT_EQ(ReplaceFileContents((scratch.path / "taken").string(), "x", &error),
              SaveOutcome::RenameFailed);
    EXPECT_EQ(error, EACCES);
    EXPECT_TRUE(fs::is_directory(scratch.path / "taken/inner"));
    EXPECT_FALSE(fs::exists(scratch.path / "taken.tmp"));
}

// The folder "save": elsewhere.txt, map.xml, map.xml.tmp -> elsewhere.txt,
// and linked.xml -> target.xml.
TEST(WindowsSaving, NothingIsWrittenOrRemovedThroughALinkAtTheMapsNames) {
    const fs::path folder = LinkedFolder("save");
    if (folder.empty())
        GTEST_SKIP() << "no folder of links made by the test command";
    ASSERT_TRUE(IsLink(folder / "map.xml.tmp"));
    ASSERT_FALSE(IsLink(folder / "elsewhere.txt"));
    const std::string map = (folder / "map.xml").string();
    // A link at the temporary name: refused each time, and left there (under
    // Wine, removing it would remove what it names).
    for (int attempt = 0; attempt < 2; ++attempt) {
        int error = 0;
        EXPECT_EQ(ReplaceFileContents(map, "new map", &error), SaveOutcome::CouldNotOpen);
        EXPECT_EQ(error, ELOOP);
        EXPECT_EQ(ReadWhole(folder / "elsewhere.txt"), "untouched");
        EXPECT_EQ(ReadWhole(map), "old map");
        EXPECT_TRUE(IsLink(folder / "map.xml.tmp"));
    }
    EXPECT_EQ(SaveFailureReason(SaveOutcome::CouldNotOpen, ELOOP),
              "the file could not be created: a link stands at the temporary file's name "
              "(nothing was written through it; remove it to save)");

    // A link in place of the map itself: the saved map takes the link's
    // place, and what it led to stays as it was. (The link is made again
    // where an earlier run saved over it.)
    WriteWhole(folder / "target.xml", "the link's target");
    ASSERT_TRUE(MakeLinkAt(folder / "linked.xml", folder / "target.xml"));
    EXPECT_EQ(ReplaceFileContents((folder / "linked.xml").string(), "saved map"),
              SaveOutcome::Saved);
    EXPECT_FALSE(IsLink(folder / "linked.xml"));
    EXPECT_EQ(ReadWhole(folder / "linked.xml"), "saved map");
    EXPECT_EQ(ReadWhole(folder / "target.xml"), "the link's target");
}

TEST(WindowsSaving, AWriteThatFailsPartWayLeavesTheOldMapWhole) {
    const char* limit = std::getenv("KESTRIN_FILE_SIZE_LIMIT");
    if (limit == nullptr)
        GTEST_SKIP() << "run by the test command under a file size limit";
    Scratch scratch;
    const fs::path map = scratch.path / "map.xml";
    const std::string old = MapText("old", 2);
    ASSERT_EQ(ReplaceFileContents(map.string(), old), SaveOutcome::Saved);
    // Twice the limit: the write stops part way.
    const std::string big(2 * std::strtoul(limit, nullptr, 10), 'x');
    int error = 0;
    EXPECT_EQ(ReplaceFileContents(map.string(), big, &error), SaveOutcome::WriteFailed);
    EXPECT_NE(error, 0);
    EXPECT_TRUE(ReadWhole(map) == old) << "the old map was replaced";
    EXPECT_FALSE(fs::exists(map.string() + ".tmp"));
    EXPECT_NE(SaveFailureReason(SaveOutcome::WriteFailed, error).find("could not be written"),
              std::string::npos);
}

// The folder "log": precious.txt, log.txt -> precious.txt and
// append.txt -> precious.txt.
TEST(WindowsSaving, TheLogIsNeverOpenedNorRemovedThroughALink) {
    const fs::path folder = LinkedFolder("log");
    if (folder.empty())
        GTEST_SKIP() << "no folder of links made by the test command";
    ASSERT_TRUE(IsLink(folder / "log.txt"));
    EXPECT_EQ(OpenLogFile((folder / "append.txt").string().c_str(), false), nullptr);
    EXPECT_EQ(OpenLogFile((folder / "log.txt").string().c_str(), true), nullptr);
    EXPECT_EQ(ReadWhole(folder / "precious.txt"), "do not empty me\n");
    EXPECT_TRUE(IsLink(folder / "log.txt"));
    // A log of its own is emptied and appended to as before.
    const std::string own = (folder / "own.txt").string();
    for (const char* line : {"first line\n", "second line\n"}) {
        std::FILE* file = OpenLogFile(own.c_str(), line[0] == 'f');
        ASSERT_NE(file, nullptr);
        std::fputs(line, file);
        std::fclose(file);
    }
    EXPECT_EQ(ReadWhole(own), "first line\r\nsecond line\r\n");
}

} // namespace
