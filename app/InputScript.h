#pragma once
// Input files for kestrin-sim --input: one command a line, applied in order.
//
//   down KEY            key down (see KeyNames.h for key names)
//   up KEY              key up
//   tap KEY             key down and up
//   hold CONTROL MS     hold a game control (INPUT_JUMP, ...) for MS ms
//   frames N            run N frames
//   print               print the last frame's screen lines
//
// Blank lines and lines starting with # are skipped.
#include <iosfwd>
#include <string>
#include <vector>

namespace sim {
class Host;
}

struct InputCommand {
    enum class Kind { KeyDown, KeyUp, KeyTap, HoldControl, Frames, Print };
    Kind kind = Kind::Frames;
    int key = 0;
    std::string control;
    long amount = 0;
    int line = 0;
};

// Parses the whole text; a line it cannot read is reported in `errors`
// ("line N: ...") and left out.
std::vector<InputCommand> ParseInputScript(const std::string& text,
                                           std::vector<std::string>& errors);

void ApplyInput(sim::Host& host, const InputCommand& command, std::ostream& out);

void PrintScreen(const sim::Host& host, std::ostream& out);
