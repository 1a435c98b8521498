#pragma once
// Input files for kestrin-sim --input: one command a line, applied in order.
//
//   down KEY            key down, with the controls bound to it (see
//                       KeyNames.h for key and mouse names)
//   up KEY              key up, and its controls
//   tap KEY             key down, one frame, key up
//   press CONTROL [V]   hold a game control (INPUT_JUMP, ...) down until its
//                       release; V, an axis value (-1 to 1), for a look axis
//   release CONTROL     let it go
//   hold CONTROL MS     hold a game control for MS ms (runs the frames)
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
    enum class Kind {
        KeyDown,
        KeyUp,
        KeyTap,
        PressControl,
        ReleaseControl,
        HoldControl,
        Frames,
        Print
    };
    Kind kind = Kind::Frames;
    int key = 0;
    std::string control;
    long amount = 0;
    float value = 0.0f; // press: the axis value, 0 for none
    int line = 0;
};

// Parses the whole text; a line it cannot read is reported in `errors`
// ("line N: ...") and left out.
std::vector<InputCommand> ParseInputScript(const std::string& text,
                                           std::vector<std::string>& errors);

void ApplyInput(sim::Host& host, const InputCommand& command, std::ostream& out);

void PrintScreen(const sim::Host& host, std::ostream& out);
