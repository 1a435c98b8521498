// A menu's highlight is an entry: rows rebuilt, reordered or removed under it
// leave it on the same entry, and when that entry goes the one now in its
// place (or the last one) takes over; paging goes on from where it is.
#include "ui/Menu.h"
#include "ui/MenuItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

using EditorUI::Menu;
using EditorUI::MenuCursor;
using EditorUI::MenuItemDefault;
using EditorUI::MenuItemTitle;

namespace {

// Captions count from 1 and positions from 0, so Entry(n) starts out at position n - 1. As rows
// move, the caption is what tells the tests which entry they are looking at.
std::string Entry(int n) {
    return "Entry " + std::to_string(n);
}

// A menu of `count` rows "Entry 1" ... with the highlight on `highlighted`
// (1-based).
std::unique_ptr<Menu> ListWithHighlight(int count, int highlighted) {
    auto menu = std::make_unique<Menu>(std::make_unique<MenuItemTitle>("List"));
    for (int n = 1; n <= count; ++n)
        menu->AddItem(std::make_unique<MenuItemDefault>(Entry(n)));
    // Comes after the rows are added, because a position is clamped to the list as it is at the
    // time of the call. A `highlighted` of 12 becomes position 11, which is row 1 of page 1.
    menu->HighlightAt(highlighted - 1);
    return menu;
}

// Gives a text for an empty menu too, so the tests can compare it like any caption and need no
// null check of their own.
std::string HighlightedCaption(const Menu& menu) {
    const EditorUI::MenuItemBase* entry = menu.Highlighted();
    return entry == nullptr ? "<none>" : entry->GetCaption();
}

// Erases the rows [first, last) (0-based positions).
void EraseRows(Menu& menu, int first, int last) {
    // Works on the row vector directly, and the menu is not told. The entries are owned by the
    // vector, so the erased ones are destroyed here, the highlighted one included if it is in the
    // range.
    menu.entries.erase(menu.entries.begin() + first, menu.entries.begin() + last);
}

void EraseCaption(Menu& menu, const std::string& caption) {
    // Compares the whole caption, so removing "Entry 2" leaves "Entry 20" alone.
    std::erase_if(menu.entries, [&](const auto& e) { return e->GetCaption() == caption; });
}

using Rebuild = std::function<void(Menu&)>;

TEST(MenuHighlight, StaysOnItsEntryWhenTheRowsAreRebuiltAroundIt) {
    struct Case {
        const char* name;
        int highlighted;
        Rebuild rebuild;
        MenuCursor cursor; // where the same entry is now
    };
    // Cursors are written {row, page}. Reversing 25 rows takes entry 12 from position 11 to 25 -
    // 12 = 13, row 3 of page 1. Removing the first ten takes entry 25 from position 24 to 14, row
    // 4 of page 1.
    const Case cases[] = {
        {"reversed", 12, [](Menu& m) { std::reverse(m.entries.begin(), m.entries.end()); }, {3, 1}},
        {"rows before it removed", 25, [](Menu& m) { EraseRows(m, 0, 10); }, {4, 1}},
        {"rows after it removed", 3, [](Menu& m) { EraseRows(m, 5, 25); }, {2, 0}},
        {"moved to the front",
         18,
         [](Menu& m) {
             // Brings position 17, entry 18, to the front and shifts the 17 rows before it back by
             // one.
             std::rotate(m.entries.begin(), m.entries.begin() + 17, m.entries.begin() + 18);
         },
         {0, 0}},
        {"rows added before it",
         9,
         [](Menu& m) {
             for (int n = 26; n <= 40; ++n)
                 m.AddItem(std::make_unique<MenuItemDefault>(Entry(n)));
             // Turns the 15 rows just appended to the front, so entry 9 moves from position 8 to
             // 23, row 3 of page 2.
             std::rotate(m.entries.begin(), m.entries.begin() + 25, m.entries.end());
         },
         {3, 2}},
        {"sorted by caption and some removed",
         21,
         [](Menu& m) {
             EraseCaption(m, Entry(2));
             EraseCaption(m, Entry(20));
             // Sorts as text, where "Entry 10" comes before "Entry 3". Entries 2 and 20 would have
             // stood just before 21; without them it lands at position 11 instead of 13.
             std::sort(m.entries.begin(), m.entries.end(), [](const auto& a, const auto& b) {
                 return a->GetCaption() < b->GetCaption();
             });
         },
         // Entry 1, 10..19, 21: the twelfth row.
         {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto menu = ListWithHighlight(25, c.highlighted);
        // The rows change with no call on the highlight, so the first query below has to find the
        // entry's new place.
        c.rebuild(*menu);
        EXPECT_EQ(HighlightedCaption(*menu), Entry(c.highlighted));
        EXPECT_EQ(menu->Cursor(), c.cursor);
        EXPECT_EQ(menu->HighlightedIndex(), c.cursor.page * EditorUI::kRowsPerPage + c.cursor.row);
    }
}

TEST(MenuHighlight, WhenItsEntryLeavesTheEntryInItsPlaceTakesOver) {
    struct Case {
        const char* name;
        int highlighted;
        Rebuild rebuild;
        std::string expected;
        MenuCursor cursor;
    };
    // The position is kept and then limited to the list. Entry 14 leaves position 13 to entry 15.
    // With entry 25 gone, position 24 is past the end and becomes 23. Cutting the list to 12 rows
    // takes position 23 down to 11, row 1 of page 1.
    const Case cases[] = {
        {"removed from the middle",
         14,
         [](Menu& m) { EraseCaption(m, Entry(14)); },
         Entry(15),
         {3, 1}},
        {"the last removed", 25, [](Menu& m) { EraseCaption(m, Entry(25)); }, Entry(24), {3, 2}},
        // The list got shorter than its position: the last entry, on the
        // last page, never a page past the end.
        {"the tail removed with it", 24, [](Menu& m) { EraseRows(m, 12, 25); }, Entry(12), {1, 1}},
        {"every row replaced",
         7,
         [](Menu& m) {
             m.entries.clear();
             // Nine new rows still cover the old position 6, so the seventh, "New 7", takes over
             // although no former entry is left.
             for (int n = 1; n <= 9; ++n)
                 m.AddItem(std::make_unique<MenuItemDefault>("New " + std::to_string(n)));
         },
         "New 7",
         {6, 0}},
        {"every row removed", 7, [](Menu& m) { m.entries.clear(); }, "<none>", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto menu = ListWithHighlight(25, c.highlighted);
        c.rebuild(*menu);
        EXPECT_EQ(HighlightedCaption(*menu), c.expected);
        EXPECT_EQ(menu->Cursor(), c.cursor);
    }
}

TEST(MenuHighlight, TheTakenOverEntryIsKeptThroughTheNextRebuild) {
    auto menu = ListWithHighlight(25, 14);
    EraseCaption(*menu, Entry(14));
    // Reading the highlight here settles it on entry 15 before the rows move again. The reversal
    // then puts entry 15 at position 10 and entry 11 at the old position 13, so a highlight that
    // kept to its position would fail below.
    ASSERT_EQ(HighlightedCaption(*menu), Entry(15));
    std::reverse(menu->entries.begin(), menu->entries.end());
    EXPECT_EQ(HighlightedCaption(*menu), Entry(15));
}

TEST(MenuHighlight, AnEmptiedMenuHighlightsItsFirstNewRow) {
    auto menu = ListWithHighlight(25, 19);
    menu->entries.clear();
    // The menu has to forget its old position 18 while it is empty. Were that kept and clamped,
    // the two rows added later would highlight "Second" rather than "Only".
    EXPECT_EQ(menu->Highlighted(), nullptr);
    EXPECT_EQ(menu->HighlightedIndex(), 0);
    menu->MoveDown(); // nothing to move over
    menu->PageUp();
    EXPECT_EQ(menu->Cursor(), (MenuCursor{0, 0}));
    menu->AddItem(std::make_unique<MenuItemDefault>("Only"));
    menu->AddItem(std::make_unique<MenuItemDefault>("Second"));
    EXPECT_EQ(HighlightedCaption(*menu), "Only");
}

// Paging after a rebuild starts from the entry's new place.
TEST(MenuHighlight, PagingGoesOnFromTheEntrysNewPlace) {
    struct Case {
        const char* name;
        int highlighted;
        Rebuild rebuild;
        bool down;
        std::string expected;
    };
    // Paging keeps the row and wraps at either end. In the first two cases only pages 0 and 1 are
    // left, so up and down both lead from row 1 of page 1 to entry 2. In the last, entry 30 is at
    // position 5 after the reverse, and a page down reaches position 15, entry 20.
    const Case cases[] = {
        // Was page 3 row 3; now the last entry, page 1 row 1.
        {"page up after the tail went", 34, [](Menu& m) { EraseRows(m, 12, 35); }, false, Entry(2)},
        {"page down after the tail went", 34, [](Menu& m) { EraseRows(m, 12, 35); }, true,
         Entry(2)},
        // Entry 25 moved from page 2 to page 1 (row 4).
        {"page up after rows before it went", 25, [](Menu& m) { EraseRows(m, 0, 10); }, false,
         Entry(15)},
        {"page down after a reverse", 30,
         [](Menu& m) { std::reverse(m.entries.begin(), m.entries.end()); }, true, Entry(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto menu = ListWithHighlight(35, c.highlighted);
        c.rebuild(*menu);
        if (c.down)
            menu->PageDown();
        else
            menu->PageUp();
        EXPECT_EQ(HighlightedCaption(*menu), c.expected);
    }
}

TEST(MenuHighlight, OnlyItsOwnEntriesCanBeHighlighted) {
    auto menu = ListWithHighlight(5, 3);
    auto other = ListWithHighlight(5, 1);
    // This entry has the same caption as one in `menu`, so the refusal shows that the entry itself
    // is looked up and not its text.
    menu->Highlight(other->entries[4].get());
    EXPECT_EQ(HighlightedCaption(*menu), Entry(3));
    menu->Highlight(menu->entries[4].get());
    EXPECT_EQ(HighlightedCaption(*menu), Entry(5));
    // Positions are limited at both ends: 99 becomes 4 in this list of five, and -3 becomes 0.
    menu->HighlightAt(99);
    EXPECT_EQ(HighlightedCaption(*menu), Entry(5)) << "clamped to the list";
    menu->HighlightAt(-3);
    EXPECT_EQ(HighlightedCaption(*menu), Entry(1));
}

} // namespace
