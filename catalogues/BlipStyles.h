#pragma once
// Blip styles of placed objects and pickups. The row number is the blip style
// index that entities keep and map files store: row 0 "None", rows 1 to 154
// the game's style names.
#include <optional>
#include <span>
#include <string_view>

extern const std::span<const std::string_view> BlipStyleNames;

// The name of the row at a blip style index; nothing for an index outside the
// table (a map file may carry any number).
std::optional<std::string_view> BlipStyleName(int index);
