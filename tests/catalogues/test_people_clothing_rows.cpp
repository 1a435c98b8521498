// Row-level facts of the clothing tables: the rows the Parts give, the names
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

// Menu entries (counted from 1) of the listed rows that the Parts place.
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

// Display names in order of first appearance: rows, rows with FlagB 0 (-1: not
// stated per name), those rows where the Part lists them, and the first row (-1:
// not stated).
struct NameFact {
    std::string_view name;
    int rows, listed;
    std::vector<std::size_t> listedRows;
    int first;
};

const NameFact kBootNames[] = {
    {"Cobbled Boots", 10, 0, {}, -1},
    {"Hightop Moccasins", 10, 0, {}, -1},
    {"Comstock Boots", 10, 0, {}, -1},
    {"Cibola Boots", 10, 0, {}, -1},
    {"Millard Boots", 10, 0, {}, -1},
    {"Tornado Boots", 11, 1, {}, -1},
    {"Cotorra Boots", 10, 0, {}, -1},
    {"Rutherford Boots", 10, 0, {}, -1},
    {"Preacher's Pride Boots", 10, 0, {}, -1},
    {"Bull Fowler Boots", 1, 1, {}, -1},
    {"Cerrada Boots", 10, 0, {}, -1},
    {"Darned Stockings", 10, 0, {}, -1},
    {"Tasseled Coupar Boots", 10, 0, {}, -1},
    {"Sportsman's Boots", 10, 0, {}, -1},
    {"Calhoun Boots", 10, 0, {}, -1},
    {"Dress Shoes", 10, 0, {}, -1},
    {"Preacher's Boots", 10, 0, {}, -1},
    {"Workman's Boots", 10, 0, {}, -1},
    {"Strickland Boots", 10, 0, {}, -1},
    {"Worn Ropers", 1, 1, {}, -1},
    {"Burnham Boots", 10, 0, {}, -1},
    {"Pickett Boots", 10, 0, {}, -1},
    {"Grinder Boots", 1, 0, {}, -1},
    {"Cavalry Boots", 10, 0, {}, -1},
    {"Stovepipe Square Toe", 10, 0, {}, -1},
    {"Strayhorn Boots", 10, 0, {}, -1},
    {"Boar & Bull Fowler Boots", 1, 1, {}, -1},
    {"Blackburn Boots", 10, 0, {}, -1},
    {"Gaiters", 10, 0, {}, -1},
    {"Rambler Boots", 1, 1, {}, -1},
    {"Dunsinnan Boots", 10, 0, {}, -1},
    {"Two Toned Moccasins", 1, 1, {}, -1},
    {"Legendary Elk Moccasins", 1, 1, {}, -1},
    {"Austin Boots", 10, 0, {}, -1},
    {"Worn Ropers Boots", 10, 0, {}, -1},
    {"Plated Relentless Boots", 2, 1, {}, -1},
    {"Sierra Boots", 10, 0, {}, -1},
    {"Javelina Moccasins", 1, 1, {}, -1},
    {"Citadel Boots", 10, 0, {}, -1},
    {"Lumber Boots", 10, 0, {}, -1},
    {"Fancy Shoes", 1, 1, {}, -1},
    {"Skunk Trapper Boots", 1, 1, {}, -1},
    {"Legendary Fox Moccasins", 1, 1, {}, -1},
    {"Plated Rambler Boots", 1, 1, {}, -1},
    {"Legendary Boar & Bison Fowlers", 1, 1, {}, -1},
    {"Parson Boots", 10, 0, {}, -1},
    {"Millwright Boots", 10, 0, {}, -1},
    {"Classic Roper Boots", 1, 1, {}, -1},
    {"Hawkins Boots", 1, 0, {}, -1},
    {"Legendary Bear Roper", 1, 1, {}, -1},
    {"Legendary Moose Moccasins", 1, 1, {}, -1},
    {"Arthur Boots 001", 1, 1, {}, -1},
    {"Moccasins", 1, 1, {}, -1},
    {"Roper Boots", 1, 1, {}, -1},
    {"Legendary Alligator Fowlers", 1, 1, {}, -1},
    {"Workman's Pride Boots", 1, 1, {}, -1},
    {"Nosalida Boots", 1, 0, {}, -1},
    {"Tuxedo Shoes", 2, 0, {}, -1},
    {"Frontiersman Boots", 1, 0, {}, -1},
};
const NameFact kCoatNames[] = {
    {"Eberhart Coat", 10, 0, {}, 3},
    {"Hartman Jacket", 10, 0, {}, 5},
    {"Legendary White Bison Coat", 1, 1, {6}, 6},
    {"Torranca Coat", 10, 0, {}, 7},
    {"Duster Coat", 11, 1, {8}, 8},
    {"Tail Coat", 10, 0, {}, 9},
    {"Porter Jacket", 10, 0, {}, 11},
    {"Coyote Scout Jacket", 1, 1, {12}, 12},
    {"Leather Duster", 10, 0, {}, 13},
    {"Hunter Jacket", 10, 0, {}, 15},
    {"Brakeman Jacket", 10, 0, {}, 17},
    {"Winter Shotgun Coat", 11, 1, {361}, 21},
    {"Morning Tail Coat", 10, 0, {}, 23},
    {"Worsted Coat", 10, 0, {}, 31},
    {"Military Jacket", 10, 0, {}, 35},
    {"Antoine Jacket", 10, 0, {}, 37},
    {"Bison Duster Coat", 10, 0, {}, 39},
    {"Riggs Fringe Coat", 10, 0, {}, 41},
    {"Classic Frock Coat", 11, 1, {66}, 49},
    {"Gunslinger Jacket", 1, 1, {50}, 50},
    {"Irwin Coat", 10, 0, {}, 51},
    {"Benbow Jacket", 10, 0, {}, 57},
    {"Legendary Bear Coat", 1, 1, {60}, 60},
    {"Shotgun Coat", 10, 0, {}, 63},
    {"Buckskin Fringe Hunting Jacket", 1, 1, {64}, 64},
    {"Everyman Jacket", 11, 0, {}, 65},
    {"Wolf Coat", 1, 1, {68}, 68},
    {"Sheep's Wool Jacket", 10, 0, {}, 69},
    {"Legendary Moose Hunting Jacket", 1, 1, {70}, 70},
    {"Scout Jacket", 1, 1, {78}, 78},
    {"Blazing Shotgun Coat", 1, 1, {80}, 80},
    {"Legendary Pronghorn Coat", 1, 1, {88}, 88},
    {"Western Coat", 1, 1, {92}, 92},
    {"Hagen Coat", 10, 0, {}, 93},
    {"Wittemore jacket", 1, 1, {94}, 94},
    {"Rattlesnake Hunting Jacket", 1, 1, {102}, 102},
    {"Nosalida Coat", 1, 0, {}, 106},
    {"Leather Jacket", 10, 0, {}, 109},
    {"Roller Jacket", 10, 0, {}, 123},
    {"Marshall Coat", 10, 0, {}, 134},
    {"Dunaway Coat", 10, 0, {}, 169},
    {"Montana Coat", 2, 1, {385}, 178},
    {"Fulbright Coat", 10, 0, {}, 180},
    {"Polished Overcoat", 1, 0, {}, 216},
    {"John's wedding coat", 1, 1, {327}, 327},
    {"Cougar Cutaway Coat", 1, 1, {337}, 337},
    {"Beaver Hunting Jacket", 1, 1, {339}, 339},
    {"Buckskin Hunting Jacket", 1, 1, {341}, 341},
    {"Wool Frock Coat", 1, 1, {343}, 343},
    {"Arthur closed coat chap1", 1, 1, {345}, 345},
    {"Gray Duster Coat", 1, 1, {349}, 349},
    {"Ram Shotgun Coat", 1, 1, {391}, 391},
};
const NameFact kShirtNames[] = {
    {"Island Shirt", 1, 1, {0}, 0},
    {"Horsfall Overshirt", 10, 0, {}, 1},
    {"Everyday Shirt", 31, 1, {98}, 3},
    {"Frumpy Shirt", 20, 0, {}, 5},
    {"Donegal Sweater", 20, 0, {}, 11},
    {"Farley Shirt", 10, 0, {}, 15},
    {"Paddon Shirt", 10, 0, {}, 17},
    {"Wool Shirt", 20, 0, {}, 19},
    {"Side Collar Shirt", 20, 0, {}, 21},
    {"Collar Overshirt", 20, 0, {}, 23},
    {"Flannel Overshirt", 1, 1, {26}, 26},
    {"Bibbed Shirt", 20, 0, {}, 27},
    {"Union Suit", 11, 1, {408}, 33},
    {"French Dress Shirt", 21, 0, {}, 35},
    {"Blackrose Stand-Collar Overshirt", 1, 0, {}, 37},
    {"Salcedo Shirt", 10, 0, {}, 41},
    {"Olmo Shirt", 10, 0, {}, 55},
    {"Chaftin Shirt", 10, 0, {}, 63},
    {"Fancy Shirt", 1, 1, {78}, 78},
    {"Frontiersman Shirt", 1, 0, {}, 140},
    {"Workshirt", 10, 0, {}, 178},
    {"Everyday Overshirt", 20, 0, {}, 189},
    {"Copperhead Stand-Collar Overshirt", 1, 0, {}, 292},
    {"Nosalida Shirt", 1, 0, {}, 398},
};
const NameFact kPonchoNames[] = {
    {"Cardenas Poncho", 10, -1, {}, 0},   {"Fuentes Poncho", 10, -1, {}, 1},
    {"High Roller Poncho", 1, -1, {}, 2}, {"Manstilla Poncho", 10, -1, {}, 3},
    {"Chuparosa Poncho", 10, -1, {}, 5},  {"Prieto Poncho", 10, -1, {}, 18},
};
const NameFact kChapsNames[] = {
    {"Boar Fringed Shotgun Chaps", 1, -1, {}, 0},
    {"Sheep Batwing Chaps", 1, -1, {}, 1},
    {"Batwing Chaps", 11, -1, {}, 3},
    {"Elk Fringed Shotgun Chaps", 1, -1, {}, 4},
    {"Bear Batwing Chaps", 1, -1, {}, 5},
    {"Legendary Bison Batwing Chaps", 1, -1, {}, 8},
    {"Fringed Shotgun Chaps", 1, -1, {}, 9},
    {"Ox Fringed Shotgun Chaps", 1, -1, {}, 10},
    {"Legendary Ram Batwing Chaps", 1, -1, {}, 13},
    {"Bull Fringed Shotgun Chaps", 1, -1, {}, 14},
    {"Legendary Wolf Batwing Chaps", 1, -1, {}, 17},
    {"Bear Fringed Shotgun Chaps", 1, -1, {}, 20},
    {"Moose Batwing Chaps", 1, -1, {}, 21},
    {"Shaffer Chaps", 10, -1, {}, 29},
    {"Alvarado Chaps", 10, -1, {}, 30},
    {"Heathland Chaps", 10, -1, {}, 39},
    {"Griffith Chaps", 10, -1, {}, 40},
};
const NameFact kVestNames[] = {
    {"Greenbush Vest", 1, 0, {}, 0},
    {"Outdoorsmen Vest", 11, 1, {107}, 1},
    {"Sheepskin Vest", 12, 1, {195}, 2},
    {"Traditional Vest", 10, 0, {}, 3},
    {"Opulent Vest", 20, 0, {}, 5},
    {"Richfield Vest", 10, 0, {}, 6},
    {"Paisley Vest", 11, 0, {}, 8},
    {"Flores Vest", 10, 0, {}, 9},
    {"Morales Vest", 10, 0, {}, 10},
    {"Valdez Vest", 10, 0, {}, 11},
    {"Buckskin King Vest", 10, 0, {}, 14},
    {"Killiman Vest", 10, 0, {}, 16},
    {"Legion Vest", 2, 1, {73}, 18},
    {"Rutledge Vest", 15, 0, {}, 19},
    {"Cardozo Vest", 10, 0, {}, 23},
    {"Double Breasted Lapelled Vest", 10, 0, {}, 39},
    {"Mattock Vest", 10, 0, {}, 41},
    {"Ortega Vest", 5, 0, {}, 53},
    {"Pocket Watch Vest", 1, 1, {63}, 63},
    {"Fancy Vest", 1, 1, {69}, 69},
    {"Nosalida Vest", 1, 0, {}, 72},
    {"Legendary Cougar & Wolf Vest", 1, 1, {79}, 79},
    {"Lancer Vest", 10, 0, {}, 80},
    {"Legendary Buck Vest", 1, 1, {81}, 81},
    {"Wilderness Vest", 1, 1, {101}, 101},
    {"Buckskin Vest", 2, 2, {103, 187}, 103},
    {"No-Man's Vest", 1, 1, {113}, 113},
    {"Hinterland Vest", 1, 1, {117}, 117},
    {"Rustic Vest", 1, 1, {133}, 133},
    {"Ebony Outdoorsmen Vest", 1, 1, {153}, 153},
    {"Gunslinger Vest", 1, 1, {165}, 165},
    {"Principal Vest", 1, 1, {167}, 167},
    {"Country Vest", 1, 1, {193}, 193},
    {"Wrangler Vest", 1, 1, {197}, 197},
    {"Billy Vest", 1, 1, {205}, 205},
    {"Legendary Bison Vest", 1, 1, {207}, 207},
    {"Rugged Wrangler Vest", 1, 1, {215}, 215},
    {"Frontier Vest", 1, 1, {219}, 219},
    {"Thompson Vest", 1, 1, {221}, 221},
    {"John's wedding vest", 1, 1, {223}, 223},
    {"Huntsman Vest", 1, 1, {225}, 225},
    {"Legendary Alligator Vest", 1, 1, {233}, 233},
};
const NameFact kGunbeltNames[] = {
    {"Sharpshooter Gun Belt", 5, -1, {}, 0},
    {"Deadboot Gun Belt", 4, -1, {}, 1},
    {"Bandit Gun Belt", 5, -1, {}, 3},
    {"Horsemanship Gun Belt", 4, -1, {}, 5},
    {"Studded Explorer Gun Belt", 4, -1, {}, 7},
    {"Embossed Horsemanship Gun Belt", 4, -1, {}, 12},
    {"Gunslinger Gun Belt", 4, -1, {}, 13},
    {"Studded Bandit Gun Belt", 4, -1, {}, 16},
    {"Woven Pistol Gun Belt", 4, -1, {}, 18},
    {"Rope Gun Belt", 4, -1, {}, 19},
    {"Ringneck Gun Belt", 1, -1, {}, 22},
    {"Agency Gun Belt", 1, -1, {}, 26},
    {"Embossed Gunslinger Gun Belt", 4, -1, {}, 28},
    {"Explorer Gun Belt", 5, -1, {}, 35},
    {"Bolger Gun Belt", 4, -1, {}, 36},
    {"Grizzlies Gun Belt", 2, -1, {}, 44},
    {"Sandstorm Gun Belt", 1, -1, {}, 61},
};

const std::string_view kGunbeltMenu[] = {
    "Sharpshooter Gun Belt",  "Gambler Gun Belt",     "Legend Of The East Gun Belt",
    "Weathered Pistol Belt",  "John's Pistol Belt",   "Explorer Gun Belt",
    "Horseman Gun Belt",      "Arthur's Pistol Belt", "Nuevo Paraiso Gun Belt",
    "Survivalist Gun Belt",   "Herbalist Gun Belt",   "Grizzlies Gun Belt",
    "Police Gun Belt",        "Upgraded Gunbelt",     "Guarma belt",
    "Master Hunter Gun Belt", "Bandit Gun Belt",      "Weapons Expert Gun Belt",
};

struct NamesCase {
    std::string_view table;
    std::span<const ClothingItem> rows;
    std::span<const NameFact> names;
};

TEST(ClothingRows, DisplayNamesPerTable) {
    const NamesCase cases[] = {
        {"boots", BootItems, kBootNames},           {"coats", CoatItems, kCoatNames},
        {"shirts", ShirtItems, kShirtNames},        {"ponchos", PonchoItems, kPonchoNames},
        {"chaps", ChapsItems, kChapsNames},         {"vests", VestItems, kVestNames},
        {"gun belts", GunbeltItems, kGunbeltNames},
    };
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(std::string(c.table));
        std::vector<std::string_view> order;
        std::map<std::string_view, std::vector<std::size_t>> rowsOf;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            std::string_view name = c.rows[i].Name;
            if (IsHexText(name))
                continue;
            if (rowsOf[name].empty())
                order.push_back(name);
            rowsOf[name].push_back(i);
        }
        ASSERT_GE(order.size(), c.names.size());
        for (std::size_t k = 0; k < c.names.size(); ++k) {
            const NameFact& fact = c.names[k];
            EXPECT_EQ(order[k], fact.name) << "name " << k << " in order of first appearance";
            const auto& rows = rowsOf[fact.name];
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(fact.rows)) << fact.name;
            if (fact.first >= 0) {
                EXPECT_EQ(rows.front(), static_cast<std::size_t>(fact.first)) << fact.name;
            }
            std::vector<std::size_t> listed;
            for (std::size_t r : rows) {
                if (!c.rows[r].FlagB)
                    listed.push_back(r);
            }
            if (fact.listed >= 0) {
                EXPECT_EQ(listed.size(), static_cast<std::size_t>(fact.listed)) << fact.name;
            }
            if (!fact.listedRows.empty()) {
                EXPECT_EQ(listed, fact.listedRows) << fact.name;
            }
        }
        if (c.rows.data() == GunbeltItems.data()) {
            // The names that only the menu rows carry follow in menu order.
            std::vector<std::string_view> rest(order.begin() + c.names.size(), order.end());
            std::vector<std::string_view> expected;
            for (std::string_view name : kGunbeltMenu) {
                if (std::none_of(c.names.begin(), c.names.end(),
                                 [&](const NameFact& f) { return f.name == name; }))
                    expected.push_back(name);
            }
            EXPECT_EQ(rest, expected);
            auto menu = ListedClothingNames(ClothingTableFor(ClothingComponent::Gunbelt));
            EXPECT_TRUE(std::equal(menu.begin(), menu.end(), std::begin(kGunbeltMenu),
                                   std::end(kGunbeltMenu)));
        } else {
            EXPECT_EQ(order.size(), c.names.size());
        }
    }
}

// Which rows carry FlagB 0, as the Parts state it per table.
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
        {0x147DE3DA, "Master Hunter Holster", false},
        {0x26D2671B, "Herbalist Holster", false},
        {0x5358D14A, "Explorer Holster", false},
        {0x7B8DA3D9, "Horseman Holster", false},
        {0x8197ED62, "Sharpshooter Holster", false},
        {0x893C30D0, "Arthur's Holster", false},
        {0x8A444D5A, "Upgraded Holster", false},
        {0x97BF4614, "Survivalist Holster", false},
        {0x9B3E539B, "9B3E539B", false},
        {0xA9CBE70B, "Legend Of The East Holster", false},
        {0xB3911F0D, "Weathered Holster", false},
        {0xDD3438B1, "Weapons Expert Holster", false},
        {0xDE5D4F11, "Nuevo Paraiso Holster", false},
        {0xE8B0946D, "Grizzlies Holster", false},
        {0xFDDEB0C0, "Gambler Holster", false},
        {0xFFBC3D1C, "John's Holster", false},
    };
    ASSERT_EQ(HolsterItems.size(), std::size(expected));
    for (std::size_t i = 0; i < HolsterItems.size(); ++i) {
        EXPECT_EQ(HolsterItems[i].ItemHash, expected[i].ItemHash) << i;
        EXPECT_EQ(HolsterItems[i].Name, expected[i].Name) << i;
        EXPECT_EQ(HolsterItems[i].FlagA, expected[i].FlagA) << i;
    }
}

} // namespace
