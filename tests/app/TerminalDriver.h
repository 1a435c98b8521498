// kestrin-sim's terminal layer driven with bytes on a clock the test moves:
// the game's folder as after unpacking the package, a session that reads
// the bytes (app/TerminalSession.h), and one frame of the game each 16 ms of
// that clock, as the real loop runs them.
#pragma once

#include "PackagePlayer.h"

#include "app/TerminalSession.h"
#include "app/TerminalView.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace apptest {

// How a terminal repeats a held key: the first repeat after `delayMs`, then
// one every `periodMs`.
struct RepeatPattern {
    std::uint32_t delayMs = 500;
    std::uint32_t periodMs = 33;
};

class TerminalDriver : public PackagePlayer {
public:
    explicit TerminalDriver(std::uint32_t modelLoadMs = 48, KeyTiming timing = {})
        : PackagePlayer(modelLoadMs), session(*host, timing) {}

    // Bytes read in one read, now.
    void Send(const std::string& bytes) { session.Input(bytes, ms); }
    // One frame now; the clock moves on by a frame.
    void Frame() {
        session.RunFrame(ms);
        ms += host->FrameMs();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Frames until `done` or `limit` frames; whether `done` came.
    bool FramesUntil(const std::function<bool()>& done, int limit = 400) {
        for (int i = 0; i < limit && !done(); ++i)
            Frame();
        return done();
    }
    // A key pressed once: its bytes, then frames until it is played and let go.
    void Tap(const std::string& bytes, int frames = 20) {
        Send(bytes);
        Frames(frames);
    }
    // A key held for `holdMs`: its bytes now and as `pattern` repeats them
    // while the key is down, read at the frames after they were sent, as the
    // real loop reads them. `each` runs after every frame with the time held.
    void Hold(const std::string& bytes, std::uint32_t holdMs, RepeatPattern pattern,
              const std::function<void(std::uint32_t)>& each = nullptr) {
        const std::uint64_t start = ms;
        std::uint64_t nextByte = start;
        while (ms < start + holdMs) {
            std::string read;
            while (nextByte <= ms && nextByte < start + holdMs) {
                read += bytes;
                nextByte += nextByte == start ? pattern.delayMs : pattern.periodMs;
            }
            Send(read);
            Frame();
            if (each)
                each(static_cast<std::uint32_t>(ms - start));
        }
    }

    std::vector<std::string> Screen() const { return session.Screen(false, 0); }
    // The screen's row that starts with `start` (after any indent), or "".
    std::string Row(const std::string& start) const {
        for (const std::string& row : Screen()) {
            const std::size_t text = row.find_first_not_of(' ');
            if (text != std::string::npos && row.compare(text, start.size(), start) == 0)
                return row;
        }
        return "";
    }
    std::string ScreenText() const {
        std::string text;
        for (const std::string& row : Screen())
            text += row + "\n";
        return text;
    }
    bool Shows(const std::string& text) const {
        return ScreenText().find(text) != std::string::npos;
    }

    TerminalSession session;
    std::uint64_t ms = 0;
};

} // namespace apptest
