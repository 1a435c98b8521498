#include "catalogues/ObjectModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string_view Row(std::size_t i) {
    return ObjectModelCatalogue[i];
}

// The text before a name's first "_"; names without "_" form the family "".
std::string Family(std::string_view name) {
    const auto cut = name.find('_');
    return cut == std::string_view::npos ? std::string() : std::string(name.substr(0, cut + 1));
}

std::map<std::string, std::size_t> FamilySizes() {
    std::map<std::string, std::size_t> sizes;
    for (std::string_view name : ObjectModelCatalogue)
        ++sizes[Family(name)];
    return sizes;
}

// Order of the first stretch: "_" before the digits, the digits before the letters.
int FirstStretchRank(char c) {
    return c == '_' ? 0 : (c <= '9' ? 1 + (c - '0') : 11 + (c - 'A'));
}

bool FirstStretchLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return FirstStretchRank(x) < FirstStretchRank(y);
    });
}

// Order of the third stretch: "_" and "-" left out, and a name sorts after every
// longer name that begins with it.
bool ThirdStretchLess(std::string_view a, std::string_view b) {
    std::string x, y;
    for (char c : a)
        if (c != '_' && c != '-')
            x += c;
    for (char c : b)
        if (c != '_' && c != '-')
            y += c;
    const auto common = std::min(x.size(), y.size());
    const int order = x.compare(0, common, y, 0, common);
    if (order != 0)
        return order < 0;
    return x.size() > y.size();
}

TEST(ObjectModelCatalogue, HoldsDistinctUpperCaseNamesOfTheAllowedCharacters) {
    ASSERT_EQ(ObjectModelCatalogue.size(), 13476u);
    ASSERT_EQ(ObjectModelCatalogue.size(), ObjectModelCount);

    std::set<std::string> folded;
    std::vector<std::size_t> withDash;
    for (std::size_t i = 0; i < ObjectModelCatalogue.size(); ++i) {
        const std::string_view name = Row(i);
        ASSERT_GE(name.size(), 4u) << "row " << i;
        ASSERT_LE(name.size(), 39u) << "row " << i;
        EXPECT_FALSE(name[0] >= '0' && name[0] <= '9') << "row " << i << " " << name;
        std::string lower;
        for (char c : name) {
            const bool allowed =
                (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
            ASSERT_TRUE(allowed) << "row " << i << " " << name;
            lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        if (name.find('-') != std::string_view::npos)
            withDash.push_back(i);
        EXPECT_TRUE(folded.insert(lower).second) << "repeated name " << name;
    }
    EXPECT_EQ(withDash, (std::vector<std::size_t>{12617, 12618}));
}

TEST(ObjectModelCatalogue, NamedRowsStandAtTheirRows) {
    struct Case {
        std::size_t row;
        std::string_view name;
    };
    const Case cases[] = {
        {0, "P_BOWLPLANTNBX02X"},
        {1, "P_COUCHWICKER01X"},
        {2, "P_DOOR_GATENBX01X"},
        {66, "S_CRATEWEAPONS01X"},
        {518, "VAL_P_DOOR_LCKD_1"},
        {1710, "P_CARDSSPLIT01X_BLA"},
        {2204, "P_CRD_Q_S01X_VAN"},
        {2205, "BOATTABLE01X"},
        {2615, "DES_TREE_FALL_NEUTRAL"},
        {2616, "EAG_EYE_TRCK_BEAR_AA"},
        {2662, "PROP_SANDWICH_01"},
        {3840, "PAP_W10_16H15_24"},
        {3861, "REC_L11W6_7H2_5Z"},
        {4239, "COLLISION_BEDROLL"},
        {4404, "CRP_CORNSTALKS_CD"},
        {4407, "ALP_ROCK_SCREE_SIM_01"},
        {4462, "GRI_ROCK_SCREE_SIM_01"},
        {4533, "TAL_ROCK_SCREE_SIM_11"},
        {4675, "PG_VEH_BOXCAR01X_LOW"},
        {4709, "_TEST_CAMPFIRE_INTERACT_BASE"},
        {4713, "_TEST_CAMPFIRE_INTERACT_LOG_C"},
        {4715, "VFX_BEES"},
        {9525, "W_DIS_PIS_MAUSER01"},
        {11115, "RHO_HOTEL_BALUSTAIRS"},
        {11220, "P_BOTTLEBEER01X_FUS1_MCS2_P2_T06_SHOT_2"},
        {11373, "RDR_NRML_BRANCH_AB_SIM"},
        {11374, "RDR2_TREE_RATA01"},
        {11904, "P_CS_LARAMIE_SLEEPING01X"},
        {11905, "MP004_S_AMMO_LEMAT_PISTOL"},
        {11907, "MP005_P_MP_CANDLEGROUP03X"},
        {12425, "MP005_S_POSSE_TRAD_DECORLRG02X"},
        {12426, "ABCD_03_06_SLOD4"},
        {12429, "ADL_01_BURNTHOUSE03"},
        {12492, "COL_01_BUNKHOUSE_SNOW"},
        {12617, "COL-CABIN_ENDWALL01"},
        {12618, "COL-CABIN_ENDWALL02"},
        {13004, "H_06P_MOUNTAINDRIFTCLOSE_001"},
        {13025, "HER_01_SHACK_01_DC"},
        {13049, "PROC_ALGAE_LAKEBED_01"},
        {13210, "REG_BGV_00_CAMPFIREDEBRIS01"},
        {13352, "WAP_01_BARN_D"},
        {13426, "WAT_01_LIGHTBOX"},
        {13439, "WIN_01_DUMMY_OBJECT"},
        {13466, "WIN_SNOW_WOODCHIPS02"},
        {13467, "DES_BEE_SHACK"},
        {13475, "DES_WAGON_BOMB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Row(c.row), c.name) << "row " << c.row;
}

TEST(ObjectModelCatalogue, TextMeetsItsLengthsAndIrregularNames) {
    std::size_t characters = 0, longerThan25 = 0;
    std::vector<std::string_view> shortest, longest, doubled, trailing, plain;
    std::vector<std::size_t> leading;
    for (std::size_t i = 0; i < ObjectModelCatalogue.size(); ++i) {
        const std::string_view name = Row(i);
        characters += name.size();
        longerThan25 += name.size() > 25;
        if (name.size() == 4)
            shortest.push_back(name);
        if (name.size() == 39)
            longest.push_back(name);
        if (name.front() == '_')
            leading.push_back(i);
        if (name.find("__") != std::string_view::npos)
            doubled.push_back(name);
        if (name.back() == '_')
            trailing.push_back(name);
        if (name.find('_') == std::string_view::npos)
            plain.push_back(name);
    }
    EXPECT_EQ(characters, 236915u);
    EXPECT_EQ(longerThan25, 675u);
    EXPECT_EQ(shortest, (std::vector<std::string_view>{"KILL", "PIPE"}));
    EXPECT_EQ(longest, (std::vector<std::string_view>{Row(11220)}));
    EXPECT_EQ(leading, (std::vector<std::size_t>{4709, 4710, 4711, 4712, 4713}));
    EXPECT_EQ(trailing, (std::vector<std::string_view>{"WAP_MASTER_PATCH_", "WAP_RAINS_FLAP1_SIM_",
                                                       "WAP_RAINS_FLAP2_SIM_"}));
    EXPECT_EQ(doubled.size(), 9u);
    EXPECT_EQ(plain.size(), 24u);
    const std::pair<const std::vector<std::string_view>*, std::string_view> members[] = {
        {&doubled, "H_07__SNOW_DECAL001"},
        {&doubled, "REG_BGV__SP_WAGONCRASHDRUNK"},
        {&plain, "BOATTABLE01X"},
        {&plain, "KILL"},
        {&plain, "BINOCULARS"},
        {&plain, "NEWSPAPER"},
        {&plain, "WARWAGON2"},
    };
    for (const auto& [list, name] : members)
        EXPECT_NE(std::find(list->begin(), list->end(), name), list->end()) << name;
}

TEST(ObjectModelCatalogue, FamiliesHaveTheirSizesAndFirstRows) {
    struct Case {
        std::string_view family;
        std::size_t rows;
        std::size_t firstRow;
    };
    const Case cases[] = {
        {"P_", 9235, 0},      {"S_", 1820, 66},         {"MP005_", 519, 11907},
        {"DES_", 264, 2615},  {"COL_", 200, 12492},     {"PROP_", 161, 2662},
        {"REG_", 91, 13210},  {"RDR_", 89, 11373},      {"WAP_", 73, 13352},
        {"PROC_", 69, 13049}, {"VAL_", 57, 518},        {"CRP_", 56, 4404},
        {"ADL_", 55, 12429},  {"COLLISION_", 48, 4239}, {"GRI_", 45, 4462},
        {"WIN_", 28, 13439},  {"RHO_", 25, 11115},      {"", 24, 2205},
        {"VFX_", 24, 4715},   {"W_", 24, 9525},         {"H_", 21, 13004},
        {"EAG_", 19, 2616},   {"REC_", 19, 3861},       {"RDR2_", 16, 11374},
        {"HER_", 16, 13025},  {"PAP_", 11, 3840},       {"ALP_", 11, 4407},
        {"PG_", 10, 4675},    {"WAT_", 10, 13426},
    };
    const auto sizes = FamilySizes();
    EXPECT_EQ(sizes.size(), 194u);
    for (const Case& c : cases) {
        const std::string family(c.family);
        EXPECT_EQ(sizes.count(family) ? sizes.at(family) : 0, c.rows) << family;
        std::size_t first = 0;
        while (first < ObjectModelCatalogue.size() && Family(Row(first)) != family)
            ++first;
        EXPECT_EQ(first, c.firstRow) << family;
    }

    // Ten families of eleven rows, all of them rock-scree models standing
    // together with eleven "GRI_" and six "GUA_" rows.
    const std::set<std::string> rockFamilies = {"ALP_", "BGV_", "CUMB_", "DAK_", "GRP_",
                                                "HEA_", "OLD_", "ROA_",  "SCA_", "TAL_"};
    std::map<std::string, std::size_t> rock;
    for (std::size_t i = 4407; i <= 4533; ++i) {
        EXPECT_NE(Row(i).find("ROCK_SCREE"), std::string_view::npos) << Row(i);
        ++rock[Family(Row(i))];
    }
    for (const std::string& family : rockFamilies) {
        EXPECT_EQ(sizes.at(family), 11u) << family;
        EXPECT_EQ(rock[family], 11u) << family;
    }
    EXPECT_EQ(rock["GRI_"], 11u);
    EXPECT_EQ(rock["GUA_"], 6u);

    // The remaining families are small: 156 of them, 1 to 9 rows each.
    std::size_t small = 0, smallRows = 0;
    for (const auto& [family, rows] : sizes) {
        const bool listed = rockFamilies.count(family) ||
                            std::any_of(std::begin(cases), std::end(cases),
                                        [&](const Case& c) { return c.family == family; });
        if (listed)
            continue;
        ++small;
        smallRows += rows;
        EXPECT_LE(rows, 9u) << family;
    }
    EXPECT_EQ(small, 156u);
    EXPECT_EQ(smallRows, 337u);

    // The 99 wheel models belong to 54 vehicle families.
    std::set<std::string> vehicles;
    for (std::size_t i = 11796; i <= 11894; ++i) {
        EXPECT_NE(Row(i).find("_WHEEL_"), std::string_view::npos) << Row(i);
        vehicles.insert(Family(Row(i)));
    }
    EXPECT_EQ(vehicles.size(), 54u);
}

TEST(ObjectModelCatalogue, StretchesKeepTheirOrder) {
    std::size_t runs = 1;
    for (std::size_t i = 1; i <= 11904; ++i)
        runs += FirstStretchLess(Row(i), Row(i - 1)) || Row(i) == Row(i - 1);
    EXPECT_EQ(runs, 191u);

    for (std::size_t i = 11905; i <= 12425; ++i)
        EXPECT_EQ(Family(Row(i)), i < 11907 ? "MP004_" : "MP005_") << "row " << i;

    std::vector<std::string_view> breaks;
    std::size_t des = 0;
    for (std::size_t i = 12426; i <= 13466; ++i) {
        des += Family(Row(i)) == "DES_";
        if (i > 12426 && !ThirdStretchLess(Row(i - 1), Row(i)))
            breaks.push_back(Row(i - 1));
    }
    EXPECT_EQ(breaks, (std::vector<std::string_view>{"COL_CABIN_INT", "HER_01_SHACK_01",
                                                     "WAP_01_CABIN02"}));
    EXPECT_EQ(des, 254u);
    const std::pair<std::string_view, std::string_view> followers[] = {
        {"COL_CABIN_INT", "COL_CABIN_INT_WEBS01"},
        {"HER_01_SHACK_01", "HER_01_SHACK_01_VFX"},
        {"WAP_01_CABIN02", "WAP_01_CABIN02_WEED"},
        {"ADL_01_BURNTHOUSE_DEBRIS1", "ADL_01_BURNTHOUSE"},
    };
    for (const auto& [before, after] : followers) {
        const auto at = std::find(ObjectModelCatalogue.begin(), ObjectModelCatalogue.end(), before);
        ASSERT_NE(at, ObjectModelCatalogue.end()) << before;
        const auto later = std::find(at, ObjectModelCatalogue.end(), after);
        EXPECT_NE(later, ObjectModelCatalogue.end()) << after << " after " << before;
    }

    const std::vector<std::string_view> last(ObjectModelCatalogue.begin() + 13467,
                                             ObjectModelCatalogue.end());
    EXPECT_EQ(last, (std::vector<std::string_view>{
                        "DES_BEE_SHACK", "DES_DIS_ALCHEMIST", "DES_GANG_WAGON_BACK",
                        "DES_GANG_WAGON_FRONT", "DES_GANG_WAGON_RHODES_NE", "DES_GANG_WAGON_SIDE",
                        "DES_GUA3_CANNON", "DES_MG_POKERTABLE", "DES_WAGON_BOMB"}));
    EXPECT_TRUE(std::is_sorted(last.begin(), last.end()));
}

TEST(SearchObjectModels, FindsNamesHoldingTheRaisedQueryInTableOrder) {
    struct Case {
        std::string query;
        std::vector<std::string> hits;
    };
    const Case cases[] = {
        {"wagon_bomb",
         {"DES_WAGON_BOMB_01", "DES_WAGON_BOMB_END", "DES_WAGON_BOMB_START", "DES_WAGON_BOMB"}},
        {"WaGoN_BoMb",
         {"DES_WAGON_BOMB_01", "DES_WAGON_BOMB_END", "DES_WAGON_BOMB_START", "DES_WAGON_BOMB"}},
        {"bowlplant", {"P_BOWLPLANTNBX02X", "P_BOWLPLANTNBX01X", "P_BOWLPLANTBRA01X"}},
        {"col_cabin_endwall", {}},
        {"cabin_endwall", {"COL-CABIN_ENDWALL01", "COL-CABIN_ENDWALL02"}},
        {"-", {"COL-CABIN_ENDWALL01", "COL-CABIN_ENDWALL02"}},
        {"p_bottlebeer01x_fus1_mcs2_p2_t06_shot_2", {"P_BOTTLEBEER01X_FUS1_MCS2_P2_T06_SHOT_2"}},
        {"p_bottlebeer01x_fus1_mcs2_p2_t06_shot_2x", {}},
        {"bowlplant ", {}},
        {"bowlpl\xc3\xa1nt", {}},
        {std::string("bowl\0plant", 10), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchObjectModels(c.query), c.hits) << "query \"" << c.query << "\"";
}

TEST(SearchObjectModels, EmptyQueryYieldsEveryRowInTableOrder) {
    const std::vector<std::string> hits = SearchObjectModels("");
    ASSERT_EQ(hits.size(), ObjectModelCatalogue.size());
    for (std::size_t i = 0; i < hits.size(); ++i)
        ASSERT_EQ(hits[i], Row(i)) << "row " << i;
}

} // namespace
