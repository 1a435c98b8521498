#include "ui/MenuPaging.h"

#include <algorithm>

namespace EditorUI {

int RowsOnLastPage(int entryCount) {
    const int rest = entryCount % kRowsPerPage;
    return rest == 0 ? kRowsPerPage : rest;
}

int LastPage(int entryCount) {
    return entryCount % kRowsPerPage == 0 ? entryCount / kRowsPerPage - 1
                                          : entryCount / kRowsPerPage;
}

int RowsOnPage(int entryCount, int page) {
    return page == LastPage(entryCount) ? RowsOnLastPage(entryCount) : kRowsPerPage;
}

MenuCursor MoveUp(MenuCursor cursor, int entryCount) {
    if (cursor.row != 0)
        return {cursor.row - 1, cursor.page};
    if (cursor.page == 0)
        return {RowsOnLastPage(entryCount) - 1, LastPage(entryCount)};
    return {kRowsPerPage - 1, cursor.page - 1};
}

MenuCursor MoveDown(MenuCursor cursor, int entryCount) {
    const int row = cursor.row + 1;
    if (row != RowsOnPage(entryCount, cursor.page))
        return {row, cursor.page};
    if (cursor.page == LastPage(entryCount))
        return {0, 0};
    return {0, cursor.page + 1};
}

namespace {

MenuCursor OnPage(MenuCursor cursor, int page, int entryCount) {
    return {std::min(cursor.row, RowsOnPage(entryCount, page) - 1), page};
}

} // namespace

MenuCursor PageUp(MenuCursor cursor, int entryCount) {
    const int last = LastPage(entryCount);
    // A cursor left past the end by a list that shrank comes back to the
    // last page.
    const int page = cursor.page <= 0 ? last : std::min(cursor.page - 1, last);
    return OnPage(cursor, page, entryCount);
}

MenuCursor PageDown(MenuCursor cursor, int entryCount) {
    const int last = LastPage(entryCount);
    const int page = cursor.page >= last ? 0 : cursor.page + 1;
    return OnPage(cursor, page, entryCount);
}

} // namespace EditorUI
