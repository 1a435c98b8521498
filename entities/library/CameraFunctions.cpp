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
    game::camera::DoScreenFadeOut(milliseconds);
}

void FadeInCamera(int milliseconds) {
    game::camera::DoScreenFadeIn(milliseconds);
}

bool IsScreenFadedOut() {
    return game::camera::HasScreenFadedOut();
}

void PlayAnimPostFX(std::string effect) {
    game::camera::AnimPostFxPlay(effect.c_str());
}

void PlayAnimPostFXTimed(std::string effect, int duration) {
    game::camera::AnimPostFxPlayTimed(effect.c_str(), duration);
}

bool IsAnimpostFxRunning(std::string effect) {
    return game::camera::AnimPostFxIsRunning(effect.c_str());
}

void StopAnimPostFx(std::string effect) {
    game::camera::AnimPostFxStop(effect.c_str());
}

void StopAllAnimPostFX() {
    game::camera::AnimPostFxStopAll();
}

void CinematicBars(bool show) {
    game::camera::SetCinematicBars(show);
}

void SetCamHint(int entity, int value) {
    game::camera::SetGameplayEntityHint(entity, value, value);
}

void StopCamHint() {
    game::camera::StopGameplayHint(true);
}

bool IsHintActive() {
    return game::camera::IsGameplayHintActive();
}

void SetGameplayCameraHeading(float heading) {
    game::camera::SetGameplayCamRelativeHeading(heading, kHeadingSecond);
}

void DisableFirstPersonCameraThisFrame() {
    game::camera::DisableFirstPersonCamThisFrame();
}

void StopCameraShake() {
    game::camera::StopGameplayCamShaking(true);
}

int CreateCamera(Vector3 position, Vector3 rotation) {
    Handle camera = game::camera::CreateCamByType(kScriptedCameraType, true);
    game::camera::SetCamActive(camera, true);
    game::camera::RenderScriptCams(true, false, kRenderEaseMs, true, false, true);
    SetCameraCoords(camera, position.x, position.y, position.z);
    game::camera::SetCamRot(camera, rotation.x, rotation.y, rotation.z, 0);
    return camera;
}

void DeleteCamera(int camera) {
    game::camera::DestroyCam(camera, false);
    game::camera::RenderScriptCams(false, false, kRenderEaseMs, true, false, false);
}

void DestroyCamera(int camera) {
    if (game::camera::DoesCamExist(camera))
        game::camera::DestroyCam(camera, false);
}

void DestroyAllCameras() {
    game::camera::DestroyAllCams(false);
}

bool DoesCameraExist(int camera) {
    return game::camera::DoesCamExist(camera);
}

void SetCameraActive(int camera, bool active) {
    game::camera::SetCamActive(camera, active);
}

bool IsCameraActive(int camera) {
    return game::camera::IsCamActive(camera);
}

void RenderScriptCameras(bool render) {
    game::camera::RenderScriptCams(render, false, kRenderEaseMs, true, false, render);
}

int GetRenderingCamera() {
    return game::camera::GetRenderingCam();
}

void SetCameraPosition(int camera, Vector3 position) {
    SetCameraCoords(camera, position.x, position.y, position.z);
}

void SetCameraRotation(int camera, Vector3 value) {
    SetCameraPosition(camera, value);
}

void SetCameraFov(int camera, float fov) {
    game::camera::SetCamFov(camera, fov);
}

float GetCameraFov(int camera) {
    return game::camera::GetCamFov(camera);
}

int CreateSplineCamera() {
    return game::camera::CreateCamByName("DEFAULT_SPLINE_CAMERA", false);
}

int AddCameraSplineNode(int camera, float x, float y, float z, float rx, float ry, float rz, int a,
                        int b, int c) {
    return game::camera::AddCamSplineNode(camera, x, y, z, rx, ry, rz, a, b, c);
}

float GetSplineCamPhase(int camera) {
    return game::camera::GetCamSplinePhase(camera);
}

void SetSplineCameraDuration(int camera, int duration) {
    game::camera::SetCamSplineDuration(camera, duration);
}

void SetSplineCameraSmoothingStyle(int camera, int value) {
    game::camera::SetCamSplineSmoothingStyle(camera, value);
}

void SetCameraMotionBlurStrenght(int camera, int value) {
    SetSplineCameraSmoothingStyle(camera, value);
}

Vector3 GetGameplayCameraPosition() {
    return game::camera::GetGameplayCamCoord();
}

Vector3 GetGameplayCameraRotation() {
    return game::camera::GetGameplayCamRot(0);
}

void ShakeCamera(int camera, std::string type, float amplitude) {
    game::camera::ShakeCam(camera, type.c_str(), amplitude);
}

bool IsCameraShaking(int camera) {
    return game::camera::IsCamShaking(camera);
}

void AttachCameraToEntity(int camera, int entity, float x, float y, float z, bool flag) {
    game::camera::AttachCamToEntity(camera, entity, x, y, z, flag);
}

void AttachCameraToPedBone(int camera, int ped, int bone, float x, float y, float z, bool flag) {
    game::camera::AttachCamToPedBone(camera, ped, bone, x, y, z, flag);
}

void DetachCamera(int camera) {
    game::camera::DetachCam(camera);
}

} // namespace scriptlib
