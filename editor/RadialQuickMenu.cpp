#include "editor/RadialQuickMenu.h"

#include "editor/RadianInfoWindow.h"
#include "editor_state/Editor.h"
#include "host/ControlNatives.h"
#include "host/HudNatives.h"
#include "host/ScriptHudNatives.h"
#include "host/WorldNatives.h"
#include "ui/InputState.h"
#include "ui/UiDraw.h"
#include "ui/WidgetList.h"

#include <memory>

namespace EditorUI {

namespace {

constexpr float kDeadZone = 0.1f;

float LookValue(const char* control) {
    return game::hud::GetGameControlNormal(game::world::HashString(control));
}

struct Choice {
    const char* label;
    // The highlight behind the icon.
    float hx, hy, hw, hh, heading;
    const char* iconDictionary;
    const char* icon;
    float ix, iy, iw, ih;
};

constexpr Choice kChoices[4] = {
    {"Delete", 0.5f, 0.365f, 0.109f, 0.05f, 270.0f, "rpg_textures", "rpg_sick_01", 0.5f, 0.4f,
     0.04f, 0.07f},
    {"Info", 0.59f, 0.5f, 0.035f, 0.19f, 0.0f, "blips", "blip_ambient_secret", 0.565f, 0.5f, 0.035f,
     0.035f},
    {"Go back", 0.5f, 0.63f, 0.109f, 0.05f, 90.0f, "hud_textures", "hud_central_message_wrong_way",
     0.5f, 0.595f, 0.02f, 0.022f},
    {"Move", 0.41f, 0.505f, 0.035f, 0.19f, 180.0f, "blips", "blip_proc_track", 0.435f, 0.5f, 0.035f,
     0.035f},
};

void WheelPart(const char* texture, float x, float y, float w, float h) {
    game::hud::DrawSprite("hud_radial_menu", texture, x, y, w, h, 0.0f, 0, 0, 0, 255);
}

} // namespace

void RadialQuickMenu::Update() {
    const float upDown = LookValue("INPUT_LOOK_UD");
    const float leftRight = LookValue("INPUT_LOOK_LR");
    if (upDown < -kDeadZone)
        selection = RadialDelete;
    else if (upDown > kDeadZone)
        selection = RadialGoBack;
    if (leftRight < -kDeadZone)
        selection = RadialMove;
    else if (leftRight > kDeadZone)
        selection = RadialInfo;
}

void RadialQuickMenu::Draw() {
    const bool chosen = selection >= 0 && selection < 4;
    if (chosen) {
        SetTextScale(0.0f, 0.4f);
        SetTextRgba({255, 255, 255, 255});
        SetTextCentre(true);
        SetTextEffectOutline();
        DrawPlainText(kChoices[selection].label, 0.5f, 0.48f);
    }
    WheelPart("radial_slot_shape_4_0", 0.5f, 0.41f, 0.11f, 0.07f);
    WheelPart("radial_slot_shape_4_2", 0.5f, 0.59f, 0.11f, 0.07f);
    WheelPart("radial_menu_center_bg", 0.5f, 0.5f, 0.08f, 0.13f);
    WheelPart("radial_slot_shape_4_3", 0.44f, 0.5f, 0.05f, 0.17f);
    WheelPart("radial_slot_shape_4_1", 0.56f, 0.5f, 0.05f, 0.17f);
    for (int i = 0; i < 4; ++i) {
        const Choice& c = kChoices[i];
        const bool on = chosen && selection == i;
        if (on)
            game::hud::DrawSprite("hud_quick_select", "wheel_select_big", c.hx, c.hy, c.hw, c.hh,
                                  c.heading, 255, 0, 0, 255);
        const int gb = on ? 0 : 255;
        game::hud::DrawSprite(c.iconDictionary, c.icon, c.ix, c.iy, c.iw, c.ih, 0.0f, 255, gb, gb,
                              255);
    }
}

void RadialQuickMenu::Close() {
    WidgetList::Get().Remove(this);
}

} // namespace EditorUI

using EditorUI::RadialQuickMenu;
using EditorUI::WidgetList;

bool RadialQuickMenuOpen() {
    bool open = false;
    WidgetList::Get().Walk([&open](EditorUI::Widget& widget) {
        open = dynamic_cast<RadialQuickMenu*>(&widget) != nullptr;
        return !open;
    });
    return open;
}

EditorUI::RadialResult UpdateRadialQuickMenu(Handle entity) {
    EditorUI::RadialResult result;
    const bool lookBehind =
        game::control::IsGameControlPressed(game::world::HashString("INPUT_LOOK_BEHIND"));
    EditorUI::InputState& input = EditorUI::InputState::Get();
    if (input.RadialMenu() && !RadialQuickMenuOpen())
        input.CloseRadialMenu(); // the wheel went with the window list

    if (!input.RadialMenu()) {
        if (entity != 0 &&
            game::control::IsGameControlJustPressed(game::world::HashString("INPUT_LOOK_BEHIND"))) {
            WidgetList::Get().Open(std::make_unique<RadialQuickMenu>(entity));
            input.OpenRadialMenu();
        }
        return result;
    }
    if (lookBehind)
        return result;

    input.CloseRadialMenu();
    WidgetList::Get().Walk([&result](EditorUI::Widget& widget) {
        auto* wheel = dynamic_cast<RadialQuickMenu*>(&widget);
        if (wheel == nullptr)
            return true;
        result = {wheel->selection, wheel->target};
        if (wheel->selection == EditorUI::RadialInfo)
            WidgetList::Get().Open(
                std::make_unique<EditorUI::RadianInfoWindow>("info", wheel->target));
        wheel->Close();
        return true;
    });
    return result;
}
