// The full ped model list and the ped search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "catalogues/PedModels.h"

namespace {

// Pins the contents of the ped model table and the results of searching it. The table tests fix
// the size, the case-folded order, where lower-case letters may stand, and the prefix runs that
// together cover rows 0 to 1690. The search tests lean on those facts, since their hit counts and
// first and last hits hold only while the rows keep that order and spelling. Lower supplies the
// folded form in which neighbouring names are compared.
std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for a negative char value, hence the step through unsigned char.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

TEST(PedModelCatalogue, CountEndsAndOrder) {
    // A wrong size ends the test here, so front and back are not read from an empty table.
    ASSERT_EQ(PedModelCatalogue.size(), 1691u);
    EXPECT_EQ(PedModelCatalogue.front(), "A_C_ALLIGATOR_01");
    EXPECT_EQ(PedModelCatalogue.back(), "WESTERN_SADDLE_04");
    std::set<std::string> folded;
    for (std::size_t i = 0; i < PedModelCatalogue.size(); ++i) {
        folded.insert(Lower(PedModelCatalogue[i]));
        if (i > 0) {
            // Strictly less means ordered and different. The folding matters for the underscore,
            // which sorts before 'a' but after 'Z': A_C_BEAR_01 precedes A_C_BEARBLACK_01 only in
            // lower case.
            EXPECT_LT(Lower(PedModelCatalogue[i - 1]), Lower(PedModelCatalogue[i])) << "row " << i;
        }
    }
    EXPECT_EQ(folded.size(), 1691u) << "a name occurs twice when case is ignored";
    // With equal lengths, minmax_element yields the first shortest name but the last longest one.
    auto [shortest, longest] = std::minmax_element(
        PedModelCatalogue.begin(), PedModelCatalogue.end(),
        [](std::string_view a, std::string_view b) { return a.size() < b.size(); });
    EXPECT_EQ(shortest->size(), 6u);
    EXPECT_EQ(*longest, "A_C_HORSE_AMERICANSTANDARDBRED_SILVERTAILBUCKSKIN");
}

TEST(PedModelCatalogue, LowerCaseOnlyInTheIdPair) {
    std::size_t rowsWithPair = 0;
    for (std::string_view row : PedModelCatalogue) {
        EXPECT_EQ(row.find("ID"), std::string_view::npos) << row;
        bool hasPair = false;
        for (std::size_t i = 0; i < row.size(); ++i) {
            char c = row[i];
            if (c >= 'a' && c <= 'z') {
                // A lower-case letter passes only as half of an "id" pair: in RESidENT the i finds
                // d after it and the d finds i before it. The bounds are tested first, so neither
                // look leaves the row.
                bool inPair = (c == 'i' && i + 1 < row.size() && row[i + 1] == 'd') ||
                              (c == 'd' && i > 0 && row[i - 1] == 'i');
                EXPECT_TRUE(inPair) << row;
                hasPair = true;
            } else {
                EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') << row;
            }
        }
        // The bool adds 0 or 1, so a row counts once however many pairs it holds.
        rowsWithPair += hasPair;
    }
    EXPECT_EQ(rowsWithPair, 87u);
}

TEST(PedModelCatalogue, RunsByPrefix) {
    struct Run {
        // Both ends are inclusive; a run of one row has first equal to last.
        std::size_t first, last;
        std::string_view prefix;
    };
    const Run runs[] = {
        {0, 266, "A_C_"},
        {267, 325, "A_F_"},
        {326, 457, "A_M_"},
        {458, 458, "AM_"},
        {459, 459, "AMSP_"},
        {460, 462, "CASP_"},
        {463, 463, "CHARRO_"},
        {464, 464, "CR_"},
        {465, 786, "CS_"},
        {787, 787, "FEMALE_"},
        {788, 812, "G_"},
        {813, 814, "GC_"},
        {815, 815, "GE_"},
        {816, 819, "LOANSHARKING_"},
        {820, 820, "MALE_"},
        {821, 823, "MBH_"},
        {824, 824, "MCCLELLAN_"},
        {825, 836, "MES_"},
        {837, 837, "MOTHERHUBBARD_"},
        {838, 1195, "MP_"},
        {1196, 1232, "MSP_"},
        {1233, 1233, "P_"},
        {1234, 1235, "PLAYER_"},
        {1236, 1239, "RCES_"},
        {1240, 1269, "RCSP_"},
        {1270, 1388, "RE_"},
        {1389, 1450, "S_"},
        {1451, 1452, "SHACK_"},
        {1453, 1686, "U_"},
        {1687, 1690, "WESTERN_"},
    };
    std::size_t next = 0;
    for (const Run& run : runs) {
        // Each run must begin right after the previous one ended, which rules out gaps and
        // overlaps. The check after the loop does the same for the end of the table.
        EXPECT_EQ(run.first, next);
        for (std::size_t i = run.first; i <= run.last; ++i)
            EXPECT_TRUE(PedModelCatalogue[i].starts_with(run.prefix)) << i << " " << run.prefix;
        next = run.last + 1;
    }
    EXPECT_EQ(next, PedModelCatalogue.size());
    EXPECT_EQ(PedModelCatalogue[838], "MP_A_C_HORSECORPSE_01");
    EXPECT_EQ(PedModelCatalogue[1233], "P_C_HORSE_01");
    EXPECT_EQ(PedModelCatalogue[6], "A_C_BEAR_01");
    EXPECT_EQ(PedModelCatalogue[7], "A_C_BEARBLACK_01");
}

TEST(SearchPedModels, QueriesFromTheMenus) {
    struct Case {
        std::string_view query;
        std::size_t hits;
        std::string_view first, last;
    };
    // The query is matched in upper case against the rows as stored. So "resident" becomes
    // RESIDENT and misses RESidENT, while "uster" still reaches UNidUSTERLEADER because it avoids
    // the pair. "a_c_" gives 268 hits: the 267 rows of the A_C_ run and MP_A_C_HORSECORPSE_01, as
    // a match may start anywhere.
    const Case cases[] = {
        {"", 1691, "A_C_ALLIGATOR_01", "WESTERN_SADDLE_04"},
        {"deputy", 14, "A_M_M_ARMDEPUTYRESidENT_01", "U_M_M_RHDBACKUPDEPUTY_02"},
        {"DePuTy", 14, "A_M_M_ARMDEPUTYRESidENT_01", "U_M_M_RHDBACKUPDEPUTY_02"},
        {"resident", 0, "", ""},
        {"kid", 0, "", ""},
        {"id", 0, "", ""},
        {"uniduster", 0, "", ""},
        {"duster", 5, "CS_DISGUISEDDUSTER_01", "U_M_M_FATDUSTER_01"},
        {"uster", 19, "CS_DISGUISEDDUSTER_01", "U_M_M_UNidUSTERLEADER_01"},
        {"streetk", 8, "A_M_Y_NBXSTREETKidS_01", "CS_SDSTREETKidTHIEF"},
        {"a_c_", 268, "A_C_ALLIGATOR_01", "MP_A_C_HORSECORPSE_01"},
        {"saddle", 12, "A_C_HORSE_KENTUCKYSADDLE_BLACK", "WESTERN_SADDLE_04"},
        {"cs_abe", 3, "CS_ABE", "CS_ABERDEENSISTER"},
        {"nothing like this", 0, "", ""},
    };
    for (const Case& c : cases) {
        auto hits = SearchPedModels(c.query);
        ASSERT_EQ(hits.size(), c.hits) << c.query;
        // An empty result has no front or back to read.
        if (c.hits == 0)
            continue;
        EXPECT_EQ(hits.front(), c.first) << c.query;
        EXPECT_EQ(hits.back(), c.last) << c.query;
    }
}

TEST(SearchPedModels, HitsKeepRowOrderAndOnlyLettersAreUpperCased) {
    auto saddles = SearchPedModels("saddle");
    const std::vector<std::string> expected = {
        "A_C_HORSE_KENTUCKYSADDLE_BLACK",
        "A_C_HORSE_KENTUCKYSADDLE_BUTTERMILKBUCKSKIN_PC",
        "A_C_HORSE_KENTUCKYSADDLE_CHESTNUTPINTO",
        "A_C_HORSE_KENTUCKYSADDLE_GREY",
        "A_C_HORSE_KENTUCKYSADDLE_SILVERBAY",
        "CHARRO_SADDLE_01",
        "MCCLELLAN_SADDLE_01",
        "MOTHERHUBBARD_SADDLE_01",
        "WESTERN_SADDLE_01",
        "WESTERN_SADDLE_02",
        "WESTERN_SADDLE_03",
        "WESTERN_SADDLE_04",
    };
    EXPECT_EQ(saddles, expected);
    // Digits and underscores pass through unchanged.
    EXPECT_EQ(SearchPedModels("_saddle_04"), std::vector<std::string>{"WESTERN_SADDLE_04"});
}

} // namespace
