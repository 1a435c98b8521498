#pragma once
// The pictures and help lines the main loop draws beside some menus: the
// animal pictures of the "Birds" and "Predators" menus (textures of the
// dictionary "satchel_textures", one per row) and the help line of each row
// of the main menu.
#include <array>

extern const std::array<const char*, 12> PredatorPictures;
extern const std::array<const char*, 25> BirdPictures;

// The picture of a highlighted row (page x 10 + row) of the "Birds" or
// "Predators" menu, or nullptr for another title or a row past the table.
const char* AnimalPicture(const char* menuTitle, int index);

// The help line of a highlighted row of the main menu; nullptr from row 6 on.
const char* MainMenuHelpLine(int index);
