#pragma once
// Closing a property menu after its entity was deleted, through the
// Editor's pop requests: the property menu goes, and so does the list of
// placed entities it was chosen from when that list lies right under it (its
// captions are stale now). Nothing below them is popped, so the main menu and
// the hubs stay whatever the depth of the stack.
#include "editor_state/Editor.h"
#include "host/Vector3.h"
#include "ui/Menu.h"
#include "ui/MenuItems.h"

#include <functional>
#include <string>

// The title of a list of placed entities ("Effects", "Edit Light", "Edit
// vehicle", "Edit ped"): a counter title that marks the menu as such a list.
// A list whose rows are captioned with entity handles may say which handles
// are still placed; it is then closed once a row names one that is not.
class PlacedListTitle : public EditorUI::MenuItemListTitle {
public:
    using EditorUI::MenuItemListTitle::MenuItemListTitle;
    PlacedListTitle(const std::string& caption, std::function<bool(Handle)> placed)
        : EditorUI::MenuItemListTitle(caption), stillPlaced(std::move(placed)) {}

    std::function<bool(Handle)> stillPlaced; // empty: never stale
};

// Whether the menu is a list of placed entities.
bool IsPlacedList(const EditorUI::Menu* menu);

// Whether the menu is a list of placed entities with a row whose handle is
// no longer placed.
bool IsStalePlacedList(const EditorUI::Menu* menu);

// Pops the top menu when it is a stale list of placed entities (its entity
// was deleted from the property menu opened over it, or by a prompt); the
// main loop calls it once per pass, after serving the pop requests.
void CloseStalePlacedList(EditorUI::MenuManager& menus);

// The menus to pop to close `property`: two when it is on top of the stack
// with a list of placed entities right under it, one when it is on top
// alone, none when it is not the top menu.
MenuPops PropertyMenuPops(const EditorUI::Menu* property);
