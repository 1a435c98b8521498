#pragma once
// The weapons a placed ped can be armed with. A ped keeps the Index of its
// row as its weapon number (-1 unarmed); map files store that number.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct WeaponRecord {
    std::int32_t Index;     // equals the row number
    std::string_view Name;  // the game's weapon name without "WEAPON_"
    std::string_view Label; // what the "Set Weapon" entry shows
};

extern const std::span<const WeaponRecord> WeaponTable;

// The first row whose Index equals the weapon number, walking the table in
// order; null when no row has it (-1, or a number read from a map file).
const WeaponRecord* FindWeapon(std::int32_t number);

// The game's full weapon name of a row: "WEAPON_" followed by its Name.
std::string WeaponGameName(const WeaponRecord& weapon);
