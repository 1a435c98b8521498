// The face-feature ids and the map-file attribute names they are kept under.
#include "catalogues/FaceFeatureKeys.h"
#include "tests/catalogues/test_world_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace {

// Checks the table that ties each face-feature id to its key, first through sample rows and then
// through rules that hold for the whole table.
TEST(FaceFeatureKeys, RowsIdsAndKeys) {
    ASSERT_EQ(FaceFeatureKeys.size(), 40u);
    const struct {
        std::size_t row;
        std::uint32_t id;
        std::string_view key;
    } rows[] = {
        {0, 0x84D6, "head_width"},       {14, 0x3C0F, "chin_height"},  {25, 0x03F5, "nose_height"},
        {38, 0x5D16, "lower_lip_depth"}, {39, 0xA28B, "horse_gender"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(FaceFeatureKeys[r.row].Id, r.id) << r.row;
        EXPECT_EQ(FaceFeatureKeys[r.row].Key, r.key) << r.row;
    }

    std::set<std::uint32_t> ids;
    std::set<std::string_view> keys;
    for (const FaceFeatureKey& f : FaceFeatureKeys) {
        // Ids must fit in 16 bits, and keys may hold only lower-case letters and underscores, not
        // digits or spaces.
        EXPECT_LE(f.Id, 0xFFFFu) << f.Key;
        EXPECT_TRUE(world_test::AllCharsIn(f.Key, "abcdefghijklmnopqrstuvwxyz_")) << f.Key;
        ids.insert(f.Id);
        keys.insert(f.Key);
    }
    // Full-sized sets mean that neither an id nor a key repeats, so either one identifies its row.
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(keys.size(), 40u);
}

} // namespace
