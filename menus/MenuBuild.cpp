#include "menus/MenuBuild.h"

namespace menubuild {

EditorUI::Menu* ListMenu(EditorUI::MenuManager& manager, std::string title) {
    return manager.Register(std::make_unique<EditorUI::Menu>(
        std::make_unique<EditorUI::MenuItemListTitle>(std::move(title))));
}

EditorUI::Menu* PlainMenu(EditorUI::MenuManager& manager, std::string title) {
    return manager.Register(std::make_unique<EditorUI::Menu>(
        std::make_unique<EditorUI::MenuItemTitle>(std::move(title))));
}

void AddSubmenu(EditorUI::Menu& menu, std::string caption, EditorUI::Menu* submenu) {
    menu.AddItem(std::make_unique<EditorUI::MenuItemMenu>(std::move(caption), submenu));
}

} // namespace menubuild
