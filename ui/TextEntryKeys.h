#pragma once
// What a key message does to the open text windows (the search field, the
// scenario name field and the map name field). The keyboard handler calls it
// for every key message while a text field or a focused window has the
// keyboard (InputState::WindowHasKeys), before it records the key.
#include <cstdint>

namespace EditorUI {

// `tick` is when the message arrived. Returns true when a rule used the
// message up: the key is then not recorded in the key-state table.
bool HandleTextWindowKey(std::uint32_t key, bool isUp, std::uint32_t tick);

} // namespace EditorUI
