// Cameras and screen effects.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/library/CameraFunctions.h"

void BindCameraFunctions(BinderTable& t) {
    using C = ScriptContext;
    t.Free({C::Object, C::Ped, C::Light}, "FadeOutCamera",
           [] { return chai::fun(&scriptlib::FadeOutCamera); });
    t.Free({C::Object, C::Ped, C::Light}, "FadeInCamera",
           [] { return chai::fun(&scriptlib::FadeInCamera); });
    t.Free({C::Object, C::Ped, C::Light}, "IsScreenFadedOut",
           [] { return chai::fun(&scriptlib::IsScreenFadedOut); });
    t.Free({C::Object, C::Ped, C::Light}, "PlayAnimPostFX",
           [] { return chai::fun(&scriptlib::PlayAnimPostFX); });
    t.Free({C::Object, C::Ped}, "PlayAnimPostFXTimed",
           [] { return chai::fun(&scriptlib::PlayAnimPostFXTimed); });
    t.Free({C::Object, C::Ped}, "IsAnimpostFxRunning",
           [] { return chai::fun(&scriptlib::IsAnimpostFxRunning); });
    t.Free({C::Object, C::Ped}, "StopAnimPostFx",
           [] { return chai::fun(&scriptlib::StopAnimPostFx); });
    t.Free({C::Object, C::Ped}, "StopAllAnimPostFX",
           [] { return chai::fun(&scriptlib::StopAllAnimPostFX); });
    t.Free({C::Ped}, "CinematicBars", [] { return chai::fun(&scriptlib::CinematicBars); });
    t.Free({C::Object, C::Ped}, "SetCamHint", [] { return chai::fun(&scriptlib::SetCamHint); });
    t.Free({C::Object, C::Ped}, "StopCamHint", [] { return chai::fun(&scriptlib::StopCamHint); });
    t.Free({C::Object, C::Ped}, "IsHintActive", [] { return chai::fun(&scriptlib::IsHintActive); });
    t.Free({C::Object, C::Ped}, "SetGameplayCameraHeading",
           [] { return chai::fun(&scriptlib::SetGameplayCameraHeading); });
    t.Free({C::Object, C::Ped}, "DisableFirstPersonCameraThisFrame",
           [] { return chai::fun(&scriptlib::DisableFirstPersonCameraThisFrame); });
    t.Free({C::Object, C::Ped}, "StopCameraShake",
           [] { return chai::fun(&scriptlib::StopCameraShake); });
    t.Free({C::Object, C::Ped}, "CreateCamera", [] { return chai::fun(&scriptlib::CreateCamera); });
    t.Free({C::Object, C::Ped}, "DeleteCamera", [] { return chai::fun(&scriptlib::DeleteCamera); });
    t.Free({C::Object, C::Ped}, "DestroyCamera",
           [] { return chai::fun(&scriptlib::DestroyCamera); });
    t.Free({C::Object, C::Ped}, "DestroyAllCameras",
           [] { return chai::fun(&scriptlib::DestroyAllCameras); });
    t.Free({C::Object, C::Ped}, "DoesCameraExist",
           [] { return chai::fun(&scriptlib::DoesCameraExist); });
    t.Free({C::Object, C::Ped}, "SetCameraActive",
           [] { return chai::fun(&scriptlib::SetCameraActive); });
    t.Free({C::Object, C::Ped}, "IsCameraActive",
           [] { return chai::fun(&scriptlib::IsCameraActive); });
    t.Free({C::Object, C::Ped}, "RenderScriptCameras",
           [] { return chai::fun(&scriptlib::RenderScriptCameras); });
    t.Free({C::Object, C::Ped}, "GetRenderingCamera",
           [] { return chai::fun(&scriptlib::GetRenderingCamera); });
    t.Free({C::Object, C::Ped}, "SetCameraPosition",
           [] { return chai::fun(&scriptlib::SetCameraPosition); });
    t.Free({C::Object, C::Ped}, "SetCameraRotation",
           [] { return chai::fun(&scriptlib::SetCameraRotation); });
    t.Free({C::Object, C::Ped}, "SetCameraFov", [] { return chai::fun(&scriptlib::SetCameraFov); });
    t.Free({C::Object, C::Ped}, "GetCameraFov", [] { return chai::fun(&scriptlib::GetCameraFov); });
    t.Free({C::Object, C::Ped}, "CreateSplineCamera",
           [] { return chai::fun(&scriptlib::CreateSplineCamera); });
    t.Free({C::Object, C::Ped}, "AddCameraSplineNode",
           [] { return chai::fun(&scriptlib::AddCameraSplineNode); });
    t.Free({C::Object, C::Ped}, "GetSplineCamPhase",
           [] { return chai::fun(&scriptlib::GetSplineCamPhase); });
    t.Free({C::Object, C::Ped}, "SetSplineCameraDuration",
           [] { return chai::fun(&scriptlib::SetSplineCameraDuration); });
    t.Free({C::Object, C::Ped}, "SetSplineCameraSmoothingStyle",
           [] { return chai::fun(&scriptlib::SetSplineCameraSmoothingStyle); });
    t.Free({C::Object, C::Ped}, "SetCameraMotionBlurStrenght",
           [] { return chai::fun(&scriptlib::SetCameraMotionBlurStrenght); });
    t.Wrapper(C::Object, "GetGameplayCameraPosition",
              [] { return chai::fun(&scriptlib::GetGameplayCameraPosition); });
    t.Wrapper(C::Ped, "GetGameplayCameraPosition",
              [] { return chai::fun(&scriptlib::GetGameplayCameraPosition); });
    t.Wrapper(C::Object, "GetGameplayCameraRotation",
              [] { return chai::fun(&scriptlib::GetGameplayCameraRotation); });
    t.Wrapper(C::Ped, "GetGameplayCameraRotation",
              [] { return chai::fun(&scriptlib::GetGameplayCameraRotation); });
    t.Wrapper(C::Object, "ShakeCamera", [] { return chai::fun(&scriptlib::ShakeCamera); });
    t.Wrapper(C::Ped, "ShakeCamera", [] { return chai::fun(&scriptlib::ShakeCamera); });
    t.Wrapper(C::Object, "IsCameraShaking", [] { return chai::fun(&scriptlib::IsCameraShaking); });
    t.Wrapper(C::Ped, "IsCameraShaking", [] { return chai::fun(&scriptlib::IsCameraShaking); });
    t.Wrapper(C::Ped, "AttachCameraToEntity",
              [] { return chai::fun(&scriptlib::AttachCameraToEntity); });
    t.Wrapper(C::Ped, "AttachCameraToPedBone",
              [] { return chai::fun(&scriptlib::AttachCameraToPedBone); });
    t.Wrapper(C::Ped, "DetachCamera", [] { return chai::fun(&scriptlib::DetachCamera); });
}
