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

void SetCamHint(int entity, int value) {
    game::camera::SetGameplayEntityHint(entity, value, value);
}

void StopCamHint() {
    game::camera::StopGameplayHint(true);
}

void SetGameplayCameraHeading(float heading) {
    game::camera::SetGameplayCamRelativeHeading(heading, kHeadingSecond);
}

void StopCameraShake() {
    game::camera::StopGameplayCamShaking(true);
}

int CreateCamera(Vector3 position, Vector3 rotation) {
    Handle camera = game::camera::CreateCamByType(kScriptedCameraType, true);
    game::camera::SetCamActive(camera, true);
    game::camera::RenderScriptCams(true, false, kRenderEaseMs, true, false, true);
    game::camera::SetCameraCoords(camera, position.x, position.y, position.z);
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

void RenderScriptCameras(bool render) {
    game::camera::RenderScriptCams(render, false, kRenderEaseMs, true, false, render);
}

void SetCameraPosition(int camera, Vector3 position) {
    game::camera::SetCameraCoords(camera, position.x, position.y, position.z);
}

int CreateSplineCamera() {
    return game::camera::CreateCamByName("DEFAULT_SPLINE_CAMERA", false);
}

Vector3 GetGameplayCameraRotation() {
    return game::camera::GetGameplayCamRot(0);
}

void ShakeCamera(int camera, std::string type, float amplitude) {
    game::camera::ShakeCam(camera, type.c_str(), amplitude);
}

} // namespace scriptlib
