// A placed entity's failing script shows its "Script Error" window when the
// editor opens: the error's text without the line break the engine ends it
// with, so the terminal shows no empty last line (a lone quote) under it.
#include "AutoloadScene.h"

#include "entities/pObject.h"
#include "entities/pPed.h"
#include "platform/KeyCodes.h"
#include "sim/ScreenReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ScriptErrorWindow, ShowsTheErrorTextWithoutItsLastLineBreak) {
    apptest::AutoloadScene scene(
        apptest::Placed("Object", "p_barrel010x", {2.0f, 0.0f, 0.0f}, "broken.chai") +
            apptest::Placed("Ped", "a_m_m_valfarmer_01", {-2.0f, 0.0f, 0.0f}, "broken_ped.chai"),
        {{"broken.chai", "no_such_function()\n"}, {"broken_ped.chai", "var x = 1 +\n"}});
    ASSERT_TRUE(scene.Logged("[Note] | Load successfull."));
    scene.host->RunFrames(5);
    ASSERT_EQ(PlacedObjects.size(), 1u);
    ASSERT_EQ(PlacedPeds.size(), 1u);
    ASSERT_TRUE(PlacedObjects.front()->scriptFailed);
    ASSERT_TRUE(PlacedPeds.front().scriptFailed);
    const std::vector<std::string> kept = {PlacedObjects.front()->errorText,
                                           PlacedPeds.front().errorText};
    for (const std::string& text : kept)
        ASSERT_EQ(text.back(), '\n') << "the engine's text ends with a line break: " << text;

    scene.host->KeyDown(platform::kVkF5);
    scene.host->RunFrames(3);
    scene.host->KeyUp(platform::kVkF5);
    scene.host->RunFor(300);
    const sim::ScreenView screen = sim::ReadScreen(scene.host->LastFrame());
    std::vector<std::string> shown;
    for (const sim::WindowView& w : screen.windows)
        if (w.kind == sim::WindowKind::Error)
            for (const sim::WindowText& t : w.texts)
                if (t.text != "Script Error" && t.text.find("OK") == std::string::npos)
                    shown.push_back(t.text);
    ASSERT_EQ(shown.size(), 2u) << "one window for the object, one for the ped";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], kept[i].substr(0, kept[i].size() - 1));
        EXPECT_NE(shown[i].back(), '\n');
    }
    // The terminal: the window's text closes its quote on its own last row,
    // not on a row of its own.
    for (const std::string& row : scene.View()) {
        const std::size_t first = row.find_first_not_of(' ');
        EXPECT_NE(first == std::string::npos ? "" : row.substr(first), "\"") << row;
    }
}

} // namespace
