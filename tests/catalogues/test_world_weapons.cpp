// The weapon table and its lookup by weapon number.
#include "catalogues/Weapons.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace {

TEST(WeaponTable, RowsIndicesAndEnds) {
    ASSERT_EQ(WeaponTable.size(), 42u);
    for (std::size_t i = 0; i < WeaponTable.size(); ++i)
        EXPECT_EQ(WeaponTable[i].Index, static_cast<std::int32_t>(i));
    EXPECT_EQ(WeaponTable.front().Name, "LASSO");
    EXPECT_EQ(WeaponTable.front().Label, "LASSO");
    EXPECT_EQ(WeaponTable.back().Name, "KIT_CAMERA");
    EXPECT_EQ(WeaponTable.back().Label, "CAMERA");
    EXPECT_EQ(WeaponTable[9].Name, "MELEE_DAVY_LANTERN");
    EXPECT_EQ(WeaponTable[9].Label, "DAVY LANTERN");
    EXPECT_EQ(WeaponTable[14].Name, "REVOLVER_CATTLEMAN");
    EXPECT_EQ(WeaponTable[19].Name, "PISTOL_SEMIAUTO");
    EXPECT_EQ(WeaponTable[28].Name, "SHOTGUN_SEMIAUTO");
}

TEST(WeaponTable, NamesDistinctAndLabelsFollowFromNames) {
    std::set<std::string_view> names, labels;
    const std::string_view prefixes[] = {"MELEE_",       "REVOLVER_", "PISTOL_",
                                         "REPEATER_",    "RIFLE_",    "SHOTGUN_",
                                         "SNIPERRIFLE_", "THROWN_",   "KIT_"};
    for (const WeaponRecord& w : WeaponTable) {
        SCOPED_TRACE(std::string(w.Name));
        names.insert(w.Name);
        labels.insert(w.Label);
        EXPECT_FALSE(w.Name.starts_with("WEAPON_"));
        std::string label(w.Name);
        for (std::string_view prefix : prefixes) {
            if (w.Name.starts_with(prefix)) {
                label.erase(0, prefix.size());
                break;
            }
        }
        for (char& c : label) {
            if (c == '_')
                c = ' ';
        }
        EXPECT_EQ(w.Label, label);
    }
    EXPECT_EQ(names.size(), 42u);
    EXPECT_EQ(labels.size(), 41u); // "SEMIAUTO" twice
    EXPECT_EQ(WeaponTable[19].Label, "SEMIAUTO");
    EXPECT_EQ(WeaponTable[28].Label, "SEMIAUTO");
}

TEST(FindWeapon, MatchesTheIndexFieldOrNothing) {
    const struct {
        std::int32_t number;
        const char* name; // null when no row has the number
    } cases[] = {
        {0, "LASSO"},  {9, "MELEE_DAVY_LANTERN"}, {41, "KIT_CAMERA"}, {-1, nullptr},
        {42, nullptr}, {INT_MAX, nullptr},        {INT_MIN, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const WeaponRecord* found = FindWeapon(c.number);
        if (c.name == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->Index, c.number);
            EXPECT_EQ(found->Name, c.name);
            EXPECT_EQ(found, &WeaponTable[static_cast<std::size_t>(c.number)]);
        }
    }
}

TEST(WeaponGameName, PutsTheGamePrefixBeforeTheName) {
    EXPECT_EQ(WeaponGameName(WeaponTable[0]), "WEAPON_LASSO");
    EXPECT_EQ(WeaponGameName(WeaponTable[9]), "WEAPON_MELEE_DAVY_LANTERN");
    EXPECT_EQ(WeaponGameName(WeaponTable[14]), "WEAPON_REVOLVER_CATTLEMAN");
}

} // namespace
