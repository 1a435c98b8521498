#pragma once
// Typed wrappers of the natives that entity scripts use to read controls,
// group prompts and draw on the HUD (beyond those of HudNatives.h and
// ControlNatives.h).
#include "host/Vector3.h"

namespace game::hud {

// Controls, read on pad 0.
bool IsGameControlJustReleased(GameHash control);
int GetGameControlValue(GameHash control);
float GetGameControlNormal(GameHash control);

// Adds a prompt to a prompt group (the tab is always 0 here).
void AddPromptToGroup(Handle prompt, int group, int tab);
int GetPromptGroupForEntity(Handle entity);

// The text state used by the next DisplayText.
void SetGameTextScale(float x, float y);
void SetGameTextCentre(bool centre);
void SetGameTextEffect(int a, int b, int c, int d, int e);

// A blip of the style on the entity; the blip's handle.
Handle AddBlipForEntity(GameHash style, Handle entity);
void HideHudAndRadarThisFrame();

} // namespace game::hud
