#include "host/ControlNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

bool IsGameControlPressed(GameHash control) {
    return Invoke<bool>(0xF3A21BCD95725A4A, 0, control);
}

bool IsGameControlJustPressed(GameHash control) {
    return Invoke<bool>(0x580417101DDB492F, 0, control);
}

bool HasPromptHoldCompleted(Handle prompt) {
    return Invoke<bool>(0xE0F65F0640EF0617, prompt);
}

bool HasPromptPressCompleted(Handle prompt) {
    return Invoke<bool>(0x21E60E230086697F, prompt);
}

Handle StartRayProbe(float x1, float y1, float z1, float x2, float y2, float z2, int flags,
                     Handle ignored) {
    return Invoke<Handle>(0x377906D8A31E5586, x1, y1, z1, x2, y2, z2, flags, ignored, 1);
}

int GetRayProbeResult(Handle test, int* hit, Vector3* end, Vector3* normal, int* entity) {
    return Invoke<int>(0xEDE8AC7C5108FB1D, test, hit, end, normal, entity);
}
