#pragma once
// The steps every menu builder shares: a menu with its title entry,
// registered with the manager before its rows are added, and rows that open
// another menu.
#include "ui/Menu.h"
#include "ui/MenuManager.h"
#include "ui/MenuValueItems.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace menubuild {

// A new registered menu whose title shows the "position/count" counter.
EditorUI::Menu* ListMenu(EditorUI::MenuManager& manager, std::string title);
// A new registered menu with a plain title.
EditorUI::Menu* PlainMenu(EditorUI::MenuManager& manager, std::string title);

// Appends a row that opens `submenu` (built and registered before the row).
void AddSubmenu(EditorUI::Menu& menu, std::string caption, EditorUI::Menu* submenu);

// One row of class E per name, in order, captioned with a copy of the name.
template <class E> void AddRows(EditorUI::Menu& menu, std::span<const std::string_view> names) {
    menu.entries.reserve(menu.entries.size() + names.size());
    for (std::string_view name : names)
        menu.AddItem(std::make_unique<E>(std::string(name)));
}

} // namespace menubuild
