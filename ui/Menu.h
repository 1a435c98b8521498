#pragma once
// One menu: a title entry and its entries, shown ten rows per page with one
// highlighted row. The menu owns its title and entries.
//
// The highlight is an entry, not a position: it is remembered by the key the
// menu gave the entry when it was added, so entries added, removed or moved
// in `entries` leave the same entry highlighted. When the highlighted entry
// has left the list, the entry now at its last position takes the highlight
// (the last entry when the list got shorter than that; the first one added
// to a menu seen empty). Its row and page follow from its position.
#include "ui/MenuItems.h"
#include "ui/MenuPaging.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace EditorUI {

class MenuManager;

class Menu {
public:
    explicit Menu(std::unique_ptr<MenuItemBase> title);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Adds an entry as the last row; the menu becomes its owner and gives it
    // a key of its own. Returns it.
    MenuItemBase* AddItem(std::unique_ptr<MenuItemBase> entry);
    template <class E> E* Add(std::unique_ptr<E> entry) {
        E* raw = entry.get();
        AddItem(std::move(entry));
        return raw;
    }

    // Draws the title and the current page; a page of fewer than ten rows
    // ends with the bottom bar.
    void Draw();
    // Reads the menu keys and acts on the highlighted entry; returns the
    // input delay in ms (0 for none).
    int HandleInput();

    // The highlight one row up or down, wrapping over the pages.
    void MoveUp();
    void MoveDown();
    // The highlight a whole page back or on (ui/MenuPaging.h).
    void PageUp();
    void PageDown();

    std::string TitleCaption() const { return title->GetCaption(); }
    int EntryCount() const { return static_cast<int>(entries.size()); }
    // The highlighted entry, or nullptr for a menu without entries.
    MenuItemBase* Highlighted() const;
    // Its position in `entries`; 0 for a menu without entries.
    int HighlightedIndex() const;
    // Its page and its row on that page.
    MenuCursor Cursor() const;
    // Highlights the entry at that position (clamped to the list).
    void HighlightAt(int index);
    // Highlights the entry when it is one of this menu's; otherwise nothing.
    void Highlight(const MenuItemBase* entry);

    std::unique_ptr<MenuItemBase> title;
    // Added to through AddItem (which gives the key); the rows may be
    // reordered or erased here directly.
    std::vector<std::unique_ptr<MenuItemBase>> entries;
    // Set when the menu is registered; not owned.
    MenuManager* manager = nullptr;
    // For a menu built for one opening: the menu whose leaving the stack
    // releases it (itself, or the menu it was built with). Null for the
    // menus that live as long as the manager.
    const Menu* releaseGroup = nullptr;

private:
    // The position of the highlighted entry, found by its key (see above);
    // -1 for a menu without entries.
    int FindHighlight() const;

    // The next key AddItem gives; keys are never reused within a menu.
    std::uint64_t nextKey_ = 1;
    // The highlighted entry's key (0 before anything was highlighted) and
    // where it was last found. Kept up to date by the const readers too.
    mutable std::uint64_t highlightKey_ = 0;
    mutable int highlightIndex_ = 0;
};

} // namespace EditorUI
