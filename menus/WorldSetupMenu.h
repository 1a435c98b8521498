#pragma once
// "World setup" and its submenus "Time" and "IMAPS": snow, the Guarma
// horizon, trains, ambient peds and vehicles, the weather, the clock, the
// locks of all doors and the game's map areas. The entries edit the map's
// world settings (saved with the map) and act on the game at once; every
// entry that shows a world setting reads it back from the settings when it
// is refreshed, so a map that loads shows its own values.
#include "ui/Menu.h"
#include "ui/MenuManager.h"
#include "ui/MenuValueItems.h"

#include <cstdint>
#include <string>

// Built once with the static tree: "World setup" builds "Time" and "IMAPS".
EditorUI::Menu* BuildWorldSetupMenu(EditorUI::MenuManager& manager);
EditorUI::Menu* BuildTimeMenu(EditorUI::MenuManager& manager);
EditorUI::Menu* BuildImapsMenu(EditorUI::MenuManager& manager);

// Snow level 0 to 3, stepped by Right and Left and sent to the game.
class MenuSetSnowCoverage : public EditorUI::MenuItemSwitchableint {
public:
    using MenuItemSwitchableint::MenuItemSwitchableint;
    void Right() override;
    void Left() override;
    void Refresh() override;
};

class SetGuarmaHorizonState : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
    void Refresh() override;
};

// Switching trains off removes them at once; the main loop keeps removing
// them while the setting is on.
class SetTrains : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
    void Refresh() override;
};

// Switching off clears the ped pool (never the player's ped or its mount,
// nor a placed ped); switching on lets the population back in.
class SetNoPeds : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
    void Refresh() override;
};

// The weather index from -1 ("Default", the game's own weather) to the last
// row of the weather table.
class WeatherString : public EditorUI::MenuItemSwitchableString {
public:
    using MenuItemSwitchableString::MenuItemSwitchableString;
    void Right() override;
    void Left() override;
    void Refresh() override;
};

// Locks (state 2) or unlocks (state 0) the doors of every door model.
class SetDoorsStatus : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
    void Refresh() override;
};

// Moves the game clock by its hour delta.
class MenuItemTimeAdjust : public EditorUI::MenuItemDefault {
public:
    MenuItemTimeAdjust(std::string caption, std::int32_t hourDelta)
        : MenuItemDefault(std::move(caption)), hourDelta(hourDelta) {}
    void Activate() override;

    std::int32_t hourDelta;
};

// Pauses or resumes the game clock; the map keeps the choice.
class MenuItemTimePause : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
    void Refresh() override;
};

// One map area, captioned with its name: ticked while the game has it
// active; Return loads or removes it and shows what the game then reports.
class MenuItemSetIMAP : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
};
