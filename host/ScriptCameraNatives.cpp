#include "host/ScriptCameraNatives.h"

#include "host/NativeInvoke.h"

namespace game::camera {

using native::Invoke;

void DoScreenFadeOut(int milliseconds) {
    Invoke(0x40C719A5E410B9E4, milliseconds);
}

void DoScreenFadeIn(int milliseconds) {
    Invoke(0x6A053CF596F67DF7, milliseconds);
}

bool HasScreenFadedOut() {
    return Invoke<bool>(0xF5472C80DF2FF847);
}

void AnimPostFxPlay(const char* effect) {
    Invoke(0x4102732DF6B4005F, effect);
}

void AnimPostFxPlayTimed(const char* effect, int milliseconds) {
    Invoke(0x3A9A281FF71249E9, effect, milliseconds);
}

bool AnimPostFxIsRunning(const char* effect) {
    return Invoke<bool>(0x4A123E85D7C4CA0B, effect);
}

void AnimPostFxStop(const char* effect) {
    Invoke(0xB4FD7446BAB2F394, effect);
}

void AnimPostFxStopAll() {
    Invoke(0x66560A0D4C64FD21);
}

void SetCinematicBars(bool show) {
    Invoke(0x69D65E89FFD72313, show, 0);
}

void SetGameplayEntityHint(Handle entity, int blendIn, int blendOut) {
    Invoke(0xD1F7F32640ADFD12, entity, 0.0f, 0.0f, 0.0f, 0, -1, blendIn, blendOut, 0);
}

void StopGameplayHint(bool stop) {
    Invoke(0x1BCEC33D54CFCA8A, stop);
}

bool IsGameplayHintActive() {
    return Invoke<bool>(0x2E04AB5FEE042D4A);
}

void SetGameplayCamRelativeHeading(float heading, float second) {
    Invoke(0x5D1EB123EAC5D071, heading, second);
}

void DisableFirstPersonCamThisFrame() {
    Invoke(0x9C473089A934C930);
}

Vector3 GetGameplayCamCoord() {
    return Invoke<Vector3>(0x595320200B98596E);
}

Vector3 GetGameplayCamRot(int order) {
    return Invoke<Vector3>(0x0252D2B5582957A6, order);
}

void StopGameplayCamShaking(bool stop) {
    Invoke(0xE0DE43D290FB65F9, stop);
}

Handle CreateCamByType(GameHash type, bool active) {
    return Invoke<Handle>(0x57CDF879EA466C46, type, active);
}

Handle CreateCamByName(const char* name, bool active) {
    return Invoke<Handle>(0xE72CDBA7F0A02DD6, name, active);
}

void DestroyCam(Handle camera, bool flag) {
    Invoke(0x4E67E0B6D7FD5145, camera, flag);
}

void DestroyAllCams(bool flag) {
    Invoke(0x163600D6E136C9F8, flag);
}

bool DoesCamExist(Handle camera) {
    return Invoke<bool>(0x153AD457764FD704, camera);
}

void SetCamActive(Handle camera, bool active) {
    Invoke(0x87295BCA613800C8, camera, active);
}

bool IsCamActive(Handle camera) {
    return Invoke<bool>(0x63EFCC7E1810B8E6, camera);
}

void RenderScriptCams(bool render, bool ease, int easeTimeMs, bool a, bool b, bool c) {
    Invoke(0x33281167E4942E4F, render, ease, easeTimeMs, a, b, c);
}

Handle GetRenderingCam() {
    return Invoke<Handle>(0x03A8931ECC8015D6);
}

void SetCamRot(Handle camera, float x, float y, float z, int order) {
    Invoke(0x63DFA6810AD78719, camera, x, y, z, order);
}

void SetCamFov(Handle camera, float fov) {
    Invoke(0x27666E5988D9D429, camera, fov);
}

float GetCamFov(Handle camera) {
    return Invoke<float>(0x8101D32A0A6B0F60, camera);
}

void AttachCamToEntity(Handle camera, Handle entity, float x, float y, float z, bool flag) {
    Invoke(0xFDC0DF7F6FB0A592, camera, entity, x, y, z, flag);
}

void AttachCamToPedBone(Handle camera, Handle ped, int bone, float x, float y, float z, bool flag) {
    Invoke(0xDFC1E4A44C0324CA, camera, ped, bone, x, y, z, flag);
}

void DetachCam(Handle camera) {
    Invoke(0x05B41DDBEB559556, camera);
}

void ShakeCam(Handle camera, const char* type, float amplitude) {
    Invoke(0xF9A7BCF5D050D4E7, camera, type, amplitude);
}

bool IsCamShaking(Handle camera) {
    return Invoke<bool>(0x2EEB402BD7320159, camera);
}

int AddCamSplineNode(Handle camera, float x, float y, float z, float rx, float ry, float rz, int a,
                     int b, int c) {
    return Invoke<int>(0xF1F57F9D230F9CD1, camera, x, y, z, rx, ry, rz, a, b, c);
}

float GetCamSplinePhase(Handle camera) {
    return Invoke<float>(0x095EDCD24D90033A, camera);
}

void SetCamSplineDuration(Handle camera, int milliseconds) {
    Invoke(0xFF6311652CA91015, camera, milliseconds);
}

void SetCamSplineSmoothingStyle(Handle camera, int style) {
    Invoke(0x84B3645618E726B0, camera, style);
}

} // namespace game::camera
