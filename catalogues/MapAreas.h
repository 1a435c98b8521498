#pragma once
// The game's map areas (IMAPs) by name, in the order of the "IMAPS" menu.
#include <span>
#include <string_view>

extern const std::span<const std::string_view> ImapNames;
