// Which clothing rows carry an item hash of the game's data (Sourced), and
// how many outfit menu entries therefore put a known item on a ped: the
// numbers the README gives.
#include "catalogues/ClothingTables.h"
#include "sim/Joaat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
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
        {BootItems, "boots", 167},   {CoatItems, "coats", 100}, {ShirtItems, "shirts", 77},
        {ChapsItems, "chaps", 21},   {VestItems, "vests", 69},  {GunbeltItems, "gunbelts", 12},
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
    EXPECT_EQ(sourced, 774);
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
    EXPECT_EQ(someKnown, 637);
    EXPECT_EQ(allKnown, 551);
}

// The item names and hashes docs/clothing-hashes.md gives as the source of
// the real hashes: each hash is the game hash of its name, and the tables'
// Sourced rows carry them.
TEST(ClothingSourced, TheListedSourcesHashToTheirNamesAndAreInTheTables) {
    std::ifstream in(std::string(KESTRIN_SOURCE_DIR) + "/docs/clothing-hashes.md");
    ASSERT_TRUE(in.good());
    std::set<std::uint32_t> listed;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| `", 0) != 0)
            continue;
        const auto nameEnd = line.find('`', 3);
        const auto hashAt = line.find("0x", nameEnd);
        ASSERT_NE(hashAt, std::string::npos) << line;
        const std::string name = line.substr(3, nameEnd - 3);
        const auto hash = static_cast<std::uint32_t>(std::stoul(line.substr(hashAt), nullptr, 16));
        EXPECT_EQ(sim::Joaat(name), hash) << name;
        listed.insert(hash);
    }
    EXPECT_EQ(listed.size(), 495u);
    int inTables = 0;
    for (std::span<const ClothingItem> rows :
         {BootItems, CoatItems, ShirtItems, ChapsItems, VestItems}) {
        for (const ClothingItem& row : rows) {
            if (listed.contains(row.ItemHash)) {
                EXPECT_TRUE(row.Sourced) << row.Name;
                ++inTables;
            }
        }
    }
    EXPECT_EQ(inTables, 373);
}

} // namespace
