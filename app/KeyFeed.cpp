#include "app/KeyFeed.h"

#include "platform/KeyCodes.h"

#include <algorithm>

bool IsTypingKey(int input) {
    return (input >= 'A' && input <= 'Z') || (input >= '0' && input <= '9') ||
           input == platform::kVkSpace || input == platform::kVkBackspace;
}

void KeyFeed::Byte(const TerminalInput& key, std::uint64_t ms, bool typing) {
    Held& h = held_[key.input];
    // A byte read later than the key's last one while the key is down or
    // waits to be played is the terminal repeating it; bytes of one read
    // are presses of their own (a paste), unless the key was repeating
    // already (a late read gathers several repeats).
    const bool held = h.message || h.controls || h.queued > 0;
    const bool repeat =
        held && (ms > h.lastMs || h.repeated) && !(typing && IsTypingKey(key.input));
    h.lastMs = std::max(h.lastMs, ms);
    if (repeat) {
        h.repeated = true;
        h.holdWait = false; // held by its repeats from now on
        h.pendingRepeat = h.message || h.controls;
        return;
    }
    queue_.push_back({key, ms});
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
        if (h.holdWait && (ms >= h.waitUntil || NewHoldWaits(h, input, target)))
            h.holdWait = false;
        if (h.controls && !h.message && !byRepeats && !h.holdWait) {
            h.controls = false;
            target.InputControls(input, false);
        }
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
    if (h.message)
        return; // its earlier press or its repeats first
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
    return it == held_.end() ||
           (!it->second.message && !it->second.controls && it->second.queued == 0);
}
