// Controls, prompts and HUD drawing. DrawSubtitle has an object and a ped
// form; the two HUD-hiding names are one operation.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/library/ControlFunctions.h"
#include "entities/library/HudFunctions.h"
#include "host/HudNatives.h"
#include "host/ScriptHudNatives.h"

void BindHudFunctions(BinderTable& t) {
    t.Free("IsControlJustReleased", &scriptlib::IsControlJustReleased);
    t.Free("IsControlJustPressed", &scriptlib::IsControlJustPressed);
    t.Free("IsControlPressed", &scriptlib::IsControlPressed);
    t.Free("GetControlValue", &scriptlib::GetControlValue);
    t.Free("GetControlNormal", &scriptlib::GetControlNormal);
    t.Free("CreatePromptInput", &scriptlib::CreatePromptInput);
    t.Free("IsPromptCompleted", &scriptlib::IsPromptCompleted);
    t.Free("DoesPromptExist", &scriptlib::DoesPromptExist);
    t.Free("DeletePrompt", &scriptlib::DeletePrompt);
    t.Free("SetPromptGroup", &scriptlib::SetPromptGroup);
    t.Free("GetPromptGroupIdFromEntity", &game::hud::GetPromptGroupForEntity);
    t.Free("DrawTexture", &scriptlib::DrawTexture);
    t.Free("DrawRectangle", &game::hud::DrawScreenRect);
    t.Free("DrawMarker", &scriptlib::DrawMarker);
    t.Free("AddBlip", &scriptlib::AddBlip);
    t.Free("PlayHudSound", &scriptlib::PlayHudSound);
    t.Free("HideHudThisFrame", &game::hud::HideHudAndRadarThisFrame);
    // The same operation as HideHudThisFrame.
    t.Free("HideHUDThisFrame", &game::hud::HideHudAndRadarThisFrame);
    t.Forms("DrawSubtitle", {{ScriptContext::Object, BinderOf(&scriptlib::object::DrawSubtitle)},
                             {ScriptContext::Ped, BinderOf(&scriptlib::ped::DrawSubtitle)}});
}
