#include "ui/SaveMapInputfield.h"

#include "ui/CloseWindows.h"
#include "ui/InputState.h"
#include "ui/UiDraw.h"
#include "ui/WidgetList.h"

#include "host/ControlNatives.h"
#include "host/Log.h"
#include "host/PromptManager.h"
#include "platform/System.h"

namespace EditorUI {

namespace {

void RemoveSavePrompts() {
    PromptManager& prompts = PromptManager::Get();
    prompts.Remove("savemap");
    prompts.Remove("Back");
}

} // namespace

SaveMapInputfield::SaveMapInputfield(std::string name)
    : name(std::move(name)), field_({.maxLength = kMaxLength, .characterGapMs = kCharacterGapMs},
                                    platform::GetTickCount()) {}

void SaveMapInputfield::Draw() {
    if (name.size() < kMinLength)
        message = kTooShort;
    SetTextScale(0.0f, 0.48f);
    SetTextRgba(kWhite);
    SetTextCentre(true);
    SetTextEffectNone();
    DrawFontText("Save Map", kFontChalk, 0.5f, 0.435f);
    DrawMenuSprite("generic_textures", "selection_box_bg_1d", 0.5f, 0.48f, 0.26f, 0.14f,
                   {0, 0, 0, 245});
    DrawMenuSprite("menu_textures", "crafting_highlight_b", 0.5f, 0.427f, 0.24f, 0.008f, kWhite);
    DrawMenuSprite("menu_textures", "crafting_highlight_b", 0.5f, 0.47f, 0.24f, 0.008f, kWhite);
    DrawRect(0.5f, 0.5f, 0.24f, 0.035f, {boxColour.r, boxColour.g, boxColour.b, 255});
    SetTextScale(0.0f, 0.38f);
    SetTextRgba({0, 0, 0, 255});
    SetTextCentre(true);
    SetTextEffectNone();
    DrawFontText(name, kFontSocialClub, 0.5f, 0.484f);
    if (!message.empty()) {
        SetTextCentre(true);
        SetTextScale(0.0f, 0.2f);
        SetTextEffectNone();
        DrawFontText(message, kFontSocialClub, 0.5f, 0.52f);
    }
}

void SaveMapInputfield::Update() {
    PromptManager& prompts = PromptManager::Get();
    if (prompts.Exists("Back")) {
        prompts.Show("Back");
    } else {
        prompts.Create("INPUT_FRONTEND_CANCEL", "Cancel", 1, true, true, "Back", 500);
        Logger::Write(Logger::Get(), Note, "Creating Back prompt");
    }
    if (prompts.Exists("savemap"))
        prompts.Show("savemap");
    else
        prompts.Create("INPUT_FRONTEND_ACCEPT", "Save", 1, true, true, "savemap", 500);

    // The first prompt in the list whose hold completed answers.
    for (const Prompt& prompt : PromptList) {
        if (prompt.id == "savemap" && game::control::HasPromptHoldCompleted(prompt.handle)) {
            OnSave();
            return;
        }
        if (prompt.id == "Back" && game::control::HasPromptHoldCompleted(prompt.handle)) {
            OnCancel();
            return;
        }
    }
}

void SaveMapInputfield::OnSave() {
    if (name.size() < kMinLength) {
        boxColour = {255, 70, 70, 255};
        message = kTooShort;
        return;
    }
    // The field is destroyed after this update: keep what the save needs.
    std::function<void(const std::string&)> saveMap = std::move(save);
    const std::string accepted = name;
    WidgetList::Get().Remove(this); // touch nothing of it below
    InputState::Get().AnswerFocusedWindow();
    RemoveSavePrompts();
    if (saveMap)
        saveMap(accepted);
}

void SaveMapInputfield::OnCancel() {
    WidgetList::Get().Remove(this);
    RemoveSavePrompts();
    InputState::Get().CancelFocusedWindow();
}

bool SaveMapInputfield::TextKey(std::uint32_t key, bool isUp, std::uint32_t tick) {
    const TextEvent event = field_.Key(name, key, isUp, tick);
    switch (event) {
    case TextEvent::Erased:
    case TextEvent::Typed:
    case TextEvent::Refused: // a refused character clears the refusal too
        boxColour = kWhite;
        message.clear();
        break;
    case TextEvent::Escape:
        RemoveWidget(this);
        RemoveSavePrompts();
        InputState::Get().CancelFocusedWindow();
        break;
    case TextEvent::None:
    case TextEvent::Enter: // saving is the "Save" prompt's hold
        break;
    }
    return UsesUpKey(event);
}

} // namespace EditorUI
