// Controls, prompts and HUD drawing. DrawSubtitle has an object and a ped
// form; the two HUD-hiding names are one operation.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/StandInAnswers.h"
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
    t.Free("CreatePromptInput",
           Answered(&scriptlib::CreatePromptInput, &standin::CreatePromptInput));
    t.Free("IsPromptCompleted",
           AnsweredOnAnyThread(&scriptlib::IsPromptCompleted, &standin::IsPromptCompleted));
    t.Free("DoesPromptExist",
           AnsweredOnAnyThread(&scriptlib::DoesPromptExist, &standin::DoesPromptExist));
    t.Free("DeletePrompt", AnsweredOnAnyThread(&scriptlib::DeletePrompt, &standin::DeletePrompt));
    t.Free("SetPromptGroup",
           AnsweredOnAnyThread(&scriptlib::SetPromptGroup, &standin::SetPromptGroup));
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
