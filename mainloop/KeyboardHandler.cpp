#include "mainloop/KeyboardHandler.h"

#include "host/KeyState.h"
#include "platform/System.h"
#include "ui/InputState.h"
#include "ui/TextEntryKeys.h"

#include <mutex>

namespace {
// Guards only the queue itself, for the moment of a push or a take.
std::mutex gQueueMutex;
std::vector<KeyEvent> gQueue;
} // namespace

void KeyboardHandler(HookDword keyCode, HookWord repeatCount, HookByte scanCode, HookBool extended,
                     HookBool alt, HookBool wasDown, HookBool isUp) {
    (void)repeatCount;
    (void)scanCode;
    (void)extended;
    KeyEvent event{static_cast<std::uint32_t>(keyCode), platform::GetTickCount(), alt, wasDown,
                   isUp};
    std::lock_guard lock(gQueueMutex);
    gQueue.push_back(event);
}

std::vector<KeyEvent> TakeKeyEvents() {
    std::lock_guard lock(gQueueMutex);
    std::vector<KeyEvent> events;
    events.swap(gQueue);
    return events;
}

void ProcessKeyEvents() {
    for (const KeyEvent& event : TakeKeyEvents())
        HandleKeyEvent(event);
}

void HandleKeyEvent(const KeyEvent& event) {
    // The rules of the text windows (search, scenario and map name fields)
    // apply while a text field or a focused window has the keyboard; some
    // use the message up, and the key is then not recorded.
    if (EditorUI::InputState::Get().WindowHasKeys() &&
        EditorUI::HandleTextWindowKey(event.key, event.isUp != 0, event.tick))
        return;
    if (event.key < static_cast<std::uint32_t>(KeyStateTable::kSize))
        KeyStates().Record(static_cast<int>(event.key), event.tick, event.alt, event.wasDown,
                           event.isUp);
}
