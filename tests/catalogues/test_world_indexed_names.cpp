// The tables read by row number: weather types, blip styles and ped tasks,
// with their bounded lookups.
#include "catalogues/BlipStyles.h"
#include "catalogues/PedTaskNames.h"
#include "catalogues/WeatherTypes.h"
#include "tests/catalogues/test_world_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <optional>
#include <string_view>

namespace {

using world_test::AllCharsIn;
using world_test::kUpperDigitsUnderscore;

// Checks three tables whose row number is itself the index, together with the lookups that take a
// signed index. IndexCase pairs an index with the expected name, and an empty optional means that
// the lookup must report no name. The cases probe the last valid row, the first one past it,
// negative values and the int limits, since these lookups refuse a bad index instead of clamping
// it.
struct IndexCase {
    int index;
    std::optional<std::string_view> name;
};

TEST(WeatherTypeNames, RowsByWeatherIndex) {
    ASSERT_EQ(WeatherTypeNames.size(), 22u);
    EXPECT_EQ(world_test::DistinctCount(WeatherTypeNames), 22u);
    EXPECT_EQ(WeatherTypeNames.front(), "SUNNY");
    EXPECT_EQ(WeatherTypeNames[7], "RAIN");
    EXPECT_EQ(WeatherTypeNames.back(), "SANDSTORM");
    for (std::string_view name : WeatherTypeNames)
        EXPECT_TRUE(AllCharsIn(name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ")) << name;
}

// With 22 rows, 21 is the last index that has a name and 22 the first without one.
TEST(WeatherTypeNames, LookupAndNormalisedIndex) {
    const IndexCase names[] = {
        {-1, std::nullopt},
        {0, "SUNNY"},
        {7, "RAIN"},
        {21, "SANDSTORM"},
        {22, std::nullopt},
        {-2, std::nullopt},
        {INT_MAX, std::nullopt},
        {INT_MIN, std::nullopt},
    };
    for (const IndexCase& c : names)
        EXPECT_EQ(WeatherTypeName(c.index), c.name) << c.index;
    // The constant for no weather lies outside the table, so looking it up yields no name, as the
    // first case shows.
    EXPECT_EQ(NoWeatherIndex, -1);
}

TEST(BlipStyleNames, NoneThenTheGameStyles) {
    ASSERT_EQ(BlipStyleNames.size(), 155u);
    EXPECT_EQ(world_test::DistinctCount(BlipStyleNames), 155u);
    EXPECT_EQ(BlipStyleNames[0], "None");
    EXPECT_EQ(BlipStyleNames[1], "BLIP_STYLE_SELECTED_REGION");
    EXPECT_EQ(BlipStyleNames[154], "BLIP_STYLE_DEBUG_PINK");

    const struct {
        std::size_t row;
        std::string_view name;
    } modifiers[] = {
        {13, "BLIP_MODIFIER_RADAR_EDGE_ALWAYS"},
        {21, "BLIP_MODIFIER_ENEMY_STEALTH_KILL"},
        {32, "BLIP_MODIFIER_TOWN_POSSE_MEMBER"},
        {50, "BLIP_MODIFIER_BOUNTY_TARGET_INCAPACITATED"},
    };
    for (const auto& m : modifiers)
        EXPECT_EQ(BlipStyleNames[m.row], m.name);
    std::size_t styles = 0;
    // Starts at 1 because "None" contains lower-case letters.
    for (std::size_t i = 1; i < BlipStyleNames.size(); ++i) {
        EXPECT_TRUE(AllCharsIn(BlipStyleNames[i], kUpperDigitsUnderscore)) << i;
        if (BlipStyleNames[i].starts_with("BLIP_STYLE_"))
            ++styles;
    }
    EXPECT_EQ(styles, 150u);
}

TEST(BlipStyleNames, LookupStaysWithinTheTable) {
    // Row 0 is a real entry: its lookup returns the text "None", not an empty optional.
    const IndexCase cases[] = {
        {0, "None"},
        {1, "BLIP_STYLE_SELECTED_REGION"},
        {154, "BLIP_STYLE_DEBUG_PINK"},
        {155, std::nullopt},
        {-1, std::nullopt},
        {INT_MAX, std::nullopt},
        {INT_MIN, std::nullopt},
    };
    for (const IndexCase& c : cases)
        EXPECT_EQ(BlipStyleName(c.index), c.name) << c.index;
}

TEST(PedTaskNames, CaptionsByTaskIndex) {
    const IndexCase cases[] = {
        {0, "Default"},
        {1, "Go to closest scenario"},
        {2, "Go to closest scenario type"},
        {3, "Play scenario at current position"},
        {4, "Attack Player"},
        {5, std::nullopt},
        {-1, std::nullopt},
        {INT_MAX, std::nullopt},
    };
    ASSERT_EQ(PedTaskNames.size(), 5u);
    for (const IndexCase& c : cases) {
        EXPECT_EQ(PedTaskName(c.index), c.name) << c.index;
        // Only an index that has a name may be used on the table, since -1 cast to size_t would
        // become a huge row number.
        if (c.name) {
            EXPECT_EQ(PedTaskNames[static_cast<std::size_t>(c.index)], *c.name);
        }
    }
}

} // namespace
