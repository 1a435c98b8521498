#include "ui/MenuValueItems.h"

#include "ui/InputState.h"
#include "ui/Menu.h"
#include "ui/MenuManager.h"
#include "ui/UiDraw.h"

#include <cstdio>

namespace EditorUI {

namespace {

// Left edge of the value column's right part, shared by the check box and
// the arrows.
float ValueEdge(const MenuItemBase& entry, float x) {
    return x + entry.width - entry.width * 0.15748031f;
}

// Normal text colour, or red when highlighted; alpha at 10/11.
Rgba ValueColour(const MenuItemBase& entry, bool highlighted) {
    const Rgba text = UnpackRgba(entry.colours.For(highlighted).text);
    const Rgba normal = UnpackRgba(entry.colours.For(false).text);
    const int alpha = ValueAlpha(text.a);
    if (highlighted)
        return {255, 0, 0, alpha};
    return {normal.r, normal.g, normal.b, alpha};
}

// The number between the two arrows of a float or int entry.
void DrawNumber(const MenuItemBase& entry, float y, float x, Rgba colour, const char* text) {
    SetTextScale(0.0f, entry.height * 8.0f);
    SetTextRgba(colour);
    SetTextCentre(true);
    SetTextEffectNone();
    const float edge = ValueEdge(entry, x);
    const float arrowY = y + entry.height * 0.20833333f + 0.015f;
    DrawMenuSprite("commonmenu", "arrowleft", edge - 0.059f, arrowY, 0.02f, 0.035f, kWhite);
    DrawMenuSprite("commonmenu", "arrowright", edge + 0.015f, arrowY, 0.02f, 0.035f, kWhite);
    DrawPlainText(text, x + 0.205f, y + entry.height * 0.20833333f);
    SetTextCentre(false);
}

} // namespace

void MenuItemSwitchable::Draw(float y, float x, bool highlighted) {
    MenuItemBase::Draw(y, x, highlighted);
    DrawMenuSprite("commonmenu", value ? "shop_box_cross" : "shop_box_blank", ValueEdge(*this, x),
                   y + height * 0.20833333f + 0.012f, 0.02f, 0.035f, kWhite);
}

void MenuItemSwitchablefloat::Draw(float y, float x, bool highlighted) {
    MenuItemBase::Draw(y, x, highlighted);
    const Rgba text = UnpackRgba(colours.For(highlighted).text);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    DrawNumber(*this, y, x, {text.r, text.g, text.b, ValueAlpha(text.a)}, buffer);
}

void MenuItemSwitchableint::Draw(float y, float x, bool highlighted) {
    MenuItemBase::Draw(y, x, highlighted);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
    DrawNumber(*this, y, x, ValueColour(*this, highlighted), buffer);
}

void MenuItemSwitchableString::Draw(float y, float x, bool highlighted) {
    MenuItemBase::Draw(y, x, highlighted);
    SetTextScale(0.0f, height * 8.0f);
    SetTextCentre(true);
    SetTextEffectNone();
    SetTextRgba(ValueColour(*this, highlighted));
    DrawPlainText(value, x + 0.175f, y + height * 0.20833333f);
}

void MenuItemMenu::Activate() {
    if (InputState::Get().Busy())
        return;
    if (owner != nullptr && owner->manager != nullptr)
        owner->manager->OpenMenu(submenu);
}

} // namespace EditorUI
