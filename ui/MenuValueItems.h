#pragma once
// Rows that show a value: a check box, a number or a text between arrows,
// and the row that opens a submenu.
#include "ui/MenuItems.h"

#include <cstdint>
#include <string>

namespace EditorUI {

class MenuItemSwitchable : public MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    int GetKind() const override { return KindSwitchable; }
    void Draw(float y, float x, bool highlighted) override;
    void Activate() override { value = !value; }

    bool value = false;
};

class MenuItemSwitchablefloat : public MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    int GetKind() const override { return KindSwitchableFloat; }
    void Draw(float y, float x, bool highlighted) override;

    float value = 0.0f;
};

class MenuItemSwitchableint : public MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    int GetKind() const override { return KindSwitchableInt; }
    void Draw(float y, float x, bool highlighted) override;

    std::int32_t value = 0;
};

class MenuItemSwitchableString : public MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    int GetKind() const override { return KindSwitchableString; }
    void Draw(float y, float x, bool highlighted) override;
    void SetValue(std::string text) { value = std::move(text); }

    std::string value = "None";
};

// Opens its submenu, when that menu is registered and the editor is not busy.
class MenuItemMenu : public MenuItemDefault {
public:
    MenuItemMenu(std::string caption, Menu* submenu)
        : MenuItemDefault(std::move(caption)), submenu(submenu) {}
    int GetKind() const override { return KindMenu; }
    void Activate() override;

    Menu* submenu; // not owned
};

} // namespace EditorUI
