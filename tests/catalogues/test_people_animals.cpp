// The animal menus' tables and their lookup by caption.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalogues/Animals.h"
#include "catalogues/PedModels.h"
#include "sim/Joaat.h"

namespace {

// Model names of FishCatalogue, row by row ("" where the catalogue keeps no model name).
const std::string_view kFishCatalogueModels[] = {
    "A_C_FISHBLUEGIL_01_MS",
    "A_C_FISHBULLHEADCAT_01_MS",
    "A_C_FISHCHAINPICKEREL_01_MS",
    "A_C_FISHCHANNELCATFISH_01_XL",
    "A_C_CRAB_01",
    "A_C_CRAWFISH_01",
    "A_C_FISHLAKESTURGEON_01_LG",
    "A_C_FISHLARGEMOUTHBASS_01_LG",
    "A_C_FISHLONGNOSEGAR_01_LG",
    "A_C_FISHMUSKIE_01_LG",
    "A_C_FISHNORTHERNPIKE_01_LG",
    "A_C_FISHPERCH_01_MS",
    "A_C_FISHRAINBOWTROUT_01_LG",
    "A_C_FISHREDFINPICKEREL_01_MS",
    "A_C_FISHROCKBASS_01_MS",
    "A_C_FISHSALMONSOCKEYE_01_LG",
    "A_C_FISHSMALLMOUTHBASS_01_LG",
    "A_C_SHARKHAMMERHEAD_01",
    "A_C_SHARKTIGER",
};
// Model names of DogCatalogue, row by row ("" where the catalogue keeps no model name).
const std::string_view kDogCatalogueModels[] = {
    "A_C_DOGAMERICANFOXHOUND_01",
    "A_C_DOGAUSTRALIANSHEPERD_01",
    "A_C_DOGBLUETICKCOONHOUND_01",
    "A_C_DOGHOUND_01",
    "A_C_DOGCOLLIE_01",
    "A_C_DOGCATAHOULACUR_01",
    "A_C_DOGCHESBAYRETRIEVER_01",
    "A_C_DOGLION_01",
    "A_C_DOGLAB_01",
    "A_C_DOGSTREET_01",
    "A_C_DOGHOBO_01",
    "A_C_DOGPOODLE_01",
    "A_C_DOGRUFUS_01",
    "A_C_DOGHUSKY_01",
};
// Model names of HorseCatalogue, row by row ("" where the catalogue keeps no model name).
const std::string_view kHorseCatalogueModels[] = {
    "A_C_HORSE_AMERICANPAINT_GREYOVERO",
    "A_C_HORSE_AMERICANPAINT_OVERO",
    "A_C_HORSE_AMERICANPAINT_SPLASHEDWHITE",
    "A_C_HORSE_AMERICANPAINT_TOBIANO",
    "A_C_HORSE_AMERICANSTANDARDBRED_BLACK",
    "A_C_HORSE_AMERICANSTANDARDBRED_BUCKSKIN",
    "A_C_HORSE_AMERICANSTANDARDBRED_LIGHTBUCKSKIN",
    "A_C_HORSE_AMERICANSTANDARDBRED_PALOMINODAPPLE",
    "A_C_HORSE_AMERICANSTANDARDBRED_SILVERTAILBUCKSKIN",
    "A_C_HORSE_ANDALUSIAN_DARKBAY",
    "A_C_HORSE_ANDALUSIAN_PERLINO",
    "A_C_HORSE_ANDALUSIAN_ROSEGRAY",
    "A_C_HORSE_APPALOOSA_BLACKSNOWFLAKE",
    "A_C_HORSE_APPALOOSA_BLANKET",
    "A_C_HORSE_APPALOOSA_BROWNLEOPARD",
    "A_C_HORSE_APPALOOSA_FEWSPOTTED_PC",
    "A_C_HORSE_APPALOOSA_LEOPARD",
    "A_C_HORSE_APPALOOSA_LEOPARDBLANKET",
    "A_C_HORSE_ARABIAN_BLACK",
    "A_C_HORSE_ARABIAN_GREY",
    "A_C_HORSE_ARABIAN_REDCHESTNUT",
    "A_C_HORSE_ARABIAN_REDCHESTNUT_PC",
    "A_C_HORSE_ARABIAN_ROSEGREYBAY",
    "A_C_HORSE_ARABIAN_WARPEDBRINDLE_PC",
    "A_C_HORSE_ARABIAN_WHITE",
    "A_C_HORSE_ARDENNES_BAYROAN",
    "A_C_HORSE_ARDENNES_IRONGREYROAN",
    "A_C_HORSE_ARDENNES_STRAWBERRYROAN",
    "A_C_HORSE_BELGIAN_BLONDCHESTNUT",
    "A_C_HORSE_BELGIAN_MEALYCHESTNUT",
    "A_C_HORSE_BRETON_GRULLODUN",
    "A_C_HORSE_BRETON_MEALYDAPPLEBAY",
    "A_C_HORSE_BRETON_REDROAN",
    "A_C_HORSE_BRETON_SEALBROWN",
    "A_C_HORSE_BRETON_SORREL",
    "A_C_HORSE_BRETON_STEELGREY",
    "A_C_HORSE_BUELL_WARVETS",
    "A_C_HORSE_CRIOLLO_BAYBRINDLE",
    "A_C_HORSE_CRIOLLO_BAYFRAMEOVERO",
    "A_C_HORSE_CRIOLLO_BLUEROANOVERO",
    "A_C_HORSE_CRIOLLO_DUN",
    "A_C_HORSE_CRIOLLO_MARBLESABINO",
    "A_C_HORSE_CRIOLLO_SORRELOVERO",
    "A_C_HORSE_DUTCHWARMBLOOD_CHOCOLATEROAN",
    "A_C_HORSE_DUTCHWARMBLOOD_SEALBROWN",
    "A_C_HORSE_DUTCHWARMBLOOD_SOOTYBUCKSKIN",
    "A_C_DONKEY_01",
    "A_C_HORSE_EAGLEFLIES",
    "A_C_HORSE_GANG_BILL",
    "A_C_HORSE_GANG_CHARLES",
    "A_C_HORSE_GANG_CHARLES_ENDLESSSUMMER",
    "A_C_HORSE_GANG_DUTCH",
    "A_C_HORSE_GANG_HOSEA",
    "A_C_HORSE_GANG_JAVIER",
    "A_C_HORSE_GANG_JOHN",
    "A_C_HORSE_GANG_KAREN",
    "A_C_HORSE_GANG_KIERAN",
    "A_C_HORSE_GANG_LENNY",
    "A_C_HORSE_GANG_MICAH",
    "A_C_HORSE_GANG_SADIE",
    "A_C_HORSE_GANG_SADIE_ENDLESSSUMMER",
    "A_C_HORSE_GANG_SEAN",
    "A_C_HORSE_GANG_TRELAWNEY",
    "A_C_HORSE_GANG_UNCLE",
    "A_C_HORSE_GANG_UNCLE_ENDLESSSUMMER",
    "A_C_HORSE_HUNGARIANHALFBRED_DARKDAPPLEGREY",
    "A_C_HORSE_HUNGARIANHALFBRED_FLAXENCHESTNUT",
    "A_C_HORSE_HUNGARIANHALFBRED_LIVERCHESTNUT",
    "A_C_HORSE_HUNGARIANHALFBRED_PIEBALDTOBIANO",
    "A_C_HORSE_JOHN_ENDLESSSUMMER",
    "A_C_HORSE_KENTUCKYSADDLE_BLACK",
    "A_C_HORSE_KENTUCKYSADDLE_BUTTERMILKBUCKSKIN_PC",
    "A_C_HORSE_KENTUCKYSADDLE_CHESTNUTPINTO",
    "A_C_HORSE_KENTUCKYSADDLE_GREY",
    "A_C_HORSE_KENTUCKYSADDLE_SILVERBAY",
    "A_C_HORSE_KLADRUBER_BLACK",
    "A_C_HORSE_KLADRUBER_CREMELLO",
    "A_C_HORSE_KLADRUBER_DAPPLEROSEGREY",
    "A_C_HORSE_KLADRUBER_GREY",
    "A_C_HORSE_KLADRUBER_SILVER",
    "A_C_HORSE_KLADRUBER_WHITE",
    "A_C_HORSE_MISSOURIFOXTROTTER_AMBERCHAMPAGNE",
    "A_C_HORSE_MISSOURIFOXTROTTER_SABLECHAMPAGNE",
    "A_C_HORSE_MISSOURIFOXTROTTER_SILVERDAPPLEPINTO",
    "A_C_HORSE_MORGAN_BAY",
    "A_C_HORSE_MORGAN_BAYROAN",
    "A_C_HORSE_MORGAN_FLAXENCHESTNUT",
    "A_C_HORSE_MORGAN_LIVERCHESTNUT_PC",
    "A_C_HORSE_MORGAN_PALOMINO",
    "A_C_HORSE_MP_MANGY_BACKUP",
    "A_C_HORSE_MURFREEBROOD_MANGE_01",
    "A_C_HORSE_MURFREEBROOD_MANGE_02",
    "A_C_HORSE_MURFREEBROOD_MANGE_03",
    "A_C_HORSE_MUSTANG_GOLDENDUN",
    "A_C_HORSE_MUSTANG_GRULLODUN",
    "A_C_HORSE_MUSTANG_TIGERSTRIPEDBAY",
    "A_C_HORSE_MUSTANG_WILDBAY",
    "A_C_HORSE_NOKOTA_BLUEROAN",
    "A_C_HORSE_NOKOTA_REVERSEDAPPLEROAN",
    "A_C_HORSE_NOKOTA_WHITEROAN",
    "A_C_HORSE_SHIRE_DARKBAY",
    "A_C_HORSE_SHIRE_LIGHTGREY",
    "A_C_HORSE_SHIRE_RAVENBLACK",
    "",
    "",
    "A_C_HORSE_TENNESSEEWALKER_BLACKRABICANO",
    "A_C_HORSE_TENNESSEEWALKER_CHESTNUT",
    "A_C_HORSE_TENNESSEEWALKER_DAPPLEBAY",
    "A_C_HORSE_TENNESSEEWALKER_FLAXENROAN",
    "A_C_HORSE_TENNESSEEWALKER_GOLDPALOMINO_PC",
    "A_C_HORSE_TENNESSEEWALKER_MAHOGANYBAY",
    "A_C_HORSE_TENNESSEEWALKER_REDROAN",
    "A_C_HORSE_THOROUGHBRED_BLACKCHESTNUT",
    "A_C_HORSE_THOROUGHBRED_BLOODBAY",
    "A_C_HORSE_THOROUGHBRED_BRINDLE",
    "A_C_HORSE_THOROUGHBRED_DAPPLEGREY",
    "A_C_HORSE_THOROUGHBRED_REVERSEDAPPLEBLACK",
    "A_C_HORSE_TURKOMAN_DARKBAY",
    "A_C_HORSE_TURKOMAN_GOLD",
    "A_C_HORSE_TURKOMAN_SILVER",
    "A_C_HORSE_WINTER02_01",
    "A_C_HORSEMULE_01",
    "A_C_HORSEMULEPAINTED_01",
};
// Model names of PredatorCatalogue, row by row ("" where the catalogue keeps no model name).
const std::string_view kPredatorCatalogueModels[] = {
    "A_C_ALLIGATOR_01", "A_C_ALLIGATOR_02", "A_C_ALLIGATOR_03", "A_C_BEAR_01",
    "A_C_BEARBLACK_01", "A_C_COUGAR_01",    "A_C_COYOTE_01",    "A_C_FOX_01",
    "A_C_PANTHER_01",   "A_C_WOLF",         "A_C_WOLF_MEDIUM",  "A_C_WOLF_SMALL",
};
// Model names of BirdCatalogue, row by row ("" where the catalogue keeps no model name).
const std::string_view kBirdCatalogueModels[] = {
    "",
    "A_C_CALIFORNIACONDOR_01",
    "A_C_GOOSECANADA_01",
    "A_C_CARDINAL_01",
    "A_C_CAROLINAPARAKEET_01",
    "A_C_CEDARWAXWING_01",
    "A_C_CORMORANT_01",
    "A_C_CRANEWHOOPING_01",
    "A_C_CROW_01",
    "A_C_DUCK_01",
    "A_C_EAGLE_01",
    "A_C_EGRET_01",
    "A_C_HAWK_01",
    "A_C_HERON_01",
    "A_C_ORIOLE_01",
    "A_C_OWL_01",
    "A_C_PARROT_01",
    "A_C_PELICAN_01",
    "A_C_PHEASANT_01",
    "A_C_PIGEON",
    "A_C_RAVEN_01",
    "A_C_SEAGULL_01",
    "A_C_TURKEY_01",
    "A_C_TURKEY_02",
    "A_C_TURKEYWILD_01",
};

struct TableFact {
    std::string_view title;
    std::span<const AnimalEntry> table;
    std::span<const std::string_view> models;
    std::size_t rows;
    std::string_view first, last;
};

const TableFact kTables[] = {
    {"Fishes", FishCatalogue, kFishCatalogueModels, 19, "Bluegill", "Tiger Shark"},
    {"Dog", DogCatalogue, kDogCatalogueModels, 14, "American Fox Hound", "Siberian Husky"},
    {"Horses", HorseCatalogue, kHorseCatalogueModels, 123, "American Paint (greyovero)",
     "Mule Painted"},
    {"Predators", PredatorCatalogue, kPredatorCatalogueModels, 12, "Alligator 1", "Wolf Small"},
    {"Birds", BirdCatalogue, kBirdCatalogueModels, 25, "Bluejay", "Turkey wild"},
};

TEST(AnimalCatalogues, CountsEndsAndDistinctRows) {
    for (const TableFact& fact : kTables) {
        SCOPED_TRACE(std::string(fact.title));
        ASSERT_EQ(fact.table.size(), fact.rows);
        ASSERT_EQ(fact.models.size(), fact.rows);
        EXPECT_EQ(fact.table.front().DisplayName, fact.first);
        EXPECT_EQ(fact.table.back().DisplayName, fact.last);
        std::set<std::string_view> names;
        std::set<std::uint32_t> hashes;
        for (const AnimalEntry& row : fact.table) {
            names.insert(row.DisplayName);
            hashes.insert(row.ModelHash);
        }
        EXPECT_EQ(names.size(), fact.rows);
        EXPECT_EQ(hashes.size(), fact.rows);
    }
}

TEST(AnimalCatalogues, EveryHashIsTheGameHashOfItsModelName) {
    std::set<std::string_view> models(PedModelCatalogue.begin(), PedModelCatalogue.end());
    std::size_t withoutModel = 0;
    for (const TableFact& fact : kTables) {
        for (std::size_t i = 0; i < fact.rows; ++i) {
            std::string_view model = fact.models[i];
            if (model.empty()) {
                ++withoutModel;
                continue;
            }
            EXPECT_TRUE(models.count(model)) << model;
            EXPECT_EQ(fact.table[i].ModelHash, sim::Joaat(model)) << fact.title << " row " << i;
        }
    }
    EXPECT_EQ(withoutModel, 3u);
}

TEST(AnimalCatalogues, RowsWithoutAModelKeepTheirListedHash) {
    EXPECT_EQ(HorseCatalogue[103].ModelHash, 0x14C70231u);
    EXPECT_EQ(HorseCatalogue[104].ModelHash, 0xFF18BD7Eu);
    EXPECT_EQ(BirdCatalogue[0].ModelHash, 0xECABDD3Du);
    EXPECT_EQ(HorseCatalogue[46].DisplayName, "Donkey");
    EXPECT_EQ(HorseCatalogue[45].DisplayName, "Dutch Warmblood (Sooty buckskin)");
}

TEST(FindAnimalByName, CaptionsMatchExactly) {
    struct Case {
        std::span<const AnimalEntry> table;
        std::string_view caption;
        bool found;
        std::uint32_t hash;
    };
    const Case cases[] = {
        {FishCatalogue, "Redfin Pickerel", true, 0x080814B2},
        {FishCatalogue, "Steelhead Trout", true, 0x8FACF62D},
        {PredatorCatalogue, "Alligator 1", true, 0x8F361781},
        {HorseCatalogue, "Suffolk Punch ( Red Chestnut)", true, 0x14C70231},
        {HorseCatalogue, "Suffolk Punch (Red Chestnut)", false, 0},
        {HorseCatalogue, "Mule Painted", true, 0x23685521},
        {BirdCatalogue, "Pheasent", true, 0x546B65F9},
        {BirdCatalogue, "Pheasant", false, 0},
        {BirdCatalogue, "Cedarwax wing", true, 0xEE893817},
        {BirdCatalogue, "cedarwax wing", false, 0},
        {DogCatalogue, "Poodle ", false, 0},
        {DogCatalogue, "", false, 0},
        {DogCatalogue, "Bluegill", false, 0},
    };
    for (const Case& c : cases) {
        const AnimalEntry* row = FindAnimalByName(c.table, c.caption);
        ASSERT_EQ(row != nullptr, c.found) << c.caption;
        if (row) {
            EXPECT_EQ(row->ModelHash, c.hash) << c.caption;
            EXPECT_EQ(row->DisplayName, c.caption);
        }
    }
}

} // namespace
