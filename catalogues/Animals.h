#pragma once
// The animal menus' tables: a display name with the model hash to place.
#include <cstdint>
#include <span>
#include <string_view>

struct AnimalEntry {
    std::uint32_t ModelHash;      // handed to the game unchanged
    std::string_view DisplayName; // menu caption and lookup key
};

extern const std::span<const AnimalEntry> FishCatalogue;     // "Fishes", 19 rows
extern const std::span<const AnimalEntry> DogCatalogue;      // "Dog", 14 rows
extern const std::span<const AnimalEntry> HorseCatalogue;    // "Horses", 123 rows
extern const std::span<const AnimalEntry> PredatorCatalogue; // "Predators", 12 rows
extern const std::span<const AnimalEntry> BirdCatalogue;     // "Birds", 25 rows

// The first row whose display name equals the caption exactly (same length,
// same bytes), or nullptr when none does.
const AnimalEntry* FindAnimalByName(std::span<const AnimalEntry> table, std::string_view caption);
