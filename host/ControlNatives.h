#pragma once
// Typed wrappers of the control, prompt-test and ray-probe natives.
#include "host/Vector3.h"

bool IsGameControlPressed(GameHash control);
bool IsGameControlJustPressed(GameHash control);
bool HasPromptHoldCompleted(Handle prompt);
bool HasPromptPressCompleted(Handle prompt);
Handle StartRayProbe(float x1, float y1, float z1, float x2, float y2, float z2, int flags,
                     Handle ignored);
int GetRayProbeResult(Handle test, int* hit, Vector3* end, Vector3* normal, int* entity);
