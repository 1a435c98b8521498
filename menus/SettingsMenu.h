#pragma once
// "Settings": the free camera's field of view and speed, the fine-tuning
// speed, the debug read-outs and saving them to Kestrin/settings.xml.
#include "ui/Menu.h"
#include "ui/MenuManager.h"
#include "ui/MenuValueItems.h"

EditorUI::Menu* BuildSettingsMenu(EditorUI::MenuManager& manager);

// Steps of 1.0, no bound.
class EditorCameraFov : public EditorUI::MenuItemSwitchablefloat {
public:
    using MenuItemSwitchablefloat::MenuItemSwitchablefloat;
    void Right() override;
    void Left() override;
};

// Steps of 0.05, taken only while the old value is below 2.0 (Right) or
// above 0.5 (Left). Shows the editor's speed, whoever changed it.
class EditorCameraSpeed : public EditorUI::MenuItemSwitchablefloat {
public:
    using MenuItemSwitchablefloat::MenuItemSwitchablefloat;
    void Right() override;
    void Left() override;
    void Refresh() override;
};

// Steps of 0.05, taken only while the old value is below 2.0 (Right) or,
// as a double, above 0.05 (Left).
class EditorRotationSpeed : public EditorUI::MenuItemSwitchablefloat {
public:
    using MenuItemSwitchablefloat::MenuItemSwitchablefloat;
    void Right() override;
    void Left() override;
};

// The four switches: each inverts its editor flag.
class SetClearPedPoolOnLoad : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
};

class SetDebugCameraPosition : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
};

class SetDebugScenariosPosition : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
};

class SetDebugHash : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
};

// "Save settings": writes the file with the free camera's base speed.
class MenuSaveSettings : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};
