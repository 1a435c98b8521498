// The disk fails the editor: it fills up in the middle of a save, and the
// files written earlier come back cut short. The save fails loudly, the
// copy on disk stays whole, and the editor goes on with defaults where a
// file could not be read, without writing over it.
#include "FaultScene.h"

#include "editor_state/Editor.h"
#include "entities/pObject.h"
#include "files/SaveMap.h"
#include "files/SettingsFile.h"
#include "sim/FullDisk.h"
#include "sim/Joaat.h"
#include "ui/WidgetList.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using faults::HasLine;
using faults::HasLineStarting;

const std::int32_t kModel = static_cast<std::int32_t>(sim::Joaat("p_disk_model"));

std::size_t ObjectCount(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("<Object "); at != std::string::npos;
         at = text.find("<Object ", at + 1))
        ++count;
    return count;
}

std::size_t ErrorWindowCount() {
    return EditorUI::WidgetList::Get().CountOfKind(EditorUI::WidgetError);
}

TEST(DiskFull, AMapSaveThatFailsHalfwayKeepsTheSavedCopyAndTheNextSaveWorks) {
    sim::Host host;
    host.streaming().AddKnownModel(static_cast<std::uint32_t>(kModel));
    host.WriteFile("Kestrin/settings.xml", faults::kWholeSettings);
    // Enough objects that the map is far larger than the log.
    std::vector<std::string> elements;
    for (int i = 0; i < 300; ++i)
        elements.push_back(faults::ObjectElement(kModel, static_cast<float>(i), 2, 3));
    host.WriteFile("Kestrin/Maps/Autoload/start.xml", faults::MapText(elements));
    faults::Start(host);
    ASSERT_EQ(PlacedObjects.size(), 300u);
    SaveMap("keeper");
    const std::string saved = host.ReadFile("Kestrin/Maps/keeper.xml");
    ASSERT_EQ(ObjectCount(saved), 300u);

    // One object fewer (deleted in the open editor), and the disk fills up
    // while the new copy is written: room for the log's next lines, not for
    // the whole map.
    host.KeyTap(0x74);
    host.RunFrames(3);
    ASSERT_TRUE(Editor::Get().IsOpen());
    Editor::Get().DeleteObject(PlacedObjects[0]->handle);
    ASSERT_EQ(PlacedObjects.size(), 299u);
    host.KeyTap(0x74);
    host.RunFrames(3);
    const std::uintmax_t room =
        std::filesystem::file_size(host.WorkDir() / "Kestrin/log.txt") + 4096;
    ASSERT_LT(room * 2, saved.size()) << "the map must not fit in the room left";
    {
        sim::FullDisk full(room);
        ASSERT_TRUE(full.Active());
        SaveMap("keeper");
    }

    EXPECT_TRUE(HasLine(host.LogLines(), "[Error] Save Failed"));
    EXPECT_EQ(host.ReadFile("Kestrin/Maps/keeper.xml"), saved);
    // The temporary file is gone.
    EXPECT_FALSE(std::filesystem::exists(
        std::filesystem::symlink_status(host.WorkDir() / "Kestrin/Maps/keeper.xml.tmp")));
    faults::ExpectEditorRuns(host);

    // The disk has room again: the save goes through.
    SaveMap("keeper");
    EXPECT_EQ(ObjectCount(host.ReadFile("Kestrin/Maps/keeper.xml")), 299u);
}

TEST(DiskFull, ALinkAtTheSettingsTemporaryNameFailsTheSaveAndKeepsTheSavedSettings) {
    sim::Host host;
    host.WriteFile("Kestrin/settings.xml", faults::kWholeSettings);
    faults::Start(host);
    // A link to a device that is always full, planted where the save makes
    // its temporary file: the save never writes through it.
    host.LinkToFullDeviceAt("Kestrin/settings.xml.tmp");
    SaveSettings(3.5f);
    EXPECT_TRUE(HasLineStarting(host.LogLines(), "[Error] Could not save editor settings"));
    EXPECT_EQ(host.ReadFile("Kestrin/settings.xml"), faults::kWholeSettings);
    faults::ExpectEditorRuns(host);
}

struct CutFile {
    const char* path;
    std::string whole;
    std::size_t keep;
    const char* logLine;
};

void PrintTo(const CutFile& value, std::ostream* out) {
    *out << value.path;
}

class TruncatedFiles : public testing::TestWithParam<CutFile> {};

TEST_P(TruncatedFiles, GiveALogLineAndAWindowAndAreNotWrittenOver) {
    const CutFile& file = GetParam();
    sim::Host host;
    host.WriteFile("Kestrin/settings.xml", faults::kWholeSettings);
    host.WriteFile(file.path, file.whole);
    host.TruncateFile(file.path, file.keep);
    const std::string cut = host.ReadFile(file.path);
    ASSERT_EQ(cut.size(), file.keep);

    faults::Start(host);
    // The pickup list is read when the editor opens.
    host.KeyTap(0x74);
    host.RunFrames(3);

    EXPECT_TRUE(HasLine(host.LogLines(), file.logLine)) << file.path;
    EXPECT_GE(ErrorWindowCount(), 1u) << file.path;
    EXPECT_EQ(host.ReadFile(file.path), cut) << file.path;
    EXPECT_TRUE(Editor::Get().IsOpen());
    const std::uint64_t frame = host.Frame();
    host.RunFrames(30);
    EXPECT_EQ(host.Frame(), frame + 30);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TruncatedFiles,
    testing::Values(
        CutFile{"Kestrin/settings.xml", faults::kWholeSettings, 40,
                "[Error] | Could not parse settings.xml"},
        CutFile{"Kestrin/Objects/Pickups.xml",
                "<List>\n    <PickupObject PickupHash=\"-559826393\" ModelHash=\"1038048418\" "
                "DisplayName=\"Money\"/>\n</List>\n",
                60, "[Error] | Could not parse Pickups.xml"}));

} // namespace
