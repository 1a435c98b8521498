#pragma once
// Typed wrappers of the natives that entity scripts use on the view: screen
// fades, animated post effects, cinematic bars, the gameplay camera, and the
// scripted cameras and their splines.
#include "host/Vector3.h"

namespace game::camera {

// Screen fades over the given time.
void DoScreenFadeOut(int milliseconds);
void DoScreenFadeIn(int milliseconds);
bool HasScreenFadedOut();

void AnimPostFxPlay(const char* effect);
void AnimPostFxPlayTimed(const char* effect, int milliseconds);
bool AnimPostFxIsRunning(const char* effect);
void AnimPostFxStop(const char* effect);
void AnimPostFxStopAll();

// The second argument is always 0.
void SetCinematicBars(bool show);

// Hints the gameplay camera at an entity: no offset, no end (-1), the two
// blend times.
void SetGameplayEntityHint(Handle entity, int blendIn, int blendOut);
void StopGameplayHint(bool stop);
bool IsGameplayHintActive();
void SetGameplayCamRelativeHeading(float heading, float second);
void DisableFirstPersonCamThisFrame();
Vector3 GetGameplayCamCoord();
Vector3 GetGameplayCamRot(int order);
void StopGameplayCamShaking(bool stop);

Handle CreateCamByType(GameHash type, bool active);
Handle CreateCamByName(const char* name, bool active);
void DestroyCam(Handle camera, bool flag);
void DestroyAllCams(bool flag);
bool DoesCamExist(Handle camera);
void SetCamActive(Handle camera, bool active);
bool IsCamActive(Handle camera);
// (render, ease, ease time, a, b, c)
void RenderScriptCams(bool render, bool ease, int easeTimeMs, bool a, bool b, bool c);
Handle GetRenderingCam();
void SetCamRot(Handle camera, float x, float y, float z, int order);
void SetCamFov(Handle camera, float fov);
float GetCamFov(Handle camera);
void AttachCamToEntity(Handle camera, Handle entity, float x, float y, float z, bool flag);
void AttachCamToPedBone(Handle camera, Handle ped, int bone, float x, float y, float z, bool flag);
void DetachCam(Handle camera);
void ShakeCam(Handle camera, const char* type, float amplitude);
bool IsCamShaking(Handle camera);

int AddCamSplineNode(Handle camera, float x, float y, float z, float rx, float ry, float rz, int a,
                     int b, int c);
float GetCamSplinePhase(Handle camera);
void SetCamSplineDuration(Handle camera, int milliseconds);
void SetCamSplineSmoothingStyle(Handle camera, int style);

} // namespace game::camera
