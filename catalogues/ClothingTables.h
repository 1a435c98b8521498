#pragma once
// The clothing tables, one per outfit component, plus the holsters and
// ponchos that no menu reads.
#include "catalogues/ClothingItem.h"

extern const std::span<const ClothingItem> HatItems;     // 915 rows, index = row + 1
extern const std::span<const ClothingItem> MaskItems;    // 85 rows, index = row
extern const std::span<const ClothingItem> GloveItems;   // 177 rows
extern const std::span<const ClothingItem> HairItems;    // 3 rows
extern const std::span<const ClothingItem> BadgeItems;   // 5 rows
extern const std::span<const ClothingItem> PantsItems;   // 475 rows
extern const std::span<const ClothingItem> BootItems;    // 587 rows
extern const std::span<const ClothingItem> CoatItems;    // 409 rows
extern const std::span<const ClothingItem> ShirtItems;   // 422 rows
extern const std::span<const ClothingItem> ChapsItems;   // 82 rows
extern const std::span<const ClothingItem> VestItems;    // 288 rows
extern const std::span<const ClothingItem> GunbeltItems; // 104 rows
extern const std::span<const ClothingItem> PonchoItems;  // 56 rows, read by no menu
extern const std::span<const HolsterItem> HolsterItems;  // 16 rows, read by no menu
