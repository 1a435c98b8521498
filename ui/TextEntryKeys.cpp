#include "ui/TextEntryKeys.h"

#include "ui/AutoCompleteField.h"
#include "ui/CloseWindows.h"
#include "ui/InputField.h"
#include "ui/InputState.h"
#include "ui/SaveMapInputfield.h"
#include "ui/WidgetList.h"

#include "editor_state/Editor.h"
#include "entities/pPed.h"
#include "host/KeyState.h"
#include "host/PromptManager.h"
#include "host/Ticks.h"
#include "platform/KeyCodes.h"

#include <string>

namespace EditorUI {

namespace {

using platform::kVkBackspace;
using platform::kVkEscape;
using platform::kVkLeft;
using platform::kVkReturn;
using platform::kVkRight;
constexpr int kSearchTypes = 5;

// What a rule did with the message.
enum class Rule { None, Applied, Stop };

void DropLast(std::string& text) {
    if (!text.empty())
        text.pop_back();
}

Rule SearchFieldKey(InputField& field, std::uint32_t key, bool isUp) {
    Editor& editor = Editor::Get();
    if (isUp && key == kVkBackspace) {
        DropLast(field.text);
        field.colour = {255, 255, 255, 255};
        return Rule::Stop;
    }
    if (isUp && key == kVkRight) {
        editor.searchType = editor.searchType >= kSearchTypes - 1 ? 0 : editor.searchType + 1;
        return Rule::Stop;
    }
    if (isUp && key == kVkLeft) {
        editor.searchType = editor.searchType <= 0 ? kSearchTypes - 1 : editor.searchType - 1;
        return Rule::Stop;
    }
    if (isUp && key == kVkReturn) {
        editor.searchRequest = true;
        return Rule::Applied;
    }
    if (key == kVkEscape) {
        CloseInputField(&field);
        return Rule::Applied;
    }
    const std::string typed = KeyToText(static_cast<int>(key));
    if (isUp && !typed.empty() && field.text.size() < InputField::kMaxLength)
        field.text += typed;
    return Rule::None;
}

Rule ScenarioFieldKey(AutoCompleteField& field, std::uint32_t key, bool isUp) {
    if (isUp && key == kVkBackspace) {
        DropLast(field.typed);
        return Rule::Stop;
    }
    if (key == kVkReturn && !field.suggestion.empty()) {
        Editor& editor = Editor::Get();
        if (pPed* ped = PlacedPeds.Find(editor.selectedPed))
            ped->Scenario = field.suggestion;
        InputState::Get().SetBusyUntilAcceptReleased();
        CloseAutoCompleteField(&field);
        return Rule::Applied;
    }
    if (key == kVkEscape) {
        CloseAutoCompleteField(&field);
        return Rule::Applied;
    }
    const std::string typed = KeyToText(static_cast<int>(key));
    if (isUp && !typed.empty() && field.typed.size() < AutoCompleteField::kMaxLength)
        field.typed += typed;
    return Rule::None;
}

Rule MapNameFieldKey(SaveMapInputfield& field, std::uint32_t key, bool isUp, std::uint32_t now) {
    if (isUp && key == kVkBackspace) {
        DropLast(field.name);
        field.boxColour = {255, 255, 255, 255};
        field.message.clear();
        return Rule::Stop;
    }
    if (key == kVkEscape) {
        RemoveWidget(&field);
        PromptManager& prompts = PromptManager::Get();
        prompts.Remove("savemap");
        prompts.Remove("Back");
        InputState::Get().CancelFocusedWindow();
        return Rule::Applied;
    }
    const std::string typed = KeyToText(static_cast<int>(key));
    if (isUp && !typed.empty()) {
        if (field.name.size() < SaveMapInputfield::kMaxLength &&
            ticks::Elapsed(now, field.lastCharacterTick, SaveMapInputfield::kCharacterGapMs + 1)) {
            field.lastCharacterTick = now;
            field.name += typed;
        }
        field.boxColour = {255, 255, 255, 255};
        field.message.clear();
    }
    return Rule::None;
}

} // namespace

bool HandleTextWindowKey(std::uint32_t key, bool isUp, std::uint32_t tick) {
    bool stop = false;
    WidgetList::Get().Walk([&](Widget& widget) {
        Rule rule = Rule::None;
        if (auto* search = dynamic_cast<InputField*>(&widget))
            rule = SearchFieldKey(*search, key, isUp);
        else if (auto* scenario = dynamic_cast<AutoCompleteField*>(&widget))
            rule = ScenarioFieldKey(*scenario, key, isUp);
        else if (auto* mapName = dynamic_cast<SaveMapInputfield*>(&widget))
            rule = MapNameFieldKey(*mapName, key, isUp, tick);
        stop = rule == Rule::Stop;
        return !stop;
    });
    return stop;
}

} // namespace EditorUI
