// The display names of the boots, coats, shirts, ponchos, chaps, vests and gun
// belts: their order of first appearance, their rows and their listed rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "catalogues/ClothingTables.h"
#include "tests/catalogues/test_people_helpers.h"

namespace {

using people_test::IsHexText;

// Display names in order of first appearance: rows, rows with FlagB 0 (-1: not
// checked per name), the rows that carry them where known, and the first row (-1:
// not checked).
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

} // namespace
