// Which clothing rows carry an item hash of the game's data (Sourced), and
// how many outfit menu entries therefore put a known item on a ped: the
// numbers the README gives.
#include "catalogues/ClothingTables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int SourcedRows(std::span<const ClothingItem> rows) {
    int n = 0;
    for (const ClothingItem& row : rows)
        n += row.Sourced ? 1 : 0;
    return n;
}

constexpr ClothingComponent kComponents[] = {
    ClothingComponent::Hat,   ClothingComponent::Mask,  ClothingComponent::Gloves,
    ClothingComponent::Hair,  ClothingComponent::Badge, ClothingComponent::Pants,
    ClothingComponent::Boots, ClothingComponent::Coat,  ClothingComponent::Shirt,
    ClothingComponent::Chaps, ClothingComponent::Vest,  ClothingComponent::Gunbelt,
};

TEST(ClothingSourced, RowsWithTheGamesHashPerTable) {
    struct Case {
        std::span<const ClothingItem> rows;
        const char* table;
        int sourced;
    };
    const Case cases[] = {
        {HatItems, "hats", 33},      {MaskItems, "masks", 32},  {GloveItems, "gloves", 8},
        {HairItems, "hair", 3},      {BadgeItems, "badges", 5}, {PantsItems, "pants", 224},
        {BootItems, "boots", 44},    {CoatItems, "coats", 39},  {ShirtItems, "shirts", 17},
        {ChapsItems, "chaps", 8},    {VestItems, "vests", 24},  {GunbeltItems, "gunbelts", 12},
        {PonchoItems, "ponchos", 7},
    };
    std::size_t rows = HolsterItems.size();
    int sourced = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(SourcedRows(c.rows), c.sourced) << c.table;
        rows += c.rows.size();
        sourced += SourcedRows(c.rows);
    }
    for (const HolsterItem& h : HolsterItems) {
        EXPECT_TRUE(h.Sourced) << h.Name;
        sourced += h.Sourced ? 1 : 0;
    }
    EXPECT_EQ(rows, 3624u);
    EXPECT_EQ(sourced, 472);
}

// Of the outfit menus' entries, those that apply at least one row with the
// game's hash, and those whose rows all have it.
TEST(ClothingSourced, OutfitEntriesThatApplyAKnownItem) {
    int entries = 0, someKnown = 0, allKnown = 0;
    for (ClothingComponent c : kComponents) {
        const ClothingTable table = ClothingTableFor(c);
        for (std::string_view caption : ListedClothingNames(table)) {
            ++entries;
            const auto rows = ClothingRowsNamed(table.Rows, caption);
            ASSERT_FALSE(rows.empty()) << caption;
            int known = 0;
            for (const ClothingItem* r : rows)
                known += r->Sourced ? 1 : 0;
            someKnown += known > 0 ? 1 : 0;
            allKnown += known == static_cast<int>(rows.size()) ? 1 : 0;
        }
    }
    EXPECT_EQ(entries, 1094);
    EXPECT_EQ(someKnown, 335);
    EXPECT_EQ(allKnown, 249);
}

} // namespace
