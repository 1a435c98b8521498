#include "app/Terminal.h"

#include "app/TerminalSession.h"
#include "app/TerminalView.h"
#include "sim/Host.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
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

// The terminal's width in columns (80 when it does not say).
int TerminalWidth() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

} // namespace

int RunInteractive(sim::Host& host, const TerminalOptions& options) {
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);
    RawMode raw;
    if (options.colour)
        std::fputs("\x1b[2J", stdout);
    const auto step = std::chrono::milliseconds(host.FrameMs());
    TerminalSession session(host, options.timing);
    std::vector<std::string> shown;
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    while (gQuit == 0) {
        const auto now = std::chrono::steady_clock::now();
        const auto ms = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
        std::string bytes;
        const bool open = ReadAvailable(bytes);
        session.Input(bytes, ms);
        if (session.Ended() || (!open && !raw.Active()))
            break;
        session.RunFrame(ms);
        std::vector<std::string> lines = session.Screen(options.colour, TerminalWidth());
        // The first line counts frames: redraw for what else changed, and
        // twice a second for the count.
        if (!std::equal(lines.begin() + 1, lines.end(), shown.begin() + (shown.empty() ? 0 : 1),
                        shown.end()) ||
            host.Frame() % 30 == 0) {
            const std::string out = ScreenBytes(lines, options.colour);
            std::fwrite(out.data(), 1, out.size(), stdout);
            std::fflush(stdout);
            shown = std::move(lines);
        }
        // Real time, but never a burst of frames to catch up after a stall.
        next += step;
        const auto later = std::chrono::steady_clock::now();
        if (next < later)
            next = later;
        std::this_thread::sleep_until(next);
    }
    std::cout << "\nkestrin-sim: stopped after " << host.Frame() << " frames\n";
    return 0;
}
