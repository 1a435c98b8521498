// Menus built for one opening are released once they have left the menu
// stack, with the menus built as part of them; the static ones stay.
#include "tests/ui/UiScene.h"

#include <gtest/gtest.h>

using namespace uitest;
using EditorUI::Menu;

namespace {

// Net count of CountedEntry objects. It is a global that outlives a single test, so every test
// that reads it sets it to zero before building its first menu.
int gAlive = 0;

// Counts the entries alive, so a release shows as destruction.
struct CountedEntry : EditorUI::MenuItemDefault {
    explicit CountedEntry(std::string caption) : MenuItemDefault(std::move(caption)) { ++gAlive; }
    ~CountedEntry() override { --gAlive; }
};

// Each menu gets exactly one counted row, so gAlive equals the number of these menus still alive.
std::unique_ptr<Menu> CountedMenu(const std::string& title) {
    auto menu = std::make_unique<Menu>(std::make_unique<EditorUI::MenuItemListTitle>(title));
    menu->AddItem(std::make_unique<CountedEntry>(title + " row"));
    return menu;
}

TEST(MenuRelease, ATransientMenuLivesWhileOnTheStackAndIsReleasedAfterItLeaves) {
    UiScene scene;
    gAlive = 0;
    Menu* base = scene.ListMenu("Kestrin", 2);
    scene.manager.OpenMenu(base);
    Menu* results = scene.manager.RegisterTransient(CountedMenu("Results"));
    scene.manager.OpenMenu(results);
    Menu* stacked = scene.manager.RegisterTransient(CountedMenu("Maps"));
    scene.manager.OpenMenu(stacked);
    // "Results" is covered by "Maps" here. It must survive these frames although it is not the top
    // menu, because being anywhere on the stack keeps it.
    scene.Frames(2);
    EXPECT_EQ(gAlive, 2) << "both on the stack, one under the other";
    EXPECT_TRUE(scene.manager.IsRegistered(results));

    scene.Press(kVkNumpad0); // Back pops "Maps" from inside its own key handling
    EXPECT_EQ(scene.Screen().menu.title, "Results");
    EXPECT_EQ(gAlive, 1);
    EXPECT_FALSE(scene.manager.IsRegistered(stacked));

    scene.manager.Pop();
    scene.Frames(1);
    EXPECT_EQ(gAlive, 0);
    EXPECT_EQ(scene.manager.Menus().size(), 1u) << "the static menu stays";
    EXPECT_TRUE(scene.manager.IsRegistered(base));
}

TEST(MenuRelease, MenusBuiltAsPartOfAnotherGoWithItNotBefore) {
    UiScene scene;
    gAlive = 0;
    Menu* root = scene.manager.RegisterTransient(CountedMenu("Edit Ped"));
    // The second argument names the menu this one is part of. The chain is root, part, partOfPart,
    // and only root has no owner.
    Menu* part = scene.manager.RegisterTransient(CountedMenu("Ped Outfit"), root);
    Menu* partOfPart = scene.manager.RegisterTransient(CountedMenu("Hats"), part);
    scene.manager.OpenMenu(root);
    scene.manager.OpenMenu(part);
    scene.Frames(1);
    // Only root is left on the stack: part has just been popped and partOfPart was never opened.
    // Both live on through their owner, so the count stays at 3.
    scene.manager.Pop(); // back on "Edit Ped": its submenus must stay openable
    scene.Frames(1);
    EXPECT_EQ(gAlive, 3);
    EXPECT_TRUE(scene.manager.IsRegistered(partOfPart));
    scene.manager.OpenMenu(partOfPart);
    scene.Frames(1);
    EXPECT_EQ(scene.Screen().menu.title, "Hats");

    // With root off the stack the whole chain goes. No static menu was made in this scene, so the
    // manager ends up empty.
    scene.manager.CloseAll();
    scene.Frames(1);
    EXPECT_EQ(gAlive, 0);
    EXPECT_TRUE(scene.manager.Menus().empty());
}

TEST(MenuRelease, OpeningAndClosingAThousandTimesKeepsTheManagerFlat) {
    UiScene scene;
    gAlive = 0;
    scene.manager.OpenMenu(scene.ListMenu("Kestrin", 6));
    // A menu left behind in each round would end as 1000 counted entries and 1001 registered menus
    // instead of 0 and 1.
    for (int i = 0; i < 1000; ++i) {
        scene.manager.OpenMenu(scene.manager.RegisterTransient(CountedMenu("Results")));
        scene.Frames(1);
        scene.manager.Pop();
        scene.Frames(1);
    }
    EXPECT_EQ(gAlive, 0);
    EXPECT_EQ(scene.manager.Menus().size(), 1u);
}

TEST(MenuRelease, AStaticMenuIsNeverReleased) {
    UiScene scene;
    Menu* menu = scene.ListMenu("Categories", 3);
    scene.manager.OpenMenu(menu);
    scene.Frames(1);
    scene.manager.Pop();
    // Several frames pass so that a release coming later than the first frame would show too.
    scene.Frames(3);
    EXPECT_TRUE(scene.manager.IsRegistered(menu));
}

} // namespace
