#pragma once
// The main menu's map rows: "Save Map" (the name field), "Load map" (the
// "Maps" list of Kestrin/Maps, built anew at each opening) and "Unload map"
// (the confirmation window).
#include "ui/Menu.h"
#include "ui/MenuItems.h"
#include "ui/MenuManager.h"

#include <string>

// A new "Maps" menu: one row per file of Kestrin/Maps (folders left out), in
// the order the folder lists them. Released once it has left the menu stack.
EditorUI::Menu* BuildMapsMenu(EditorUI::MenuManager& manager);

// The name "Save Map" offers for the current map: the part after the last
// "/", cut before its last ".".
std::string OfferedMapName(const std::string& currentMapName);

// Whether a whole map may be loaded or unloaded now: only while nothing is
// being placed and nothing is selected.
bool MapChangeAllowed();

class MenuSaveSelect : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

class CallLoadMapList : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

class MenuUnloadMap : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

// One file of the "Maps" list; loads "Kestrin/Maps/" + its caption.
class MenuLoadMap : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};
