// Relationship names, outfit presets, face-feature captions and the two hash
// tables.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "catalogues/FaceFeatureLabels.h"
#include "catalogues/HashTables.h"
#include "catalogues/OutfitPresets.h"
#include "catalogues/RelationshipNames.h"

namespace {

// Checks four small tables and the lookups that go with three of them. The lookups treat bad input
// differently: a relationship level outside the table is clamped to the nearest end, while an
// unknown preset name or face caption yields a null pointer. The hash tables are read by row, and
// their rows without a caption must carry the text that SignedDecimal builds from the hash.
TEST(RelationshipNames, LevelsZeroToSix) {
    const std::string_view expected[] = {"None",    "Respect",    "Like", "Ignore",
                                         "Dislike", "Aggressive", "Hate"};
    ASSERT_EQ(RelationshipNames.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(RelationshipNames[i], expected[i]);
}

// Levels above 6 end at "Hate" and negative ones at "None". The two int limits also catch a bounds
// check that overflows or narrows the level.
TEST(RelationshipNames, NameForAnyLevelStaysInTheTable) {
    struct Case {
        std::int32_t level;
        std::string_view name;
    };
    const Case cases[] = {
        {0, "None"}, {1, "Respect"},    {5, "Aggressive"}, {6, "Hate"},
        {7, "Hate"}, {INT_MAX, "Hate"}, {-1, "None"},      {INT_MIN, "None"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelationshipNameForLevel(c.level), c.name) << c.level;
}

TEST(OutfitPresets, DefaultThenOutfitOneToTwentyFive) {
    ASSERT_EQ(OutfitPresets.size(), 26u);
    EXPECT_EQ(OutfitPresets[0].Name, "Default");
    EXPECT_EQ(OutfitPresets[0].PresetNumber, 0);
    // Row 0 is "Default", so from row 1 on the row number, the number in the name and PresetNumber
    // must agree.
    for (std::size_t i = 1; i < OutfitPresets.size(); ++i) {
        EXPECT_EQ(OutfitPresets[i].Name, "Outfit " + std::to_string(i));
        EXPECT_EQ(OutfitPresets[i].PresetNumber, static_cast<std::int32_t>(i));
    }
    struct Case {
        std::string_view name;
        std::int32_t number; // -1: no such preset
    };
    // Names must match exactly: a different case, a leading zero or the empty string finds
    // nothing, and "Outfit 26" is one past the last preset.
    const Case cases[] = {
        {"Default", 0},  {"Outfit 25", 25}, {"Outfit 1", 1}, {"Outfit 26", -1},
        {"default", -1}, {"Outfit 01", -1}, {"", -1},
    };
    for (const Case& c : cases) {
        const OutfitPreset* preset = FindOutfitPreset(c.name);
        // Null is turned into -1, which cannot be mistaken for a preset because the table's
        // numbers run from 0 to 25.
        EXPECT_EQ(preset ? preset->PresetNumber : -1, c.number) << c.name;
    }
}

TEST(FaceFeatureLabels, FortyCaptionsWithTheirIds) {
    ASSERT_EQ(FaceFeatureLabels.size(), 40u);
    // Sets drop duplicates, so reaching 40 entries again proves that no id and no caption occurs
    // twice. A caption therefore leads to one id.
    std::set<std::uint32_t> ids;
    std::set<std::string_view> captions;
    for (const FaceFeatureLabel& row : FaceFeatureLabels) {
        EXPECT_LT(row.FeatureId, 0x10000u);
        // Captions are written with spaces, which is why the lookup of "head_width" below must
        // fail.
        EXPECT_EQ(row.Caption.find('_'), std::string_view::npos);
        ids.insert(row.FeatureId);
        captions.insert(row.Caption);
    }
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(captions.size(), 40u);
    struct Case {
        std::size_t row;
        std::uint32_t id;
        std::string_view caption;
    };
    const Case rows[] = {
        {0, 0x84D6, "head width"},   {12, 0xEBAE, "jaw width"},   {25, 0x03F5, "nose height"},
        {31, 0x7AC3, "mouth x pos"}, {32, 0x410D, "mouth y pos"}, {39, 0xA28B, "horse gender"},
    };
    for (const Case& c : rows) {
        EXPECT_EQ(FaceFeatureLabels[c.row].FeatureId, c.id) << c.row;
        EXPECT_EQ(FaceFeatureLabels[c.row].Caption, c.caption) << c.row;
        const FaceFeatureLabel* found = FindFaceFeatureLabel(c.caption);
        // A null result ends the test here, before the pointer is read.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->FeatureId, c.id);
    }
    EXPECT_EQ(FindFaceFeatureLabel("head_width"), nullptr);
    EXPECT_EQ(FindFaceFeatureLabel("Head width"), nullptr);
}

// Unnamed rows are labelled with their hash as a signed 32-bit decimal number.
std::string SignedDecimal(std::uint32_t hash) {
    // Hashes from 0x80000000 upwards turn negative: 0xB5FA4DC7 is 3053080007, and less 4294967296
    // that gives -1241887289.
    return std::to_string(static_cast<std::int32_t>(hash));
}

TEST(HashTables, NumberedHashes) {
    ASSERT_EQ(NumberedHashes.size(), 6u);
    // Rows 2 and 5 hold the same hash, so this table must not be checked for distinct hashes or
    // keyed by them.
    const std::uint32_t hashes[] = {0x03AC0BCD, 0xB5FA4DC7, 0xE9FC31A2,
                                    0x01F19E7B, 0xFECAD38F, 0xE9FC31A2};
    for (std::size_t i = 0; i < NumberedHashes.size(); ++i) {
        EXPECT_EQ(NumberedHashes[i].Index, static_cast<std::int32_t>(i));
        EXPECT_EQ(NumberedHashes[i].Hash, hashes[i]);
        EXPECT_EQ(NumberedHashes[i].Label, SignedDecimal(hashes[i]));
    }
    EXPECT_EQ(NumberedHashes[1].Label, "-1241887289");
    EXPECT_EQ(NumberedHashes[2].Label, NumberedHashes[5].Label);
}

TEST(HashTables, SizeScaleHashes) {
    ASSERT_EQ(SizeScaleHashes.size(), 21u);
    std::set<std::uint32_t> hashes;
    for (std::size_t i = 0; i < SizeScaleHashes.size(); ++i) {
        const IndexedHashLabel& row = SizeScaleHashes[i];
        EXPECT_EQ(row.Index, static_cast<std::int32_t>(i));
        hashes.insert(row.Hash);
        // Only the two ends and the middle of the 21 rows have captions; the rest fall back to the
        // signed number.
        if (i == 0) {
            EXPECT_EQ(row.Label, "Smallest");
        } else if (i == 10) {
            EXPECT_EQ(row.Label, "default");
        } else if (i == 20) {
            EXPECT_EQ(row.Label, "Biggest");
        } else {
            EXPECT_EQ(row.Label, SignedDecimal(row.Hash)) << i;
        }
    }
    EXPECT_EQ(hashes.size(), 21u);
    EXPECT_EQ(SizeScaleHashes[0].Hash, 0x86155956u);
    EXPECT_EQ(SizeScaleHashes[10].Hash, 0x68109C55u);
    EXPECT_EQ(SizeScaleHashes[20].Hash, 0x74D74B1Cu);
    // A literal here checks the label without going through SignedDecimal, so a mistake in that
    // helper could not hide one in the table.
    EXPECT_EQ(SizeScaleHashes[14].Label, "-2093198664");
}

} // namespace
