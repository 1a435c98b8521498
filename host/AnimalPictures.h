#pragma once
// The pictures ("satchel_textures") the "Predators" and "Birds" menus show
// for their highlighted row, one per row in row order.
#include <array>

inline constexpr std::array<const char*, 12> kPredatorPictures = {
    "animal_alligator_medium", "animal_alligator_big", "animal_alligator", "animal_bear",
    "animal_bear_black",       "animal_cougar",        "animal_coyote",    "animal_fox_grey",
    "animal_panther",          "animal_wolf_gray",     "animal_wolf_gray", "animal_wolf_gray"};

inline constexpr std::array<const char*, 25> kBirdPictures = {"animal_bluejay",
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
