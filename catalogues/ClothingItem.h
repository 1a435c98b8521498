#pragma once
// The clothing row shared by every outfit component table, and the rules by
// which a component menu lists rows and an entry applies them.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// One clothing item. Hats and masks number their rows; the other tables carry
// NoClothingIndex there. The hats, masks and gloves tables have one flag
// (FlagA); the others have two.
struct ClothingItem {
    std::int32_t Index;
    std::uint32_t ItemHash; // the game's item hash, never 0 or 0xFFFFFFFF
    std::string_view Name;  // display name, or ItemHash in upper-case hex without leading zeros
    bool FlagA;
    bool FlagB;
    // Whether ItemHash is an item hash of the game's data. The other rows
    // carry stand-in hashes: the game most likely puts nothing on the ped
    // for them.
    bool Sourced;
};

inline constexpr std::int32_t NoClothingIndex = -1;

// A holster row: hash, name, one flag and whether the hash is the game's.
struct HolsterItem {
    std::uint32_t ItemHash;
    std::string_view Name;
    bool FlagA;
    bool Sourced;
};

// Which field of a row a table reads as its filter or applied flag.
enum class ClothingFlag { None, A, B };

// The outfit components that have a menu of their own.
enum class ClothingComponent {
    Hat,
    Mask,
    Gloves,
    Hair,
    Badge,
    Pants,
    Boots,
    Coat,
    Shirt,
    Chaps,
    Vest,
    Gunbelt,
};

// How a component menu reads its table.
struct ClothingTable {
    std::string_view Title; // the component menu's title ("Hats")
    std::span<const ClothingItem> Rows;
    ClothingFlag Filter;  // a row with this flag set gets no menu entry
    ClothingFlag Applied; // the flag handed to the game with the item
};

ClothingTable ClothingTableFor(ClothingComponent component);

// Whether the row gets an entry in its component menu.
bool IsListed(const ClothingTable& table, const ClothingItem& row);
// The flag handed to the game when the row is applied.
bool AppliedFlag(const ClothingTable& table, const ClothingItem& row);
// The captions of the component menu: the listed rows' names in row order,
// repeats included.
std::vector<std::string_view> ListedClothingNames(const ClothingTable& table);
// Every row whose name equals the caption exactly, listed or not, in row order.
std::vector<const ClothingItem*> ClothingRowsNamed(std::span<const ClothingItem> rows,
                                                   std::string_view caption);
