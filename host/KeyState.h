#pragma once
// The key-state table: the last event of each virtual key, polled every
// frame with two tests. "Held": a key-down less than 5000 ms ago (the key
// repeat renews it). "Pressed": a release less than 100 ms ago; a pressed
// test that succeeds clears the entry, so each release is seen once.
#include <cstdint>
#include <string>

struct KeyState {
    std::uint32_t tick = 0;
    std::int32_t alt = 0;
    std::int32_t wasDown = 0;
    std::int32_t isUp = 0;
};

class KeyStateTable {
public:
    static constexpr int kSize = 255; // key codes 0 to 254

    // Keys of 255 and above are not recorded.
    void Record(int key, std::uint32_t tick, std::int32_t alt, std::int32_t wasDown,
                std::int32_t isUp);
    bool IsHeld(int key, std::uint32_t now) const;
    bool IsPressed(int key, std::uint32_t now);
    const KeyState& Entry(int key) const;

private:
    KeyState entries_[kSize] = {};
};

// The process's table.
KeyStateTable& KeyStates();

// The held and pressed tests on the process's table at the current tick.
bool IsKeyHeld(int key);
bool IsKeyPressed(int key);

// The text a key types in a text field: "Delete" for Backspace, "_" for
// Space, digits for 0-9 and the keypad, capitals for A-Z, else empty.
std::string KeyToText(int key);
