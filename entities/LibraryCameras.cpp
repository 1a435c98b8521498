// Cameras and screen effects.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/StandInAnswers.h"
#include "entities/library/CameraFunctions.h"
#include "host/ScriptCameraNatives.h"

void BindCameraFunctions(BinderTable& t) {
    t.Free("FadeOutCamera", &game::camera::DoScreenFadeOut);
    t.Free("FadeInCamera", &game::camera::DoScreenFadeIn);
    t.Free("IsScreenFadedOut", &game::camera::HasScreenFadedOut);
    t.Free("PlayAnimPostFX", Answered(&scriptlib::PlayAnimPostFX, &standin::PlayAnimPostFX));
    t.Free("PlayAnimPostFXTimed",
           Answered(&scriptlib::PlayAnimPostFXTimed, &standin::PlayAnimPostFXTimed));
    t.Free("IsAnimpostFxRunning",
           Answered(&scriptlib::IsAnimpostFxRunning, &standin::AnimPostFxRunning));
    t.Free("StopAnimPostFx", Answered(&scriptlib::StopAnimPostFx, &standin::StopAnimPostFx));
    t.Free("StopAllAnimPostFX",
           Answered(&game::camera::AnimPostFxStopAll, &standin::StopAllAnimPostFX));
    t.Free("CinematicBars", &game::camera::SetCinematicBars);
    t.Free("SetCamHint", Answered(&scriptlib::SetCamHint, &standin::SetCamHint));
    t.Free("StopCamHint", Answered(&scriptlib::StopCamHint, &standin::StopCamHint));
    t.Free("IsHintActive", Answered(&game::camera::IsGameplayHintActive, &standin::HintActive));
    t.Free("SetGameplayCameraHeading", &scriptlib::SetGameplayCameraHeading);
    t.Free("DisableFirstPersonCameraThisFrame", &game::camera::DisableFirstPersonCamThisFrame);
    t.Free("StopCameraShake", &scriptlib::StopCameraShake);
    t.Free("CreateCamera", &scriptlib::CreateCamera);
    t.Free("DeleteCamera", &scriptlib::DeleteCamera);
    t.Free("DestroyCamera", &scriptlib::DestroyCamera);
    t.Free("DestroyAllCameras", &scriptlib::DestroyAllCameras);
    t.Free("DoesCameraExist", &game::camera::DoesCamExist);
    t.Free("SetCameraActive", &game::camera::SetCamActive);
    t.Free("IsCameraActive", &game::camera::IsCamActive);
    t.Free("RenderScriptCameras", &scriptlib::RenderScriptCameras);
    t.Free("GetRenderingCamera", &game::camera::GetRenderingCam);
    t.Free("SetCameraPosition", &scriptlib::SetCameraPosition);
    // Scripts have always used this name to move a camera: it sets the
    // position, not the rotation.
    t.Free("SetCameraRotation", &scriptlib::SetCameraPosition);
    t.Free("SetCameraFov", &game::camera::SetCamFov);
    t.Free("GetCameraFov", &game::camera::GetCamFov);
    t.Free("CreateSplineCamera", &scriptlib::CreateSplineCamera);
    t.Free("AddCameraSplineNode", &game::camera::AddCamSplineNode);
    t.Free("GetSplineCamPhase", &game::camera::GetCamSplinePhase);
    t.Free("SetSplineCameraDuration", &game::camera::SetCamSplineDuration);
    t.Free("SetSplineCameraSmoothingStyle", &game::camera::SetCamSplineSmoothingStyle);
    // The same operation as SetSplineCameraSmoothingStyle.
    t.Free("SetCameraMotionBlurStrenght", &game::camera::SetCamSplineSmoothingStyle);
    t.Wrapper("GetGameplayCameraPosition", &game::camera::GetGameplayCamCoord);
    t.Wrapper("GetGameplayCameraRotation", &scriptlib::GetGameplayCameraRotation);
    t.Wrapper("ShakeCamera", &scriptlib::ShakeCamera);
    t.Wrapper("IsCameraShaking", &game::camera::IsCamShaking);
    t.Wrapper("AttachCameraToEntity", &game::camera::AttachCamToEntity);
    t.Wrapper("AttachCameraToPedBone", &game::camera::AttachCamToPedBone);
    t.Wrapper("DetachCamera", &game::camera::DetachCam);
}
