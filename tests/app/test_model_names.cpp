// The terminal view names the model being placed, selected or aimed at, from
// the editor's catalogues.
#include "app/ModelNames.h"
#include "sim/Joaat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ModelNames, CatalogueNamesComeBackFromTheirHashes) {
    // An object, a ped, an animal and a vehicle of the search catalogues.
    for (const char* name :
         {"P_CANNONBARREL01X", "A_F_M_ARMTOWNFOLK_01", "A_C_COW", "wagonDoc01x"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ModelName(sim::Joaat(name)), name);
    }
    EXPECT_EQ(ModelName(0u), "") << "hash 0 is no model";
    EXPECT_EQ(ModelName(sim::Joaat("NOT_A_MODEL_OF_ANY_CATALOGUE")), "");
}

} // namespace
