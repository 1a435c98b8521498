#include "sim/Keyboard.h"

#include "platform/KeyCodes.h"

namespace sim {
namespace {
using platform::kVkMenu;
using platform::kVkNumLock;
} // namespace

void Keyboard::UnregisterHandler(KeyboardHandlerFunction handler) {
    handler_.compare_exchange_strong(handler, nullptr);
}

bool Keyboard::IsDown(int vk) const {
    std::lock_guard lock(state_);
    return vk >= 0 && vk < 256 && down_[vk];
}

void Keyboard::SetNumLock(bool on) {
    std::lock_guard lock(state_);
    numLockOn_ = on;
}

void Keyboard::Down(int vk) {
    if (vk < 0 || vk > 255)
        return;
    std::lock_guard order(deliver_);
    bool wasDown = false;
    bool alt = false;
    {
        std::lock_guard lock(state_);
        wasDown = down_[vk];
        down_[vk] = true;
        if (vk == kVkNumLock && !wasDown)
            numLockOn_ = !numLockOn_;
        alt = down_[kVkMenu];
    }
    Deliver(vk, wasDown, false, alt);
}

void Keyboard::Up(int vk) {
    if (vk < 0 || vk > 255)
        return;
    std::lock_guard order(deliver_);
    bool alt = false;
    {
        std::lock_guard lock(state_);
        down_[vk] = false;
        alt = down_[kVkMenu];
    }
    Deliver(vk, true, true, alt);
}

void Keyboard::Deliver(int vk, bool wasDown, bool isUp, bool alt) {
    KeyboardHandlerFunction handler = handler_.load();
    if (handler == nullptr)
        return;
    handler(static_cast<HookDword>(vk), 1, 0, 0, alt ? 1 : 0, wasDown ? 1 : 0, isUp ? 1 : 0);
}

std::int16_t Keyboard::KeyState(int vk) const {
    std::lock_guard lock(state_);
    std::uint16_t state = vk >= 0 && vk < 256 && down_[vk] ? 0x8000 : 0;
    if (vk == kVkNumLock && numLockOn_)
        state |= 1;
    return static_cast<std::int16_t>(state);
}

} // namespace sim
