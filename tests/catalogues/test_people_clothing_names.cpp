// How names spread over the rows of the hats, masks, gloves and pants tables.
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

struct NameStats {
    std::map<std::string_view, std::size_t> rows, listed;
};

NameStats StatsOf(ClothingComponent component) {
    ClothingTable table = ClothingTableFor(component);
    NameStats stats;
    for (const ClothingItem& row : table.Rows) {
        ++stats.rows[row.Name];
        if (IsListed(table, row))
            ++stats.listed[row.Name];
    }
    return stats;
}

std::size_t NamesWhere(const NameStats& s, auto keep) {
    std::size_t n = 0;
    for (auto& [name, rows] : s.rows) {
        auto it = s.listed.find(name);
        n += keep(name, rows, it == s.listed.end() ? 0 : it->second);
    }
    return n;
}

TEST(ClothingNames, Hats) {
    NameStats s = StatsOf(ClothingComponent::Hat);
    EXPECT_EQ(NamesWhere(s, [](auto, std::size_t rows, std::size_t) { return rows == 1; }), 135u);
    auto most = std::max_element(s.rows.begin(), s.rows.end(),
                                 [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_EQ(most->first, "Plantation Hat");
    EXPECT_EQ(most->second, 19u);
    EXPECT_EQ(s.rows["Military Slouch Hat"], 9u);
    EXPECT_EQ(NamesWhere(s, [](auto, std::size_t, std::size_t listed) { return listed == 0; }),
              87u);
    EXPECT_EQ(s.rows["Hurley Cap"], 8u);
    EXPECT_EQ(s.listed.count("Hurley Cap"), 0u);
    for (const ClothingItem& row : HatItems) {
        if (IsHexText(row.Name)) {
            EXPECT_TRUE(row.FlagA) << row.Name;
        }
    }
}

TEST(ClothingNames, Masks) {
    NameStats s = StatsOf(ClothingComponent::Mask);
    for (std::string_view name : {"Masquerade Mask", "Horror Mask", "Freak Mask", "Slaughter Mask",
                                  "Swine Mask", "Creature Mask"})
        EXPECT_EQ(s.rows[name], 10u) << name;
    EXPECT_EQ(NamesWhere(s, [](auto, std::size_t rows, std::size_t) { return rows == 1; }), 25u);
    std::size_t ownHash = 0, hex = 0;
    std::vector<std::size_t> clear;
    for (std::size_t i = 0; i < MaskItems.size(); ++i) {
        if (IsHexText(MaskItems[i].Name)) {
            ++hex;
            ownHash += MaskItems[i].Name == HexName(MaskItems[i].ItemHash);
        }
        if (!MaskItems[i].FlagA)
            clear.push_back(i);
    }
    EXPECT_EQ(hex, 24u);
    EXPECT_EQ(ownHash, 23u);
    EXPECT_EQ(clear, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 35}));
}

TEST(ClothingNames, GlovesRunAlphabetically) {
    std::vector<std::string_view> runs;
    for (const ClothingItem& row : GloveItems) {
        if (runs.empty() || runs.back() != row.Name)
            runs.push_back(row.Name);
    }
    EXPECT_EQ(runs.size(), 36u) << "the rows of a name are not consecutive";
    EXPECT_TRUE(std::is_sorted(runs.begin(), runs.end()));
    NameStats s = StatsOf(ClothingComponent::Gloves);
    std::set<std::string_view> neverListed;
    for (auto& [name, rows] : s.rows) {
        if (!s.listed.count(name))
            neverListed.insert(name);
        EXPECT_FALSE(IsHexText(name));
    }
    const std::set<std::string_view> expected = {"Arkwright Gloves",
                                                 "Avery Gloves",
                                                 "Blackrose Cavalry Gloves",
                                                 "Bullseye Gloves",
                                                 "Copperhead Cavalry Gloves",
                                                 "Frontiersman Gloves",
                                                 "Furred Gloves",
                                                 "Knitted Gloves",
                                                 "Larkin Gloves",
                                                 "Leather Gloves",
                                                 "Tapscott Gloves",
                                                 "Townsend Gloves",
                                                 "Urban Gloves",
                                                 "Woodland Gloves",
                                                 "Workman's Gloves"};
    EXPECT_EQ(neverListed, expected);
}

TEST(ClothingNames, Pants) {
    NameStats s = StatsOf(ClothingComponent::Pants);
    EXPECT_EQ(NamesWhere(s, [](auto, std::size_t, std::size_t listed) { return listed == 0; }),
              122u);
    // No name stands on both a listed and an unlisted row.
    EXPECT_EQ(NamesWhere(s, [](auto, std::size_t rows,
                               std::size_t listed) { return listed != 0 && listed != rows; }),
              0u);
    // Every name with more than one row other than "Range Trouser" is never listed.
    EXPECT_EQ(NamesWhere(s,
                         [](std::string_view name, std::size_t rows, std::size_t listed) {
                             return rows > 1 && listed > 0 && name != "Range Trouser";
                         }),
              0u);
    EXPECT_EQ(s.rows["Bandito Pants"], 20u);
    EXPECT_EQ(s.rows["Studded Pants"], 20u);
    std::size_t hex = 0, hexFlagged = 0, listedHex = 0, namedEarly = 0;
    for (std::size_t i = 0; i < PantsItems.size(); ++i) {
        const ClothingItem& row = PantsItems[i];
        EXPECT_FALSE(row.FlagA);
        if (IsHexText(row.Name)) {
            ++hex;
            hexFlagged += row.FlagB;
            listedHex += !row.FlagB;
        } else if (!row.FlagB && i >= 1 && i <= 41) {
            ++namedEarly;
        }
    }
    EXPECT_EQ(hex, 218u);
    EXPECT_EQ(hexFlagged, 96u);
    EXPECT_EQ(listedHex, 122u);
    EXPECT_EQ(namedEarly, 20u);
}

} // namespace
