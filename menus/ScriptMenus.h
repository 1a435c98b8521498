#pragma once
// Attaching a script file of "Kestrin/scripts" to the selected object or ped
// or to the editor's current light: the "Attach script" entries (showing the
// script) open a "Scripts" list of the folder's files; choosing one attaches
// it and closes the list. "Detach script" removes it. An attached script runs
// from the next closing of the editor on.
#include "ui/Menu.h"
#include "ui/MenuManager.h"
#include "ui/MenuValueItems.h"

#include <string>

// The "Scripts" lists, built anew at every opening (released once closed).
EditorUI::Menu* BuildObjectScriptsMenu(EditorUI::MenuManager& manager);
EditorUI::Menu* BuildPedScriptsMenu(EditorUI::MenuManager& manager);
EditorUI::Menu* BuildLightScriptsMenu(EditorUI::MenuManager& manager);

// The value an "Attach script" entry shows for the current light: its script
// name, or "none".
std::string LightScriptShown();

class AttachScriptToObject : public EditorUI::MenuItemSwitchableString {
public:
    explicit AttachScriptToObject(std::string caption);
    void Activate() override;
    void Refresh() override;
};

class DetachScriptToObject : public EditorUI::MenuItemSwitchableString {
public:
    using MenuItemSwitchableString::MenuItemSwitchableString;
    void Activate() override;
};

class SetObjectScript : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

class AttachScriptToPed : public EditorUI::MenuItemSwitchableString {
public:
    explicit AttachScriptToPed(std::string caption);
    void Activate() override;
    void Refresh() override;
};

class DetachScriptToPed : public EditorUI::MenuItemSwitchableString {
public:
    using MenuItemSwitchableString::MenuItemSwitchableString;
    void Activate() override;
};

class SetPedScript : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

class AttachScriptToLight : public EditorUI::MenuItemSwitchableString {
public:
    using MenuItemSwitchableString::MenuItemSwitchableString;
    void Activate() override;
    void Refresh() override;
};

class DetachScriptToLight : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

class SetLightScript : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};
