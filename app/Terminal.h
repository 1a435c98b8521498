#pragma once
// The interactive view: runs the simulated game in real time, plays the
// terminal's keys to the game (app/TerminalSession.h, app/KeyFeed.h) and
// shows the screen (app/TerminalView.h). Ctrl-Q or F10 quits, as does the
// end of input when stdin is not a terminal; Ctrl+C is a key for the editor.
#include "app/KeyFeed.h"

namespace sim {
class Host;
}

struct TerminalOptions {
    KeyTiming timing;
    // Colours and cursor moves (off: plain text, a screen after another).
    bool colour = true;
};

int RunInteractive(sim::Host& host, const TerminalOptions& options);
