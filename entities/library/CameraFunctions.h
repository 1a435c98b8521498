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

void PlayAnimPostFX(std::string effect);
void PlayAnimPostFXTimed(std::string effect, int duration);
bool IsAnimpostFxRunning(std::string effect);
void StopAnimPostFx(std::string effect);

// Hints the gameplay camera at an entity; `value` is both blend times.
void SetCamHint(int entity, int value);
void StopCamHint();
void SetGameplayCameraHeading(float heading);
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
void RenderScriptCameras(bool render);
void SetCameraPosition(int camera, Vector3 position);

int CreateSplineCamera();

Vector3 GetGameplayCameraRotation();
void ShakeCamera(int camera, std::string type, float amplitude);

} // namespace scriptlib
