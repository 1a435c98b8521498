#include "mainloop/MenuSteps.h"

#include "editor_state/Editor.h"
#include "host/ControlNatives.h"
#include "host/HudNatives.h"
#include "host/KeyState.h"
#include "host/ScreenNotice.h"
#include "host/Ticks.h"
#include "host/WorldNatives.h"
#include "mainloop/MenuPictures.h"
#include "menus/Search.h"
#include "platform/System.h"
#include "ui/CloseWindows.h"
#include "ui/InputField.h"
#include "ui/InputState.h"
#include "ui/MenuManager.h"
#include "ui/MessageWindows.h"
#include "ui/UiDraw.h"
#include "ui/WidgetList.h"
#include "ui/WindowPass.h"

#include <string>

namespace menusteps {

namespace {

constexpr int kModeIdle = 2;
constexpr EditorUI::Rgba kNoMatch{255, 160, 160, 255};
// Above the menu manager's status line, so the two never cover each other.
constexpr EditorUI::Rgba kNoticeColour{255, 70, 70, 255};
constexpr float kNoticeScale = 0.55f;
constexpr float kNoticeX = 0.5f;
constexpr float kNoticeY = 0.45f;
using platform::kVkTab;

std::string TopTitle(const EditorUI::MenuManager& menus) {
    const EditorUI::Menu* top = menus.GetTopMenu();
    return top == nullptr ? std::string() : top->TitleCaption();
}

} // namespace

void RunWindows() {
    EditorUI::DrawAndUpdateWindows();
}

void CloseEditPedWhenIdle(EditorUI::MenuManager& menus) {
    if (Editor::Get().mode == kModeIdle && TopTitle(menus) == "Edit Ped")
        menus.Pop();
}

void ShowMenuExtras(EditorUI::MenuManager& menus) {
    const EditorUI::Menu* top = menus.GetTopMenu();
    if (top == nullptr)
        return;
    Editor& editor = Editor::Get();
    if (editor.mapSaved) {
        EditorUI::WidgetList::Get().Append(
            std::make_unique<EditorUI::CardNote>("Map Saved", editor.currentMapName));
        editor.mapSaved = false;
    }
    const std::string title = top->TitleCaption();
    const int row = top->HighlightedIndex();
    if (title == "Kestrin") {
        if (const char* help = MainMenuHelpLine(row))
            EditorUI::DrawHelpLine(help);
        return;
    }
    if (title == "Edit Ped")
        return;
    ScreenNotice& notice = GetScreenNotice();
    if (title == "Birds" || title == "Predators") {
        notice.Pulse();
        if (const char* picture = AnimalPicture(title.c_str(), row))
            game::hud::DrawSprite("satchel_textures", picture, 0.145f, 0.678f, 0.06f, 0.08f, 0.0f,
                                  255, 255, 255, notice.pulseAlpha);
    } else if (title == "Settings") {
        notice.Pulse();
        notice.Spin();
        game::hud::DrawSprite("social_club", "settings", 0.155f, 0.55f, 0.06f, 0.082f,
                              static_cast<float>(notice.spinAngle), 255, 255, 255,
                              notice.pulseAlpha);
    }
}

void ShowTimedNotice() {
    ScreenNotice& notice = GetScreenNotice();
    if (notice.text == nullptr)
        return;
    if (ticks::Passed(platform::GetTickCount(), notice.expiry)) {
        notice.text = nullptr;
        return;
    }
    EditorUI::SetTextScale(kNoticeScale, kNoticeScale);
    EditorUI::SetTextRgba(kNoticeColour);
    EditorUI::SetTextCentre(true);
    EditorUI::SetTextEffectOutline();
    EditorUI::DrawPlainText(notice.text, kNoticeX, kNoticeY);
}

void ServePopRequests(EditorUI::MenuManager& menus) {
    Editor& editor = Editor::Get();
    // While the editor is open the bottom menu (the main menu) stays, however
    // many pops the deletes and accepts ask for; a closing editor takes it.
    auto pop = [&] {
        if (editor.IsClosed() || menus.Stack().size() > 1)
            menus.Pop();
    };
    if (editor.popOneRequest) {
        pop();
        editor.popOneRequest = false;
    }
    if (editor.popTwoRequest) {
        pop();
        pop();
        editor.popTwoRequest = false;
    }
}

void RunSearchRequest(EditorUI::MenuManager& menus) {
    Editor& editor = Editor::Get();
    if (!editor.searchRequest)
        return;
    EditorUI::WidgetList::Get().Walk([&](EditorUI::Widget& widget) {
        auto* field = dynamic_cast<EditorUI::InputField*>(&widget);
        if (field == nullptr)
            return true;
        SearchCatalogueInto(editor.searchType, field->text, SearchResults);
        editor.searchRequest = false;
        if (SearchResults.empty()) {
            field->colour = kNoMatch;
            return true;
        }
        menus.OpenMenu(BuildResultsMenu(menus, field->text));
        EditorUI::CloseInputField(field); // destroyed after the walk
        return true;
    });
}

void OpenSearchFieldOnTab(EditorUI::MenuManager& menus) {
    const Editor& editor = Editor::Get();
    EditorUI::InputState& input = EditorUI::InputState::Get();
    if (!IsKeyHeld(kVkTab) || !menus.AnyOpen() || input.TextEntry() || editor.mode != kModeIdle)
        return;
    input.BeginTextEntry();
    if (TopTitle(menus) == "Results")
        menus.Pop();
    EditorUI::WidgetList::Get().Append(std::make_unique<EditorUI::InputField>());
}

void ScrollWithControls(EditorUI::MenuManager& menus) {
    EditorUI::Menu* top = menus.GetTopMenu();
    if (Editor::Get().IsClosed() || top == nullptr)
        return;
    if (game::control::IsGameControlJustPressed(
            game::world::HashString("INPUT_FRONTEND_RIGHT_AXIS_Y")))
        top->MoveUp();
    if (game::control::IsGameControlJustPressed(
            game::world::HashString("INPUT_GAME_MENU_SCROLL_BACKWARD")))
        top->MoveDown();
}

void WatchNumLock() {
    Editor& editor = Editor::Get();
    if (platform::GetKeyState(platform::kVkNumLock) == 1) {
        editor.numLockWarning = false;
        EditorUI::CloseInfoWindows();
    } else if (!editor.numLockWarning) {
        editor.numLockWarning = true;
        EditorUI::WidgetList::Get().Append(std::make_unique<EditorUI::InfoWindow>());
    }
}

} // namespace menusteps
