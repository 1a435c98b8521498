// The vehicle model table and the vehicle search.
#include "catalogues/VehicleModels.h"
#include "tests/catalogues/test_world_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace {

using world_test::HasLowerCase;

TEST(VehicleModelCatalogue, RowsRepeatsAndLetterCase) {
    ASSERT_EQ(VehicleModelCatalogue.size(), 135u);
    EXPECT_EQ(world_test::DistinctCount(VehicleModelCatalogue), 109u);
    EXPECT_EQ(VehicleModelCatalogue.front(), "wagonCircus02x");
    EXPECT_EQ(VehicleModelCatalogue.back(), "OILWAGON01X");
    EXPECT_EQ(VehicleModelCatalogue[2], "PIROGUE2");
    EXPECT_EQ(VehicleModelCatalogue[51], "PIROGUE2");
    EXPECT_EQ(VehicleModelCatalogue[107], "rowboat");

    // Rows 49 to 74 repeat rows 0 to 25 in order.
    for (std::size_t i = 0; i <= 25; ++i)
        EXPECT_EQ(VehicleModelCatalogue[49 + i], VehicleModelCatalogue[i]) << i;

    std::size_t upperRows = 0, lowerRows = 0;
    std::set<std::string_view> upperNames, lowerNames;
    for (std::string_view name : VehicleModelCatalogue) {
        EXPECT_TRUE(world_test::AllCharsIn(name, world_test::kLettersDigitsUnderscore)) << name;
        EXPECT_GE(name.size(), 5u) << name;
        EXPECT_LE(name.size(), 21u) << name;
        if (HasLowerCase(name)) {
            ++lowerRows;
            lowerNames.insert(name);
        } else {
            ++upperRows;
            upperNames.insert(name);
        }
    }
    EXPECT_EQ(upperRows, 81u);
    EXPECT_EQ(upperNames.size(), 75u);
    EXPECT_EQ(lowerRows, 54u);
    EXPECT_EQ(lowerNames.size(), 34u);
}

struct SearchCase {
    const char* query;
    std::vector<std::string> hits;
};

TEST(SearchVehicleModels, UpperCasesTheQueryButNotTheNames) {
    const SearchCase cases[] = {
        {"PIROGUE", {"PIROGUE2", "PIROGUE2", "PIROGUE"}},
        {"pirogue", {"PIROGUE2", "PIROGUE2", "PIROGUE"}},
        {"circus", {}},
        {"CIRCUS", {}},
        {"ROWBOAT", {"ROWBOATSWAMP02", "ROWBOATSWAMP02", "ROWBOATSWAMP"}},
        {"COACH",
         {"STAGECOACH001X", "STAGECOACH002X", "STAGECOACH003X", "STAGECOACH004X", "STAGECOACH005X",
          "STAGECOACH006X", "COACH2", "COACH3", "COACH4", "COACH5", "COACH6"}},
        {"OILWAGON01X", {"OILWAGON01X"}},
        {"NO_SUCH_VEHICLE", {}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(SearchVehicleModels(c.query), c.hits);
    }
}

TEST(SearchVehicleModels, MixedCaseNamesAreFoundByTheirUpperCaseParts) {
    for (const char* query : {"02", "c", "C"}) {
        const auto hits = SearchVehicleModels(query);
        EXPECT_NE(std::find(hits.begin(), hits.end(), "wagonCircus02x"), hits.end()) << query;
    }
}

TEST(SearchVehicleModels, EmptyQueryReturnsEveryRowInOrder) {
    const auto hits = SearchVehicleModels("");
    ASSERT_EQ(hits.size(), VehicleModelCatalogue.size());
    for (std::size_t i = 0; i < hits.size(); ++i)
        EXPECT_EQ(hits[i], VehicleModelCatalogue[i]);
}

TEST(SearchVehicleModels, AllLowerCaseNamesWithoutDigitsAreReachedOnlyByTheEmptyQuery) {
    const std::set<std::string> unreachable = {"wintercoalcar",   "privateobservationcar",
                                               "privatearmoured", "turbineboat",
                                               "supplywagon",     "rowboat"};
    std::set<std::string> found;
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
    for (char c : alphabet) {
        for (const std::string& hit : SearchVehicleModels(std::string(1, c)))
            found.insert(hit);
    }
    for (const std::string& name : unreachable)
        EXPECT_EQ(found.count(name), 0u) << name;
    // Every other distinct name is reached by some single character.
    EXPECT_EQ(found.size() + unreachable.size(), 109u);
}

} // namespace
