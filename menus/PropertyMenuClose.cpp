#include "menus/PropertyMenuClose.h"

#include "menus/PropertyRows.h"

#include "editor_state/Editor.h"
#include "ui/MenuManager.h"

bool IsPlacedList(const EditorUI::Menu* menu) {
    return menu != nullptr && dynamic_cast<const PlacedListTitle*>(menu->title.get()) != nullptr;
}

bool IsStalePlacedList(const EditorUI::Menu* menu) {
    if (menu == nullptr)
        return false;
    const auto* title = dynamic_cast<const PlacedListTitle*>(menu->title.get());
    if (title == nullptr || !title->stillPlaced)
        return false;
    for (const auto& entry : menu->entries) {
        const std::optional<Handle> handle = menurows::ParseHandle(entry->GetCaption());
        if (handle && !title->stillPlaced(*handle))
            return true;
    }
    return false;
}

void CloseStalePlacedList(EditorUI::MenuManager& menus) {
    // A list is never the bottom menu; the check keeps the main menu all the same.
    if (menus.Stack().size() > 1 && IsStalePlacedList(menus.GetTopMenu()))
        menus.Pop();
}

MenuPops PropertyMenuPops(const EditorUI::Menu* property) {
    if (property == nullptr || property->manager == nullptr)
        return MenuPops::None;
    const std::vector<EditorUI::Menu*>& stack = property->manager->Stack();
    if (stack.empty() || stack.back() != property)
        return MenuPops::None;
    // A list of placed entities is never the bottom of the stack (the main
    // menu), so at most the property menu and that list go.
    if (stack.size() >= 2 && IsPlacedList(stack[stack.size() - 2]))
        return MenuPops::Two;
    return MenuPops::One;
}
