// Controls, prompts and HUD drawing. DrawSubtitle has an object and a ped
// form; the two HUD-hiding names are one operation.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/library/ControlFunctions.h"
#include "entities/library/HudFunctions.h"

void BindHudFunctions(BinderTable& t) {
    using C = ScriptContext;
    t.Free({C::Object, C::Ped, C::Light}, "IsControlJustReleased",
           [] { return chai::fun(&scriptlib::IsControlJustReleased); });
    t.Free({C::Object, C::Ped}, "IsControlJustPressed",
           [] { return chai::fun(&scriptlib::IsControlJustPressed); });
    t.Free({C::Object, C::Ped}, "IsControlPressed",
           [] { return chai::fun(&scriptlib::IsControlPressed); });
    t.Free({C::Object}, "GetControlValue", [] { return chai::fun(&scriptlib::GetControlValue); });
    t.Free({C::Object}, "GetControlNormal", [] { return chai::fun(&scriptlib::GetControlNormal); });
    t.Free({C::Object, C::Ped, C::Light}, "CreatePromptInput",
           [] { return chai::fun(&scriptlib::CreatePromptInput); });
    t.Free({C::Object, C::Ped, C::Light}, "IsPromptCompleted",
           [] { return chai::fun(&scriptlib::IsPromptCompleted); });
    t.Free({C::Object, C::Ped, C::Light}, "DoesPromptExist",
           [] { return chai::fun(&scriptlib::DoesPromptExist); });
    t.Free({C::Object, C::Ped, C::Light}, "DeletePrompt",
           [] { return chai::fun(&scriptlib::DeletePrompt); });
    t.Free({C::Object, C::Ped}, "SetPromptGroup",
           [] { return chai::fun(&scriptlib::SetPromptGroup); });
    t.Free({C::Object, C::Ped}, "GetPromptGroupIdFromEntity",
           [] { return chai::fun(&scriptlib::GetPromptGroupIdFromEntity); });
    t.Free({C::Object, C::Ped}, "DrawTexture", [] { return chai::fun(&scriptlib::DrawTexture); });
    t.Free({C::Object, C::Ped}, "DrawRectangle",
           [] { return chai::fun(&scriptlib::DrawRectangle); });
    t.Free({C::Object, C::Ped}, "DrawMarker", [] { return chai::fun(&scriptlib::DrawMarker); });
    t.Free({C::Object, C::Ped}, "AddBlip", [] { return chai::fun(&scriptlib::AddBlip); });
    t.Free({C::Object, C::Ped}, "PlayHudSound", [] { return chai::fun(&scriptlib::PlayHudSound); });
    t.Free({C::Object, C::Ped}, "HideHudThisFrame",
           [] { return chai::fun(&scriptlib::HideHudThisFrame); });
    t.Free({C::Object, C::Ped}, "HideHUDThisFrame",
           [] { return chai::fun(&scriptlib::HideHudThisFrame); });
    t.Free({C::Object}, "DrawSubtitle", [] { return chai::fun(&scriptlib::object::DrawSubtitle); });
    t.Free({C::Ped}, "DrawSubtitle", [] { return chai::fun(&scriptlib::ped::DrawSubtitle); });
}
