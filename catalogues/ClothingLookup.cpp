#include "catalogues/ClothingTables.h"

namespace {

bool FlagOf(ClothingFlag which, const ClothingItem& row) {
    switch (which) {
    case ClothingFlag::A:
        return row.FlagA;
    case ClothingFlag::B:
        return row.FlagB;
    case ClothingFlag::None:
        break;
    }
    return false;
}

} // namespace

ClothingTable ClothingTableFor(ClothingComponent component) {
    using F = ClothingFlag;
    switch (component) {
    case ClothingComponent::Hat:
        return {"Hats", HatItems, F::A, F::A};
    case ClothingComponent::Mask:
        return {"Masks", MaskItems, F::None, F::A};
    case ClothingComponent::Gloves:
        return {"Gloves", GloveItems, F::A, F::A};
    case ClothingComponent::Hair:
        return {"Hair", HairItems, F::A, F::A};
    case ClothingComponent::Badge:
        return {"Badges", BadgeItems, F::B, F::B};
    case ClothingComponent::Pants:
        return {"Pants", PantsItems, F::B, F::B};
    case ClothingComponent::Boots:
        return {"Boots", BootItems, F::B, F::B};
    case ClothingComponent::Coat:
        return {"Coats", CoatItems, F::B, F::B};
    case ClothingComponent::Shirt:
        return {"Shirts", ShirtItems, F::B, F::B};
    case ClothingComponent::Chaps:
        return {"Chaps", ChapsItems, F::B, F::B};
    case ClothingComponent::Vest:
        return {"Vests", VestItems, F::B, F::B};
    case ClothingComponent::Gunbelt:
        return {"Gunbelts", GunbeltItems, F::B, F::B};
    }
    return {"Hats", HatItems, F::A, F::A};
}

bool IsListed(const ClothingTable& table, const ClothingItem& row) {
    return table.Filter == ClothingFlag::None || !FlagOf(table.Filter, row);
}

bool AppliedFlag(const ClothingTable& table, const ClothingItem& row) {
    return FlagOf(table.Applied, row);
}

std::vector<std::string_view> ListedClothingNames(const ClothingTable& table) {
    std::vector<std::string_view> names;
    for (const ClothingItem& row : table.Rows) {
        if (IsListed(table, row))
            names.push_back(row.Name);
    }
    return names;
}

std::vector<const ClothingItem*> ClothingRowsNamed(std::span<const ClothingItem> rows,
                                                   std::string_view caption) {
    std::vector<const ClothingItem*> hits;
    for (const ClothingItem& row : rows) {
        if (row.Name == caption)
            hits.push_back(&row);
    }
    return hits;
}
