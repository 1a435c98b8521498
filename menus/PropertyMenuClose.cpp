#include "menus/PropertyMenuClose.h"

#include "editor/Editor.h"
#include "ui/MenuManager.h"

bool IsPlacedList(const EditorUI::Menu* menu) {
    return menu != nullptr && dynamic_cast<const PlacedListTitle*>(menu->title.get()) != nullptr;
}

void RequestPropertyMenuClose(const EditorUI::Menu* property) {
    if (property == nullptr || property->manager == nullptr)
        return;
    const std::vector<EditorUI::Menu*>& stack = property->manager->Stack();
    if (stack.empty() || stack.back() != property)
        return;
    Editor& editor = Editor::Get();
    // A list of placed entities is never the bottom of the stack (the main
    // menu), so at most the property menu and that list go.
    if (stack.size() >= 2 && IsPlacedList(stack[stack.size() - 2]))
        editor.popTwoRequest = true;
    else
        editor.popOneRequest = true;
}
