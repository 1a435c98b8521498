#include "ui/SaveMapInputfield.h"

#include "ui/UiDraw.h"
#include "ui/WidgetList.h"

#include "editor_state/Editor.h"
#include "host/ControlNatives.h"
#include "host/Log.h"
#include "host/PromptManager.h"
#include "platform/System.h"

namespace EditorUI {

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};

void RemoveSavePrompts() {
    PromptManager& prompts = PromptManager::Get();
    prompts.Remove("savemap");
    prompts.Remove("Back");
}

} // namespace

SaveMapInputfield::SaveMapInputfield(std::string name)
    : lastCharacterTick(platform::GetTickCount()), name(std::move(name)) {}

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
        if (prompt.id == "savemap" && HasPromptHoldCompleted(prompt.handle)) {
            OnSave();
            return;
        }
        if (prompt.id == "Back" && HasPromptHoldCompleted(prompt.handle)) {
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
    Editor& editor = Editor::Get();
    editor.busy = true;
    // The field is destroyed after this update: keep what the save needs.
    std::function<void(const std::string&)> saveMap = std::move(save);
    const std::string accepted = name;
    WidgetList::Get().Remove(this); // touch nothing of it below
    editor.focus = false;
    RemoveSavePrompts();
    if (saveMap)
        saveMap(accepted);
}

void SaveMapInputfield::OnCancel() {
    WidgetList::Get().Remove(this);
    RemoveSavePrompts();
    Editor& editor = Editor::Get();
    editor.busy = false;
    editor.focus = false;
}

} // namespace EditorUI
