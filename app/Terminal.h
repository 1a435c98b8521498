#pragma once
// The interactive view: runs the simulated game in real time, turns terminal
// keys into the game's keys, mouse and controls (app/TerminalKeys.h) and
// shows the screen (app/TerminalView.h). Ctrl-Q or F10 quits, as does the
// end of input when stdin is not a terminal; Ctrl+C is a key for the editor.
namespace sim {
class Host;
}

struct TerminalOptions {
    // Frames a key stays down after its first press, and after each repeat
    // the terminal sends while it is held.
    int tapFrames = 3;
    int repeatFrames = 8;
    // Colours and cursor moves (off: plain text, a screen after another).
    bool colour = true;
};

int RunInteractive(sim::Host& host, const TerminalOptions& options);
