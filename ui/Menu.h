#pragma once
// One menu: a title entry and its entries, shown ten rows per page with one
// highlighted row. The menu owns its title and entries.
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

    // Adds an entry as the last row; the menu becomes its owner. Returns it.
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

    std::string TitleCaption() const { return title->GetCaption(); }
    int EntryCount() const { return static_cast<int>(entries.size()); }
    // The highlighted entry, or nullptr for a menu without entries.
    MenuItemBase* Highlighted() const;
    int HighlightedIndex() const { return page * kRowsPerPage + row; }

    std::unique_ptr<MenuItemBase> title;
    std::vector<std::unique_ptr<MenuItemBase>> entries;
    std::int32_t row = 0;
    std::int32_t page = 0;
    // Set when the menu is registered; not owned.
    MenuManager* manager = nullptr;
    // For a menu built for one opening: the menu whose leaving the stack
    // releases it (itself, or the menu it was built with). Null for the
    // menus that live as long as the manager.
    const Menu* releaseGroup = nullptr;
};

} // namespace EditorUI
