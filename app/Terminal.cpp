#include "app/Terminal.h"

#include "platform/KeyCodes.h"

#include "sim/Host.h"
#include "sim/ScreenReader.h"

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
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

class RawMode {
public:
    RawMode() {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_) != 0)
            return;
        termios raw = saved_;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_iflag &= ~static_cast<tcflag_t>(IXON);
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 0;
        active_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
    }
    ~RawMode() {
        if (active_)
            tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }
    bool Active() const { return active_; }

private:
    termios saved_{};
    bool active_ = false;
};

// Bytes waiting on stdin; false at end of input.
bool ReadAvailable(std::string& bytes) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    while (poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP)) != 0) {
        char buffer[64];
        ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// Terminal bytes to key codes; escape sequences for arrows, F5, Page Up and
// Down, and Insert (the Num 0 key with Num Lock off, so it stands in for it).
std::vector<int> Decode(std::string& bytes, bool& quit) {
    std::vector<int> keys;
    std::size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0x11 || c == 0x03) {
            quit = true;
            ++i;
        } else if (c == 0x1B && i + 2 < bytes.size() && bytes[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < bytes.size() && !std::isalpha(static_cast<unsigned char>(bytes[end])) &&
                   bytes[end] != '~')
                ++end;
            std::string seq = bytes.substr(i + 2, end - i - 1);
            using namespace platform;
            int key = seq == "A"     ? kVkUp
                      : seq == "B"   ? kVkDown
                      : seq == "C"   ? kVkRight
                      : seq == "D"   ? kVkLeft
                      : seq == "15~" ? kVkF5
                      : seq == "5~"  ? kVkPageUp
                      : seq == "6~"  ? kVkPageDown
                      : seq == "2~"  ? kVkNumpad0
                                     : -1;
            if (key >= 0)
                keys.push_back(key);
            i = end + 1;
        } else if (c == 0x1B) {
            keys.push_back(platform::kVkEscape);
            ++i;
        } else {
            if (c == '\n' || c == '\r')
                keys.push_back(platform::kVkReturn);
            else if (c == 0x7F || c == 0x08)
                keys.push_back(platform::kVkBackspace);
            else if (c == '\t')
                keys.push_back(platform::kVkTab);
            else if (c == ' ')
                keys.push_back(platform::kVkSpace);
            else if (std::isalnum(c) != 0)
                keys.push_back(std::toupper(c));
            ++i;
        }
    }
    bytes.clear();
    return keys;
}

void Show(const sim::Host& host) {
    std::string out = "\x1b[H\x1b[2J";
    out += "Kestrin in the simulated game - frame " + std::to_string(host.Frame()) +
           "   (F5 opens the editor, Ctrl-C or Ctrl-Q quits)\n\n";
    std::vector<std::string> lines = sim::DescribeScreen(sim::ReadScreen(host.LastFrame()));
    if (lines.empty())
        out += "  (nothing drawn)\n";
    for (const std::string& line : lines)
        out += "  " + line + "\n";
    out += "\n-- Kestrin/log.txt --\n";
    std::vector<std::string> log = host.LogLines();
    std::size_t first = log.size() > 8 ? log.size() - 8 : 0;
    for (std::size_t i = first; i < log.size(); ++i)
        out += log[i] + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

} // namespace

int RunInteractive(sim::Host& host) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    RawMode raw;
    const auto step = std::chrono::milliseconds(host.FrameMs());
    // A key goes up a few frames after it went down, so the editor sees a
    // short press as the game would.
    std::deque<std::pair<std::uint64_t, int>> releases;
    std::string bytes;
    std::vector<std::string> shown;
    auto next = std::chrono::steady_clock::now();
    bool quit = false;
    while (!quit && gQuit == 0) {
        if (!ReadAvailable(bytes) && !raw.Active())
            quit = true;
        for (int key : Decode(bytes, quit)) {
            host.KeyDown(key);
            releases.emplace_back(host.Frame() + 3, key);
        }
        while (!releases.empty() && releases.front().first <= host.Frame()) {
            host.KeyUp(releases.front().second);
            releases.pop_front();
        }
        host.RunFrame();
        if (host.Frame() % 15 == 1 || host.ScreenLines() != shown) {
            shown = host.ScreenLines();
            Show(host);
        }
        next += step;
        std::this_thread::sleep_until(next);
    }
    std::cout << "\nkestrin-sim: stopped after " << host.Frame() << " frames\n";
    return 0;
}
