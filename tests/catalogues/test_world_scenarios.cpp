// The scenario names and the completion of a typed scenario name.
#include "catalogues/Scenarios.h"
#include "tests/catalogues/test_world_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using world_test::HasLowerCase;

std::string UpperCased(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

TEST(ScenarioNames, RowsDuplicateAndLengths) {
    ASSERT_EQ(ScenarioNames.size(), 1916u);
    EXPECT_EQ(world_test::DistinctCount(ScenarioNames), 1915u);
    EXPECT_EQ(ScenarioNames.front(), "CC_PROP_CAMP_FIRE_SEATED_DRINKING");
    EXPECT_EQ(ScenarioNames[105], "MP_LOBBY_WORLD_HUMAN_STERNGUY_IDLES");
    EXPECT_EQ(ScenarioNames[106], "MP_LOBBY_WORLD_HUMAN_STERNGUY_IDLES");

    std::size_t longerThanBox = 0;
    for (std::string_view name : ScenarioNames) {
        EXPECT_GE(name.size(), 13u) << name;
        EXPECT_LE(name.size(), 89u) << name;
        if (name.size() > 55)
            ++longerThanBox;
    }
    EXPECT_EQ(longerThanBox, 119u);
}

TEST(ScenarioNames, TellingRows) {
    const struct {
        std::size_t row;
        std::string_view name;
    } rows[] = {
        {425, "PROP_HUMAN_SEAT_BENCH_FidDLE"},
        {683, "WB_DISCO_OLD_WORLD_SCRIPT"},
        {684, "WORLD_ANIMAL_ALLIGATOR_ATTACK_BOAR_LINK"},
        {1054, "WORLD_CREATED"},
        {1659, "WORLD_HUMAN_STERNGUY_IDLES"},
        {119, "NET_IN_WORLD_DM_0"},
        {213, "NET_IN_WORLD_DM_94"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ScenarioNames[r.row], r.name) << r.row;
    EXPECT_TRUE(HasLowerCase(ScenarioNames[1660]));
    EXPECT_EQ(UpperCased(ScenarioNames[1660]), ScenarioNames[1659]);

    // Order inside a group is as stored, not a byte-wise sort.
    auto rowOf = [](std::string_view name) {
        return std::find(ScenarioNames.begin(), ScenarioNames.end(), name) - ScenarioNames.begin();
    };
    EXPECT_LT(rowOf("KIT_EMOTE_ACTION_SMOKE_CIGAR_1"), rowOf("KIT_EMOTE_ACTION_SMOKE_CIGARETTE_1"));
    for (int n = 0; n <= 94; ++n)
        EXPECT_EQ(ScenarioNames[119 + n], "NET_IN_WORLD_DM_" + std::to_string(n));
}

TEST(ScenarioNames, GroupsRunInOrder) {
    const struct {
        std::string_view prefix;
        std::size_t first, last;
    } groups[] = {
        {"CC_", 0, 1},
        {"CSTAG_", 2, 2},
        {"DISABLE_", 3, 3},
        {"EA_", 4, 6},
        {"ENABLE_", 7, 7},
        {"GENERIC_", 8, 12},
        {"INPUT_", 13, 15},
        {"KIT_EMOTE_", 16, 96},
        {"MP_LOBBY_", 97, 106},
        {"MP_MOONSHINE_BAND_", 107, 118},
        {"NET_IN_WORLD_DM_", 119, 213},
        {"PROP_CAMP_", 214, 330},
        {"PROP_HUMAN_", 331, 566},
        {"PROP_PLAYER_", 567, 584},
        {"PROP_VEHICLE_", 585, 667},
        {"SC_", 668, 679},
        {"USE_WORLD_SCENARIO", 680, 682},
        {"WB_", 683, 683},
        {"WORLD_ANIMAL_", 684, 945},
        {"WORLD_ANIMALS_", 946, 946},
        {"WORLD_CAMP_", 947, 1053},
        {"WORLD_CREATED", 1054, 1054},
        {"WORLD_DEAD_", 1055, 1055},
        {"WORLD_FLOURISH_", 1056, 1058},
        {"WORLD_HAZARD_", 1059, 1060},
        {"WORLD_HUMAN_", 1061, 1697},
        {"WORLD_PLAYER_", 1698, 1903},
        {"WORLD_RIDER_", 1904, 1904},
        {"WORLD_VEHICLE_", 1905, 1915},
    };
    std::size_t next = 0;
    for (const auto& g : groups) {
        SCOPED_TRACE(g.prefix);
        EXPECT_EQ(g.first, next);
        for (std::size_t i = g.first; i <= g.last; ++i)
            EXPECT_TRUE(ScenarioNames[i].starts_with(g.prefix)) << i << " " << ScenarioNames[i];
        next = g.last + 1;
    }
    EXPECT_EQ(next, ScenarioNames.size());
}

TEST(ScenarioNames, LowerCaseRowsAreTwinsOrStandAlone) {
    std::vector<std::size_t> expectedTwins = {966, 1326, 1328, 1331, 1457, 1660, 1717, 1719, 1721};
    for (std::size_t r = 1777; r <= 1815; r += 2)
        expectedTwins.push_back(r);
    for (std::size_t r : {1818, 1820, 1822, 1824, 1826, 1828, 1830, 1832, 1834, 1894})
        expectedTwins.push_back(r);
    const std::vector<std::size_t> expectedAlone = {425, 426, 427, 510, 511, 516,
                                                    517, 548, 549, 550, 551, 568};

    std::vector<std::size_t> twins, alone;
    std::size_t upperOnly = 0;
    for (std::size_t i = 0; i < ScenarioNames.size(); ++i) {
        std::string_view name = ScenarioNames[i];
        if (!HasLowerCase(name)) {
            EXPECT_TRUE(world_test::AllCharsIn(name, world_test::kUpperDigitsUnderscore)) << name;
            ++upperOnly;
        } else if (i > 0 && ScenarioNames[i - 1] == UpperCased(name)) {
            twins.push_back(i);
        } else {
            alone.push_back(i);
            const std::string upper = UpperCased(name);
            EXPECT_EQ(std::find(ScenarioNames.begin(), ScenarioNames.end(), upper),
                      ScenarioNames.end())
                << name;
        }
    }
    EXPECT_EQ(upperOnly, 1865u);
    EXPECT_EQ(twins, expectedTwins);
    EXPECT_EQ(alone, expectedAlone);
}

struct CompletionCase {
    const char* typed;
    const char* completion;
};

TEST(CompleteScenarioName, FirstRowAtLeastAsLongThatBeginsWithTheText) {
    const CompletionCase cases[] = {
        {"W", "WB_DISCO_OLD_WORLD_SCRIPT"},
        {"WO", "WORLD_ANIMAL_ALLIGATOR_ATTACK_BOAR_LINK"},
        {"N", "NET_IN_WORLD_DM_0"},
        {"NET_IN_WORLD_DM_1", "NET_IN_WORLD_DM_1"},
        {"A", ""},
        {"cc", "CC_PROP_CAMP_FIRE_SEATED_DRINKING"},
        {"WORLD_HUMAN_STERNGUY_I", "WORLD_HUMAN_STERNGUY_IDLES"},
        {"world_human_sternguy_i", "WORLD_HUMAN_STERNGUY_IDLES"},
        {"PROP_HUMAN_SEAT_BENCH_F", "PROP_HUMAN_SEAT_BENCH_FidDLE"},
        {"PROP_HUMAN_SEAT_BENCH_FI", ""},
        {"MP_LOBBY_WORLD_HUMAN_STERNGUY_IDLES", "MP_LOBBY_WORLD_HUMAN_STERNGUY_IDLES"},
        {"WORLD_CREATED", "WORLD_CREATED"},
        {"WORLD_CREATED_", ""},
        {"", "CC_PROP_CAMP_FIRE_SEATED_DRINKING"},
        {"CC_PROP_CAMP_FIRE_SEATED_DRINKING_AND_MORE", ""},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CompleteScenarioName(c.typed), c.completion);
    }
}

TEST(CompleteScenarioName, SeventyThreeRowsCanNeverBeOffered) {
    // The box takes A-Z, digits and "_" up to 55 characters; a row is offered
    // when the longest text it allows completes to that very row.
    std::vector<std::size_t> neverOffered;
    for (std::size_t i = 0; i < ScenarioNames.size(); ++i) {
        std::string_view name = ScenarioNames[i];
        std::string typed(
            name.substr(0, name.find_first_not_of(world_test::kUpperDigitsUnderscore)));
        typed.resize(std::min<std::size_t>(typed.size(), 55));
        const std::string completion = CompleteScenarioName(typed);
        const auto first = std::find(ScenarioNames.begin(), ScenarioNames.end(), completion);
        if (first == ScenarioNames.end() ||
            static_cast<std::size_t>(first - ScenarioNames.begin()) != i)
            neverOffered.push_back(i);
    }
    EXPECT_EQ(neverOffered.size(), 73u);
    auto contains = [&](std::size_t row) {
        return std::find(neverOffered.begin(), neverOffered.end(), row) != neverOffered.end();
    };
    EXPECT_TRUE(contains(106));
    EXPECT_TRUE(contains(1660));
    EXPECT_TRUE(contains(426)); // "PROP_HUMAN_SEAT_BENCH_FidDLE_DOWNBEAT"
    EXPECT_EQ(ScenarioNames[1784], "WORLD_PLAYER_INSPECT_LETTER_80CM_PAPER_W15_1_H24_FOLDVERTICAL_"
                                   "P_CS_LETTER03X_COLOR");
    EXPECT_TRUE(contains(1784)); // its first 55 characters begin row 1782
    EXPECT_FALSE(contains(1782));
    EXPECT_FALSE(contains(425));
    EXPECT_FALSE(contains(105));
}

} // namespace
