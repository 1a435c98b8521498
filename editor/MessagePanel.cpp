#include "editor/MessagePanel.h"

#include "editor_state/Editor.h"
#include "host/PromptManager.h"
#include "ui/InputState.h"
#include "ui/UiDraw.h"
#include "ui/WidgetList.h"

namespace EditorUI {

namespace {
constexpr int kHoldCompleted = 1;
}

void DrawMessagePanel(const std::string& title) {
    DrawMenuSprite("generic_textures", "help_text_1b", 0.65f, 0.5f, 0.465f, 0.35f, {0, 0, 0, 245});
    DrawMenuSprite("menu_textures", "  divider_line", 0.646f, 0.39f, 0.415f, 0.002f,
                   {255, 255, 255, 245});
    SetTextScale(0.0f, 0.55f);
    SetTextRgba({255, 15, 15, 255});
    SetTextCentre(true);
    SetTextEffectOutline();
    DrawPlainText(title, 0.65f, 0.35f);
}

void SetMessageBodyStyle() {
    SetTextScale(0.0f, 0.3f);
    SetTextRgba({255, 255, 255, 255});
    SetTextCentre(false);
    SetTextEffectOutline();
}

bool UpdateOkPrompt(Widget& window) {
    PromptManager& prompts = PromptManager::Get();
    if (!prompts.Exists("ErrorOk"))
        prompts.Create("INPUT_FRONTEND_ACCEPT", "OK", 1, true, true, "ErrorOk", 100);
    // Check walks the prompt list and is done before Remove changes it.
    if (!prompts.Check("ErrorOk", kHoldCompleted))
        return false;
    WidgetList::Get().Remove(&window);
    prompts.Remove("ErrorOk");
    InputState::Get().AnswerFocusedWindow();
    return true;
}

} // namespace EditorUI
