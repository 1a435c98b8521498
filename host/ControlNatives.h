#pragma once
// Typed wrappers of the control, prompt-test and ray-probe natives.
#include "host/Vector3.h"

namespace game::control {

bool IsGameControlPressed(GameHash control);
bool IsGameControlJustPressed(GameHash control);
bool HasPromptHoldCompleted(Handle prompt);
bool HasPromptPressCompleted(Handle prompt);
Handle StartRayProbe(float x1, float y1, float z1, float x2, float y2, float z2, int flags,
                     Handle ignored);
int GetRayProbeResult(Handle test, int* hit, Vector3* end, Vector3* normal, int* entity);

// Disables the control on pad 0 for this frame.
void DisableControlAction(GameHash control);

// --- prompts --------------------------------------------------------------------
bool UiPromptIsJustPressed(Handle prompt);
void UiPromptDelete(Handle prompt);
// The value the game hands out for the prompts' horizontal orientation, kept
// to give back to UiPromptClearHorizontalOrientation.
std::int32_t UiPromptSetRegisterHorizontalOrientation();
void UiPromptClearHorizontalOrientation(std::int32_t registered);

} // namespace game::control
