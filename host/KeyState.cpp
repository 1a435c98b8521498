#include "host/KeyState.h"

#include "host/Ticks.h"
#include "platform/KeyCodes.h"
#include "platform/System.h"

// The windows are measured as time elapsed since the event, so they hold
// across the wrap of the tick count; an entry with tick 0 has never been
// written or has been cleared.
namespace {
bool InRange(int key) {
    return key >= 0 && key < KeyStateTable::kSize;
}
const KeyState kNoKey{};
} // namespace

void KeyStateTable::Record(int key, std::uint32_t tick, std::int32_t alt, std::int32_t wasDown,
                           std::int32_t isUp) {
    if (InRange(key))
        entries_[key] = {tick, alt, wasDown, isUp};
}

bool KeyStateTable::IsHeld(int key, std::uint32_t now) const {
    if (!InRange(key))
        return false;
    const KeyState& e = entries_[key];
    return e.tick != 0 && !ticks::Elapsed(now, e.tick, 5000) && e.isUp == 0;
}

bool KeyStateTable::IsPressed(int key, std::uint32_t now) {
    if (!InRange(key))
        return false;
    KeyState& e = entries_[key];
    if (e.tick != 0 && !ticks::Elapsed(now, e.tick, 100) && e.isUp != 0) {
        e = KeyState{};
        return true;
    }
    return false;
}

const KeyState& KeyStateTable::Entry(int key) const {
    return InRange(key) ? entries_[key] : kNoKey;
}

KeyStateTable& KeyStates() {
    static KeyStateTable table;
    return table;
}

bool IsKeyHeld(int key) {
    return KeyStates().IsHeld(key, platform::GetTickCount());
}

bool IsKeyPressed(int key) {
    return KeyStates().IsPressed(key, platform::GetTickCount());
}

std::string KeyToText(int key) {
    using namespace platform;
    if (key == kVkBackspace)
        return "Delete";
    if (key == kVkSpace)
        return "_";
    if (key >= kVk0 && key <= kVk9)
        return std::string(1, static_cast<char>('0' + (key - kVk0)));
    if (key >= kVkNumpad0 && key <= kVkNumpad9)
        return std::string(1, static_cast<char>('0' + (key - kVkNumpad0)));
    if (key >= kVkA && key <= kVkZ)
        return std::string(1, static_cast<char>(key));
    return "";
}
