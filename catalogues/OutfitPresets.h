#pragma once
// The outfit presets of the "Presets" menu.
#include <cstdint>
#include <span>
#include <string_view>

struct OutfitPreset {
    std::string_view Name;
    std::int32_t PresetNumber; // handed to the game
};

// 26 rows: "Default" = 0, then "Outfit 1" to "Outfit 25" = 1 to 25.
extern const std::span<const OutfitPreset> OutfitPresets;

// The row whose name equals the text exactly, or nullptr.
const OutfitPreset* FindOutfitPreset(std::string_view name);
