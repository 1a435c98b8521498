// The map-area (IMAP) names of the "IMAPS" menu.
#include "catalogues/MapAreas.h"
#include "tests/catalogues/test_world_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace {

// Checks the map-area names, their spelling and the rows where some of them stand. RowOf searches
// from the front, because the table is not in alphabetical order throughout, and gives -1 for an
// absent name, which fails the row checks of its callers.
std::ptrdiff_t RowOf(std::string_view name) {
    const auto it = std::find(ImapNames.begin(), ImapNames.end(), name);
    return it == ImapNames.end() ? -1 : it - ImapNames.begin();
}

TEST(ImapNames, RowsEndsAndLastPage) {
    ASSERT_EQ(ImapNames.size(), 2764u);
    EXPECT_EQ(world_test::DistinctCount(ImapNames), 2764u);
    EXPECT_EQ(ImapNames.front(), "a_03_");
    EXPECT_EQ(ImapNames[1], "a_03__strm_0");
    EXPECT_EQ(ImapNames.back(), "y_99__strm_0");
    // Ten entries to a page: 277 pages, the last holding four entries.
    EXPECT_EQ((ImapNames.size() + 9) / 10, 277u);
    // The 276 full pages before this one end at row 2759, so the last page starts at 2760.
    const std::string_view lastPage[] = {"y_98_", "y_98__strm_0", "y_99_", "y_99__strm_0"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(ImapNames[2760 + i], lastPage[i]);
}

TEST(ImapNames, NamesKeptExactlyAsStored) {
    std::size_t withCapitals = 0;
    for (std::string_view name : ImapNames) {
        EXPECT_GE(name.size(), 1u);
        EXPECT_LE(name.size(), 51u) << name;
        EXPECT_TRUE(world_test::AllCharsIn(name, world_test::kLettersDigitsUnderscore)) << name;
        if (world_test::HasUpperCase(name))
            ++withCapitals;
    }
    EXPECT_EQ(withCapitals, 105u);
    for (std::string_view name :
         {"ABI1_ARRIVE", "AMB_CAMP_BGV_006", "amb_camp_bgv_Mount_View_1", "BH_LaramieSleeping",
          "jklm_11_14_rails_a_interior_j_14_tunnel01_int_milo_"})
        EXPECT_GE(RowOf(name), 0) << name;
    // Both searches return the first of several equal lengths.
    auto bySize = [](std::string_view a, std::string_view b) { return a.size() < b.size(); };
    EXPECT_EQ(*std::min_element(ImapNames.begin(), ImapNames.end(), bySize), "q");
    EXPECT_EQ(*std::max_element(ImapNames.begin(), ImapNames.end(), bySize),
              "jklm_11_14_rails_a_interior_j_14_tunnel01_int_milo_");
}

TEST(ImapNames, RowsThatStandWhereRNamesSort) {
    EXPECT_EQ(ImapNames[2011], "q");
    EXPECT_EQ(ImapNames[2143], "oc_01_garden01_nice");
    // These names begin with "ad" and "ho" yet stand after "q". Sorting the table or searching it
    // by halves would break on them. An absent name gives -1 and fails the lower bound.
    for (std::string_view name :
         {"ad_01__interior_rad_house_01_int_milo_", "ho_02__interior_rho_bank_int_milo_"}) {
        const std::ptrdiff_t row = RowOf(name);
        EXPECT_GE(row, 2011) << name;
        EXPECT_LE(row, 2143) << name;
    }
}

} // namespace
