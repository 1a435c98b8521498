// The terminal view tells where the player's spawn point is: "(not set)"
// until "Set Player Spawn" finds ground under the crosshair, then its
// position on the map line and an S on the overhead map.
#include "TerminalPlayer.h"

#include "app/EditorStatus.h"
#include "app/TerminalView.h"
#include "mainloop/Entry.h"
#include "platform/KeyCodes.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "sim/ScreenReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

class Player : public apptest::TerminalPlayer {
public:
    // The map line and the overhead map, as the terminal shows them.
    std::string MapLine() const { return Line("map: "); }
    bool MapShows(char symbol) const {
        for (const std::string& line : View())
            if (line.rfind("  ", 0) == 0 && line.find('.') != std::string::npos &&
                line.substr(0, 36).find(symbol) != std::string::npos)
                return true;
        return false;
    }
};

TEST(TerminalViewSpawn, ShowsTheSpawnPointOnceSet) {
    Player p;
    p.Press(kVkF5);
    p.Press(kVkReturn); // "New map"
    ASSERT_TRUE(p.HighlightRow("Set Player Spawn"));
    EXPECT_NE(p.MapLine().find("spawn: (not set)"), std::string::npos) << p.MapLine();

    // Looking level the crosshair meets only sky: nothing is set.
    ASSERT_NE(p.Line("crosshair: ").find("sky"), std::string::npos) << p.Line("crosshair: ");
    p.Press(kVkReturn);
    EXPECT_NE(p.MapLine().find("spawn: (not set)"), std::string::npos) << p.MapLine();

    // Looking down at the ground in front of the camera, it is set there.
    p.host->controls().SetAxis(sim::Joaat("INPUT_LOOK_UD"), 1.0f);
    p.host->PressControl("INPUT_LOOK_UD");
    while (p.Line("crosshair: ").find("ground") == std::string::npos && p.host->Frame() < 5000)
        p.host->RunFrame();
    p.host->ReleaseControl("INPUT_LOOK_UD");
    p.host->controls().SetAxis(sim::Joaat("INPUT_LOOK_UD"), 0.0f);
    p.host->RunFor(300);
    const std::string aim = p.Line("crosshair: ");
    ASSERT_NE(aim.find("ground at "), std::string::npos) << aim;
    p.Press(kVkReturn);
    const std::string at = aim.substr(aim.find("ground at ") + 10);
    EXPECT_NE(p.MapLine().find("spawn: " + at), std::string::npos)
        << p.MapLine() << "\nexpected " << at;
    EXPECT_TRUE(p.MapShows('S'));
}

} // namespace
