#pragma once
// The keyboard handler the hook calls for every key message.
//
// The hook may call it on any thread, the game's window thread or the very
// thread that runs the script fiber, at any moment outside or even inside a
// main-loop pass (while the script waits for a resource). So the handler
// does no work on the editor's state itself: it stamps the event with the
// tick of its arrival and queues it. The main loop takes the queued events
// at the start of each pass, on the script context, and handles them there
// in order (text-window rules, then the key-state table). Window work thus
// never overlaps a pass, without a lock that could deadlock or re-enter on
// the script's own thread.
#include "platform/Hook.h"

#include <cstdint>
#include <vector>

struct KeyEvent {
    std::uint32_t key = 0;
    std::uint32_t tick = 0; // GetTickCount when the event arrived
    std::int32_t alt = 0;
    std::int32_t wasDown = 0;
    std::int32_t isUp = 0;
};

void KeyboardHandler(HookDword keyCode, HookWord repeatCount, HookByte scanCode, HookBool extended,
                     HookBool alt, HookBool wasDown, HookBool isUp);

// Takes the queued events (oldest first); used by ProcessKeyEvents.
std::vector<KeyEvent> TakeKeyEvents();

// Handles every queued event on the script context.
void ProcessKeyEvents();

// One event: the text-window rules while a text field or a focused window
// has the keyboard, then the key-state table.
void HandleKeyEvent(const KeyEvent& event);
