/*
 * Draws the search box and handles its keys, sharing the search type, the request flag and the
 * titles through Editor. Released Left and Right arrows change the type directly; other key
 * messages go to field_, whose event decides what follows. Return only raises searchRequest and
 * leaves the box open, while Escape closes it.
 */
#include "ui/InputField.h"

#include "ui/CloseWindows.h"
#include "ui/UiDraw.h"

#include "editor_state/Editor.h"
#include "platform/KeyCodes.h"

namespace EditorUI {

namespace {

// Objects, peds, vehicles, effects, pickups.
constexpr int kSearchTypes = 5;

void DrawCentredFontText(const std::string& text, const char* font, float size, Rgba colour,
                         float x, float y) {
    SetTextScale(0.0f, size);
    SetTextRgba(colour);
    SetTextCentre(true);
    SetTextEffectNone();
    DrawFontText(text, font, x, y);
}

std::string SearchTitle(const Editor& editor) {
    const int type = editor.searchType;
    // A type outside the title table gives an empty title instead of a read past the array.
    if (type < 0 || type >= static_cast<int>(std::size(editor.searchTitles)))
        return "";
    return editor.searchTitles[type];
}

} // namespace

void InputField::Draw() {
    DrawCentredFontText(SearchTitle(Editor::Get()), kFontChalk, 0.48f, kWhite, 0.5f, 0.435f);
    DrawMenuSprite("generic_textures", "selection_box_bg_1d", 0.5f, 0.48f, 0.26f, 0.14f, kBoxBack);
    DrawMenuSprite("menu_textures", "crafting_highlight_larrow", 0.38f, 0.45f, 0.005f, 0.05f,
                   kWhite);
    DrawMenuSprite("menu_textures", "crafting_highlight_rarrow", 0.62f, 0.45f, 0.005f, 0.05f,
                   kWhite);
    DrawMenuSprite("menu_textures", "crafting_highlight_b", 0.5f, 0.427f, 0.24f, 0.008f, kWhite);
    DrawMenuSprite("menu_textures", "crafting_highlight_b", 0.5f, 0.47f, 0.24f, 0.008f, kWhite);
    // Only the tint's red, green and blue are used; the bar is drawn opaque whatever alpha colour
    // holds.
    DrawRect(0.5f, 0.5f, 0.24f, 0.035f, {colour.r, colour.g, colour.b, 255});
    DrawCentredFontText(text, kFontSocialClub, 0.38f, kBlack, 0.5f, 0.484f);
    DrawCentredFontText("use key arrows to change search type", kFontSocialClub, 0.28f, kWhite,
                        0.5f, 0.517f);
}

bool InputField::TextKey(std::uint32_t key, bool isUp, std::uint32_t tick) {
    Editor& editor = Editor::Get();
    // Left and Right released change the search type, wrapping around.
    if (isUp && key == platform::kVkRight) {
        // Type 4 goes to 0, and the >= also brings a larger value back to 0.
        editor.searchType = editor.searchType >= kSearchTypes - 1 ? 0 : editor.searchType + 1;
        return true;
    }
    if (isUp && key == platform::kVkLeft) {
        // Type 0 goes to 4, as does a negative value.
        editor.searchType = editor.searchType <= 0 ? kSearchTypes - 1 : editor.searchType - 1;
        return true;
    }
    const TextEvent event = field_.Key(text, key, isUp, tick);
    switch (event) {
    case TextEvent::Erased: // also clears the tint of a search without results
        colour = kWhite;
        break;
    case TextEvent::Enter: // the main loop runs the search
        editor.searchRequest = true;
        break;
    case TextEvent::Escape:
        // This destroys the field, so nothing after the switch may touch a member; event is a
        // local.
        CloseInputField(this);
        break;
    case TextEvent::None:
    case TextEvent::Typed:
    case TextEvent::Refused:
        break;
    }
    return UsesUpKey(event);
}

} // namespace EditorUI
