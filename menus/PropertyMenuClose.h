#pragma once
// Closing a property menu after its entity was deleted, through the
// Editor's pop requests: the property menu goes, and so does the list of
// placed entities it was chosen from when that list lies right under it (its
// captions are stale now). Nothing below them is popped, so the main menu and
// the hubs stay whatever the depth of the stack.
#include "ui/Menu.h"
#include "ui/MenuItems.h"

#include <string>

// The title of a list of placed entities ("Effects", "Edit Light", "Edit
// vehicle"): a counter title that marks the menu as such a list.
class PlacedListTitle : public EditorUI::MenuItemListTitle {
public:
    using EditorUI::MenuItemListTitle::MenuItemListTitle;
};

// Whether the menu is a list of placed entities.
bool IsPlacedList(const EditorUI::Menu* menu);

// Sets the pop-one request, or the pop-two request when `property` is on
// top of the stack with a list of placed entities right under it. Nothing
// when `property` is not the top menu.
void RequestPropertyMenuClose(const EditorUI::Menu* property);
