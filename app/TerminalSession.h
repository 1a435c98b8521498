#pragma once
// The terminal view's session: the bytes read from the terminal, stamped
// with the terminal's clock, played to the simulated game frame by frame
// (app/KeyFeed.h), and the screen the view shows. app/Terminal.cpp runs it
// in real time; tests drive its clock.
//
// Enter and the busy flag: the editor's rows wait, after an action, for the
// accept control's release (ui/InputState.h). A terminal never reports a
// release, and an action made on Enter's release (a search) or with another
// key (F1 accepting a selection) sets the flag once Enter is up already.
// So when the editor waits for that release while Enter is neither held nor
// waiting to be played, the session reports one, as a player letting go of
// the key would: the accept control down for one frame and up (no key
// message, so no row sees a press), once each time the flag is set.
#include "app/EditorStatus.h"
#include "app/KeyFeed.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {
class Host;
}

class TerminalSession {
public:
    TerminalSession(sim::Host& host, const KeyTiming& timing);

    // Bytes read from the terminal at `ms`. Ctrl-Q or F10 ends the session
    // at once, whatever came before it; keys after it are left.
    void Input(const std::string& bytes, std::uint64_t ms);
    // One frame at `ms`: the keys due are played, then the game's frame runs.
    void RunFrame(std::uint64_t ms);
    bool Ended() const { return ended_; }

    // The screen as of the last frame (app/TerminalView.h), `width` columns
    // wide (0: the key help on one line).
    std::vector<std::string> Screen(bool colour, int width) const;

private:
    void Decode(bool flush, std::uint64_t ms);
    void ReleaseEnterForBusy();

    sim::Host& host_;
    KeyFeed feed_;
    std::string pending_; // bytes of an escape sequence cut off by the read
    bool fresh_ = false;  // bytes came since the last frame
    bool ended_ = false;
    EditorStatus status_;
    bool releaseGiven_ = false;
    bool releasing_ = false;
};

// The hold prompts on screen (shown, enabled, not completed) that wait for
// one of the controls bound to `input`, by handle.
std::vector<std::int32_t> WaitingHolds(sim::Host& host, int input);
