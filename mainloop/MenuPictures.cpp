#include "mainloop/MenuPictures.h"

#include <cstring>

const std::array<const char*, 12> PredatorPictures = {
    "animal_alligator_medium", "animal_alligator_big", "animal_alligator", "animal_bear",
    "animal_bear_black",       "animal_cougar",        "animal_coyote",    "animal_fox_grey",
    "animal_panther",          "animal_wolf_gray",     "animal_wolf_gray", "animal_wolf_gray"};

const std::array<const char*, 25> BirdPictures = {"animal_bluejay",
                                                  "animal_californiancondor",
                                                  "animal_goosecanada",
                                                  "animal_cardinal",
                                                  "animal_carolinaparakeet",
                                                  "animal_cedar_waxwing",
                                                  "animal_cormorant",
                                                  "animal_cranewhooping_sandhill",
                                                  "animal_crow",
                                                  "animal_duck_mallard",
                                                  "animal_eagle",
                                                  "animal_egret_little",
                                                  "animal_hawk_ferruginous",
                                                  "animal_heron_greatblue",
                                                  "animal_oriole_baltimore",
                                                  "animal_owl_great",
                                                  "animal_parrot_blueyellow",
                                                  "animal_pelican_white",
                                                  "animal_pheasant_chinese",
                                                  "animal_pigeon_bandtailed",
                                                  "animal_raven",
                                                  "animal_seagull",
                                                  "animal_turkey_eastern",
                                                  "animal_turkey_eastern",
                                                  "animal_turkey_eastern"};

namespace {
template <std::size_t N> const char* Row(const std::array<const char*, N>& table, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : nullptr;
}

const std::array<const char*, 6> kHelpLines = {"Create a new map or modify the current one",
                                               "Save the current map",
                                               "Load a map",
                                               "Unload the current map",
                                               "Customize the editor",
                                               "Leave the editor and play any loaded map"};
} // namespace

const char* AnimalPicture(const char* menuTitle, int index) {
    if (menuTitle == nullptr)
        return nullptr;
    if (std::strcmp(menuTitle, "Birds") == 0)
        return Row(BirdPictures, index);
    if (std::strcmp(menuTitle, "Predators") == 0)
        return Row(PredatorPictures, index);
    return nullptr;
}

const char* MainMenuHelpLine(int index) {
    return Row(kHelpLines, index);
}
