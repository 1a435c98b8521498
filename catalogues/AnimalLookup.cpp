#include "catalogues/Animals.h"

const AnimalEntry* FindAnimalByName(std::span<const AnimalEntry> table, std::string_view caption) {
    for (const AnimalEntry& row : table) {
        if (row.DisplayName == caption)
            return &row;
    }
    return nullptr;
}
