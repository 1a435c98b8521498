#include "sim/Keyboard.h"

#include "platform/KeyCodes.h"

namespace sim {
namespace {
using platform::kVkMenu;
using platform::kVkNumLock;
} // namespace

void Keyboard::UnregisterHandler(KeyboardHandlerFunction handler) {
    if (handler_ == handler)
        handler_ = nullptr;
}

void Keyboard::Down(int vk) {
    if (vk < 0 || vk > 255)
        return;
    bool wasDown = down_[vk];
    down_[vk] = true;
    if (vk == kVkNumLock && !wasDown)
        numLockOn = !numLockOn;
    Deliver(vk, wasDown, false);
}

void Keyboard::Up(int vk) {
    if (vk < 0 || vk > 255)
        return;
    down_[vk] = false;
    Deliver(vk, true, true);
}

void Keyboard::Deliver(int vk, bool wasDown, bool isUp) {
    if (handler_ == nullptr)
        return;
    HookBool alt = IsDown(kVkMenu) ? 1 : 0;
    handler_(static_cast<HookDword>(vk), 1, 0, 0, alt, wasDown ? 1 : 0, isUp ? 1 : 0);
}

std::int16_t Keyboard::KeyState(int vk) const {
    std::uint16_t state = IsDown(vk) ? 0x8000 : 0;
    if (vk == kVkNumLock && numLockOn)
        state |= 1;
    return static_cast<std::int16_t>(state);
}

} // namespace sim
