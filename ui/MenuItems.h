#pragma once
// The menu entry family: every row of every menu, and every menu's title.
// Return calls Activate, Right and Left call Right and Left, and every frame
// Refresh copies the model's value into the entry. The concrete menus derive
// one small class per action from these bases.
#include "ui/MenuItemKind.h"

#include <cstdint>
#include <string>

namespace EditorUI {

class Menu;

class MenuItemBase {
public:
    explicit MenuItemBase(std::string caption) : caption(std::move(caption)) {}
    virtual ~MenuItemBase() = default;
    MenuItemBase(const MenuItemBase&) = delete;
    MenuItemBase& operator=(const MenuItemBase&) = delete;

    virtual int GetKind() const { return KindBase; }
    // Draws the entry at (x, y); titles ignore both.
    virtual void Draw(float y, float x, bool highlighted);
    virtual void Activate() {}
    virtual void Right() {}
    virtual void Left() {}
    virtual void Refresh() {}
    virtual std::string GetCaption() const { return ""; }
    virtual int GetItemCount() const { return 0; }
    virtual int GetCursorPosition() const { return 0; }

    // Shows a short message in the middle of the screen for one second.
    void ShowStatus(const std::string& text);

    // Box size as fractions of the screen; the height also sets the text size.
    float width = 0.0f;
    float height = 0.0f;
    // Caption x offset from the row's x.
    float textOffset = 0.0f;
    EntryColours colours;
    // The menu the entry was added to; not owned.
    Menu* owner = nullptr;
    // Given by that menu when the entry was added: the menu's highlight
    // remembers its entry by this key (0: not added through Menu::AddItem).
    std::uint64_t key = 0;
    std::string caption;
};

// A menu's title: the header picture with the caption in chalk.
class MenuItemTitle : public MenuItemBase {
public:
    explicit MenuItemTitle(std::string caption);
    int GetKind() const override { return KindTitle; }
    std::string GetCaption() const override { return caption; }
};

// A title that also shows "position/count" of the highlighted entry.
class MenuItemListTitle : public MenuItemTitle {
public:
    using MenuItemTitle::MenuItemTitle;
    int GetKind() const override { return KindListTitle; }
    int GetItemCount() const override { return count; }
    int GetCursorPosition() const override { return position; }

    // Written by Menu::Draw every frame: 1-based cursor position, entry count.
    int position = 0;
    int count = 0;
};

// A plain row.
class MenuItemDefault : public MenuItemBase {
public:
    explicit MenuItemDefault(std::string caption);
    int GetKind() const override { return KindDefault; }
    std::string GetCaption() const override { return caption; }
};

// Alphas of value texts are drawn at 10/11 of the pair's text alpha.
int ValueAlpha(int alpha);

} // namespace EditorUI
