#include "host/ScriptHudNatives.h"

#include "host/NativeInvoke.h"

namespace game::hud {

using native::Invoke;

bool IsGameControlJustReleased(GameHash control) {
    return Invoke<bool>(0x50F940259D3841E6, 0, control);
}

int GetGameControlValue(GameHash control) {
    return Invoke<int>(0xD95E79E8686D2C27, 0, control);
}

float GetGameControlNormal(GameHash control) {
    return Invoke<float>(0xEC3C9B8D5327B563, 0, control);
}

void AddPromptToGroup(Handle prompt, int group, int tab) {
    Invoke(0x2F11D3A254169EA4, prompt, group, tab);
}

int GetPromptGroupForEntity(Handle entity) {
    return Invoke<int>(0xB796970BD125FCE8, entity);
}

void SetGameTextScale(float x, float y) {
    Invoke(0x4170B650590B3B00, x, y);
}

void SetGameTextCentre(bool centre) {
    Invoke(0xBE5261939FBECB8C, centre);
}

void SetGameTextEffect(int a, int b, int c, int d, int e) {
    Invoke(0x1BE39DBAA7263CA5, a, b, c, d, e);
}

Handle AddBlipForEntity(GameHash style, Handle entity) {
    return Invoke<Handle>(0x23F74C2FDA6E7C61, style, entity);
}

void HideHudAndRadarThisFrame() {
    Invoke(0x36CDD81627A6FCD2);
}

} // namespace game::hud
