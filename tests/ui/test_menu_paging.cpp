// Row and page arithmetic of menus shown ten rows per page.
#include "ui/MenuPaging.h"

#include <gtest/gtest.h>

using namespace EditorUI;

TEST(MenuPaging, LastPageAndItsRows) {
    struct Case {
        int entries;
        int lastPage;
        int rowsOnLast;
    };
    const Case cases[] = {{1, 0, 1},  {9, 0, 9},   {10, 0, 10}, {11, 1, 1},
                          {12, 1, 2}, {20, 1, 10}, {21, 2, 1},  {100, 9, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        EXPECT_EQ(LastPage(c.entries), c.lastPage);
        EXPECT_EQ(RowsOnLastPage(c.entries), c.rowsOnLast);
    }
}

TEST(MenuPaging, UpAndDownWrapOverPages) {
    struct Case {
        int entries;
        MenuCursor from;
        bool down;
        MenuCursor to;
    };
    const Case cases[] = {
        {12, {9, 0}, true, {0, 1}},  // off the first page onto the second
        {12, {1, 1}, true, {0, 0}},  // past the last row back to the top
        {12, {0, 0}, false, {1, 1}}, // above the top to the last row
        {12, {0, 1}, false, {9, 0}}, // above page 1 to the bottom of page 0
        {12, {4, 0}, true, {5, 0}},  {12, {4, 0}, false, {3, 0}},
        {20, {9, 1}, true, {0, 0}}, // a full last page wraps after row 9
        {20, {0, 0}, false, {9, 1}}, {21, {9, 1}, true, {0, 2}}, // onto the single row of page 2
        {21, {0, 2}, true, {0, 0}},  {21, {0, 0}, false, {0, 2}},
        {1, {0, 0}, true, {0, 0}},   {1, {0, 0}, false, {0, 0}},
        {10, {9, 0}, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries from row " << c.from.row
                                        << " page " << c.from.page << (c.down ? " down" : " up"));
        const MenuCursor got = c.down ? MoveDown(c.from, c.entries) : MoveUp(c.from, c.entries);
        EXPECT_EQ(got.row, c.to.row);
        EXPECT_EQ(got.page, c.to.page);
    }
}

TEST(MenuPaging, PageKeysKeepTheCursorInsideTheList) {
    struct Case {
        int entries;
        MenuCursor from;
        bool down;
        MenuCursor to;
    };
    const Case cases[] = {
        {21, {5, 0}, true, {5, 1}},
        {21, {5, 1}, true, {0, 2}},  // page 2 has one row
        {21, {0, 2}, true, {0, 0}},  // wraps to the first page
        {21, {7, 0}, false, {0, 2}}, // wraps back to the last page
        {21, {7, 1}, false, {7, 0}},
        {12, {9, 0}, true, {1, 1}},
        {5, {3, 0}, true, {3, 0}}, // one page: nowhere to go
        {5, {3, 0}, false, {3, 0}},
        {12, {4, 3}, false, {1, 1}}, // left past the end by a list that shrank
        {12, {4, 3}, true, {4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.entries << " entries from row " << c.from.row << " page " << c.from.page);
        const MenuCursor got = c.down ? PageDown(c.from, c.entries) : PageUp(c.from, c.entries);
        EXPECT_EQ(got.row, c.to.row);
        EXPECT_EQ(got.page, c.to.page);
        EXPECT_LT(got.row, RowsOnPage(c.entries, got.page));
    }
}
