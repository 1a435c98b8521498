#pragma once
// The simulated keyboard: which keys are down, the Num Lock toggle, and the
// keyboard handler the library registered. As in the game, key messages may
// come from another thread while a frame runs: Down and Up may be called from
// any thread, and the handler is called on the caller's thread.
#include "platform/Hook.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace sim {

class Keyboard {
public:
    void RegisterHandler(KeyboardHandlerFunction handler) { handler_ = handler; }
    void UnregisterHandler(KeyboardHandlerFunction handler);
    bool HasHandler() const { return handler_.load() != nullptr; }

    // Deliver one key message to the handler, with the flags the hook gives:
    // was-down is the key's state before the message, is-up marks a release,
    // alt is whether Alt is down.
    void Down(int vk);
    void Up(int vk);

    bool IsDown(int vk) const;
    void SetNumLock(bool on);
    std::int16_t KeyState(int vk) const;

private:
    void Deliver(int vk, bool wasDown, bool isUp, bool alt);
    std::atomic<KeyboardHandlerFunction> handler_{nullptr};
    // Messages are delivered one at a time, in the order they were sent.
    std::mutex deliver_;
    mutable std::mutex state_;
    std::array<bool, 256> down_{};
    bool numLockOn_ = true;
};

} // namespace sim
