// The object-category lists: sizes, ends, repeats and the rows the menus rely on.
#include "catalogues/ObjectCategories.h"
#include "tests/catalogues/test_world_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

using world_test::DistinctCount;

namespace {

// Checks the object-category lists at three levels: sizes and ends of each list, single rows at
// fixed positions, and relations between lists such as repeats and shared names. The two tables of
// facts refer to the lists by pointer, and the tests walk them. RepeatRows looks for duplicates
// within one list, SharedNames for names common to two. The last test checks that the gathered
// table points to these same lists under the right titles and in the right order. Several tests
// use fixed row numbers, so inserting, sorting or removing duplicates in a list breaks them.
struct ListFacts {
    const char* name;
    const std::span<const std::string_view>* list;
    std::size_t rows;
    std::size_t distinct;
    std::string_view first; // empty where nothing states it
    std::string_view last;
};

// Only the addresses of the lists are stored here; their contents are read when a test runs. Rows
// minus distinct names gives the number of repeats: 10 for the gates, 40 for the fences and 1 for
// the furniture.
const ListFacts kListFacts[] = {
    {"DoorModels", &DoorModels, 478, 478, "ANN_JAIL_CELL_DOOR_01", "VAL_P_DOOR_SAL_LCKD_1"},
    {"WindowModels", &WindowModels, 31, 31, "DES_BAR_WINDOW_01", "S_PRWINDOW"},
    {"GateModels", &GateModels, 141, 131, "P_RUSSLINGGATE01X", "VAL_P_FENCEAGATE"},
    {"JailModels", &JailModels, 22, 22, "P_DOOR_VAL_JAIL_BENT01X", "P_JAILGROUP03X"},
    {"RockModels", &RockModels, 531, 531, "ALP_ROCK_01", "TAL_ROCK_SCREE_SIM_11"},
    {"TreeModels", &TreeModels, 52, 52, "", ""},
    {"PlantModels", &PlantModels, 73, 73, "", "P_AMBTENTGRASS01X"},
    {"NatureMiscModels", &NatureMiscModels, 60, 60, "tal_rock_01", ""},
    {"FenceModels", &FenceModels, 180, 140, "", ""},
    {"LampModels", &LampModels, 174, 174, "", ""},
    {"TrainPartModels", &TrainPartModels, 60, 60, "S_TRAINPIN01X", "S_MISSION_TRAINWRECKED01X"},
    {"SignModels", &SignModels, 133, 133, "P_VALSMITHSIGN01X", "P_VALHOTELSIGN_01X"},
    {"ChairModels", &ChairModels, 125, 125, "S_ELECTRICCHAIR01X", "P_BISTROCHAIR01X"},
    {"SofaModels", &SofaModels, 3, 3, "", ""},
    {"TableModels", &TableModels, 113, 113, "", ""},
    {"BedModels", &BedModels, 45, 45, "", ""},
    {"FurnitureModels", &FurnitureModels, 95, 94, "", "P_WORKBENCHDESK01XP_WRITINGDESK01X"},
};

TEST(ObjectCategoryLists, SizesEndsAndDistinctNames) {
    for (const ListFacts& f : kListFacts) {
        // Adds the list's name to a failure message, which would otherwise not tell which pass of
        // the loop failed.
        SCOPED_TRACE(f.name);
        const auto& list = *f.list;
        // A wrong size ends the whole test, so the lists after this one are not checked in that
        // run.
        ASSERT_EQ(list.size(), f.rows);
        EXPECT_EQ(DistinctCount(list), f.distinct);
        // An empty text means that no first name is stated, not that the list should start with an
        // empty one.
        if (!f.first.empty()) {
            EXPECT_EQ(list.front(), f.first);
        }
        if (!f.last.empty()) {
            EXPECT_EQ(list.back(), f.last);
        }
        for (std::string_view name : list)
            EXPECT_FALSE(name.empty());
    }
}

// One name expected at one fixed row of a list, with rows counted from 0.
struct TellingRow {
    const std::span<const std::string_view>* list;
    std::size_t row;
    std::string_view name;
};

// Many of these names carry the list's word inside a longer one or beside another object:
// OUTDOORSMAN among the doors, ROCKINGCHAIR among the rocks, BOOKEND among the train parts. They
// belong to the lists as they stand, and dropping one would shift the rows after it.
const TellingRow kTellingRows[] = {
    {&GateModels, 0, "P_RUSSLINGGATE01X"},
    {&GateModels, 111, "P_RUSSLINGGATE01X"},
    {&GateModels, 9, "P_RUSSLINGGATER01X"},
    {&GateModels, 120, "P_RUSSLINGGATER01X"},
    {&GateModels, 103, "P_GATEUNDRTKR01XP_GEN_GATE_2M"},
    {&DoorModels, 442, "RE_FRIENDLYOUTDOORSMAN_MALES_01"},
    {&DoorModels, 475, "U_M_M_GAMDOORMAN_01"},
    {&RockModels, 502, "TAL_ROCK_01"},
    {&RockModels, 456, "ROCK-0-COBBLESTONE_01"},
    {&RockModels, 334, "P_CAMPFIREROCK01X"},
    {&RockModels, 337, "P_CAMPFIREROCKSML02X"},
    {&RockModels, 366, "P_ROCKINGCHAIR01X"},
    {&RockModels, 368, "P_ROCKINGCHAIR03X"},
    {&NatureMiscModels, 52, "P_CAMPFIREROCK01X"},
    {&NatureMiscModels, 55, "P_CAMPFIREROCKSML02X"},
    {&FenceModels, 5, "P_FENCE01AX"},
    {&FenceModels, 95, "P_FENCE01AX"},
    {&FenceModels, 57, "P_CHICKENFENCE03XP_FENCE_CATTLE01X_POST01"},
    {&FenceModels, 84, "P_FENCE_WALL01X_LT_GATE"},
    {&FenceModels, 86, "P_FENCE_WALL01X_RT_GATE"},
    {&FenceModels, 106, "P_FENCE02AX_GATE"},
    {&TreeModels, 2, "P_TREE_BAMBOO_01_CRT"},
    {&TreeModels, 3, "P_TREE_BAMBOO_01"},
    {&SignModels, 1, "P_ASIGN_ANNGUN01"},
    {&SignModels, 16, "P_CAL_GATER_SIGN01X"},
    {&TrainPartModels, 3, "S_TRAINSCHEDULE01X"},
    {&TrainPartModels, 4, "P_BOOKEND01X_TRAIN"},
    {&TrainPartModels, 8, "P_DOOR_TRAINGATE_L"},
    {&TrainPartModels, 9, "P_DOOR_TRAINGATE_R"},
    {&TrainPartModels, 32, "P_TRAIN_LAMP01X_L"},
    {&TrainPartModels, 33, "P_TRAIN_LAMP01X_R"},
    {&TrainPartModels, 39, "P_TRAINDOOR01X"},
    {&TrainPartModels, 54, "S_COVERLUGGAGETRAIN01XS_DISC_GHOSTTRAIN"},
    {&TrainPartModels, 56, "S_M_M_TRAINSTATIONWORKER_01"},
    {&TrainPartModels, 57, "S_M_M_UNITRAINENGINEER_01"},
    {&TrainPartModels, 58, "S_M_M_UNITRAINGUARDS_01"},
    {&LampModels, 163, "P_TRAIN_LAMP01X_L"},
    {&LampModels, 164, "P_TRAIN_LAMP01X_R"},
    {&FurnitureModels, 36, "P_DELidISPLAYCABINET01X"},
    {&FurnitureModels, 56, "P_DESKDRAWER01X"},
    {&FurnitureModels, 70, "P_DESKDRAWER01X"},
    {&TableModels, 17, "P_GRP_W_TRA_SidETABLE01X"},
    {&TableModels, 26, "P_SidETABLE01X"},
    {&TableModels, 72, "P_TABLEBEDSidE02X"},
};

TEST(ObjectCategoryLists, TellingRowsStandWhereTheMenusExpectThem) {
    for (const TellingRow& t : kTellingRows) {
        SCOPED_TRACE(std::string(t.name) + " at row " + std::to_string(t.row));
        // Must come before the next line, because indexing a span past its end is undefined.
        ASSERT_LT(t.row, t.list->size());
        EXPECT_EQ((*t.list)[t.row], t.name);
    }
}

// Returns, in ascending order, the rows whose name already stood further up. The first occurrence
// is not reported, and a name that stands three times yields two rows. For the names A, B, A the
// result is row 2 alone.
std::vector<std::size_t> RepeatRows(std::span<const std::string_view> list) {
    std::vector<std::size_t> rows;
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The second member of insert's result is false when the name was already in the set.
        if (!seen.insert(list[i]).second)
            rows.push_back(i);
    }
    return rows;
}

TEST(ObjectCategoryLists, RepeatedNamesAreExactlyTheListedPairs) {
    // Gates: rows 111 to 120 repeat rows 0 to 9 in order; nothing else repeats.
    std::vector<std::size_t> gateRepeats;
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(GateModels[111 + i], GateModels[i]);
        gateRepeats.push_back(111 + i);
    }
    // Comparing the full result also proves the negative: a repeat anywhere outside rows 111 to
    // 120 would add an entry and fail.
    EXPECT_EQ(RepeatRows(GateModels), gateRepeats);

    // Fences: each of the first 40 rows stands once more further down.
    const std::pair<std::size_t, std::size_t> fencePairs[] = {
        {0, 73},   {1, 75},   {2, 76},   {3, 77},   {4, 78},   {5, 95},   {6, 96},   {7, 98},
        {8, 99},   {9, 107},  {10, 108}, {11, 109}, {12, 110}, {13, 111}, {14, 115}, {15, 118},
        {16, 120}, {17, 123}, {18, 124}, {19, 125}, {20, 126}, {21, 127}, {22, 128}, {23, 129},
        {24, 130}, {25, 131}, {26, 132}, {27, 133}, {28, 134}, {29, 135}, {30, 139}, {31, 140},
        {32, 141}, {33, 142}, {34, 143}, {35, 144}, {36, 157}, {37, 158}, {38, 159}, {39, 160},
    };
    std::vector<std::size_t> fenceRepeats;
    for (auto [first, second] : fencePairs) {
        EXPECT_EQ(FenceModels[first], FenceModels[second]) << first << "/" << second;
        fenceRepeats.push_back(second);
    }
    EXPECT_EQ(RepeatRows(FenceModels), fenceRepeats);

    // Row 70 repeats P_DESKDRAWER01X from row 56.
    EXPECT_EQ(RepeatRows(FurnitureModels), std::vector<std::size_t>{70});
}

// Counts distinct names found in both lists. The sets come first so that a name repeated within
// one list, as gate rows 0 and 111 are, counts once. Swapping the arguments gives the same number.
std::size_t SharedNames(std::span<const std::string_view> a, std::span<const std::string_view> b) {
    std::set<std::string_view> left(a.begin(), a.end());
    std::set<std::string_view> right(b.begin(), b.end());
    return static_cast<std::size_t>(std::count_if(
        left.begin(), left.end(), [&](std::string_view n) { return right.count(n) != 0; }));
}

TEST(ObjectCategoryLists, NamesSharedBetweenListsStayInBoth) {
    EXPECT_EQ(SharedNames(JailModels, DoorModels), 13u);
    EXPECT_EQ(SharedNames(DoorModels, GateModels), 18u);
    auto contains = [](std::span<const std::string_view> list, std::string_view name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    EXPECT_TRUE(contains(DoorModels, "P_DOOR_VAL_JAIL01X"));
    EXPECT_TRUE(contains(JailModels, "P_DOOR_VAL_JAIL01X"));
    // The rocking chairs stand among the rocks as well as the chairs. Taking the name from the row
    // ties this check to the positions in kTellingRows.
    for (std::size_t row : {366u, 367u, 368u})
        EXPECT_TRUE(contains(ChairModels, RockModels[row])) << RockModels[row];
    for (std::size_t row : {84u, 86u, 106u})
        EXPECT_TRUE(contains(GateModels, FenceModels[row])) << FenceModels[row];
    // The left and right halves of the train gate are shared with different lists: row 8 with the
    // gates, row 9 with the doors.
    EXPECT_TRUE(contains(GateModels, TrainPartModels[8]));
    EXPECT_TRUE(contains(DoorModels, TrainPartModels[9]));
    EXPECT_TRUE(contains(DoorModels, TrainPartModels[39]));
    EXPECT_TRUE(contains(GateModels, SignModels[16]));
}

TEST(ObjectCategoryLists, LetterCaseIsKeptAsStored) {
    using world_test::AllCharsIn;
    using world_test::HasLowerCase;
    using world_test::kUpperDigitsUnderscore;
    for (auto* list : {&DoorModels, &WindowModels, &GateModels, &JailModels}) {
        for (std::string_view name : *list) {
            EXPECT_TRUE(AllCharsIn(name, kUpperDigitsUnderscore)) << name;
            EXPECT_GE(name.size(), 8u) << name;
            EXPECT_LE(name.size(), 31u) << name;
        }
    }
    // Upper case throughout, except the one lower-case nature row and the
    // hyphens of rock rows 456 to 461.
    for (auto* list : {&TreeModels, &PlantModels, &FenceModels, &LampModels, &SignModels,
                       &TrainPartModels, &ChairModels, &SofaModels, &BedModels}) {
        for (std::string_view name : *list)
            EXPECT_TRUE(AllCharsIn(name, kUpperDigitsUnderscore)) << name;
    }
    for (std::size_t i = 0; i < RockModels.size(); ++i) {
        const bool hyphenRow = i >= 456 && i <= 461;
        // Comparing two truth values checks both directions: rows 456 to 461 must contain a
        // hyphen, and no other row may.
        EXPECT_EQ(RockModels[i].find('-') != std::string_view::npos, hyphenRow) << i;
        EXPECT_FALSE(HasLowerCase(RockModels[i])) << i;
    }
    // The same two-way check: row 0, "tal_rock_01", must have lower case and the other rows must
    // not.
    for (std::size_t i = 0; i < NatureMiscModels.size(); ++i)
        EXPECT_EQ(HasLowerCase(NatureMiscModels[i]), i == 0) << NatureMiscModels[i];

    // Sixteen interior names stand in mixed case: fifteen tables and one piece of furniture.
    std::vector<std::size_t> mixedTables;
    for (std::size_t i = 0; i < TableModels.size(); ++i) {
        if (HasLowerCase(TableModels[i]))
            mixedTables.push_back(i);
    }
    // Row 17, rows 25 to 37 and row 72 make 1 + 13 + 1 = 15. The extra parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(mixedTables, (std::vector<std::size_t>{17, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                                                     36, 37, 72}));
    std::vector<std::size_t> mixedFurniture;
    for (std::size_t i = 0; i < FurnitureModels.size(); ++i) {
        if (HasLowerCase(FurnitureModels[i]))
            mixedFurniture.push_back(i);
    }
    // The braces make a list with the single value 36, not 36 elements. That row is
    // P_DELidISPLAYCABINET01X.
    EXPECT_EQ(mixedFurniture, std::vector<std::size_t>{36});
}

TEST(ObjectCategoryLists, GatheredWithTheirMenuTitles) {
    struct Expected {
        std::string_view title;
        const std::span<const std::string_view>* list;
        std::size_t rows;
    };
    // The order counts, since entry i is compared with entry i of the gathered table.
    const Expected expected[] = {
        {"Doors", &DoorModels, 478},         {"Windows", &WindowModels, 31},
        {"Gates", &GateModels, 141},         {"Lamps", &LampModels, 174},
        {"Jail", &JailModels, 22},           {"Train parts", &TrainPartModels, 60},
        {"Signs", &SignModels, 133},         {"Trees", &TreeModels, 52},
        {"Rocks", &RockModels, 531},         {"Plants", &PlantModels, 73},
        {"Misc", &NatureMiscModels, 60},     {"Fences", &FenceModels, 180},
        {"Chairs", &ChairModels, 125},       {"Sofas", &SofaModels, 3},
        {"Furniture", &FurnitureModels, 95}, {"Beds", &BedModels, 45},
        {"Tables", &TableModels, 113},
    };
    // Must hold before the loop, which indexes the gathered table by the length of the expected
    // one.
    ASSERT_EQ(ObjectCategoryLists.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(ObjectCategoryLists[i].Title, expected[i].title);
        // Compares addresses, not contents, so an entry that pointed to an equal copy of the list
        // would fail.
        EXPECT_EQ(ObjectCategoryLists[i].Models, expected[i].list);
        EXPECT_EQ(ObjectCategoryLists[i].Models->size(), expected[i].rows);
    }
}

} // namespace
