#pragma once
// What a key message does to the open windows. The keyboard handler calls it
// for every key message while a text field or a focused window has the
// keyboard (InputState::WindowHasKeys), before it records the key. Each
// window in list order gets the message through Widget::TextKey: the three
// text fields (the search field, the scenario name field and the map name
// field) edit their text with it, the other windows ignore it. A window
// closed by the message is not visited again; the others each once.
#include <cstdint>

namespace EditorUI {

// `tick` is when the message arrived. Returns true when a window used the
// message up: the walk ends there and the key is not recorded in the
// key-state table.
bool HandleTextWindowKey(std::uint32_t key, bool isUp, std::uint32_t tick);

} // namespace EditorUI
