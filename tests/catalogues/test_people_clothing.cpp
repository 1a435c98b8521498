// The clothing tables under the component-menu contract: what each menu lists
// and which rows an entry applies.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "catalogues/ClothingTables.h"
#include "tests/catalogues/test_people_helpers.h"

namespace {

using people_test::DistinctNames;
using people_test::HexName;
using people_test::IsHexText;
using people_test::ListedRows;
using people_test::RowOf;

struct TableFact {
    ClothingComponent component;
    std::string_view title;
    std::size_t rows, distinct, flagASet, flagBSet, listed, listedDistinct, hexNamed;
    std::string_view firstListed, lastListed;
};

const TableFact kTables[] = {
    {ClothingComponent::Hat, "Hats", 915, 222, 584, 0, 331, 135, 26, "Western Hat",
     "Rolled Derby Hat"},
    {ClothingComponent::Mask, "Masks", 85, 31, 76, 0, 85, 31, 24, "8BFB9260", "Freak Mask"},
    {ClothingComponent::Gloves, "Gloves", 177, 36, 126, 0, 51, 21, 0, "Badger Rifleman Gloves",
     "Winter Gloves"},
    {ClothingComponent::Hair, "Hair", 3, 3, 0, 3, 3, 3, 0, "Bald", "Buzzed"},
    {ClothingComponent::Badge, "Badges", 5, 5, 4, 3, 2, 2, 0, "Police Badge", "Deputy's Badge"},
    {ClothingComponent::Pants, "Pants", 475, 266, 0, 328, 147, 144, 218,
     "Jeans (Blue / yellow stripes)", "Range Trouser"},
    {ClothingComponent::Boots, "Boots", 587, 287, 0, 426, 161, 161, 228, "1008013E", "FF86F11D"},
    {ClothingComponent::Coat, "Coats", 409, 152, 0, 314, 95, 95, 100, "874181F3", "84F45BDE"},
    {ClothingComponent::Shirt, "Shirts", 422, 166, 0, 339, 83, 83, 142, "Island Shirt", "273743A1"},
    {ClothingComponent::Chaps, "Chaps", 82, 36, 0, 53, 29, 29, 19, "Boar Fringed Shotgun Chaps",
     "FD5E8782"},
    {ClothingComponent::Vest, "Vests", 288, 119, 0, 199, 89, 88, 77, "Pocket Watch Vest",
     "FCEF22CF"},
    {ClothingComponent::Gunbelt, "Gunbelts", 104, 61, 0, 86, 18, 18, 30, "Sharpshooter Gun Belt",
     "Weapons Expert Gun Belt"},
};

TEST(ClothingTables, CountsFlagsAndMenus) {
    for (const TableFact& fact : kTables) {
        ClothingTable table = ClothingTableFor(fact.component);
        SCOPED_TRACE(std::string(fact.title));
        EXPECT_EQ(table.Title, fact.title);
        ASSERT_EQ(table.Rows.size(), fact.rows);
        EXPECT_EQ(DistinctNames(table.Rows), fact.distinct);
        std::size_t a = 0, b = 0, hex = 0;
        for (const ClothingItem& row : table.Rows) {
            a += row.FlagA;
            b += row.FlagB;
            hex += IsHexText(row.Name);
        }
        EXPECT_EQ(a, fact.flagASet);
        EXPECT_EQ(b, fact.flagBSet);
        EXPECT_EQ(hex, fact.hexNamed);
        auto captions = ListedClothingNames(table);
        ASSERT_EQ(captions.size(), fact.listed);
        EXPECT_EQ(std::set<std::string_view>(captions.begin(), captions.end()).size(),
                  fact.listedDistinct);
        EXPECT_EQ(captions.front(), fact.firstListed);
        EXPECT_EQ(captions.back(), fact.lastListed);
    }
}

TEST(ClothingTables, HashesAndHexNames) {
    for (const TableFact& fact : kTables) {
        ClothingTable table = ClothingTableFor(fact.component);
        SCOPED_TRACE(std::string(fact.title));
        std::set<std::uint32_t> hashes;
        for (std::size_t i = 0; i < table.Rows.size(); ++i) {
            const ClothingItem& row = table.Rows[i];
            EXPECT_NE(row.ItemHash, 0u) << i;
            EXPECT_NE(row.ItemHash, 0xFFFFFFFFu) << i;
            hashes.insert(row.ItemHash);
            EXPECT_FALSE(row.Name.empty()) << i;
            bool maskRowZero = fact.component == ClothingComponent::Mask && i == 0;
            if (IsHexText(row.Name) && !maskRowZero) {
                EXPECT_EQ(row.Name, HexName(row.ItemHash)) << i;
            }
        }
        EXPECT_EQ(hashes.size(), table.Rows.size()) << "a hash occurs twice";
    }
    // The one hex name that differs from its hash.
    EXPECT_EQ(MaskItems[0].Name, "8BFB9260");
    EXPECT_EQ(MaskItems[0].ItemHash, 0x0BFB9260u);
}

TEST(ClothingTables, IndexColumn) {
    for (std::size_t i = 0; i < HatItems.size(); ++i)
        EXPECT_EQ(HatItems[i].Index, static_cast<std::int32_t>(i + 1));
    for (std::size_t i = 0; i < MaskItems.size(); ++i)
        EXPECT_EQ(MaskItems[i].Index, static_cast<std::int32_t>(i));
    for (auto rows : {GloveItems, PantsItems, BootItems, VestItems}) {
        for (const ClothingItem& row : rows)
            EXPECT_EQ(row.Index, NoClothingIndex);
    }
}

// Choosing an entry applies every row of its name, listed or not, in row order;
// the outfit slot ends with the hash of the last one.
TEST(ClothingTables, CaptionToRowsApplied) {
    struct Case {
        ClothingComponent component;
        std::string_view caption;
        std::vector<std::size_t> rows;
        std::vector<bool> applied;
        std::uint32_t slot;
    };
    const Case cases[] = {
        {ClothingComponent::Hat,
         "Western Hat",
         {3, 27, 38, 91, 94, 202, 204, 207, 224, 268, 316, 337, 420, 457, 567, 665, 754, 848},
         {0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 1, 1},
         0x14E5DC6E},
        {ClothingComponent::Hat, "John's wedding hat", {143}, {0}, 0xC2F59087},
        {ClothingComponent::Mask,
         "Slaughter Mask",
         {9, 15, 30, 32, 33, 37, 43, 60, 66, 79},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         0x6E93ECEF},
        {ClothingComponent::Mask,
         "Masquerade Mask",
         {1, 2, 25, 26, 38, 44, 48, 49, 55, 56},
         {0, 0, 1, 1, 1, 1, 1, 1, 1, 1},
         0x4206700C},
        {ClothingComponent::Mask, "8BFB9260", {0}, {0}, 0x0BFB9260},
        {ClothingComponent::Gloves,
         "Cavalry Gloves",
         {26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44},
         {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1},
         0x6A5DDEAE},
        {ClothingComponent::Hair, "Bald", {0}, {0}, 0x264A371E},
        {ClothingComponent::Badge, "Police Badge", {0}, {0}, 0xDB4C451D},
        {ClothingComponent::Pants, "Range Trouser", {399, 400, 401, 402}, {0, 0, 0, 0}, 0x0D1129BC},
        {ClothingComponent::Boots,
         "Tornado Boots",
         {10, 234, 288, 303, 336, 337, 371, 415, 432, 509, 556},
         {1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1},
         0xF0A277F1},
        {ClothingComponent::Boots, "Plated Relentless Boots", {136, 380}, {1, 0}, 0xF74DDED5},
        {ClothingComponent::Boots, "Worn Ropers", {59}, {0}, 0x38B4CA64},
        {ClothingComponent::Coat,
         "Duster Coat",
         {8, 29, 95, 101, 120, 140, 170, 203, 266, 319, 408},
         {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         0x69843CDC},
        {ClothingComponent::Coat,
         "Classic Frock Coat",
         {49, 66, 97, 110, 135, 166, 270, 276, 323, 358, 392},
         {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         0x62171038},
        {ClothingComponent::Coat,
         "Winter Shotgun Coat",
         {21, 91, 132, 185, 253, 278, 282, 318, 361, 364, 390},
         {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1},
         0x6207080D},
        {ClothingComponent::Coat, "Montana Coat", {178, 385}, {1, 0}, 0x66D34751},
        {ClothingComponent::Coat, "874181F3", {0}, {0}, 0x874181F3},
        {ClothingComponent::Shirt,
         "Everyday Shirt",
         {3,   29,  31,  45,  61,  87,  93,  98,  121, 133, 155, 182, 187, 206, 213, 222,
          233, 235, 257, 265, 273, 288, 329, 343, 347, 351, 375, 380, 387, 403, 411},
         {1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1,
          1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         0x98199D89},
        {ClothingComponent::Shirt,
         "Union Suit",
         {33, 49, 137, 151, 204, 211, 282, 369, 383, 401, 408},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
         0x146F37E2},
        {ClothingComponent::Shirt, "DAF6E9", {138}, {0}, 0x00DAF6E9},
        {ClothingComponent::Chaps,
         "Batwing Chaps",
         {3, 36, 37, 47, 49, 50, 52, 54, 56, 64, 76},
         {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         0xE7DFF11A},
        {ClothingComponent::Chaps, "B13E3A3", {19}, {0}, 0x0B13E3A3},
        {ClothingComponent::Vest, "Legion Vest", {18, 73}, {1, 0}, 0x1A675DBF},
        {ClothingComponent::Vest, "Buckskin Vest", {103, 187}, {0, 0}, 0x9F7E2464},
        {ClothingComponent::Vest,
         "Outdoorsmen Vest",
         {1, 30, 49, 62, 106, 107, 130, 200, 214, 243, 282},
         {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1},
         0x0D7E80DC},
        {ClothingComponent::Vest,
         "Sheepskin Vest",
         {2, 13, 61, 98, 144, 186, 195, 249, 250, 260, 274, 275},
         {1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1},
         0x0CF51EB4},
        {ClothingComponent::Gunbelt,
         "Sharpshooter Gun Belt",
         {0, 47, 58, 69, 86},
         {1, 1, 1, 1, 0},
         0x13AE3B04},
        {ClothingComponent::Gunbelt,
         "Explorer Gun Belt",
         {35, 40, 43, 51, 91},
         {1, 1, 1, 1, 0},
         0x4CDE0BEA},
        {ClothingComponent::Gunbelt, "Grizzlies Gun Belt", {44, 97}, {1, 0}, 0xDE42DD9E},
        {ClothingComponent::Gunbelt,
         "Bandit Gun Belt",
         {3, 41, 52, 75, 102},
         {1, 1, 1, 1, 0},
         0xFB5FF58F},
    };
    for (const Case& c : cases) {
        ClothingTable table = ClothingTableFor(c.component);
        SCOPED_TRACE(std::string(c.caption));
        auto hits = ClothingRowsNamed(table.Rows, c.caption);
        ASSERT_EQ(hits.size(), c.rows.size());
        for (std::size_t k = 0; k < hits.size(); ++k) {
            EXPECT_EQ(RowOf(table.Rows, hits[k]), c.rows[k]);
            EXPECT_EQ(AppliedFlag(table, *hits[k]), c.applied[k]) << "row " << c.rows[k];
        }
        EXPECT_EQ(hits.back()->ItemHash, c.slot);
    }
}

// Every other listed caption of the boots to gun-belt tables applies exactly its own row.
TEST(ClothingTables, OtherListedCaptionsApplyOneRow) {
    struct Multi {
        ClothingComponent component;
        std::set<std::string_view> captions;
    };
    const Multi multi[] = {
        {ClothingComponent::Boots, {"Tornado Boots", "Plated Relentless Boots"}},
        {ClothingComponent::Coat,
         {"Duster Coat", "Classic Frock Coat", "Winter Shotgun Coat", "Montana Coat"}},
        {ClothingComponent::Shirt, {"Everyday Shirt", "Union Suit"}},
        {ClothingComponent::Chaps, {"Batwing Chaps"}},
        {ClothingComponent::Vest,
         {"Legion Vest", "Buckskin Vest", "Outdoorsmen Vest", "Sheepskin Vest"}},
        {ClothingComponent::Gunbelt,
         {"Sharpshooter Gun Belt", "Explorer Gun Belt", "Grizzlies Gun Belt", "Bandit Gun Belt"}},
        {ClothingComponent::Pants, {"Range Trouser"}},
    };
    for (const Multi& m : multi) {
        ClothingTable table = ClothingTableFor(m.component);
        SCOPED_TRACE(std::string(table.Title));
        for (std::string_view caption : ListedClothingNames(table)) {
            auto hits = ClothingRowsNamed(table.Rows, caption);
            if (m.captions.count(caption)) {
                EXPECT_GT(hits.size(), 1u) << caption;
            } else {
                EXPECT_EQ(hits.size(), 1u) << caption;
            }
        }
    }
}

TEST(ClothingTables, NamesMatchOnlyExactly) {
    struct Case {
        ClothingComponent component;
        std::string_view caption;
        std::size_t hits;
    };
    const Case cases[] = {
        {ClothingComponent::Hat, "john's wedding hat", 0},
        {ClothingComponent::Hat, "Western Hat ", 0},
        {ClothingComponent::Hat, "Hurley Cap", 8},
        {ClothingComponent::Coat, "Wittemore Jacket", 0},
        {ClothingComponent::Coat, "Wittemore jacket", 1},
        {ClothingComponent::Boots, "4D1ED42", 1},
        {ClothingComponent::Boots, "04D1ED42", 0},
        {ClothingComponent::Vest, "Ebony Outdoorsmen Vest", 1},
        {ClothingComponent::Gunbelt, "Studded Bandit Gun Belt", 4},
        {ClothingComponent::Badge, "Special Agent Badge", 1},
        {ClothingComponent::Pants, "Bandito Pants", 20},
        {ClothingComponent::Pants, "", 0},
    };
    for (const Case& c : cases) {
        ClothingTable table = ClothingTableFor(c.component);
        EXPECT_EQ(ClothingRowsNamed(table.Rows, c.caption).size(), c.hits) << c.caption;
    }
}

TEST(ClothingTables, NamesNeverShownInTheirMenu) {
    struct Case {
        ClothingComponent component;
        std::string_view name;
    };
    const Case cases[] = {
        {ClothingComponent::Hat, "Hurley Cap"},
        {ClothingComponent::Hat, "208B8617"},
        {ClothingComponent::Gloves, "Arkwright Gloves"},
        {ClothingComponent::Gloves, "Workman's Gloves"},
        {ClothingComponent::Badge, "Special Agent Badge"},
        {ClothingComponent::Badge, "Special Agent Badge(1)"},
        {ClothingComponent::Pants, "Bandito Pants"},
        {ClothingComponent::Pants, "10051C7"},
        {ClothingComponent::Boots, "Cobbled Boots"},
        {ClothingComponent::Boots, "Tuxedo Shoes"},
        {ClothingComponent::Coat, "Eberhart Coat"},
        {ClothingComponent::Coat, "B0B2547"},
        {ClothingComponent::Shirt, "Horsfall Overshirt"},
        {ClothingComponent::Chaps, "Shaffer Chaps"},
        {ClothingComponent::Vest, "Greenbush Vest"},
        {ClothingComponent::Gunbelt, "153557"},
    };
    for (const Case& c : cases) {
        ClothingTable table = ClothingTableFor(c.component);
        EXPECT_FALSE(ClothingRowsNamed(table.Rows, c.name).empty()) << c.name;
        for (std::string_view caption : ListedClothingNames(table))
            EXPECT_NE(caption, c.name);
    }
    // Masks have no filter: a mask whose every row is flagged is still listed.
    auto masks = ListedClothingNames(ClothingTableFor(ClothingComponent::Mask));
    EXPECT_EQ(std::count(masks.begin(), masks.end(), "Slaughter Mask"), 10);
    auto hats = ListedClothingNames(ClothingTableFor(ClothingComponent::Hat));
    EXPECT_EQ(std::count(hats.begin(), hats.end(), "Western Hat"), 10);
}

} // namespace
