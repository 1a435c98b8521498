#include "host/ControlNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

namespace game::control {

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

void DisableControlAction(GameHash control) {
    Invoke(0xFE99B66D079CF6BC, 0, control, 1);
}

bool UiPromptIsJustPressed(Handle prompt) {
    return Invoke<bool>(0x2787CC611D3FACC5, prompt);
}

void UiPromptDelete(Handle prompt) {
    Invoke(0x00EDE88D4D13CF59, prompt);
}

std::int32_t UiPromptSetRegisterHorizontalOrientation() {
    return Invoke<std::int32_t>(0xD9459157EB22C895);
}

void UiPromptClearHorizontalOrientation(std::int32_t registered) {
    Invoke(0x6095358C4142932A, registered);
}

} // namespace game::control
