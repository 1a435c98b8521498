// The door models that the world setup's door switch walks.
#include "catalogues/DoorLockModels.h"
#include "tests/catalogues/test_world_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string_view>

namespace {

// Checks that the door table keeps its repeats, 1059 rows over 200 distinct names, and tallies the
// rows per name to find the most frequent one.
TEST(DoorLockModels, RowsRepeatsAndLetterCase) {
    ASSERT_EQ(DoorLockModels.size(), 1059u);
    EXPECT_EQ(world_test::DistinctCount(DoorLockModels), 200u);
    for (std::size_t i = 1056; i < 1059; ++i)
        EXPECT_EQ(DoorLockModels[i], "p_gate_wornbarn01x") << i;

    std::map<std::string_view, std::size_t> counts;
    for (std::string_view name : DoorLockModels) {
        EXPECT_TRUE(world_test::AllCharsIn(name, world_test::kLowerDigitsUnderscore)) << name;
        ++counts[name];
    }
    // On equal counts max_element keeps the first entry, which in this map is the alphabetically
    // smaller name.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_EQ(most->first, "p_door04x");
    EXPECT_EQ(most->second, 54u);
}

} // namespace
