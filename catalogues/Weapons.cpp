// The weapon table and its lookup by weapon number.
#include "catalogues/Weapons.h"

#include <iterator>

namespace {

// Map files store the Index, so renumbering rows would change the weapons of saved peds. Label
// drops the group prefix and the underscores of Name, as in "MELEE_DAVY_LANTERN" and "DAVY
// LANTERN". Labels are not unique: rows 19 and 28 both read "SEMIAUTO".
constexpr WeaponRecord kWeaponTable[] = {
    {0, "LASSO", "LASSO"},
    {1, "FISHINGROD", "FISHINGROD"},
    {2, "MOONSHINEJUG", "MOONSHINEJUG"},
    {3, "MELEE_CLEAVER", "CLEAVER"},
    {4, "MELEE_HATCHET", "HATCHET"},
    {5, "MELEE_KNIFE", "KNIFE"},
    {6, "MELEE_MACHETE", "MACHETE"},
    {7, "MELEE_TORCH", "TORCH"},
    {8, "MELEE_LANTERN", "LANTERN"},
    {9, "MELEE_DAVY_LANTERN", "DAVY LANTERN"},
    {10, "MELEE_LANTERN_ELECTRIC", "LANTERN ELECTRIC"},
    {11, "MELEE_BROKEN_SWORD", "BROKEN SWORD"},
    {12, "MELEE_KNIFE_CIVIL_WAR", "KNIFE CIVIL WAR"},
    {13, "MELEE_ANCIENT_HATCHET", "ANCIENT HATCHET"},
    {14, "REVOLVER_CATTLEMAN", "CATTLEMAN"},
    {15, "REVOLVER_DOUBLEACTION", "DOUBLEACTION"},
    {16, "REVOLVER_SCHOFIELD", "SCHOFIELD"},
    {17, "PISTOL_VOLCANIC", "VOLCANIC"},
    {18, "PISTOL_MAUSER", "MAUSER"},
    {19, "PISTOL_SEMIAUTO", "SEMIAUTO"},
    {20, "REPEATER_CARBINE", "CARBINE"},
    {21, "REPEATER_WINCHESTER", "WINCHESTER"},
    {22, "REPEATER_HENRY", "HENRY"},
    {23, "RIFLE_SPRINGFIELD", "SPRINGFIELD"},
    {24, "RIFLE_BOLTACTION", "BOLTACTION"},
    {25, "RIFLE_VARMINT", "VARMINT"},
    {26, "SHOTGUN_DOUBLEBARREL", "DOUBLEBARREL"},
    {27, "SHOTGUN_SAWEDOFF", "SAWEDOFF"},
    {28, "SHOTGUN_SEMIAUTO", "SEMIAUTO"},
    {29, "SHOTGUN_REPEATING", "REPEATING"},
    {30, "SHOTGUN_PUMP", "PUMP"},
    {31, "SNIPERRIFLE_CARCANO", "CARCANO"},
    {32, "SNIPERRIFLE_ROLLINGBLOCK", "ROLLINGBLOCK"},
    {33, "BOW", "BOW"},
    {34, "THROWN_DYNAMITE", "DYNAMITE"},
    {35, "THROWN_DYNAMITE_VOLATILE", "DYNAMITE VOLATILE"},
    {36, "THROWN_MOLOTOV", "MOLOTOV"},
    {37, "THROWN_MOLOTOV_VOLATILE", "MOLOTOV VOLATILE"},
    {38, "THROWN_THROWING_KNIVES", "THROWING KNIVES"},
    {39, "THROWN_TOMAHAWK", "TOMAHAWK"},
    {40, "KIT_BINOCULARS", "BINOCULARS"},
    {41, "KIT_CAMERA", "CAMERA"},
};
// Checks the number of rows only, not that each Index equals its row, so keep the numbers in step
// by hand.
static_assert(std::size(kWeaponTable) == 42);

} // namespace

constinit const std::span<const WeaponRecord> WeaponTable = kWeaponTable;

// Compares the stored Index instead of using the number as a subscript, so -1 or 42 simply runs
// off the end of the loop to null. The result points into the static table.
const WeaponRecord* FindWeapon(std::int32_t number) {
    for (const WeaponRecord& weapon : WeaponTable) {
        if (weapon.Index == number)
            return &weapon;
    }
    return nullptr;
}

// Row 14 gives "WEAPON_REVOLVER_CATTLEMAN"; it must be built from Name, since Label lacks the
// "REVOLVER_" part.
std::string WeaponGameName(const WeaponRecord& weapon) {
    std::string name = "WEAPON_";
    name += weapon.Name;
    return name;
}
