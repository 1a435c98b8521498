// The static menu tree walked by keys from the main menu: every hub and
// catalogue menu with its title, its row count and whether its title shows
// the position counter.
#include "tests/menus/MenuScene.h"

#include <gtest/gtest.h>

using menutest::MenuScene;

namespace {

// One menu of the tree and the way to it. The title is what the opened menu shows and may differ
// from the last caption: "Dogs" opens "Dog". The row count is that of the whole menu, not of the
// ten rows a screen can hold.
struct TreeCase {
    std::vector<std::string> path; // captions chosen from the main menu on
    const char* title;
    int rows;
    bool counter;
};

// Google Test prints the parameter of a failed case with this, for example "Kestrin > New map >
// Place pickups". Without it the case would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const TreeCase& c) {
    out << "Kestrin";
    for (const std::string& step : c.path)
        out << " > " << step;
    return out;
}

using Path = std::vector<std::string>;
// Beginnings shared by many cases. They have to stay above kTree, whose initialiser reads them:
// within one file such objects are initialised in the order of their definitions.
const Path kObjects{"New map", "Place objects"};
const Path kPedTypes{"New map", "Place / Modify peds", "Place Ped"};

// Takes the path by value, so the shared beginnings are never changed. Then(kObjects, {"Props",
// "Lamps"}) gives the four steps "New map", "Place objects", "Props" and "Lamps".
Path Then(Path path, std::initializer_list<const char*> more) {
    for (const char* step : more)
        path.emplace_back(step);
    return path;
}

// The empty path stands for the main menu itself. The counter cannot be worked out from the number
// of rows, so it is written for each menu: "Chairs" has 125 rows and no counter, "Sofas" has 3 and
// shows one.
const TreeCase kTree[] = {
    {{}, "Kestrin", 6, false},
    {{"New map"}, "Options", 10, false},
    {{"New map", "Set world variables"}, "World setup", 8, false},
    {{"New map", "Set world variables", "Time"}, "Time", 3, false},
    {{"New map", "Set world variables", "IMAPS"}, "IMAPS", 2764, false},
    {{"New map", "Place / Modify peds", "Modify Groups"}, "Groups", 11, true},
    {{"Editor Settings"}, "Settings", 8, false},
    {kObjects, "Categories", 6, false},
    {Then(kObjects, {"Construction items"}), "Construction", 3, true},
    {Then(kObjects, {"Construction items", "Doors"}), "Doors", 478, true},
    {Then(kObjects, {"Construction items", "Windows"}), "Windows", 31, true},
    {Then(kObjects, {"Construction items", "Gates"}), "Gates", 141, true},
    {Then(kObjects, {"Props"}), "Props", 4, false},
    {Then(kObjects, {"Props", "Lamps"}), "Lamps", 174, true},
    {Then(kObjects, {"Props", "Jail"}), "Jail", 22, true},
    {Then(kObjects, {"Props", "Train"}), "Train parts", 60, true},
    {Then(kObjects, {"Props", "Signs"}), "Signs", 133, true},
    {Then(kObjects, {"Nature items"}), "Nature", 4, false},
    {Then(kObjects, {"Nature items", "Trees"}), "Trees", 52, true},
    {Then(kObjects, {"Nature items", "Rocks"}), "Rocks", 531, true},
    {Then(kObjects, {"Nature items", "Plants"}), "Plants", 73, true},
    {Then(kObjects, {"Nature items", "Misc"}), "Misc", 60, true},
    {Then(kObjects, {"Fences"}), "Fences", 180, true},
    {Then(kObjects, {"Interior"}), "Interior", 6, false},
    {Then(kObjects, {"Interior", "Chairs"}), "Chairs", 125, false},
    {Then(kObjects, {"Interior", "Sofas"}), "Sofas", 3, true},
    {Then(kObjects, {"Interior", "Furniture"}), "Furniture", 95, true},
    {Then(kObjects, {"Interior", "Beds"}), "Beds", 45, true},
    {Then(kObjects, {"Interior", "Tables"}), "Tables", 113, true},
    {Then(kObjects, {"Interior", "Misc"}), "Misc", 13476, true},
    {Then(kObjects, {"Misc items"}), "Misc", 13476, true},
    {{"New map", "Place pickups"}, "Pickups", 3, true},
    {{"New map", "Place / Modify effects"}, "Effects", 3, true},
    {{"New map", "Place / Modify effects", "Place new effect at pos"}, "Effects", 4, true},
    {{"New map", "Place / Modify effects", "Place new effect on entity"}, "Effects", 4, true},
    {{"New map", "Place / Modify lights"}, "Lightning", 2, true},
    {{"New map", "Place / Modify sounds"}, "Lightning", 2, true},
    {{"New map", "Place / Modify vehicles"}, "Vehicle", 2, true},
    {{"New map", "Place / Modify vehicles", "Place Vehicle"}, "Vehicles", 135, true},
    {{"New map", "Place / Modify peds"}, "Peds", 4, true},
    {{"New map", "Place / Modify volumes"}, "Volumes", 1, false},
    {kPedTypes, "Ped types", 36, true},
    {Then(kPedTypes, {"Animals"}), "Animals", 6, true},
    {Then(kPedTypes, {"Animals", "Birds"}), "Birds", 25, true},
    {Then(kPedTypes, {"Animals", "Dogs"}), "Dog", 14, true},
    {Then(kPedTypes, {"Animals", "Fishes"}), "Fishes", 19, true},
    {Then(kPedTypes, {"Animals", "Horses"}), "Horses", 123, true},
    {Then(kPedTypes, {"Animals", "Predators"}), "Predators", 12, true},
    {Then(kPedTypes, {"Animals", "Other"}), "Peds", 1691, true},
    {Then(kPedTypes, {"Annesburg"}), "Annesburg", 21, true},
    {Then(kPedTypes, {"Armadillo"}), "Armadillo", 9, true},
    {Then(kPedTypes, {"Band"}), "Band", 4, true},
    {Then(kPedTypes, {"Blackwater"}), "Blackwater", 28, true},
    {Then(kPedTypes, {"Bounty's"}), "Bounty's", 77, true},
    {Then(kPedTypes, {"Bounty Hunters"}), "Bounty Hunters", 6, true},
    {Then(kPedTypes, {"Dead"}), "Dead", 8, true},
    {Then(kPedTypes, {"Epilouge"}), "Epilouge", 11, true},
    {Then(kPedTypes, {"Female Middleage"}), "Female\tmiddleage", 26, true},
    {Then(kPedTypes, {"Female old"}), "Female old", 4, true},
    {Then(kPedTypes, {"Female young"}), "Female young", 8, true},
    {Then(kPedTypes, {"Guarma"}), "Guarma", 12, true},
    {Then(kPedTypes, {"Gunslingers"}), "Gunslingers", 17, true},
    {Then(kPedTypes, {"Loansharking"}), "Loansharking", 9, true},
    {Then(kPedTypes, {"Male child"}), "Male child", 5, true},
    {Then(kPedTypes, {"Male middleage"}), "Male middleage", 72, true},
    {Then(kPedTypes, {"Male old"}), "Male old", 26, true},
    {Then(kPedTypes, {"Male young"}), "Male young", 5, true},
    {Then(kPedTypes, {"Multiplayer"}), "Multiplayer", 290, true},
    {Then(kPedTypes, {"O'Driscoll Boys"}), "O'Driscoll Boys", 24, true},
    {Then(kPedTypes, {"Pinkerton's"}), "Pinkerton's", 4, true},
    {Then(kPedTypes, {"Rhodes"}), "Rhodes", 36, true},
    {Then(kPedTypes, {"Saint Denis"}), "Saint Denis", 73, true},
    {Then(kPedTypes, {"Saddles"}), "Saddles", 7, true},
    {Then(kPedTypes, {"Secret peds"}), "Secret peds", 12, true},
    {Then(kPedTypes, {"Skeleton"}), "Skeleton", 2, true},
    {Then(kPedTypes, {"Strangers"}), "Strangers", 40, true},
    {Then(kPedTypes, {"The Grays"}), "The Grays", 12, true},
    {Then(kPedTypes, {"The Braithwaites"}), "The Braithwaites", 15, true},
    {Then(kPedTypes, {"Tumbleweed"}), "Tumbleweed", 12, true},
    {Then(kPedTypes, {"Van der Linde Gang"}), "Van der Linde Gang", 27, true},
    {Then(kPedTypes, {"Valentine"}), "Valentine", 41, true},
    {Then(kPedTypes, {"Van Horn"}), "Van Horn", 8, true},
    {Then(kPedTypes, {"Wapiti"}), "Wapiti", 10, true},
    {Then(kPedTypes, {"Misc"}), "Misc", 473, true},
};

// Adds nothing to the fixture but the parameter; the scene is made inside the test, so each case
// walks a fresh tree.
class MenuTree : public testing::TestWithParam<TreeCase> {};

TEST_P(MenuTree, KeysFromTheMainMenuReachTheMenuWithItsTitleRowsAndCounter) {
    const TreeCase& c = GetParam();
    MenuScene scene;
    scene.OpenEditor();
    for (const std::string& step : c.path) {
        scene.Choose(step);
        // A fatal assertion inside Choose returns only from Choose. Without this check the loop
        // would go on and look for the remaining captions in the wrong menu.
        if (HasFatalFailure())
            return;
    }
    // Taken once after the last step, so the title, rows and counter all belong to the same
    // screen.
    const sim::ScreenView view = scene.Screen();
    EXPECT_EQ(view.menu.title, c.title);
    EXPECT_EQ(scene.TopRows(), c.rows);
    // The screen shows at most ten rows: "Doors" has 478, of which ten are visible, while "Sofas"
    // shows all 3.
    EXPECT_EQ(static_cast<int>(view.menu.rows.size()), std::min(c.rows, 10));
    // A menu just opened has its first row highlighted, so the counter starts at 1, as in "1/478"
    // for "Doors". A menu without a counter must show an empty text.
    if (c.counter)
        EXPECT_EQ(view.menu.counter, "1/" + std::to_string(c.rows));
    else
        EXPECT_EQ(view.menu.counter, "");
    // Each step must have put exactly one menu on the stack, above the main menu: three steps
    // leave four. A row that opened nothing, or two menus, would be caught here even if the title
    // matched.
    EXPECT_EQ(scene.manager.Stack().size(), c.path.size() + 1);
}

// Makes one test of each table row. No name generator is given, so the tests are numbered, and the
// printed path tells which menu a number means.
INSTANTIATE_TEST_SUITE_P(StaticTree, MenuTree, testing::ValuesIn(kTree));

TEST(MenuTreeShape, MainMenuAndOptionsRowsInOrder) {
    MenuScene scene;
    scene.OpenEditor();
    // Reads the screen anew at each call, so the same lambda serves every menu opened below.
    auto captions = [&] {
        std::vector<std::string> out;
        for (const auto& row : scene.Screen().menu.rows)
            out.push_back(row.caption);
        return out;
    };
    EXPECT_EQ(captions(), (std::vector<std::string>{"New map", "Save Map", "Load map", "Unload map",
                                                    "Editor Settings", "Exit"}));
    scene.Choose("New map");
    // Ten rows just fill the screen, so this comparison still covers the whole menu; an eleventh
    // would not be seen here.
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"Place objects", "Place pickups", "Place / Modify effects",
                                        "Place / Modify lights", "Place / Modify sounds",
                                        "Place / Modify vehicles", "Place / Modify peds",
                                        "Place / Modify volumes", "Set world variables",
                                        "Set Player Spawn"}));
    scene.Choose("Place / Modify volumes");
    EXPECT_EQ(captions(), (std::vector<std::string>{"Create Volume Box"}));
}

// "Place / Modify lights" and "Place / Modify sounds" show the same title and rows, so nothing on
// the screen tells them apart; the test compares the menu objects themselves.
TEST(MenuTreeShape, MenusThatAppearTwiceAreSeparateMenusWithTheSameRows) {
    MenuScene scene;
    scene.OpenEditor();
    scene.Choose("New map");
    scene.Choose("Place / Modify lights");
    const EditorUI::Menu* lights = scene.manager.GetTopMenu();
    // Kept before going back, because the screen will then show another menu.
    const auto lightRows = scene.Screen().menu.rows;
    scene.Press(uitest::kVkNumpad0);
    scene.Choose("Place / Modify sounds");
    const EditorUI::Menu* sounds = scene.manager.GetTopMenu();
    // Static menus stay registered when they are left, so two different addresses really mean two
    // menus and not one built again.
    EXPECT_NE(lights, sounds);
    EXPECT_EQ(scene.Screen().menu.title, "Lightning");
    ASSERT_EQ(scene.Screen().menu.rows.size(), lightRows.size());
    EXPECT_EQ(scene.Screen().menu.rows[0].caption, "Place new Light");
}

TEST(MenuTreeShape, RegisteredDepthFirstWithTheMainMenuFirst) {
    MenuScene scene;
    // The editor is not opened first: the tree is already registered once the scene exists.
    const auto& menus = scene.manager.Menus();
    ASSERT_FALSE(menus.empty());
    EXPECT_EQ(menus[0]->TitleCaption(), "Kestrin");
    EXPECT_EQ(menus[1]->TitleCaption(), "Options");
    // The order goes down before it goes across: "Options" is followed by its first submenu
    // "Categories", then by "Construction" and "Doors". Taken level by level, "Settings", the main
    // menu's other submenu, would have come right after "Options".
    EXPECT_EQ(menus[2]->TitleCaption(), "Categories");
    EXPECT_EQ(menus[3]->TitleCaption(), "Construction");
    EXPECT_EQ(menus[4]->TitleCaption(), "Doors");
    std::size_t entries = 0;
    for (const auto& menu : menus)
        entries += menu->entries.size();
    // The two "Misc" object lists alone have 13476 rows each, 26952 together, so the remaining
    // menus must add more than 3048.
    EXPECT_GT(entries, 30000u) << "the whole static tree, both object-model copies included";
}

} // namespace
