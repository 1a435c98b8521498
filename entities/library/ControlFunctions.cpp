#include "entities/library/ControlFunctions.h"

#include "host/ControlNatives.h"
#include "host/PromptManager.h"
#include "host/ScriptHudNatives.h"
#include "host/WorldNatives.h"

namespace scriptlib {
namespace {
constexpr int kHoldMode = 1;
constexpr int kHoldCheck = 1;
constexpr int kPromptHoldMs = 100;

GameHash ControlHash(const std::string& control) {
    return game::world::HashString(control.c_str());
}
} // namespace

bool IsControlJustReleased(std::string control) {
    return game::hud::IsGameControlJustReleased(ControlHash(control));
}

bool IsControlJustPressed(std::string control) {
    return game::control::IsGameControlJustPressed(ControlHash(control));
}

bool IsControlPressed(std::string control) {
    return game::control::IsGameControlPressed(ControlHash(control));
}

int GetControlValue(std::string control) {
    return game::hud::GetGameControlValue(ControlHash(control));
}

float GetControlNormal(std::string control) {
    return game::hud::GetGameControlNormal(ControlHash(control));
}

void CreatePromptInput(std::string control, std::string label, std::string id) {
    PromptManager::Get().Create(control, label, kHoldMode, true, true, id, kPromptHoldMs);
}

bool IsPromptCompleted(std::string id) {
    return PromptManager::Get().Check(id, kHoldCheck);
}

bool DoesPromptExist(std::string id) {
    return PromptManager::Get().Exists(id);
}

void DeletePrompt(std::string id) {
    PromptManager::Get().Remove(id);
}

void SetPromptGroup(std::string id, int group) {
    for (const Prompt& prompt : PromptList)
        if (prompt.id == id)
            game::hud::AddPromptToGroup(prompt.handle, group, 0);
}

} // namespace scriptlib
