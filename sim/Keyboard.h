#pragma once
// The simulated keyboard: which keys are down, the Num Lock toggle, and the
// keyboard handler the library registered.
#include "platform/Hook.h"

#include <array>
#include <cstdint>

namespace sim {

class Keyboard {
public:
    void RegisterHandler(KeyboardHandlerFunction handler) { handler_ = handler; }
    void UnregisterHandler(KeyboardHandlerFunction handler);
    bool HasHandler() const { return handler_ != nullptr; }

    // Deliver one key message to the handler, with the flags the hook gives:
    // was-down is the key's state before the message, is-up marks a release,
    // alt is whether Alt is down.
    void Down(int vk);
    void Up(int vk);

    bool IsDown(int vk) const { return vk >= 0 && vk < 256 && down_[vk]; }
    bool numLockOn = true;
    std::int16_t KeyState(int vk) const;

private:
    void Deliver(int vk, bool wasDown, bool isUp);
    KeyboardHandlerFunction handler_ = nullptr;
    std::array<bool, 256> down_{};
};

} // namespace sim
