// The catalogue search: the five searches over their catalogues, and the
// Tab field driven by keys from F5 to the "Results" menu.
#include "tests/menus/MenuScene.h"

#include "menus/Search.h"

#include "ui/InputField.h"
#include "ui/WidgetList.h"

#include "catalogues/ObjectModels.h"
#include "catalogues/PedModels.h"
#include "catalogues/VehicleModels.h"
#include "editor_state/Editor.h"
#include "files/Catalogues.h"
#include "ui/InputState.h"

#include <gtest/gtest.h>

#include <algorithm>

using menutest::MenuScene;
using uitest::kVkBackspace;
using uitest::kVkLeft;
using uitest::kVkReturn;
using uitest::kVkRight;
using uitest::kVkTab;

namespace {

// Rows of a table that hold `needle` as stored, in table order.
template <class Names>
std::vector<std::string> Containing(const Names& names, const std::string& needle) {
    // An empty needle is found at position 0 of each name, so Containing(table, "") returns the
    // whole table. The comparison is by exact letters: the caller has to pass the needle already
    // raised, as the searches raise theirs.
    std::vector<std::string> out;
    for (const auto& name : names)
        if (std::string_view(name).find(needle) != std::string_view::npos)
            out.emplace_back(name);
    return out;
}

// Each case goes through both SearchCatalogue, which returns a new list, and SearchCatalogueInto,
// which fills a list the caller keeps, and both must give the same names in the same order.
TEST(Searches, EachTypeFindsTheRowsHoldingTheRaisedQueryInTableOrder) {
    // The names mix cases on purpose. Only the query is raised, not the stored name: "gold"
    // becomes "GOLD", which is in "GOLD WATCH" and "Bag of GOLD" but not in "Gold Bar".
    PickupCatalogue = {{"Gold Bar", 1, 2}, {"GOLD WATCH", 3, 4}, {"Bag of GOLD", 5, 6}};
    EffectCatalogue = {{"FIRE big", "a", "e"}, {"Smoke", "a", "e"}, {"FIRE", "b", "f"}};
    struct Case {
        int type;
        std::string query;
        std::vector<std::string> expected;
    };
    // The expected rows of the big tables are worked out by Containing, those of the two small
    // ones are written out. An empty query matches every row of its catalogue, while type 7, which
    // has no catalogue, gives nothing even for an empty query.
    const Case cases[] = {
        {SearchTypeObjects, "BARREL", Containing(ObjectModelCatalogue, "BARREL")},
        {SearchTypeObjects, "barrel", Containing(ObjectModelCatalogue, "BARREL")},
        {SearchTypeObjects, "", Containing(ObjectModelCatalogue, "")},
        {SearchTypePeds, "cow", Containing(PedModelCatalogue, "COW")},
        {SearchTypeVehicles, "wagon", Containing(VehicleModelCatalogue, "WAGON")},
        {SearchTypePickups, "gold", {"GOLD WATCH", "Bag of GOLD"}},
        {SearchTypePickups, "", {"Gold Bar", "GOLD WATCH", "Bag of GOLD"}},
        {SearchTypeEffects, "fire", {"FIRE big", "FIRE"}},
        {SearchTypeEffects, "smoke", {}}, // "Smoke" holds lower-case letters
        {7, "", {}},
    };
    // The search into a kept list gives the same, whatever the list held
    // before (a broad search's names, a narrow one's).
    std::vector<std::string> kept = {"LEFT OVER"};
    // The kept list lives outside the loop, so each case meets the names left by the one before. A
    // search that appended without clearing would fail from the first case on, because of "LEFT
    // OVER".
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " query \"" + c.query + "\"");
        EXPECT_EQ(SearchCatalogue(c.type, c.query), c.expected);
        SearchCatalogueInto(c.type, c.query, kept);
        EXPECT_EQ(kept, c.expected);
    }
    // Guards the cases above against passing on nothing: with an empty table, Containing and the
    // search would agree on an empty list.
    EXPECT_GT(Containing(ObjectModelCatalogue, "BARREL").size(), 10u);
    EXPECT_EQ(SearchCatalogue(SearchTypeObjects, "").size(), 13476u);
}

// Holds Tab over a few frames, as a player does, and lets it go.
void HoldTab(MenuScene& scene) {
    // The key stays down over two frames and must still count as one press. The frame after KeyUp
    // lets the release be seen before the next key comes.
    scene.host.KeyDown(kVkTab);
    scene.Frames(2);
    scene.host.KeyUp(kVkTab);
    scene.Frames(1);
}

// Returns the captions drawn on the current screen, so a long menu gives one page of them and not
// all its rows.
std::vector<std::string> ShownCaptions(const MenuScene& scene) {
    std::vector<std::string> out;
    for (const auto& row : scene.Screen().menu.rows)
        out.push_back(row.caption);
    return out;
}

// One search as a player makes it. The expected list holds all results in table order, also those
// beyond the first page.
struct TypedSearch {
    int rightPresses; // from "Search Objects"
    const char* title;
    const char* typed;
    std::vector<std::string> expected;
};

// GoogleTest prints the parameter with this when a case fails, for example: Search Peds "cow".
std::ostream& operator<<(std::ostream& out, const TypedSearch& c) {
    return out << c.title << " \"" << c.typed << "\"";
}

class SearchByKeys : public testing::TestWithParam<TypedSearch> {};

// Follows one search from the key that opens the field to the menu it leaves: Tab opens the field,
// Right picks the catalogue, the text is typed, and Return runs the search, closes the field and
// opens "Results".
TEST_P(SearchByKeys, TabTypeReturnOpensResultsOfTheChosenCatalogue) {
    const TypedSearch& c = GetParam();
    // The scene gets its own pickup and effect names, so the last two cases can list their results
    // in full. The other three search the built-in model tables.
    MenuScene scene({"Gold Bar", "Money Bag", "Gold Watch"}, {"Fire", "FIRE_BIG", "Smoke"});
    scene.OpenEditor();
    HoldTab(scene);
    ASSERT_EQ(scene.Screen().CountWindows(sim::WindowKind::Search), 1u);
    // A new field starts at objects, and each Right moves one type on: three presses lead to
    // "Search Effects", four to "Search Pickups".
    for (int i = 0; i < c.rightPresses; ++i)
        scene.Tap(kVkRight);
    EXPECT_EQ(scene.WindowText(sim::WindowKind::Search, 0.5f, 0.435f), c.title);
    scene.Type(c.typed);
    scene.Tap(kVkReturn);

    Editor& editor = Editor::Get();
    // SearchResults holds all matches, whatever part of them the menu shows.
    EXPECT_EQ(SearchResults, c.expected);
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::Search), 0u) << "the field closed";
    EXPECT_FALSE(EditorUI::InputState::Get().TextEntry());
    EXPECT_FALSE(editor.searchRequest);
    EXPECT_TRUE(EditorUI::InputState::Get().Busy())
        << "the Return that confirmed must not also choose a row";
    const sim::ScreenView view = scene.Screen();
    EXPECT_EQ(view.menu.title, "Results");
    EXPECT_EQ(view.menu.counter, "1/" + std::to_string(c.expected.size()));
    // A page shows ten rows at most. With three results all three are compared; with more than
    // ten, as for "barrel", only the first ten are, while the counter still gives the full number.
    const std::size_t shown = std::min<std::size_t>(10, c.expected.size());
    EXPECT_EQ(ShownCaptions(scene),
              std::vector<std::string>(c.expected.begin(), c.expected.begin() + shown));
    EXPECT_EQ(scene.manager.Stack().size(), 2u) << "over the main menu";
}

// "fire" finds only "FIRE_BIG", since "Fire" is stored with lower-case letters. The empty text for
// pickups confirms at once and lists the whole catalogue.
INSTANTIATE_TEST_SUITE_P(
    FiveCatalogues, SearchByKeys,
    testing::Values(
        TypedSearch{0, "Search Objects", "barrel", Containing(ObjectModelCatalogue, "BARREL")},
        TypedSearch{1, "Search Peds", "cow", Containing(PedModelCatalogue, "COW")},
        TypedSearch{2, "Search Vehicles", "wagon", Containing(VehicleModelCatalogue, "WAGON")},
        TypedSearch{3, "Search Effects", "fire", {"FIRE_BIG"}},
        TypedSearch{4, "Search Pickups", "", {"Gold Bar", "Money Bag", "Gold Watch"}}));

// A search without a match must leave the player where they were: the field stays open and takes
// text, the request is cleared, and no "Results" menu covers the main menu.
TEST(SearchField, NoMatchTintsTheFieldAndKeepsItOpenUntilBackspace) {
    MenuScene scene;
    scene.OpenEditor();
    HoldTab(scene);
    scene.Type("QQXQQ");
    scene.Tap(kVkReturn);
    Editor& editor = Editor::Get();
    EXPECT_EQ(scene.Window(sim::WindowKind::Search).boxColour, (sim::Colour{255, 160, 160, 255}));
    EXPECT_TRUE(EditorUI::InputState::Get().TextEntry()) << "the field stays for another try";
    EXPECT_FALSE(editor.searchRequest);
    EXPECT_EQ(scene.TopTitle(), "Kestrin");
    EXPECT_TRUE(SearchResults.empty());
    scene.Type("Q");
    EXPECT_EQ(scene.Window(sim::WindowKind::Search).boxColour, (sim::Colour{255, 160, 160, 255}))
        << "typing more keeps the tint";
    // Deleting a letter is what takes the tint away. The field turns white although the shortened
    // text has not been searched yet.
    scene.Tap(kVkBackspace);
    EXPECT_EQ(scene.Window(sim::WindowKind::Search).boxColour, (sim::Colour{255, 255, 255, 255}));
}

// The order is objects, peds, vehicles, effects, pickups, and it closes into a ring: Left from
// objects leads to pickups, and Right from pickups leads back to objects.
TEST(SearchField, LeftAndRightWrapOverTheFiveTypes) {
    MenuScene scene;
    scene.OpenEditor();
    HoldTab(scene);
    const struct {
        int key;
        const char* title;
    } steps[] = {{kVkLeft, "Search Pickups"}, {kVkRight, "Search Objects"},
                 {kVkRight, "Search Peds"},   {kVkLeft, "Search Objects"},
                 {kVkLeft, "Search Pickups"}, {kVkLeft, "Search Effects"}};
    for (const auto& step : steps) {
        scene.Tap(step.key);
        EXPECT_EQ(scene.WindowText(sim::WindowKind::Search, 0.5f, 0.435f), step.title);
    }
    // The last step left the field at effects. Closing it with Escape and opening a new one must
    // show effects again, not objects.
    scene.Tap(uitest::kVkEscape);
    HoldTab(scene);
    EXPECT_EQ(scene.WindowText(sim::WindowKind::Search, 0.5f, 0.435f), "Search Effects")
        << "the type outlives the field";
}

// A results menu is built for one search and belongs to the manager only while it is on the stack.
// The number of registered menus shows this: one more while "Results" is open, the old number once
// Tab has replaced it.
TEST(SearchField, TabOverResultsReplacesThemWithANewFieldAndReleasesThem) {
    MenuScene scene;
    scene.OpenEditor();
    const std::size_t staticMenus = scene.manager.Menus().size();
    HoldTab(scene);
    scene.Type("barrel");
    scene.Tap(kVkReturn);
    ASSERT_EQ(scene.TopTitle(), "Results");
    // Kept only to ask the manager about it later. The menu is released further down, so the
    // pointer must not be followed after that.
    const EditorUI::Menu* results = scene.manager.GetTopMenu();
    EXPECT_EQ(scene.manager.Menus().size(), staticMenus + 1);

    EditorUI::InputState::Get().AcceptReleased(); // the accept control was let go
    HoldTab(scene);
    EXPECT_EQ(scene.TopTitle(), "Kestrin");
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::Search), 1u);
    EXPECT_FALSE(scene.manager.IsRegistered(results)) << "released once off the stack";
    EXPECT_EQ(scene.manager.Menus().size(), staticMenus);
}

TEST(SearchField, ResultsLeftByBackAreReleasedAndASecondSearchBuildsANewMenu) {
    MenuScene scene;
    scene.OpenEditor();
    const std::size_t staticMenus = scene.manager.Menus().size();
    // Three rounds, with the count compared after each: a results menu that stayed registered
    // would raise it by one in every round.
    for (int round = 0; round < 3; ++round) {
        HoldTab(scene);
        scene.Type("chair");
        scene.Tap(kVkReturn);
        ASSERT_EQ(scene.TopTitle(), "Results");
        // TopRows counts all rows of the menu, not just the page on screen, so it can be compared
        // with the full number of matches.
        EXPECT_EQ(scene.TopRows(),
                  static_cast<int>(Containing(ObjectModelCatalogue, "CHAIR").size()));
        // The Return that confirmed the search left the input state busy. Reporting the accept
        // control as released ends that before the Back key is pressed.
        EditorUI::InputState::Get().AcceptReleased();
        scene.Press(uitest::kVkNumpad0);
        EXPECT_EQ(scene.TopTitle(), "Kestrin");
        EXPECT_EQ(scene.manager.Menus().size(), staticMenus) << "round " << round;
    }
}

} // namespace
