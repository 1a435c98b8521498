#include "app/KeyFeed.h"

#include "platform/KeyCodes.h"

#include <algorithm>

bool IsTypingKey(int input) {
    return (input >= 'A' && input <= 'Z') || (input >= '0' && input <= '9') ||
           input == platform::kVkSpace || input == platform::kVkBackspace;
}

void KeyFeed::Byte(const TerminalInput& key, std::uint64_t ms, bool typing) {
    // A terminal repeats only the last key pressed: another key's byte ends
    // any wait for a repeat, and the waiting byte was a press, played first.
    for (auto& [input, other] : held_)
        if (input != key.input && other.undecided)
            SettleAsPress(other);
    Held& h = held_[key.input];
    const bool typingKey = typing && IsTypingKey(key.input);
    if (h.undecided) {
        if (ms <= h.undecidedUntil && !typingKey) {
            // Repeats follow each other: the key was held all along.
            h.undecided = false;
            h.lastMs = std::max(h.lastMs, ms);
            h.repeated = true;
            h.holdWait = false;
            h.pendingRepeat = true;
            return;
        }
        SettleAsPress(h); // no frame came to settle it in time
    }
    // A byte read later than the key's last one while the key is down or
    // waits to be played is the terminal repeating it; bytes of one read
    // are presses of their own (a paste), unless the key was repeating
    // already (a late read gathers several repeats).
    const bool held = h.message || h.controls || h.queued > 0;
    const bool later = ms > h.lastMs;
    const bool repeat = held && (later || h.repeated) && !typingKey;
    if (repeat && later && !h.repeated && !h.message && h.queued == 0 && h.holdWait &&
        !h.promptWaits) {
        // Held only through the first repeat delay, for nothing that waits
        // for it now: a first repeat or a second press; the next byte tells.
        h.undecided = true;
        h.undecidedKey = key;
        h.undecidedMs = ms;
        h.undecidedUntil = ms + std::min<std::uint64_t>(timing_.repeatEndMs, (ms - h.lastMs) / 2);
        h.lastMs = ms;
        return;
    }
    h.lastMs = std::max(h.lastMs, ms);
    if (repeat) {
        h.repeated = true;
        // Held by its repeats from now on; for a hold prompt that waits for
        // it, for as long as a single press would be too (a second tap).
        if (!h.promptWaits)
            h.holdWait = false;
        h.pendingRepeat = h.message || h.controls;
        return;
    }
    queue_.push_back({key, ms});
    ++h.queued;
}

void KeyFeed::SettleAsPress(Held& h) {
    h.undecided = false;
    h.holdWait = false; // let go, to go down again as the press is played
    queue_.push_back({h.undecidedKey, h.undecidedMs});
    ++h.queued;
}

void KeyFeed::Step(std::uint64_t frame, std::uint64_t ms, bool typing, KeyTarget& target) {
    Release(frame, ms, target);
    Play(frame, typing, target);
}

void KeyFeed::Release(std::uint64_t frame, std::uint64_t ms, KeyTarget& target) {
    for (auto it = held_.begin(); it != held_.end();) {
        const int input = it->first;
        Held& h = it->second;
        if (h.undecided && ms >= h.undecidedUntil)
            SettleAsPress(h);
        if (h.pendingRepeat) {
            h.pendingRepeat = false;
            if (input < 256)
                target.KeyMessage(input, true);
            h.message = true;
            if (!h.controls) {
                target.InputControls(input, true);
                h.controls = true;
            }
        }
        const bool byRepeats = h.repeated && ms < h.lastMs + timing_.repeatEndMs;
        if (h.message && frame >= h.tapUntil && !byRepeats) {
            h.message = false;
            if (input < 256)
                target.KeyMessage(input, false);
        }
        // Until its next byte tells whether it repeats, the key stays as it is.
        if (h.holdWait && !h.undecided && (ms >= h.waitUntil || NewHoldWaits(h, input, target)))
            h.holdWait = false;
        if (h.controls && !h.message && !byRepeats && !h.holdWait && !h.undecided) {
            h.controls = false;
            h.upFrame = frame;
            target.InputControls(input, false);
        }
        h.promptWaits = h.holdWait && !target.WaitingHolds(input).empty();
        if (!h.message && !h.controls && h.queued == 0) {
            it = held_.erase(it);
            continue;
        }
        ++it;
    }
    bool shift = false;
    bool ctrl = false;
    for (const auto& [input, h] : held_) {
        const bool down = h.message || h.controls;
        shift = shift || (down && h.shift);
        ctrl = ctrl || (down && h.ctrl);
    }
    Modifier(platform::kVkShift, shift, target);
    Modifier(platform::kVkControl, ctrl, target);
}

bool KeyFeed::NewHoldWaits(const Held& h, int input, KeyTarget& target) {
    for (std::int32_t prompt : target.WaitingHolds(input))
        if (std::find(h.waitingAtPress.begin(), h.waitingAtPress.end(), prompt) ==
            h.waitingAtPress.end())
            return true;
    return false;
}

void KeyFeed::Play(std::uint64_t frame, bool typing, KeyTarget& target) {
    if (queue_.empty() || frame < nextFrame_)
        return;
    const Press press = queue_.front();
    Held& h = held_[press.key.input];
    if (h.message || h.upFrame == frame)
        return; // its earlier press or its repeats first; a let go seen for a frame
    queue_.pop_front();
    --h.queued;
    const int input = press.key.input;
    h.shift = press.key.shift;
    h.ctrl = press.key.ctrl;
    if (h.shift)
        Modifier(platform::kVkShift, true, target);
    if (h.ctrl)
        Modifier(platform::kVkControl, true, target);
    if (input < 256)
        target.KeyMessage(input, true);
    h.message = true;
    h.tapUntil = frame + static_cast<std::uint64_t>(timing_.tapFrames);
    if (!h.controls) {
        target.InputControls(input, true);
        h.controls = true;
        if (!(typing && IsTypingKey(input))) {
            h.waitingAtPress = target.WaitingHolds(input);
            h.holdWait = input == platform::kVkReturn || !h.waitingAtPress.empty();
            h.waitUntil = press.ms + timing_.firstRepeatMs;
        }
    }
    nextFrame_ = frame + static_cast<std::uint64_t>(timing_.strideFrames);
}

void KeyFeed::Modifier(int vk, bool wanted, KeyTarget& target) {
    bool& down = vk == platform::kVkShift ? shiftDown_ : ctrlDown_;
    if (wanted == down)
        return;
    down = wanted;
    target.KeyMessage(vk, wanted);
    target.InputControls(vk, wanted);
}

bool KeyFeed::Idle(int input) const {
    const auto it = held_.find(input);
    return it == held_.end() || (!it->second.message && !it->second.controls &&
                                 it->second.queued == 0 && !it->second.undecided);
}
