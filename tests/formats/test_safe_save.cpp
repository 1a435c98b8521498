// Saving over a file: the old file stays whole unless the new one was
// written whole.
#include "formats/SafeSave.h"
#include "sim/FullDisk.h"

#include "FormatsTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using formats_test::ReadWhole;
using formats_test::ScratchFolder;
using formats_test::WriteWhole;

TEST(SafeSave, CreatesAndReplacesAndLeavesNoTemporaryFile) {
    ScratchFolder folder;
    const std::string path = folder / "map.xml";
    EXPECT_EQ(ReplaceFileContents(path, "first"), SaveOutcome::Saved);
    EXPECT_EQ(ReadWhole(path), "first");
    EXPECT_EQ(ReplaceFileContents(path, "second, longer than the first"), SaveOutcome::Saved);
    EXPECT_EQ(ReadWhole(path), "second, longer than the first");
    EXPECT_EQ(ReplaceFileContents(path, "3"), SaveOutcome::Saved);
    EXPECT_EQ(ReadWhole(path), "3");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(SafeSave, FailuresLeaveTheOldFileWholeAndNoTemporaryFile) {
    ScratchFolder folder;
    // A missing folder: nothing can be created.
    EXPECT_EQ(ReplaceFileContents(folder / "Missing/map.xml", "x"), SaveOutcome::CouldNotOpen);
    EXPECT_FALSE(std::filesystem::exists(folder / "Missing"));

    // The target is a folder: the new file cannot take its place.
    std::filesystem::create_directories(folder / "taken/inner");
    EXPECT_EQ(ReplaceFileContents(folder / "taken", "x"), SaveOutcome::RenameFailed);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken/inner"));
    EXPECT_FALSE(std::filesystem::exists(folder / "taken.tmp"));

    // The disk fills up part way: the write fails after some bytes went out.
    const std::string path = folder / "map.xml";
    const std::string old = "<Map>\n    <MapMeta Creator=\"old\"/>\n</Map>\n";
    WriteWhole(path, old);
    int error = 0;
    SaveOutcome outcome;
    {
        sim::FullDisk full(4096);
        ASSERT_TRUE(full.Active());
        outcome = ReplaceFileContents(path, std::string(100000, 'x'), &error);
    }
    EXPECT_EQ(outcome, SaveOutcome::WriteFailed);
    EXPECT_EQ(error, EFBIG) << "the write's own error, not a later one";
    EXPECT_EQ(ReadWhole(path), old);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(SafeSave, FailuresSayWhyInWords) {
    struct Case {
        SaveOutcome outcome;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {SaveOutcome::WriteFailed, ENOSPC, "the file could not be written: the disk is full"},
        {SaveOutcome::CouldNotOpen, EROFS, "the file could not be created: the drive is read-only"},
        {SaveOutcome::CouldNotOpen, EACCES,
         "the file could not be created: access is denied (a read-only file or folder)"},
        {SaveOutcome::CouldNotOpen, ENOENT,
         "the file could not be created: the folder does not exist"},
        {SaveOutcome::RenameFailed, EISDIR,
         "the file could not be replaced: a folder has the file's name"},
        {SaveOutcome::WriteFailed, EFBIG,
         "the file could not be written: the file is larger than the system allows"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveFailureReason(c.outcome, c.error), c.reason) << c.error;

    // And the numbers come from the step that failed.
    ScratchFolder folder;
    int error = 0;
    EXPECT_EQ(ReplaceFileContents(folder / "Missing/map.xml", "x", &error),
              SaveOutcome::CouldNotOpen);
    EXPECT_EQ(error, ENOENT);
    std::filesystem::create_directories(folder / "taken/inner");
    EXPECT_EQ(ReplaceFileContents(folder / "taken", "x", &error), SaveOutcome::RenameFailed);
    EXPECT_EQ(error, EISDIR);
    EXPECT_EQ(ReplaceFileContents(folder / "fine.xml", "x", &error), SaveOutcome::Saved);
    EXPECT_EQ(error, 0);
    std::string reason;
    tinyxml2::XMLDocument document;
    EXPECT_EQ(SaveDocumentReplacing(document, folder / "Missing/ours.xml", &reason),
              tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED);
    EXPECT_EQ(reason, "the file could not be created: the folder does not exist");
}

TEST(SafeSave, TheTemporaryFileIsAlwaysANewFileNeverALinksTarget) {
    ScratchFolder folder;
    const std::string path = folder / "map.xml";
    WriteWhole(folder / "elsewhere.txt", "untouched");
    WriteWhole(path, "old map");
    std::filesystem::create_symlink(folder / "elsewhere.txt", path + ".tmp");
    int error = 0;
    EXPECT_EQ(ReplaceFileContents(path, "new map", &error), SaveOutcome::CouldNotOpen);
    EXPECT_EQ(error, ELOOP);
    EXPECT_EQ(ReadWhole(folder / "elsewhere.txt"), "untouched");
    EXPECT_EQ(ReadWhole(path), "old map");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".tmp")))
        << "the link is removed";
    EXPECT_EQ(ReplaceFileContents(path, "new map"), SaveOutcome::Saved);
    EXPECT_EQ(ReadWhole(folder / "elsewhere.txt"), "untouched");
    EXPECT_EQ(ReadWhole(path), "new map");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    // A leftover file of a save cut short is replaced too.
    WriteWhole(path + ".tmp", "half a map");
    EXPECT_EQ(ReplaceFileContents(path, "newer map"), SaveOutcome::Saved);
    EXPECT_EQ(ReadWhole(path), "newer map");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(SafeSave, DocumentsAreWrittenByteForByteAsTinyxmlSavesThem) {
    ScratchFolder folder;
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("Map");
    document.InsertEndChild(root);
    tinyxml2::XMLElement* meta = document.NewElement("MapMeta");
    meta->SetAttribute("Creator", "A <name> & \"quotes\"");
    root->InsertEndChild(meta);
    tinyxml2::XMLElement* object = document.NewElement("Object");
    object->SetAttribute("Hash", -1354153129);
    root->InsertEndChild(object);
    root->InsertEndChild(document.NewElement("Empty"));

    ASSERT_EQ(document.SaveFile((folder / "tinyxml.xml").c_str()), tinyxml2::XML_SUCCESS);
    EXPECT_EQ(SaveDocumentReplacing(document, folder / "ours.xml"), tinyxml2::XML_SUCCESS);
    EXPECT_EQ(ReadWhole(folder / "ours.xml"), ReadWhole(folder / "tinyxml.xml"));
    EXPECT_EQ(PrintDocument(document), ReadWhole(folder / "tinyxml.xml"));
    EXPECT_EQ(SaveDocumentReplacing(document, folder / "Missing/ours.xml"),
              tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED);
}

} // namespace
