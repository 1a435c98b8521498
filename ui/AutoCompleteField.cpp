/*
 * Draws the scenario search box and turns key messages into edits, a confirmed choice or a close.
 * Draw reads typed and suggestion without changing them, while TextKey passes keys to field_ and
 * acts on the event it returns. Return copies the suggestion to the selected ped, whereas Escape
 * closes the field and leaves the ped alone.
 */
#include "ui/AutoCompleteField.h"

#include "ui/CloseWindows.h"
#include "ui/InputState.h"
#include "ui/UiDraw.h"

#include "editor_state/Editor.h"
#include "entities/pPed.h"

#include <cstdio>

namespace EditorUI {

namespace {} // namespace

void AutoCompleteField::Draw() {
    DrawMenuSprite("menu_textures", "crafting_highlight_b", 0.375f, 0.22f, 0.24f, 0.008f, kWhite);
    DrawMenuSprite("generic_textures", "selection_box_bg_1d", 0.385f, 0.195f, 0.265f, 0.068f,
                   kBoxBack);
    DrawRect(0.385f, 0.195f, 0.245f, 0.028f, kWhite);
    SetTextCentre(true);
    SetTextScale(0.0f, 0.38f);
    SetTextEffectNone();
    if (typed.empty()) {
        SetTextRgba(kBlack);
        DrawFontText("Search scenario..", kFontSocialClub, 0.385f, 0.18f);
    } else if (!suggestion.empty()) {
        // The typed part in black, the rest of the completion in blue.
        const std::string rest =
            suggestion.size() > typed.size() ? suggestion.substr(typed.size()) : "";
        // Each part goes through FontText before the colour markup is put around it, since the
        // joined string is drawn by DrawPlainText. With typed "WORLD" and suggestion "WORLD_A",
        // the parts are "WORLD" and "_A".
        const std::string typedPart = FontText(typed, kFontSocialClub);
        const std::string restPart = FontText(rest, kFontSocialClub);
        char joined[1000];
        std::snprintf(joined, sizeof joined,
                      "<font color=\"%s\">%s</font><font color=\"%s\">%s</font>", "#00000",
                      typedPart.c_str(), "#337DFF", restPart.c_str());
        DrawPlainText(joined, 0.385f, 0.18f);
    } else {
        SetTextRgba({255, 50, 50, 255});
        DrawFontText(typed, kFontSocialClub, 0.385f, 0.18f);
    }
}

bool AutoCompleteField::TextKey(std::uint32_t key, bool isUp, std::uint32_t tick) {
    const TextEvent event = field_.Key(typed, key, isUp, tick);
    switch (event) {
    case TextEvent::Enter: // without a suggestion Return does nothing
        if (suggestion.empty())
            break;
        if (pPed* ped = PlacedPeds.Find(Editor::Get().selectedPed))
            ped->Scenario = suggestion;
        // The same Return must not act on the menu under the field.
        InputState::Get().SetBusyUntilAcceptReleased();
        // Closing destroys this field, so the scenario is copied first and only the local event is
        // read afterwards.
        CloseAutoCompleteField(this);
        break;
    case TextEvent::Escape:
        CloseAutoCompleteField(this);
        break;
    case TextEvent::None:
    case TextEvent::Typed:
    case TextEvent::Refused:
    case TextEvent::Erased:
        break;
    }
    return UsesUpKey(event);
}

} // namespace EditorUI
