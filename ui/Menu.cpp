#include "ui/Menu.h"

#include "ui/MenuBack.h"
#include "ui/MenuKeys.h"
#include "ui/MenuManager.h"
#include "ui/UiDraw.h"

#include "editor_state/Editor.h"

namespace EditorUI {

namespace {

constexpr int kAcceptDelayMs = 150;
constexpr int kBackDelayMs = 200;
constexpr float kMenuX = 0.02f;

} // namespace

Menu::Menu(std::unique_ptr<MenuItemBase> title) : title(std::move(title)) {}

MenuItemBase* Menu::AddItem(std::unique_ptr<MenuItemBase> entry) {
    entry->owner = this;
    entries.push_back(std::move(entry));
    return entries.back().get();
}

MenuItemBase* Menu::Highlighted() const {
    const int index = HighlightedIndex();
    if (index < 0 || index >= EntryCount())
        return nullptr;
    return entries[static_cast<std::size_t>(index)].get();
}

void Menu::Draw() {
    const int count = EntryCount();
    if (auto* listTitle = dynamic_cast<MenuItemListTitle*>(title.get())) {
        listTitle->position = page * kRowsPerPage + row + 1;
        listTitle->count = count;
    }
    float y = title->height + 0.05f;
    title->Draw(y, kMenuX, false);
    for (int i = 0; i < kRowsPerPage; ++i) {
        const int index = page * kRowsPerPage + i;
        if (index == count) {
            const float barY = y + 0.02f;
            constexpr Rgba white{255, 255, 255, 255};
            DrawMenuSprite("menu_textures", "scroller_left_bottom", 0.085f, barY, 0.125f, 0.025f,
                           white);
            DrawMenuSprite("menu_textures", "scroller_arrow_bottom", 0.1522f, barY, 0.01f, 0.025f,
                           white);
            DrawMenuSprite("menu_textures", "scroller_right_bottom", 0.22f, barY, 0.125f, 0.025f,
                           white);
            return;
        }
        if (index > count)
            return; // a cursor left past the end by a shrunken list draws nothing more
        MenuItemBase& entry = *entries[static_cast<std::size_t>(index)];
        entry.Draw(y, kMenuX, i == row);
        y += entry.height - entry.height * 0.025f;
    }
}

void Menu::MoveUp() {
    const int count = EntryCount();
    if (count == 0)
        return;
    const MenuCursor next = EditorUI::MoveUp({row, page}, count);
    row = next.row;
    page = next.page;
}

void Menu::MoveDown() {
    const int count = EntryCount();
    if (count == 0)
        return;
    const MenuCursor next = EditorUI::MoveDown({row, page}, count);
    row = next.row;
    page = next.page;
}

int Menu::HandleInput() {
    Editor& editor = Editor::Get();
    if (editor.textEntry || editor.focus)
        return 0;
    const MenuKeyFlags keys = PollMenuKeys();

    int delay = 0;
    if (keys.accept || keys.back || keys.up || keys.down) {
        PlayMenuSound();
        delay = keys.back ? kBackDelayMs : kAcceptDelayMs;
    }

    const int count = EntryCount();
    if (count > 0 && (keys.pageUp || keys.pageDown)) {
        MenuCursor cursor{row, page};
        if (keys.pageUp)
            cursor = PageUp(cursor, count);
        if (keys.pageDown)
            cursor = PageDown(cursor, count);
        row = cursor.row;
        page = cursor.page;
    }

    MenuItemBase* entry = Highlighted();
    if (entry != nullptr) {
        if (keys.left)
            entry->Left();
        if (keys.right)
            entry->Right();
    }

    if (keys.accept) {
        if (entry != nullptr)
            entry->Activate();
    } else if (keys.back) {
        if (manager != nullptr)
            ApplyBackRule(*manager);
    } else if (keys.up) {
        MoveUp();
    } else if (keys.down) {
        MoveDown();
    }
    return delay;
}

} // namespace EditorUI
