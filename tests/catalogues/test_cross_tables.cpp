// Facts that tie tables of different catalogues together.
#include "catalogues/FaceFeatureKeys.h"
#include "catalogues/FaceFeatureLabels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// A feature changed in the "Face Features" menu is saved under the map key of
// the row with the same id, so both tables must agree row by row, and each
// caption is its key with blanks for underscores.
TEST(CrossTables, FaceFeatureCaptionsMatchMapKeysRowByRow) {
    ASSERT_EQ(FaceFeatureLabels.size(), FaceFeatureKeys.size());
    for (std::size_t i = 0; i < FaceFeatureKeys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(FaceFeatureLabels[i].FeatureId, FaceFeatureKeys[i].Id);
        std::string caption(FaceFeatureKeys[i].Key);
        std::replace(caption.begin(), caption.end(), '_', ' ');
        EXPECT_EQ(FaceFeatureLabels[i].Caption, caption);
    }
}
