#pragma once
// The terminal view's screen: the editor's mode and subject, the prompts
// with their keys and hold progress, the camera, the placed counts and map
// name, a small overhead map, the menus and windows (game markup rendered),
// the end of the log and a line of key help.
#include "app/EditorStatus.h"
#include "app/TerminalText.h"
#include "sim/Vec3.h"

#include <string>
#include <vector>

namespace sim {
class Host;
class World;
} // namespace sim

// Game text markup: "~n~" breaks the line, "~s~" goes back to the plain
// colour, "~COLOR_NAME~" colours what follows. With `colour` the colours
// become ANSI escape codes, else they are left out. Returns the lines.
std::vector<std::string> RenderMarkup(const std::string& text, bool colour);

struct MapCell {
    char symbol;
    sim::Vec3 position;
};

// A north-up map `width` by `height` characters around `centre`, one
// character `metresPerColumn` wide and twice as tall. The centre is '@', the
// marks their symbols, the crosshair's target (when `hasTarget`) 'X'.
std::vector<std::string> OverheadMap(const std::vector<MapCell>& marks, sim::Vec3 centre,
                                     bool hasTarget, sim::Vec3 target, int width, int height,
                                     float metresPerColumn);

// Where the game has a placed mark now: its entity's position, or an
// effect's looped effect's; the record's where the game has neither (a
// light, the spawn point, an entity the game no longer has).
sim::Vec3 LivePosition(const sim::World& world, const PlacedMark& mark);

// The whole screen, one entry a terminal row (a text's own line breaks
// make rows of their own, tabs become spaces); with `colour`, ANSI colours.
// The key help fits `width` columns (0: one line).
std::vector<std::string> BuildTerminalView(sim::Host& host, const EditorStatus& status, bool colour,
                                           int width = 0);
