#include "ui/MenuItems.h"

#include "ui/Menu.h"
#include "ui/MenuManager.h"
#include "ui/UiDraw.h"

#include <string>

namespace EditorUI {

namespace {

constexpr Rgba kTitleText{0, 0, 0, 255};
constexpr Rgba kTitleCaption{255, 255, 255, 255};
constexpr Rgba kRowBox{70, 95, 95, 150};
constexpr Rgba kRowText{255, 255, 255, 150};
constexpr Rgba kRowBoxHighlighted{218, 242, 216, 200};
constexpr Rgba kRowTextHighlighted{180, 52, 52, 200};

void DrawTitleLook(const MenuItemBase& entry) {
    SetTextRgba({255, 240, 240, 255});
    DrawMenuSprite("generic_textures", "menu_header_1a", 0.155f, 0.058f, 0.205f, 0.075f,
                   {255, 255, 255, 255});
    SetTextCentre(true);
    DrawFontText(entry.GetCaption(), kFontChalk, 0.155f, 0.037f);
    if (entry.GetKind() == KindListTitle) {
        const std::string counter =
            std::to_string(entry.GetCursorPosition()) + "/" + std::to_string(entry.GetItemCount());
        SetTextScale(0.42f, 0.42f);
        SetTextRgba({112, 112, 112, 255});
        SetTextCentre(false);
        SetTextEffectNone();
        DrawPlainText(counter, 0.135f, 0.595f);
    }
}

} // namespace

int ValueAlpha(int alpha) {
    return static_cast<int>(static_cast<float>(alpha) * 0.9090909f);
}

void MenuItemBase::Draw(float y, float x, bool highlighted) {
    const EntryColours::Pair& pair = colours.For(highlighted);
    SetTextScale(0.0f, height * 8.0f);
    SetTextRgba(UnpackRgba(pair.text));
    SetTextCentre(false);
    SetTextEffectOutline();
    const int kind = GetKind();
    if (kind == KindTitle || kind == KindListTitle) {
        DrawTitleLook(*this);
        return;
    }
    DrawPlainText(GetCaption(), x + textOffset, y + height * 0.22222222f);
    DrawMenuSprite("generic_textures", "selection_box_bg_1d", x + width * 0.5f, y + height * 0.5f,
                   width, height, {36, 36, 36, UnpackRgba(pair.box).a});
}

void MenuItemBase::ShowStatus(const std::string& text) {
    if (owner != nullptr && owner->manager != nullptr)
        owner->manager->ShowStatus(text);
}

MenuItemTitle::MenuItemTitle(std::string caption) : MenuItemBase(std::move(caption)) {
    width = 0.175f;
    height = 0.07f;
    textOffset = 0.01f;
    colours.pairs[0] = {PackRgba(kTitleText), PackRgba(kTitleCaption)};
    colours.pairs[1] = {0, 0};
}

MenuItemDefault::MenuItemDefault(std::string caption) : MenuItemBase(std::move(caption)) {
    width = 0.27f;
    height = 0.045f;
    textOffset = 0.01f;
    colours.pairs[0] = {PackRgba(kRowBox), PackRgba(kRowText)};
    colours.pairs[1] = {PackRgba(kRowBoxHighlighted), PackRgba(kRowTextHighlighted)};
}

} // namespace EditorUI
