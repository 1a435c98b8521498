#include "ui/MessageWindows.h"

#include "ui/InputState.h"
#include "ui/UiDraw.h"
#include "ui/WidgetList.h"

#include "editor_state/Editor.h"
#include "host/ControlNatives.h"
#include "host/PromptManager.h"
#include "host/Ticks.h"
#include "platform/System.h"

#include <algorithm>

namespace EditorUI {

namespace {

void SetOutlinedText(float size, Rgba colour, bool centred) {
    SetTextScale(0.0f, size);
    SetTextRgba(colour);
    SetTextCentre(centred);
    SetTextEffectOutline();
}

} // namespace

void InfoWindow::Draw() {
    DrawMenuSprite("generic_textures", "toast_notification_1a", 0.85f, 0.07f, 0.25f, 0.08f,
                   {0, 0, 0, 245});
    SetOutlinedText(0.32f, {255, 255, 255, 255}, false);
    DrawPlainText("Your numlock is off make sure to turn it on to \n navigate menus", 0.75f, 0.04f);
}

void InfoWindow::Close() {
    WidgetList::Get().Remove(this);
}

CardNote::CardNote(std::string title, std::string detail)
    : title(std::move(title)), detail(std::move(detail)), shownTick(platform::GetTickCount()) {}

void CardNote::Draw() {
    // The last faded frame leaves alpha at -1; colours stay within 0-255.
    const int a = std::clamp(alpha, 0, 255);
    DrawMenuSprite("pausemenu_textures", "help_card_bg", 0.91f, 0.195f, 0.15f, 0.35f, {0, 0, 0, a});
    DrawRect(0.911f, 0.205f, 0.127f, 0.275f, {58, 58, 58, a});
    DrawMenuSprite("menu_textures", "scroller_right_bottom", 0.911f, 0.08f, 0.128f, 0.025f,
                   {255, 255, 255, a});
    DrawMenuSprite("menu_textures", "scroller_right_bottom", 0.911f, 0.354f, 0.128f, 0.025f,
                   {255, 255, 255, a});
    DrawMenuSprite("menu_textures", "list_item_h_line_narrow_v", 0.848f, 0.2058f, 0.0007f, 0.28f,
                   {185, 185, 185, a});
    DrawMenuSprite("menu_textures", "list_item_h_line_narrow_v", 0.974f, 0.2058f, 0.0007f, 0.28f,
                   {185, 185, 185, a});
    DrawMenuSprite("inventory_items", "folder_maps", 0.915f, 0.29f, 0.07f, 0.075f,
                   {255, 255, 255, a});
    const Rgba text{255, 255, 255, a};
    SetOutlinedText(0.45f, text, true);
    DrawFontText(title, kFontCreditNames, 0.91f, 0.028f);
    SetOutlinedText(0.3f, text, true);
    DrawPlainText("Successfully saved the map", 0.91f, 0.088f);
    SetOutlinedText(0.32f, text, true);
    DrawPlainText(detail, 0.91f, 0.111f);
    SetOutlinedText(0.3f, text, true);
    DrawPlainText("Your map can be found in~n~Kestrin/Maps/", 0.91f, 0.15f);
}

void CardNote::Update() {
    if (!ticks::Elapsed(platform::GetTickCount(), shownTick, kShowMs + 1))
        return;
    if (alpha >= 1)
        alpha -= 2;
    else
        WidgetList::Get().Remove(this);
}

void UnloadMapCheck::Draw() {
    DrawMenuSprite("generic_textures", "help_text_1b", 0.65f, 0.5f, 0.465f, 0.35f, {0, 0, 0, 245});
    DrawMenuSprite("menu_textures", "  divider_line", 0.646f, 0.39f, 0.415f, 0.002f,
                   {255, 255, 255, 245});
    SetOutlinedText(0.55f, {255, 15, 15, 255}, true);
    DrawPlainText("Unload map", 0.65f, 0.35f);
    SetOutlinedText(0.3f, {255, 255, 255, 255}, false);
    DrawPlainText("Are you sure you want to unload the map?", 0.45f, 0.4f);
}

void UnloadMapCheck::Update() {
    PromptManager& prompts = PromptManager::Get();
    if (!prompts.Exists("Accept_unload"))
        prompts.Create("INPUT_FRONTEND_ACCEPT", "Yes", 1, true, true, "Accept_unload", 300);
    if (!prompts.Exists("Accept_unload_cancel"))
        prompts.Create("INPUT_FRONTEND_CANCEL", "No", 1, true, true, "Accept_unload_cancel", 300);

    for (const Prompt& prompt : PromptList) {
        const bool yes = prompt.id == "Accept_unload";
        const bool no = prompt.id == "Accept_unload_cancel";
        if (!(yes || no) || !game::control::HasPromptHoldCompleted(prompt.handle))
            continue;
        Editor& editor = Editor::Get();
        prompts.Remove("Accept_unload");
        prompts.Remove("Accept_unload_cancel");
        // The window is destroyed after this update; keep what is still needed.
        std::function<bool()> unloadMap = std::move(unload);
        WidgetList::Get().Remove(this);
        InputState::Get().AnswerFocusedWindow();
        if (yes && (!unloadMap || unloadMap()))
            editor.currentMapName.clear();
        return;
    }
}

} // namespace EditorUI
