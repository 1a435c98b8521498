// Row-level facts of the clothing tables: the rows known by hash, the names
// per table and the orders that the listed rows keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "catalogues/ClothingTables.h"
#include "tests/catalogues/test_people_helpers.h"

namespace {

using people_test::HexName;
using people_test::IsHexText;

struct RowFact {
    std::span<const ClothingItem> table;
    std::string_view tableName;
    std::size_t row;
    std::uint32_t hash;
    std::string_view name;
    bool flagA, flagB;
};

const RowFact kRows[] = {
    {HatItems, "hats", 0, 0x19161203, "Hurley Cap", 1, 0},
    {HatItems, "hats", 3, 0xA3CDE76F, "Western Hat", 0, 0},
    {HatItems, "hats", 11, 0xA479E260, "Arthur's Hat", 0, 0},
    {HatItems, "hats", 52, 0x208B8617, "208B8617", 1, 0},
    {HatItems, "hats", 143, 0xC2F59087, "John's wedding hat", 0, 0},
    {HatItems, "hats", 848, 0x14E5DC6E, "Western Hat", 1, 0},
    {HatItems, "hats", 911, 0xA1F436DF, "Rolled Derby Hat", 0, 0},
    {HatItems, "hats", 914, 0x0EF13467, "Stalker Hat", 1, 0},
    {MaskItems, "masks", 0, 0x0BFB9260, "8BFB9260", 0, 0},
    {MaskItems, "masks", 1, 0x092BFE50, "Masquerade Mask", 0, 0},
    {MaskItems, "masks", 2, 0x945F14B8, "Masquerade Mask", 0, 0},
    {MaskItems, "masks", 7, 0xA202F06E, "Freak Mask", 0, 0},
    {MaskItems, "masks", 9, 0xA79CDEFC, "Slaughter Mask", 1, 0},
    {MaskItems, "masks", 35, 0x36A54F06, "John's apron", 0, 0},
    {MaskItems, "masks", 56, 0x4206700C, "Masquerade Mask", 1, 0},
    {MaskItems, "masks", 73, 0x06520827, "6520827", 1, 0},
    {MaskItems, "masks", 79, 0x6E93ECEF, "Slaughter Mask", 1, 0},
    {MaskItems, "masks", 84, 0x86F83A59, "Freak Mask", 1, 0},
    {GloveItems, "gloves", 0, 0xADE19AC4, "Arkwright Gloves", 1, 0},
    {GloveItems, "gloves", 16, 0x4668BD60, "Badger Rifleman Gloves", 0, 0},
    {GloveItems, "gloves", 26, 0x78177A21, "Cavalry Gloves", 1, 0},
    {GloveItems, "gloves", 29, 0x344FAE77, "Cavalry Gloves", 0, 0},
    {GloveItems, "gloves", 44, 0x6A5DDEAE, "Cavalry Gloves", 1, 0},
    {GloveItems, "gloves", 73, 0x110241BA, "Legendary Buck & Fox Range Gloves", 0, 0},
    {GloveItems, "gloves", 164, 0x3254B95B, "Winter Gloves", 0, 0},
    {GloveItems, "gloves", 176, 0x64308607, "Workman's Gloves", 1, 0},
    {HairItems, "hair", 0, 0x264A371E, "Bald", 0, 1},
    {HairItems, "hair", 1, 0xD7C79FBF, "Swept Back", 0, 1},
    {HairItems, "hair", 2, 0x44EAB19E, "Buzzed", 0, 1},
    {BadgeItems, "badges", 0, 0xDB4C451D, "Police Badge", 1, 0},
    {BadgeItems, "badges", 1, 0x0A8CAFE6, "Deputy's Badge", 1, 0},
    {BadgeItems, "badges", 2, 0x1FC12C9C, "Special Agent Badge(1)", 1, 1},
    {BadgeItems, "badges", 3, 0x0A5074E9, "Special Agent Badge(2)", 1, 1},
    {BadgeItems, "badges", 4, 0x0929677D, "Special Agent Badge", 0, 1},
    {PantsItems, "pants", 0, 0x010051C7, "10051C7", 0, 1},
    {PantsItems, "pants", 1, 0x1033C060, "Jeans (Blue / yellow stripes)", 0, 0},
    {PantsItems, "pants", 41, 0x354B2DEA, "Dark / Light pants", 0, 0},
    {PantsItems, "pants", 351, 0x54C10822, "Jeans", 0, 0},
    {PantsItems, "pants", 399, 0x2348562A, "Range Trouser", 0, 0},
    {PantsItems, "pants", 402, 0x0D1129BC, "Range Trouser", 0, 0},
    {PantsItems, "pants", 474, 0xC5D2B149, "Worn Rolled Pants", 0, 1},
    {BootItems, "boots", 0, 0x6E4BDAB1, "Cobbled Boots", 0, 1},
    {BootItems, "boots", 2, 0x1008013E, "1008013E", 0, 0},
    {BootItems, "boots", 10, 0xF98F89D3, "Tornado Boots", 0, 1},
    {BootItems, "boots", 136, 0x8FFD8459, "Plated Relentless Boots", 0, 1},
    {BootItems, "boots", 398, 0xFF86F11D, "FF86F11D", 0, 0},
    {BootItems, "boots", 556, 0xF0A277F1, "Tornado Boots", 0, 1},
    {BootItems, "boots", 586, 0xF86B8EE6, "F86B8EE6", 0, 1},
    {BootItems, "boots", 83, 0x04D1ED42, "4D1ED42", 0, 0},
    {BootItems, "boots", 119, 0x0629B194, "629B194", 0, 0},
    {BootItems, "boots", 133, 0x0691470D, "691470D", 0, 0},
    {BootItems, "boots", 143, 0x07134084, "7134084", 0, 0},
    {BootItems, "boots", 175, 0x08D3182C, "8D3182C", 0, 0},
    {BootItems, "boots", 181, 0x08E15FE6, "8E15FE6", 0, 0},
    {BootItems, "boots", 236, 0x0AB16318, "AB16318", 0, 0},
    {BootItems, "boots", 239, 0x0AB3F3BF, "AB3F3BF", 0, 0},
    {BootItems, "boots", 284, 0x0CB0EA6B, "CB0EA6B", 0, 0},
    {BootItems, "boots", 365, 0x0EB13E05, "EB13E05", 0, 0},
    {BootItems, "boots", 392, 0x0FDB263C, "FDB263C", 0, 0},
    {BootItems, "boots", 160, 0x095D1462, "95D1462", 0, 1},
    {BootItems, "boots", 206, 0x0A19AE06, "A19AE06", 0, 1},
    {BootItems, "boots", 393, 0x03420118, "3420118", 0, 1},
    {BootItems, "boots", 535, 0x063D5611, "63D5611", 0, 1},
    {CoatItems, "coats", 0, 0x874181F3, "874181F3", 0, 0},
    {CoatItems, "coats", 1, 0x6999FE05, "6999FE05", 0, 1},
    {CoatItems, "coats", 3, 0x69A4BDDF, "Eberhart Coat", 0, 1},
    {CoatItems, "coats", 104, 0xFF952C3F, "FF952C3F", 0, 0},
    {CoatItems, "coats", 139, 0x0B0B2547, "B0B2547", 0, 1},
    {CoatItems, "coats", 178, 0xCB11E4F7, "Montana Coat", 0, 1},
    {CoatItems, "coats", 283, 0x98800000, "Dunaway Coat", 0, 1},
    {CoatItems, "coats", 325, 0x132F99D1, "132F99D1", 0, 0},
    {CoatItems, "coats", 359, 0x49B20D24, "49B20D24", 0, 0},
    {CoatItems, "coats", 363, 0x4D86ED04, "4D86ED04", 0, 0},
    {CoatItems, "coats", 390, 0x6207080D, "Winter Shotgun Coat", 0, 1},
    {CoatItems, "coats", 392, 0x62171038, "Classic Frock Coat", 0, 1},
    {CoatItems, "coats", 407, 0x84F45BDE, "84F45BDE", 0, 0},
    {CoatItems, "coats", 408, 0x69843CDC, "Duster Coat", 0, 1},
    {ShirtItems, "shirts", 0, 0x27771AE0, "Island Shirt", 0, 0},
    {ShirtItems, "shirts", 1, 0x9BB5B63F, "Horsfall Overshirt", 0, 1},
    {ShirtItems, "shirts", 2, 0x307CA7B9, "307CA7B9", 0, 0},
    {ShirtItems, "shirts", 26, 0x50D5054B, "Flannel Overshirt", 0, 0},
    {ShirtItems, "shirts", 78, 0x91B2F27B, "Fancy Shirt", 0, 0},
    {ShirtItems, "shirts", 92, 0x0A938A5A, "A938A5A", 0, 0},
    {ShirtItems, "shirts", 98, 0xB444C132, "Everyday Shirt", 0, 0},
    {ShirtItems, "shirts", 104, 0x0B8F9A4A, "B8F9A4A", 0, 0},
    {ShirtItems, "shirts", 116, 0x0CB57BC0, "CB57BC0", 0, 1},
    {ShirtItems, "shirts", 138, 0x00DAF6E9, "DAF6E9", 0, 0},
    {ShirtItems, "shirts", 142, 0x015BDA7D, "15BDA7D", 0, 1},
    {ShirtItems, "shirts", 162, 0x0F1E930C, "F1E930C", 0, 0},
    {ShirtItems, "shirts", 165, 0xFFE24862, "FFE24862", 0, 0},
    {ShirtItems, "shirts", 184, 0x00215112, "215112", 0, 1},
    {ShirtItems, "shirts", 406, 0x13849181, "13849181", 0, 0},
    {ShirtItems, "shirts", 408, 0x146F37E2, "Union Suit", 0, 0},
    {ShirtItems, "shirts", 411, 0x98199D89, "Everyday Shirt", 0, 1},
    {ShirtItems, "shirts", 420, 0x273743A1, "273743A1", 0, 0},
    {ShirtItems, "shirts", 421, 0x9B958340, "Bibbed Shirt", 0, 1},
    {PonchoItems, "ponchos", 0, 0xF6C42909, "Cardenas Poncho", 0, 1},
    {PonchoItems, "ponchos", 1, 0xFBC2A22C, "Fuentes Poncho", 0, 1},
    {PonchoItems, "ponchos", 2, 0xFD3A2DA4, "High Roller Poncho", 0, 1},
    {PonchoItems, "ponchos", 3, 0x15D9888E, "Manstilla Poncho", 0, 1},
    {PonchoItems, "ponchos", 10, 0x312219CA, "312219CA", 0, 1},
    {PonchoItems, "ponchos", 13, 0x46E94558, "46E94558", 0, 1},
    {PonchoItems, "ponchos", 29, 0x8E7E5481, "8E7E5481", 0, 1},
    {PonchoItems, "ponchos", 33, 0x9469FAEA, "9469FAEA", 0, 1},
    {PonchoItems, "ponchos", 52, 0xE5BD82FE, "E5BD82FE", 0, 1},
    {PonchoItems, "ponchos", 55, 0xEDF00687, "Fuentes Poncho", 0, 1},
    {ChapsItems, "chaps", 0, 0x18E48396, "Boar Fringed Shotgun Chaps", 0, 0},
    {ChapsItems, "chaps", 2, 0x25A5E12B, "25A5E12B", 0, 0},
    {ChapsItems, "chaps", 3, 0x279DD42E, "Batwing Chaps", 0, 0},
    {ChapsItems, "chaps", 19, 0x0B13E3A3, "B13E3A3", 0, 0},
    {ChapsItems, "chaps", 28, 0xFD5E8782, "FD5E8782", 0, 0},
    {ChapsItems, "chaps", 29, 0x15FA70BD, "Shaffer Chaps", 0, 1},
    {ChapsItems, "chaps", 76, 0xE7DFF11A, "Batwing Chaps", 0, 1},
    {ChapsItems, "chaps", 81, 0x0FFD32EA, "Griffith Chaps", 0, 1},
    {VestItems, "vests", 0, 0xE37E0D13, "Greenbush Vest", 0, 1},
    {VestItems, "vests", 21, 0xFEACB6D7, "FEACB6D7", 0, 1},
    {VestItems, "vests", 22, 0x102714D5, "Opulent Vest", 0, 1},
    {VestItems, "vests", 62, 0x3F3D6459, "Outdoorsmen Vest", 0, 1},
    {VestItems, "vests", 63, 0x116571F8, "Pocket Watch Vest", 0, 0},
    {VestItems, "vests", 73, 0x1A675DBF, "Legion Vest", 0, 0},
    {VestItems, "vests", 97, 0x030CD547, "30CD547", 0, 0},
    {VestItems, "vests", 103, 0x395C353F, "Buckskin Vest", 0, 0},
    {VestItems, "vests", 107, 0x3D631CA8, "Outdoorsmen Vest", 0, 0},
    {VestItems, "vests", 145, 0x07ADD4CB, "7ADD4CB", 0, 0},
    {VestItems, "vests", 149, 0x08299D6A, "8299D6A", 0, 0},
    {VestItems, "vests", 155, 0x8675BB7E, "8675BB7E", 0, 0},
    {VestItems, "vests", 157, 0x8141E021, "8141E021", 0, 0},
    {VestItems, "vests", 159, 0x89EE6BFA, "89EE6BFA", 0, 0},
    {VestItems, "vests", 183, 0x09E6A0E4, "9E6A0E4", 0, 0},
    {VestItems, "vests", 187, 0x9F7E2464, "Buckskin Vest", 0, 0},
    {VestItems, "vests", 195, 0xAB9C65F4, "Sheepskin Vest", 0, 0},
    {VestItems, "vests", 201, 0x0B161B73, "B161B73", 0, 0},
    {VestItems, "vests", 209, 0x0C047028, "C047028", 0, 0},
    {VestItems, "vests", 239, 0xFCEF22CF, "FCEF22CF", 0, 0},
    {VestItems, "vests", 240, 0xA2B3AE98, "Lancer Vest", 0, 1},
    {VestItems, "vests", 275, 0x0CF51EB4, "Sheepskin Vest", 0, 1},
    {VestItems, "vests", 282, 0x0D7E80DC, "Outdoorsmen Vest", 0, 1},
    {VestItems, "vests", 287, 0xE1B94509, "Buckskin King Vest", 0, 1},
    {GunbeltItems, "gun belts", 0, 0x10CD7D44, "Sharpshooter Gun Belt", 0, 1},
    {GunbeltItems, "gun belts", 2, 0x00153557, "153557", 0, 1},
    {GunbeltItems, "gun belts", 21, 0x00450CB6, "450CB6", 0, 1},
    {GunbeltItems, "gun belts", 49, 0x0ACE2545, "ACE2545", 0, 1},
    {GunbeltItems, "gun belts", 63, 0x0D2ECF8A, "D2ECF8A", 0, 1},
    {GunbeltItems, "gun belts", 70, 0x0DF5281E, "DF5281E", 0, 1},
    {GunbeltItems, "gun belts", 85, 0xFD7B86A9, "Horsemanship Gun Belt", 0, 1},
    {GunbeltItems, "gun belts", 86, 0x13AE3B04, "Sharpshooter Gun Belt", 0, 0},
    {GunbeltItems, "gun belts", 91, 0x4CDE0BEA, "Explorer Gun Belt", 0, 0},
    {GunbeltItems, "gun belts", 97, 0xDE42DD9E, "Grizzlies Gun Belt", 0, 0},
    {GunbeltItems, "gun belts", 102, 0xFB5FF58F, "Bandit Gun Belt", 0, 0},
    {GunbeltItems, "gun belts", 103, 0xFF3B18DD, "Weapons Expert Gun Belt", 0, 0},
};

TEST(ClothingRows, RowsTheTablesGive) {
    for (const RowFact& fact : kRows) {
        SCOPED_TRACE(std::string(fact.tableName) + " row " + std::to_string(fact.row));
        ASSERT_LT(fact.row, fact.table.size());
        const ClothingItem& row = fact.table[fact.row];
        EXPECT_EQ(row.ItemHash, fact.hash);
        EXPECT_EQ(row.Name, fact.name);
        EXPECT_EQ(row.FlagA, fact.flagA);
        EXPECT_EQ(row.FlagB, fact.flagB);
    }
}

// Menu entries (counted from 1) of known listed rows.
TEST(ClothingRows, MenuPositions) {
    struct Case {
        ClothingComponent component;
        std::size_t row, position;
    };
    const Case cases[] = {
        {ClothingComponent::Boots, 2, 1},      {ClothingComponent::Boots, 19, 6},
        {ClothingComponent::Boots, 59, 23},    {ClothingComponent::Boots, 81, 34},
        {ClothingComponent::Boots, 95, 41},    {ClothingComponent::Boots, 115, 51},
        {ClothingComponent::Boots, 117, 52},   {ClothingComponent::Boots, 145, 66},
        {ClothingComponent::Boots, 161, 74},   {ClothingComponent::Boots, 173, 80},
        {ClothingComponent::Boots, 191, 89},   {ClothingComponent::Boots, 212, 99},
        {ClothingComponent::Boots, 218, 101},  {ClothingComponent::Boots, 242, 109},
        {ClothingComponent::Boots, 275, 120},  {ClothingComponent::Boots, 290, 125},
        {ClothingComponent::Boots, 323, 136},  {ClothingComponent::Boots, 332, 139},
        {ClothingComponent::Boots, 362, 149},  {ClothingComponent::Boots, 368, 151},
        {ClothingComponent::Boots, 371, 152},  {ClothingComponent::Boots, 380, 155},
        {ClothingComponent::Boots, 395, 160},  {ClothingComponent::Boots, 398, 161},
        {ClothingComponent::Coat, 6, 4},       {ClothingComponent::Coat, 8, 5},
        {ClothingComponent::Coat, 12, 7},      {ClothingComponent::Coat, 50, 26},
        {ClothingComponent::Coat, 60, 31},     {ClothingComponent::Coat, 66, 34},
        {ClothingComponent::Coat, 94, 48},     {ClothingComponent::Coat, 327, 55},
        {ClothingComponent::Coat, 361, 72},    {ClothingComponent::Coat, 385, 84},
        {ClothingComponent::Coat, 391, 87},    {ClothingComponent::Coat, 407, 95},
        {ClothingComponent::Shirt, 0, 1},      {ClothingComponent::Shirt, 2, 2},
        {ClothingComponent::Shirt, 26, 14},    {ClothingComponent::Shirt, 78, 40},
        {ClothingComponent::Shirt, 98, 50},    {ClothingComponent::Shirt, 408, 77},
        {ClothingComponent::Shirt, 420, 83},   {ClothingComponent::Chaps, 19, 20},
        {ClothingComponent::Vest, 63, 1},      {ClothingComponent::Vest, 73, 6},
        {ClothingComponent::Vest, 97, 18},     {ClothingComponent::Vest, 157, 48},
        {ClothingComponent::Vest, 187, 63},    {ClothingComponent::Vest, 239, 89},
        {ClothingComponent::Gunbelt, 86, 1},   {ClothingComponent::Gunbelt, 91, 6},
        {ClothingComponent::Gunbelt, 103, 18}, {ClothingComponent::Hat, 3, 1},
        {ClothingComponent::Hat, 7, 2},        {ClothingComponent::Hat, 911, 331},
        {ClothingComponent::Gloves, 16, 1},    {ClothingComponent::Gloves, 164, 51},
        {ClothingComponent::Pants, 1, 1},      {ClothingComponent::Pants, 402, 147},
    };
    for (const Case& c : cases) {
        auto listed = people_test::ListedRows(ClothingTableFor(c.component));
        auto it = std::find(listed.begin(), listed.end(), c.row);
        ASSERT_NE(it, listed.end()) << "row " << c.row << " is not listed";
        EXPECT_EQ(static_cast<std::size_t>(it - listed.begin()) + 1, c.position) << "row " << c.row;
    }
}

// Which rows carry FlagB 0, table by table.
TEST(ClothingRows, ListedRowPatterns) {
    auto listed = [](std::span<const ClothingItem> rows) {
        std::vector<bool> out;
        for (const ClothingItem& row : rows)
            out.push_back(!row.FlagB);
        return out;
    };
    auto coats = listed(CoatItems);
    for (std::size_t i = 0; i < coats.size(); ++i)
        EXPECT_EQ(coats[i], (i <= 104 && i % 2 == 0) || (i >= 325 && i <= 407 && i % 2 == 1)) << i;
    auto shirts = listed(ShirtItems);
    for (std::size_t i = 0; i < shirts.size(); ++i) {
        bool expected = (i <= 114 && i % 2 == 0) || (i >= 117 && i <= 165 && (i - 117) % 3 == 0) ||
                        (i >= 406 && i <= 420 && i % 2 == 0);
        EXPECT_EQ(shirts[i], expected) << i;
    }
    auto chaps = listed(ChapsItems);
    for (std::size_t i = 0; i < chaps.size(); ++i)
        EXPECT_EQ(chaps[i], i <= 28) << i;
    auto vests = listed(VestItems);
    for (std::size_t i = 0; i < vests.size(); ++i)
        EXPECT_EQ(vests[i], i >= 63 && i <= 239 && i % 2 == 1) << i;
    auto belts = listed(GunbeltItems);
    for (std::size_t i = 0; i < belts.size(); ++i)
        EXPECT_EQ(belts[i], i >= 86) << i;
    auto boots = listed(BootItems);
    for (std::size_t i = 0; i < boots.size(); ++i) {
        if (boots[i]) {
            EXPECT_GE(i, 2u);
            EXPECT_LE(i, 398u);
        }
    }
    for (const ClothingItem& row : PonchoItems)
        EXPECT_TRUE(row.FlagB);
}

// Runs of rows that ascend by their hash written as a hex name.
TEST(ClothingRows, RunsAscendByHexText) {
    auto rowsWhere = [](std::span<const ClothingItem> table, auto keep) {
        std::vector<std::size_t> rows;
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (keep(i, table[i]))
                rows.push_back(i);
        }
        return rows;
    };
    auto ascending = [](std::span<const ClothingItem> table, const std::vector<std::size_t>& rows) {
        for (std::size_t k = 1; k < rows.size(); ++k) {
            if (!(HexName(table[rows[k - 1]].ItemHash) < HexName(table[rows[k]].ItemHash)))
                return false;
        }
        return true;
    };
    auto listedIn = [](std::size_t lo, std::size_t hi) {
        return [=](std::size_t i, const ClothingItem& r) { return !r.FlagB && i >= lo && i <= hi; };
    };
    auto flaggedIn = [](std::size_t lo, std::size_t hi) {
        return [=](std::size_t i, const ClothingItem& r) { return r.FlagB && i >= lo && i <= hi; };
    };
    EXPECT_TRUE(ascending(BootItems, rowsWhere(BootItems, listedIn(0, 586))));
    EXPECT_TRUE(ascending(CoatItems, rowsWhere(CoatItems, listedIn(0, 104))));
    EXPECT_TRUE(ascending(CoatItems, rowsWhere(CoatItems, listedIn(325, 407))));
    EXPECT_LT(HexName(CoatItems[407].ItemHash), HexName(CoatItems[0].ItemHash));
    EXPECT_TRUE(ascending(ShirtItems, rowsWhere(ShirtItems, listedIn(0, 165))));
    EXPECT_TRUE(ascending(ShirtItems, rowsWhere(ShirtItems, listedIn(406, 420))));
    EXPECT_LT(HexName(ShirtItems[420].ItemHash), HexName(ShirtItems[0].ItemHash));
    EXPECT_TRUE(ascending(PonchoItems, rowsWhere(PonchoItems, flaggedIn(3, 55))));
    EXPECT_TRUE(ascending(ChapsItems, rowsWhere(ChapsItems, listedIn(0, 28))));
    EXPECT_TRUE(ascending(ChapsItems, rowsWhere(ChapsItems, flaggedIn(29, 81))));
    auto vestsListed = rowsWhere(VestItems, listedIn(0, 287));
    EXPECT_FALSE(ascending(VestItems, vestsListed));
    std::erase(vestsListed, 157);
    EXPECT_TRUE(ascending(VestItems, vestsListed));
    EXPECT_TRUE(ascending(VestItems, rowsWhere(VestItems, flaggedIn(0, 21))));
    EXPECT_TRUE(ascending(VestItems, rowsWhere(VestItems, flaggedIn(22, 287))));
    EXPECT_TRUE(ascending(GunbeltItems, rowsWhere(GunbeltItems, flaggedIn(0, 85))));
    EXPECT_TRUE(ascending(GunbeltItems, rowsWhere(GunbeltItems, listedIn(86, 103))));
    // Ponchos: rows 0 to 2 hold the three texts that sort last.
    std::vector<std::string> texts;
    for (const ClothingItem& row : PonchoItems)
        texts.push_back(HexName(row.ItemHash));
    std::vector<std::string> sorted = texts;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
              std::vector<std::string>(sorted.end() - 3, sorted.end()));
}

TEST(ClothingRows, HexNameLengths) {
    struct Case {
        std::string_view table;
        std::span<const ClothingItem> rows;
        std::vector<std::size_t> shortNames;
    };
    const Case cases[] = {
        {"boots",
         BootItems,
         {83, 119, 133, 143, 160, 175, 181, 206, 236, 239, 284, 365, 392, 393, 535}},
        {"coats", CoatItems, {139}},
        {"shirts", ShirtItems, {92, 104, 116, 138, 142, 162, 184}},
        {"ponchos", PonchoItems, {}},
        {"chaps", ChapsItems, {19}},
        {"vests", VestItems, {97, 145, 149, 183, 201, 209}},
        {"gun belts", GunbeltItems, {2, 21, 49, 63, 70}},
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> shortNames;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            if (IsHexText(c.rows[i].Name) && c.rows[i].Name.size() < 8)
                shortNames.push_back(i);
        }
        EXPECT_EQ(shortNames, c.shortNames) << c.table;
    }
}

TEST(ClothingRows, HashesAreNotSharedAcrossTheTablesNamedTogether) {
    auto disjoint = [](std::span<const ClothingItem> a, std::span<const ClothingItem> b) {
        std::set<std::uint32_t> seen;
        for (const ClothingItem& row : a)
            seen.insert(row.ItemHash);
        return std::none_of(b.begin(), b.end(),
                            [&](const ClothingItem& row) { return seen.count(row.ItemHash); });
    };
    EXPECT_TRUE(disjoint(ShirtItems, PonchoItems));
    EXPECT_TRUE(disjoint(ChapsItems, VestItems));
    EXPECT_TRUE(disjoint(ChapsItems, GunbeltItems));
    EXPECT_TRUE(disjoint(VestItems, GunbeltItems));
    std::set<std::uint32_t> coats;
    for (const ClothingItem& row : CoatItems)
        coats.insert(row.ItemHash);
    for (const HolsterItem& row : HolsterItems)
        EXPECT_FALSE(coats.count(row.ItemHash)) << row.Name;
    std::set<std::uint32_t> ponchos;
    for (const ClothingItem& row : PonchoItems) {
        EXPECT_FALSE(row.FlagA);
        ponchos.insert(row.ItemHash);
    }
    EXPECT_EQ(ponchos.size(), PonchoItems.size());
}

TEST(ClothingRows, Holsters) {
    const HolsterItem expected[] = {
        {0x147DE3DA, "Master Hunter Holster", false, true},
        {0x26D2671B, "Herbalist Holster", false, true},
        {0x5358D14A, "Explorer Holster", false, true},
        {0x7B8DA3D9, "Horseman Holster", false, true},
        {0x8197ED62, "Sharpshooter Holster", false, true},
        {0x893C30D0, "Arthur's Holster", false, true},
        {0x8A444D5A, "Upgraded Holster", false, true},
        {0x97BF4614, "Survivalist Holster", false, true},
        {0x9B3E539B, "9B3E539B", false, true},
        {0xA9CBE70B, "Legend Of The East Holster", false, true},
        {0xB3911F0D, "Weathered Holster", false, true},
        {0xDD3438B1, "Weapons Expert Holster", false, true},
        {0xDE5D4F11, "Nuevo Paraiso Holster", false, true},
        {0xE8B0946D, "Grizzlies Holster", false, true},
        {0xFDDEB0C0, "Gambler Holster", false, true},
        {0xFFBC3D1C, "John's Holster", false, true},
    };
    ASSERT_EQ(HolsterItems.size(), std::size(expected));
    for (std::size_t i = 0; i < HolsterItems.size(); ++i) {
        EXPECT_EQ(HolsterItems[i].ItemHash, expected[i].ItemHash) << i;
        EXPECT_EQ(HolsterItems[i].Name, expected[i].Name) << i;
        EXPECT_EQ(HolsterItems[i].FlagA, expected[i].FlagA) << i;
        EXPECT_EQ(HolsterItems[i].Sourced, expected[i].Sourced) << i;
    }
}

} // namespace
