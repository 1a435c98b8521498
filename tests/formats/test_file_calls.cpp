// The editor's file calls by UTF-8 name (host/SystemFiles.h) as the map
// reader, the saving and the document loads use them on this system: names
// of any bytes are the system's own here (Windows' branch, where a name that
// is not UTF-8 names no file, is run under Wine: tests/win32/), and a name
// is written out for a message with the bytes that are not UTF-8 escaped.
#include "FormatsTestSupport.h"
#include "formats/DocumentFile.h"
#include "formats/MapFile.h"
#include "formats/SafeSave.h"
#include "host/SystemFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

const char* const kMap = "<Map><MapMeta Creator=\"someone\"/><Object Hash=\"5\"/></Map>";

TEST(FileCalls, NamesAreShownWithTheBytesThatAreNotUtf8Escaped) {
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"", ""},
        {"Kestrin/Maps/plain.xml", "Kestrin/Maps/plain.xml"},
        {"carte \xc3\xa9t\xc3\xa9.xml", "carte \xc3\xa9t\xc3\xa9.xml"},
        {"\xe5\x9c\xb0\xe5\x9b\xbe.xml", "\xe5\x9c\xb0\xe5\x9b\xbe.xml"},
        {"\xf0\x9f\x97\xba.xml", "\xf0\x9f\x97\xba.xml"},
        {"carte \xe9t\xe9.xml", "carte \\xe9t\\xe9.xml"},    // Latin-1
        {"\xe5\x9c.xml", "\\xe5\\x9c.xml"},                  // cut short
        {"\xe5\x9c", "\\xe5\\x9c"},                          // cut short at the end
        {"\x80\xbf", "\\x80\\xbf"},                          // continuation bytes alone
        {"\xc0\xaf", "\\xc0\\xaf"},                          // overlong '/'
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},                 // overlong, three bytes
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                 // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},        // past U+10FFFF
        {"\xf5\x80\x80\x80", "\\xf5\\x80\\x80\\x80"},        // no lead byte
        {std::string("a\0b\n\x7f", 5), "a\\x00b\\x0a\\x7f"}, // control bytes
        {"\xef\xbf\xbd\xf4\x8f\xbf\xbf", "\xef\xbf\xbd\xf4\x8f\xbf\xbf"}, // U+FFFD, U+10FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownName(c.name), c.shown) << c.shown;
}

// Here a name is the system's bytes: a map of any name, UTF-8 or not, is
// saved over, loaded and moved under it, and the calls fail as the C
// library's do.
TEST(FileCalls, MapsOfAnyBytesAreSavedLoadedMovedAndRemoved) {
    formats_test::ScratchFolder folder;
    for (const std::string name : {"plain.xml", "carte \xc3\xa9t\xc3\xa9.xml", "\xe5\x9c\xb0.xml",
                                   "carte \xe9t\xe9.xml", "\xff\xfe.xml"}) {
        SCOPED_TRACE(ShownName(name));
        const std::string sub = folder / ("in " + name);
        ASSERT_TRUE(MakeFolders(sub + "/deeper"));
        EXPECT_TRUE(MakeFolders(sub + "/deeper")) << "there already";
        const std::string path = sub + "/deeper/" + name;
        EXPECT_EQ(ReplaceFileContents(path, "old"), SaveOutcome::Saved);
        EXPECT_EQ(ReplaceFileContents(path, kMap), SaveOutcome::Saved);
        const MapReading reading = ReadMapFile(path);
        ASSERT_TRUE(reading.map.has_value());
        EXPECT_EQ(reading.map->Creator, "someone");
        EXPECT_EQ(reading.map->objects.size(), 1u);
        tinyxml2::XMLDocument document;
        EXPECT_EQ(LoadDocumentFile(document, path), tinyxml2::XML_SUCCESS);
        EXPECT_STREQ(document.RootElement()->Name(), "Map");

        std::FILE* file = OpenFile(path, "rb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(OpenFileSize(file), std::string(kMap).size());
        std::fclose(file);
        ASSERT_TRUE(RenameFile(path, path + ".old"));
        EXPECT_EQ(formats_test::ReadWhole(path + ".old"), kMap);
        EXPECT_EQ(OpenFile(path, "rb"), nullptr);
        EXPECT_EQ(errno, ENOENT);
        EXPECT_EQ(NameProblem(errno), nullptr) << "a missing file is no fault of its name";
        EXPECT_EQ(LoadDocumentFile(document, path), tinyxml2::XML_ERROR_FILE_NOT_FOUND);
        ASSERT_TRUE(RemoveFile(path + ".old"));
        EXPECT_FALSE(RemoveFile(path + ".old"));
        EXPECT_FALSE(RenameFile(path, path + ".old"));
    }
    // A file in the way of a folder.
    formats_test::WriteWhole(folder / "file", "x");
    EXPECT_FALSE(MakeFolders(folder / "file"));
    EXPECT_FALSE(MakeFolders(folder / "file/below"));
}

TEST(FileCalls, AnOpenFileTellsItsSizeAndAFolderNone) {
    formats_test::ScratchFolder folder;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{70000}}) {
        formats_test::WriteWhole(folder / "sized", std::string(size, 'x'));
        std::FILE* file = OpenFile(folder / "sized", "rb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(OpenFileSize(file), size);
        std::fclose(file);
    }
    std::FILE* dir = OpenFile(folder.path().string(), "rb");
    if (dir != nullptr) { // opened here as a file it cannot be read as
        EXPECT_EQ(OpenFileSize(dir), std::nullopt);
        std::fclose(dir);
    }
}

TEST(FileCalls, OnlyANameThatIsNotUtf8IsAProblemOfTheName) {
    EXPECT_NE(NameProblem(EILSEQ), nullptr);
    for (const int error : {0, ENOENT, EACCES, ENAMETOOLONG, EISDIR, ELOOP})
        EXPECT_EQ(NameProblem(error), nullptr) << error;
    EXPECT_NE(SaveFailureReason(SaveOutcome::CouldNotOpen, EILSEQ).find("not UTF-8"),
              std::string::npos);
}

} // namespace
