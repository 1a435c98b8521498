#include "ui/Menu.h"

#include "ui/InputState.h"
#include "ui/MenuBack.h"
#include "ui/MenuKeys.h"
#include "ui/MenuManager.h"
#include "ui/UiDraw.h"

#include <algorithm>

namespace EditorUI {

namespace {

constexpr int kAcceptDelayMs = 150;
constexpr int kBackDelayMs = 200;
constexpr float kMenuX = 0.02f;

} // namespace

Menu::Menu(std::unique_ptr<MenuItemBase> title) : title(std::move(title)) {}

MenuItemBase* Menu::AddItem(std::unique_ptr<MenuItemBase> entry) {
    entry->owner = this;
    entry->key = nextKey_++;
    entries.push_back(std::move(entry));
    return entries.back().get();
}

int Menu::FindHighlight() const {
    const int count = EntryCount();
    if (count == 0) {
        highlightIndex_ = 0; // the first entry added next takes it
        return -1;
    }
    const auto keyAt = [this](int index) { return entries[static_cast<std::size_t>(index)]->key; };
    if (highlightIndex_ < count && keyAt(highlightIndex_) == highlightKey_)
        return highlightIndex_;
    for (int i = 0; i < count; ++i)
        if (keyAt(i) == highlightKey_) {
            highlightIndex_ = i;
            return i;
        }
    // The entry has left the list: the one now in its place takes over.
    highlightIndex_ = std::min(highlightIndex_, count - 1);
    highlightKey_ = keyAt(highlightIndex_);
    return highlightIndex_;
}

MenuItemBase* Menu::Highlighted() const {
    const int index = FindHighlight();
    return index < 0 ? nullptr : entries[static_cast<std::size_t>(index)].get();
}

int Menu::HighlightedIndex() const {
    return std::max(FindHighlight(), 0);
}

MenuCursor Menu::Cursor() const {
    const int index = HighlightedIndex();
    return {index % kRowsPerPage, index / kRowsPerPage};
}

void Menu::HighlightAt(int index) {
    const int count = EntryCount();
    if (count == 0)
        return;
    highlightIndex_ = std::clamp(index, 0, count - 1);
    highlightKey_ = entries[static_cast<std::size_t>(highlightIndex_)]->key;
}

void Menu::Highlight(const MenuItemBase* entry) {
    for (int i = 0; i < EntryCount(); ++i)
        if (entries[static_cast<std::size_t>(i)].get() == entry) {
            HighlightAt(i);
            return;
        }
}

void Menu::Draw() {
    const int count = EntryCount();
    const MenuCursor cursor = Cursor();
    if (auto* listTitle = dynamic_cast<MenuItemListTitle*>(title.get())) {
        listTitle->position = HighlightedIndex() + 1;
        listTitle->count = count;
    }
    float y = title->height + 0.05f;
    title->Draw(y, kMenuX, false);
    for (int i = 0; i < kRowsPerPage; ++i) {
        const int index = cursor.page * kRowsPerPage + i;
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
        MenuItemBase& entry = *entries[static_cast<std::size_t>(index)];
        entry.Draw(y, kMenuX, i == cursor.row);
        y += entry.height - entry.height * 0.025f;
    }
}

namespace {

int IndexOf(MenuCursor cursor) {
    return cursor.page * kRowsPerPage + cursor.row;
}

} // namespace

void Menu::MoveUp() {
    if (EntryCount() > 0)
        HighlightAt(IndexOf(EditorUI::MoveUp(Cursor(), EntryCount())));
}

void Menu::MoveDown() {
    if (EntryCount() > 0)
        HighlightAt(IndexOf(EditorUI::MoveDown(Cursor(), EntryCount())));
}

void Menu::PageUp() {
    if (EntryCount() > 0)
        HighlightAt(IndexOf(EditorUI::PageUp(Cursor(), EntryCount())));
}

void Menu::PageDown() {
    if (EntryCount() > 0)
        HighlightAt(IndexOf(EditorUI::PageDown(Cursor(), EntryCount())));
}

int Menu::HandleInput() {
    if (InputState::Get().WindowHasKeys())
        return 0;
    const MenuKeyFlags keys = PollMenuKeys();

    int delay = 0;
    if (keys.accept || keys.back || keys.up || keys.down) {
        PlayMenuSound();
        delay = keys.back ? kBackDelayMs : kAcceptDelayMs;
    }

    if (keys.pageUp)
        PageUp();
    if (keys.pageDown)
        PageDown();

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
