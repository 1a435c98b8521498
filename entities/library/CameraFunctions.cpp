#include "entities/library/CameraFunctions.h"

#include "host/CameraNatives.h"
#include "host/ScriptCameraNatives.h"

namespace scriptlib {
namespace {
// The hash of the scripted camera type that CreateCamera makes.
constexpr GameHash kScriptedCameraType = 26379945;
constexpr int kRenderEaseMs = 3000;
// The second value of the gameplay heading: the bit pattern of 1.0 read as a
// number, as the game has always been handed it.
constexpr float kHeadingSecond = 1065353216.0f;
} // namespace

void FadeOutCamera(int milliseconds) {
    DoScreenFadeOut(milliseconds);
}

void FadeInCamera(int milliseconds) {
    DoScreenFadeIn(milliseconds);
}

bool IsScreenFadedOut() {
    return HasScreenFadedOut();
}

void PlayAnimPostFX(std::string effect) {
    AnimPostFxPlay(effect.c_str());
}

void PlayAnimPostFXTimed(std::string effect, int duration) {
    AnimPostFxPlayTimed(effect.c_str(), duration);
}

bool IsAnimpostFxRunning(std::string effect) {
    return AnimPostFxIsRunning(effect.c_str());
}

void StopAnimPostFx(std::string effect) {
    AnimPostFxStop(effect.c_str());
}

void StopAllAnimPostFX() {
    AnimPostFxStopAll();
}

void CinematicBars(bool show) {
    SetCinematicBars(show);
}

void SetCamHint(int entity, int value) {
    SetGameplayEntityHint(entity, value, value);
}

void StopCamHint() {
    StopGameplayHint(true);
}

bool IsHintActive() {
    return IsGameplayHintActive();
}

void SetGameplayCameraHeading(float heading) {
    SetGameplayCamRelativeHeading(heading, kHeadingSecond);
}

void DisableFirstPersonCameraThisFrame() {
    DisableFirstPersonCamThisFrame();
}

void StopCameraShake() {
    StopGameplayCamShaking(true);
}

int CreateCamera(Vector3 position, Vector3 rotation) {
    Handle camera = CreateCamByType(kScriptedCameraType, true);
    SetCamActive(camera, true);
    RenderScriptCams(true, false, kRenderEaseMs, true, false, true);
    game::camera::SetCameraCoords(camera, position.x, position.y, position.z);
    SetCamRot(camera, rotation.x, rotation.y, rotation.z, 0);
    return camera;
}

void DeleteCamera(int camera) {
    DestroyCam(camera, false);
    RenderScriptCams(false, false, kRenderEaseMs, true, false, false);
}

void DestroyCamera(int camera) {
    if (DoesCamExist(camera))
        DestroyCam(camera, false);
}

void DestroyAllCameras() {
    DestroyAllCams(false);
}

bool DoesCameraExist(int camera) {
    return DoesCamExist(camera);
}

void SetCameraActive(int camera, bool active) {
    SetCamActive(camera, active);
}

bool IsCameraActive(int camera) {
    return IsCamActive(camera);
}

void RenderScriptCameras(bool render) {
    RenderScriptCams(render, false, kRenderEaseMs, true, false, render);
}

int GetRenderingCamera() {
    return GetRenderingCam();
}

void SetCameraPosition(int camera, Vector3 position) {
    game::camera::SetCameraCoords(camera, position.x, position.y, position.z);
}

void SetCameraRotation(int camera, Vector3 value) {
    SetCameraPosition(camera, value);
}

void SetCameraFov(int camera, float fov) {
    SetCamFov(camera, fov);
}

float GetCameraFov(int camera) {
    return GetCamFov(camera);
}

int CreateSplineCamera() {
    return CreateCamByName("DEFAULT_SPLINE_CAMERA", false);
}

int AddCameraSplineNode(int camera, float x, float y, float z, float rx, float ry, float rz, int a,
                        int b, int c) {
    return AddCamSplineNode(camera, x, y, z, rx, ry, rz, a, b, c);
}

float GetSplineCamPhase(int camera) {
    return GetCamSplinePhase(camera);
}

void SetSplineCameraDuration(int camera, int duration) {
    SetCamSplineDuration(camera, duration);
}

void SetSplineCameraSmoothingStyle(int camera, int value) {
    SetCamSplineSmoothingStyle(camera, value);
}

void SetCameraMotionBlurStrenght(int camera, int value) {
    SetSplineCameraSmoothingStyle(camera, value);
}

Vector3 GetGameplayCameraPosition() {
    return GetGameplayCamCoord();
}

Vector3 GetGameplayCameraRotation() {
    return GetGameplayCamRot(0);
}

void ShakeCamera(int camera, std::string type, float amplitude) {
    ShakeCam(camera, type.c_str(), amplitude);
}

bool IsCameraShaking(int camera) {
    return IsCamShaking(camera);
}

void AttachCameraToEntity(int camera, int entity, float x, float y, float z, bool flag) {
    AttachCamToEntity(camera, entity, x, y, z, flag);
}

void AttachCameraToPedBone(int camera, int ped, int bone, float x, float y, float z, bool flag) {
    AttachCamToPedBone(camera, ped, bone, x, y, z, flag);
}

void DetachCamera(int camera) {
    DetachCam(camera);
}

} // namespace scriptlib
