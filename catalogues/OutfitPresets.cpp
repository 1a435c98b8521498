/*
 * Keeps the outfit names with their preset numbers in a fixed table and finds a row by walking it
 * from the top.
 */
#include "catalogues/OutfitPresets.h"

namespace {

constexpr OutfitPreset kOutfitPresets[] = {
    {"Default", 0},    {"Outfit 1", 1},   {"Outfit 2", 2},   {"Outfit 3", 3},   {"Outfit 4", 4},
    {"Outfit 5", 5},   {"Outfit 6", 6},   {"Outfit 7", 7},   {"Outfit 8", 8},   {"Outfit 9", 9},
    {"Outfit 10", 10}, {"Outfit 11", 11}, {"Outfit 12", 12}, {"Outfit 13", 13}, {"Outfit 14", 14},
    {"Outfit 15", 15}, {"Outfit 16", 16}, {"Outfit 17", 17}, {"Outfit 18", 18}, {"Outfit 19", 19},
    {"Outfit 20", 20}, {"Outfit 21", 21}, {"Outfit 22", 22}, {"Outfit 23", 23}, {"Outfit 24", 24},
    {"Outfit 25", 25},
};
// Counts "Default" as well, hence 26 rows for 25 numbered outfits.
static_assert(std::size(kOutfitPresets) == 26);

} // namespace

const std::span<const OutfitPreset> OutfitPresets{kOutfitPresets};

// The result points into the static table, so it needs no freeing.
const OutfitPreset* FindOutfitPreset(std::string_view name) {
    for (const OutfitPreset& row : OutfitPresets) {
        if (row.Name == name)
            return &row;
    }
    return nullptr;
}
