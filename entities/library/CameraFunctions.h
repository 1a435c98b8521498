#pragma once
// Script functions on the view: screen fades, animated post effects,
// cinematic bars, the gameplay camera, and scripted and spline cameras.
// Cameras are the game's ids; nothing here keeps a list of them, and the
// editor's free camera is never touched.
//
// The operations scripts list under the wrapper types (the gameplay camera's
// position and rotation, shaking, attaching and detaching a camera) are free
// functions of their other parameters.
#include "host/Vector3.h"

#include <string>

namespace scriptlib {

void FadeOutCamera(int milliseconds);
void FadeInCamera(int milliseconds);
bool IsScreenFadedOut();

void PlayAnimPostFX(std::string effect);
void PlayAnimPostFXTimed(std::string effect, int duration);
bool IsAnimpostFxRunning(std::string effect);
void StopAnimPostFx(std::string effect);
void StopAllAnimPostFX();

void CinematicBars(bool show);

// Hints the gameplay camera at an entity; `value` is both blend times.
void SetCamHint(int entity, int value);
void StopCamHint();
bool IsHintActive();
void SetGameplayCameraHeading(float heading);
void DisableFirstPersonCameraThisFrame();
void StopCameraShake();

// Creates an active camera at the position and rotation and renders script
// cameras; the camera's id.
int CreateCamera(Vector3 position, Vector3 rotation);
// Destroys the camera and stops rendering script cameras, also when others
// are left.
void DeleteCamera(int camera);
// Destroys the camera if it exists; rendering is left as it is.
void DestroyCamera(int camera);
void DestroyAllCameras();
bool DoesCameraExist(int camera);
void SetCameraActive(int camera, bool active);
bool IsCameraActive(int camera);
void RenderScriptCameras(bool render);
int GetRenderingCamera();
void SetCameraPosition(int camera, Vector3 position);
// Scripts have always used this name to move a camera: it sets the position,
// not the rotation.
void SetCameraRotation(int camera, Vector3 value);
void SetCameraFov(int camera, float fov);
float GetCameraFov(int camera);

int CreateSplineCamera();
// Returns what the game answers for the new node.
int AddCameraSplineNode(int camera, float x, float y, float z, float rx, float ry, float rz, int a,
                        int b, int c);
float GetSplineCamPhase(int camera);
void SetSplineCameraDuration(int camera, int duration);
void SetSplineCameraSmoothingStyle(int camera, int value);
// The same operation as SetSplineCameraSmoothingStyle.
void SetCameraMotionBlurStrenght(int camera, int value);

Vector3 GetGameplayCameraPosition();
Vector3 GetGameplayCameraRotation();
void ShakeCamera(int camera, std::string type, float amplitude);
bool IsCameraShaking(int camera);
void AttachCameraToEntity(int camera, int entity, float x, float y, float z, bool flag);
void AttachCameraToPedBone(int camera, int ped, int bone, float x, float y, float z, bool flag);
void DetachCamera(int camera);

} // namespace scriptlib
