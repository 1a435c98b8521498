#pragma once
// Rows and pages of a menu shown ten entries per page, and how the
// highlighted position moves over them.

namespace EditorUI {

constexpr int kRowsPerPage = 10;

// The highlighted entry is entries[page * 10 + row].
struct MenuCursor {
    int row = 0;
    int page = 0;
    bool operator==(const MenuCursor&) const = default;
};

// Rows on the last page of n entries: n mod 10, or 10 when that is 0.
int RowsOnLastPage(int entryCount);
// The last page of n entries, 0 based.
int LastPage(int entryCount);
// Rows shown on the cursor's page.
int RowsOnPage(int entryCount, int page);

// One row up; from the top of page 0 to the last row of the last page, from
// the top of another page to row 9 of the page before.
MenuCursor MoveUp(MenuCursor cursor, int entryCount);
// One row down; past the page's last row to row 0 of the next page, or of
// page 0 from the last page.
MenuCursor MoveDown(MenuCursor cursor, int entryCount);
// A whole page back or on, wrapping between the first and the last page; the
// row stays where it was unless the new page is shorter.
MenuCursor PageUp(MenuCursor cursor, int entryCount);
MenuCursor PageDown(MenuCursor cursor, int entryCount);

} // namespace EditorUI
