// The ped category lists of the "Ped types" menu.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "catalogues/PedCategories.h"
#include "catalogues/PedModels.h"

namespace {

struct CategoryFact {
    std::span<const std::string_view> list;
    std::string_view title, caption;
    std::size_t rows;
    std::string_view first, last;
};

const CategoryFact kCategories[] = {
    {AnnesburgPeds, "Annesburg", "Annesburg", 21, "A_F_M_ARMTOWNFOLK_01", "S_M_M_ASBDEALER_01"},
    {ArmadilloPeds, "Armadillo", "Armadillo", 9, "U_M_M_STORY_ARMADILLO_01",
     "U_M_O_ARMBARTENDER_01"},
    {BandPeds, "Band", "Band", 4, "CS_BANDBASSIST", "CS_BANDSINGER"},
    {BlackwaterPeds, "Blackwater", "Blackwater", 28, "U_M_M_BHT_BLACKWATERHUNT", "CS_BLWWITNESS"},
    {BountysPeds, "Bounty's", "Bounty's", 77, "MP_U_M_M_BOUNTYINJUREDMAN_01",
     "MP_U_M_M_LEGENDARYBOUNTY_007"},
    {BountyHuntersPeds, "Bounty Hunters", "Bounty Hunters", 6, "U_M_M_UNIBOUNTYHUNTER_01",
     "U_M_M_UNIBOUNTYHUNTER_02"},
    {DeadPeds, "Dead", "Dead", 8, "A_M_Y_UNICORPSE_01", "SHACK_ONTHERUN_MALES_01"},
    {EpilougePeds, "Epilouge", "Epilouge", 11, "CS_ALBERTCAKEESQUIRE", "CS_NILS"},
    {FemaleMiddleagePeds, "Female\tmiddleage", "Female Middleage", 26,
     "A_F_M_BIVFANCYTRAVELLERS_01", "CS_MRS_CALHOUN"},
    {FemaleOldPeds, "Female old", "Female old", 4, "U_F_O_HERMIT_WOMAN_01", "CS_CREEPYOLDLADY"},
    {FemaleYoungPeds, "Female young", "Female young", 8, "A_F_M_GAMHIGHSOCIETY_01",
     "U_F_Y_CZPHOMESTEADDAUGHTER_01"},
    {GuarmaPeds, "Guarma", "Guarma", 12, "CS_HERCULE", "CS_CAPTAINMONROE"},
    {GunslingersPeds, "Gunslingers", "Gunslingers", 17, "U_F_M_STORY_BLACKBELLE_01",
     "A_M_M_UNIGUNSLINGER_01"},
    {LoansharkingPeds, "Loansharking", "Loansharking", 9, "LOANSHARKING_ASBMINER_MALES_01",
     "CS_MRSWEATHERS"},
    {MaleChildPeds, "Male child", "Male child", 5, "MP_CHU_Kid_LEMOYNE_MALES_01",
     "S_M_Y_NEWSPAPERBOY_01"},
    {MaleMiddleagePeds, "Male middleage", "Male middleage", 72, "CS_LEVISIMON", "CS_CLIVE"},
    {MaleOldPeds, "Male old", "Male old", 26, "A_M_O_LAGTOWNFOLK_01", "S_M_O_CKTWORKER_01"},
    {MaleYoungPeds, "Male young", "Male young", 5, "CS_JAMIE", "CS_CANCANMAN_01"},
    {MultiplayerPeds, "Multiplayer", "Multiplayer", 290, "CS_MRADLER",
     "MP_WGNTHIEF_RECIPIENT_MALES_01"},
    {ODriscollBoysPeds, "O'Driscoll Boys", "O'Driscoll Boys", 24, "CS_COLMODRISCOLL",
     "G_F_M_UNidUSTER_01"},
    {PinkertonsPeds, "Pinkerton's", "Pinkerton's", 4, "CS_EDGARROSS", "CS_ARCHERFORDHAM"},
    {RhodesPeds, "Rhodes", "Rhodes", 36, "U_M_M_STORY_RHODES_01", "U_M_M_RHDUNDERTAKER_01"},
    {SaintDenisPeds, "Saint Denis", "Saint Denis", 73, "CS_BRONTE", "U_M_M_SDWEALTHYTRAVELLER_01"},
    {SaddlesPeds, "Saddles", "Saddles", 7, "MOTHERHUBBARD_SADDLE_01", "WESTERN_SADDLE_04"},
    {SecretPeds, "Secret peds", "Secret peds", 12, "U_M_M_STORY_PRINCESS_01", "CS_CHELONIANMASTER"},
    {SkeletonPeds, "Skeleton", "Skeleton", 2, "FEMALE_SKELETON", "MALE_SKELETON"},
    {StrangersPeds, "Strangers", "Strangers", 40, "CS_MYSTERIOUSSTRANGER", "CS_GERMANSON"},
    {TheGraysPeds, "The Grays", "The Grays", 12, "CS_ADAMGRAY", "G_M_M_UNIGRAYS_02"},
    {TheBraithwaitesPeds, "The Braithwaites", "The Braithwaites", 15, "MSP_BRAITHWAITES1_MALES_01",
     "CS_GARETHBRAITHWAITE"},
    {TumbleweedPeds, "Tumbleweed", "Tumbleweed", 12, "U_F_M_TUMGENERALSTOREOWNER_01",
     "A_M_M_TUMTOWNFOLK_02"},
    {VanDerLindeGangPeds, "Van der Linde Gang", "Van der Linde Gang", 27, "CS_ABIGAILROBERTS",
     "CS_DAVEYCALLENDER"},
    {ValentinePeds, "Valentine", "Valentine", 41, "U_M_M_STORY_VALENTINE_01",
     "U_M_M_VALTOWNFOLK_02"},
    {VanHornPeds, "Van Horn", "Van Horn", 8, "U_M_M_VHTSTATIONCLERK_01", "U_F_M_VHTBARTENDER_01"},
    {WapitiPeds, "Wapiti", "Wapiti", 10, "U_M_M_WAPOFFICIAL_01", "CS_PAYTAH"},
    {MiscPeds, "Misc", "Misc", 473, "RCES_ABIGAIL3_FEMALES_01", "U_M_O_RIGTRAINSTATIONWORKER_01"},
};

TEST(PedCategoryLists, TheThirtyFiveCategoriesInMenuOrder) {
    ASSERT_EQ(PedCategoryLists.size(), std::size(kCategories));
    for (std::size_t i = 0; i < std::size(kCategories); ++i) {
        const CategoryFact& fact = kCategories[i];
        const PedCategory& category = PedCategoryLists[i];
        SCOPED_TRACE(std::string(fact.caption));
        EXPECT_EQ(category.Title, fact.title);
        EXPECT_EQ(category.Caption, fact.caption);
        EXPECT_EQ(category.Names.data(), fact.list.data());
        ASSERT_EQ(fact.list.size(), fact.rows);
        EXPECT_EQ(fact.list.front(), fact.first);
        EXPECT_EQ(fact.list.back(), fact.last);
    }
    EXPECT_EQ(PedCategoryLists[8].Title.size(), 16u);
}

TEST(PedCategoryLists, TotalsRepeatsAndMembership) {
    std::set<std::string_view> models(PedModelCatalogue.begin(), PedModelCatalogue.end());
    std::map<std::string_view, std::size_t> owner;
    std::size_t rows = 0;
    for (std::size_t c = 0; c < PedCategoryLists.size(); ++c) {
        std::map<std::string_view, int> seen;
        for (std::string_view name : PedCategoryLists[c].Names) {
            ++rows;
            EXPECT_TRUE(models.count(name)) << name;
            EXPECT_EQ(name.find("ID"), std::string_view::npos) << name;
            auto [it, fresh] = owner.emplace(name, c);
            EXPECT_EQ(it->second, c) << name << " stands in two lists";
            ++seen[name];
        }
        std::size_t repeated = 0;
        for (auto& [name, n] : seen)
            repeated += n > 1;
        std::size_t expected = 0;
        if (PedCategoryLists[c].Names.data() == MiscPeds.data())
            expected = 15;
        else if (PedCategoryLists[c].Names.data() == MultiplayerPeds.data() ||
                 PedCategoryLists[c].Names.data() == SecretPeds.data() ||
                 PedCategoryLists[c].Names.data() == StrangersPeds.data())
            expected = 1;
        EXPECT_EQ(repeated, expected) << PedCategoryLists[c].Caption;
    }
    EXPECT_EQ(rows, 1434u);
    EXPECT_EQ(owner.size(), 1416u);
}

TEST(PedCategoryLists, RowsThePartsName) {
    struct Row {
        std::span<const std::string_view> list;
        std::size_t row;
        std::string_view name;
    };
    const Row rows[] = {
        {AnnesburgPeds, 7, "A_M_Y_ASBMINER_04"},
        {AnnesburgPeds, 17, "A_M_Y_ASBMINER_01"},
        {AnnesburgPeds, 19, "A_M_Y_ASBMINER_03"},
        {BountysPeds, 5, "MP_U_F_M_BOUNTYTARGET_001"},
        {BountysPeds, 6, "CS_RAMON_CORTEZ"},
        {BountysPeds, 7, "MP_U_F_M_BOUNTYTARGET_002"},
        {EpilougePeds, 4, "CS_DAVidGEDDES"},
        {MultiplayerPeds, 0, "CS_MRADLER"},
        {MultiplayerPeds, 1, "CS_MP_MRADLER"},
        {MultiplayerPeds, 38, "CS_MRADLER"},
        {SecretPeds, 6, "U_M_M_STORY_PRINCESS_01"},
        {StrangersPeds, 11, "CS_EDMUNDLOWRY"},
        {StrangersPeds, 14, "CS_EDMUNDLOWRY"},
        {VanDerLindeGangPeds, 3, "PLAYER_THREE"},
        {VanDerLindeGangPeds, 4, "PLAYER_ZERO"},
        {TheBraithwaitesPeds, 6, "CS_BRAITHWAITEMAid"},
        {MiscPeds, 52, "A_M_M_FOREMAN"},
        {MiscPeds, 248, "RE_TAUNTING_01"},
        {MiscPeds, 266, "RE_WILDMAN_01"},
        {MiscPeds, 287, "S_M_M_COACHTAXidRIVER_01"},
        {MiscPeds, 430, "U_F_M_CIRCUSWAGON_01"},
        {MiscPeds, 435, "U_F_M_NBXRESidENT_01"},
        {MiscPeds, 437, "U_F_M_TLJBARTENDER_01"},
        {MiscPeds, 438, "U_F_M_BHT_WIFE"},
        {MiscPeds, 439, "U_F_M_CIRCUSWAGON_01"},
        {MiscPeds, 444, "U_F_M_NBXRESidENT_01"},
        {MiscPeds, 459, "U_M_O_BHT_DOCWORMWOOD"},
        {MiscPeds, 466, "U_M_O_BHT_DOCWORMWOOD"},
    };
    for (const Row& r : rows) {
        ASSERT_LT(r.row, r.list.size());
        EXPECT_EQ(r.list[r.row], r.name) << r.row;
    }
    // The Misc list repeats two runs: rows 430-437 at 439-446, rows 459-465 at 466-472.
    for (std::size_t i = 430; i <= 437; ++i)
        EXPECT_EQ(MiscPeds[i], MiscPeds[i + 9]) << i;
    for (std::size_t i = 459; i <= 465; ++i)
        EXPECT_EQ(MiscPeds[i], MiscPeds[i + 7]) << i;
}

TEST(PedCategoryLists, BountyTargetsSkipTheMissingNumbers) {
    std::set<std::string_view> names(BountysPeds.begin(), BountysPeds.end());
    for (std::string_view missing : {"004", "006", "007", "040", "041", "042", "043"})
        EXPECT_FALSE(names.count("MP_U_M_M_BOUNTYTARGET_" + std::string(missing)));
    EXPECT_TRUE(names.count("MP_U_M_M_BOUNTYTARGET_055"));
    EXPECT_TRUE(names.count("MP_U_F_M_BOUNTYTARGET_014"));
}

} // namespace
