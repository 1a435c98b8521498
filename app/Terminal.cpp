#include "app/Terminal.h"

#include "app/EditorStatus.h"
#include "app/TerminalKeys.h"
#include "app/TerminalView.h"
#include "platform/KeyCodes.h"
#include "sim/Host.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <poll.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t gQuit = 0;
void OnSignal(int) {
    gQuit = 1;
}

// Raw input: no line editing, no echo, and Ctrl+C, Ctrl+Z, Ctrl+S and
// Ctrl+Q arrive as bytes (Ctrl+C is a key of the editor's).
class RawMode {
public:
    RawMode() {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_) != 0)
            return;
        termios raw = saved_;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
        raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 0;
        active_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
    }
    ~RawMode() {
        if (active_)
            tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;
    bool Active() const { return active_; }

private:
    termios saved_{};
    bool active_ = false;
};

// Bytes waiting on stdin; false at end of input.
bool ReadAvailable(std::string& bytes) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    while (poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP)) != 0) {
        char buffer[256];
        ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

void Down(sim::Host& host, int input) {
    if (input >= 256)
        host.MouseDown(input);
    else
        host.KeyDown(input);
}

void Up(sim::Host& host, int input) {
    if (input >= 256)
        host.MouseUp(input);
    else
        host.KeyUp(input);
}

void Show(const std::vector<std::string>& lines, bool colour) {
    std::string out = colour ? "\x1b[H" : "\n";
    for (const std::string& line : lines)
        out += line + (colour ? "\x1b[K\n" : "\n");
    if (colour)
        out += "\x1b[J";
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

} // namespace

int RunInteractive(sim::Host& host, const TerminalOptions& options) {
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);
    RawMode raw;
    if (options.colour)
        std::fputs("\x1b[2J", stdout);
    const auto step = std::chrono::milliseconds(host.FrameMs());
    HeldInputs held(options.tapFrames, options.repeatFrames);
    std::string bytes;
    std::size_t waiting = 0; // bytes of a cut-off sequence seen last frame
    std::vector<std::string> shown;
    auto next = std::chrono::steady_clock::now();
    bool quit = false;
    while (!quit && gQuit == 0) {
        if (!ReadAvailable(bytes) && !raw.Active())
            quit = true;
        // A cut-off escape sequence that nothing completed within a frame is
        // the Esc key.
        const bool flush = !bytes.empty() && bytes.size() == waiting;
        for (const TerminalInput& in : DecodeTerminal(bytes, flush)) {
            if (in.quit) {
                quit = true;
                break;
            }
            const std::uint64_t frame = host.Frame();
            // Modifiers go down first and stay as long as their key.
            if (in.shift && held.Seen(platform::kVkShift, frame))
                Down(host, platform::kVkShift);
            if (in.ctrl && held.Seen(platform::kVkControl, frame))
                Down(host, platform::kVkControl);
            if (held.Seen(in.input, frame))
                Down(host, in.input);
            else if (in.input < 256)
                host.KeyDown(in.input); // a repeat: was-down set, as in the game
        }
        waiting = bytes.size();
        for (int input : held.Due(host.Frame()))
            Up(host, input);
        host.RunFrame();
        std::vector<std::string> lines =
            BuildTerminalView(host, ReadEditorStatus(), options.colour);
        // The first line counts frames: redraw for what else changed, and
        // twice a second for the count.
        if (!std::equal(lines.begin() + 1, lines.end(), shown.begin() + (shown.empty() ? 0 : 1),
                        shown.end()) ||
            host.Frame() % 30 == 0) {
            Show(lines, options.colour);
            shown = std::move(lines);
        }
        // Real time, but never a burst of frames to catch up after a stall:
        // a held key's frames then stay as many as the terminal's repeats.
        next += step;
        const auto now = std::chrono::steady_clock::now();
        if (next < now)
            next = now;
        std::this_thread::sleep_until(next);
    }
    std::cout << "\nkestrin-sim: stopped after " << host.Frame() << " frames\n";
    return 0;
}
