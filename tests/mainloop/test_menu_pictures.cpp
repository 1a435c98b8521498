// The notice pulse and spin, and the pictures and help lines of the menus.
#include "host/ScreenNotice.h"
#include "mainloop/MenuPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Steps the on-screen notice's two animations by hand and checks the lookups that give menu rows
// their pictures and help lines. Pulse and Spin move one unit a call and keep their state in the
// notice, so the tests count calls to reach the turning points. The lookups answer null for a row
// they do not know, which callers must expect.
TEST(ScreenNotice, PulseRunsBetween100And255) {
    ScreenNotice n;
    n.Pulse();
    EXPECT_EQ(n.pulseAlpha, 254);
    EXPECT_TRUE(n.falling);
    // One pulse has already brought the value from 255 to 254, so 154 more land exactly on the
    // lower limit of 100. The turn happens on the call after that.
    for (int i = 0; i < 154; ++i)
        n.Pulse();
    EXPECT_EQ(n.pulseAlpha, 100);
    n.Pulse();
    EXPECT_EQ(n.pulseAlpha, 101);
    EXPECT_FALSE(n.falling);
    int low = 255, high = 0;
    // A full swing down and up takes 310 pulses, so 1000 pass both limits several times and would
    // reveal a step beyond either.
    for (int i = 0; i < 1000; ++i) {
        n.Pulse();
        low = std::min(low, n.pulseAlpha);
        high = std::max(high, n.pulseAlpha);
    }
    EXPECT_EQ(low, 100);
    EXPECT_EQ(high, 255);
}

// The angle starts at 0 and grows by one. After 180 it continues at -179, because -180 would be
// the same direction twice.
TEST(ScreenNotice, SpinGoesFrom180ToMinus179) {
    ScreenNotice n;
    for (int i = 0; i < 180; ++i)
        n.Spin();
    EXPECT_EQ(n.spinAngle, 180);
    n.Spin();
    EXPECT_EQ(n.spinAngle, -179);
    EXPECT_EQ(&GetScreenNotice(), &GetScreenNotice());
    // The shared notice still has its starting value, since the tests here animate only local
    // ones.
    EXPECT_EQ(GetScreenNotice().pulseAlpha, 255);
}

TEST(MenuPictures, PictureOfTheHighlightedRow) {
    struct Case {
        const char* title;
        int index;
        const char* picture;
    };
    // The rows probe both ends of the Birds list, with 24 as its last index and 25 past it, then a
    // negative index and a title without a picture.
    for (const Case& c : std::vector<Case>{{"Birds", 12, "animal_hawk_ferruginous"},
                                           {"Birds", 0, "animal_bluejay"},
                                           {"Birds", 24, "animal_turkey_eastern"},
                                           {"Birds", 25, nullptr},
                                           {"Predators", 11, "animal_wolf_gray"},
                                           {"Predators", 3, "animal_bear"},
                                           {"Predators", -1, nullptr},
                                           {"Dog", 0, nullptr}}) {
        const char* p = AnimalPicture(c.title, c.index);
        // Null is turned into a dash first, because building a std::string from a null pointer is
        // undefined.
        EXPECT_EQ(p == nullptr ? std::string("-") : std::string(p),
                  c.picture == nullptr ? std::string("-") : std::string(c.picture))
            << c.title << " " << c.index;
    }
}

TEST(MenuPictures, MainMenuHelpLines) {
    EXPECT_STREQ(MainMenuHelpLine(0), "Create a new map or modify the current one");
    EXPECT_STREQ(MainMenuHelpLine(3), "Unload the current map");
    EXPECT_STREQ(MainMenuHelpLine(5), "Leave the editor and play any loaded map");
    EXPECT_EQ(MainMenuHelpLine(6), nullptr);
    EXPECT_EQ(MainMenuHelpLine(-1), nullptr);
}

} // namespace
