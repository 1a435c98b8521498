#pragma once
// Terminal key presses played to the game as a keyboard sends them.
//
// A terminal sends a key's byte when the key goes down and, while it stays
// down, repeats it: first after a delay (a quarter of a second to two thirds
// or more), then 25 to 40 times a second. It never tells when a key goes up.
// The feed turns that into the game's key messages (to the keyboard handler)
// and the key's controls (its game bindings), in these rules:
//
// - Presses are played one after another, in the order their bytes came,
//   at most one every `strideFrames` frames: the key message goes down (its
//   Shift or Ctrl first) and up `tapFrames` frames later. Letters pasted or
//   typed faster than frames thus reach the keyboard handler in order, each
//   with its own down and up, doubled letters too.
// - A byte of a key that is still down, read later than the key's last byte
//   (not in the same read), is the terminal repeating it: the key stays down
//   (the repeat is sent as a key-down with was-down set, as in the game)
//   until no repeat came for `repeatEndMs`. While a text field has the keys,
//   every byte of a typing key (letters, digits, Space, Backspace) is a press
//   of its own: holding one types it again and again.
// - The key's controls are down while its message is. Enter's (the accept
//   control, whose release the editor's busy flag waits for), and those of
//   a key a hold prompt on screen waits for as the press is played (not a
//   typing key in a text field), stay down longer: from the first byte for
//   as long as the repeats come, and, when none comes, for `firstRepeatMs`
//   (longer than a terminal's first repeat delay) or until a hold prompt
//   that was not there at the press waits for the key (the next question
//   starts from a key let go). So a hold completes on the first try, a
//   short press answers a hold prompt too, and Enter counts as let go when
//   its repeats stop. A byte that comes while a hold prompt still waits for
//   the key holds it on, at least as long as the first press alone would.
// - While a key is held that way and no hold prompt waits for it any more
//   (none did, or its hold completed), its next byte may be the terminal's
//   first repeat or a second press: both come a quarter of a second or more
//   after the first. A repeat is followed by more within a repeat period, a
//   press is not; so the feed waits for the next byte, at most
//   `repeatEndMs` and at most half the time since the byte before. One
//   comes: the key was held all along (it stays down, as above). None
//   comes: it was a new press, played as one (the key goes up for a frame,
//   then down again), so a row that acts on a key down acts once a press.
//   A byte of another key settles it at once as a press (a terminal repeats
//   only the last key pressed), keeping the order the keys came in.
//
// Times in ms are the terminal's clock (when bytes were read); frames are
// the game's. The feed is told both and reads no clock itself.
#include "app/TerminalKeys.h"

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

struct KeyTiming {
    int tapFrames = 3;
    int strideFrames = 4;
    std::uint32_t repeatEndMs = 250;
    std::uint32_t firstRepeatMs = 750;
};

// What the feed plays the keys to.
class KeyTarget {
public:
    virtual ~KeyTarget() = default;
    // A key message (codes below 256): down (a repeat when the key is down
    // already) or up.
    virtual void KeyMessage(int vk, bool down) = 0;
    // The controls bound to a key or mouse input (sim::MouseInput) go down or up.
    virtual void InputControls(int input, bool down) = 0;
    // The hold prompts on screen that wait for one of the input's controls
    // (shown, enabled, their hold not completed), by handle.
    virtual std::vector<std::int32_t> WaitingHolds(int input) = 0;
};

class KeyFeed {
public:
    explicit KeyFeed(const KeyTiming& timing) : timing_(timing) {}

    // A key read from the terminal at `ms`; `typing`: a text field has the keys.
    void Byte(const TerminalInput& key, std::uint64_t ms, bool typing);
    // Before each frame: releases what is due, then plays the next press.
    void Step(std::uint64_t frame, std::uint64_t ms, bool typing, KeyTarget& target);

    // Neither down (message or controls) nor waiting to be played.
    bool Idle(int input) const;

private:
    struct Press {
        TerminalInput key;
        std::uint64_t ms = 0;
    };
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    struct Held {
        bool message = false;  // the key message (for the mouse: the press) is down
        bool controls = false; // its controls are down
        std::uint64_t tapUntil = 0;
        std::uint64_t lastMs = 0; // its last byte
        bool repeated = false;    // repeats came since it went down
        bool pendingRepeat = false;
        bool holdWait = false; // held through the first repeat delay, until `waitUntil`
        std::uint64_t waitUntil = 0;
        std::vector<std::int32_t> waitingAtPress; // the hold prompts waiting then
        bool promptWaits = false;                 // a hold prompt waited for it at the last frame
        // A byte that is a repeat if another follows by `undecidedUntil`,
        // else a new press.
        bool undecided = false;
        TerminalInput undecidedKey;
        std::uint64_t undecidedMs = 0;
        std::uint64_t undecidedUntil = 0;
        std::uint64_t upFrame = kNever; // the frame its controls last went up
        int queued = 0;
        bool shift = false;
        bool ctrl = false;
    };

    void Release(std::uint64_t frame, std::uint64_t ms, KeyTarget& target);
    // An undecided byte turned out a press of its own: queued, and the key
    // let go first.
    void SettleAsPress(Held& h);
    void Play(std::uint64_t frame, bool typing, KeyTarget& target);
    void Modifier(int vk, bool wanted, KeyTarget& target);
    static bool NewHoldWaits(const Held& h, int input, KeyTarget& target);

    KeyTiming timing_;
    std::deque<Press> queue_;
    std::map<int, Held> held_;
    std::uint64_t nextFrame_ = 0;
    bool shiftDown_ = false;
    bool ctrlDown_ = false;
};

// Letters, digits, Space and Backspace: the keys a text field types with.
bool IsTypingKey(int input);
