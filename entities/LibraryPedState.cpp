// The ped's own operations: state queries, settings and appearance.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/PedStateOperations.h"
#include "entities/pPed.h"

void BindPedStateFunctions(BinderTable& t) {
    const auto member = [&t](std::string_view name, auto function) {
        t.Member(ScriptContext::Ped, name, [function] { return chai::fun(function); });
    };
    member("Visible", &pedlib::Visible);
    member("GetPosition", &pedlib::GetPosition);
    member("IsPedModel", &pedlib::IsPedModel);
    member("GetLastImpactPoint", &pedlib::GetLastImpactPoint);
    member("SetClothComponent", &pedlib::SetClothComponent);
    member("SetHearingRange", &pedlib::SetHearingRange);
    member("IsOnFoot", &pedlib::IsOnFoot);
    member("SetPedName", &pedlib::SetPedName);
    member("GetSourceOfDeath", &pedlib::GetSourceOfDeath);
    member("SetAccuracy", &pedlib::SetAccuracy);
    member("SetCombatMode", &pedlib::SetCombatMode);
    member("IsPedUsingAnyScenario", &pedlib::IsPedUsingAnyScenario);
    member("IsFleeing", &pedlib::IsFleeing);
    member("IsHuman", &pedlib::IsHuman);
    member("GetDistanceToPlayer", &pedlib::GetDistanceToPlayer);
    member("IsPedRunning", &pedlib::IsPedRunning);
    member("Id", &pPed::Id);
    member("HasClearLineOfSightTo", &pedlib::HasClearLineOfSightTo);
    member("IsRunning", &pedlib::IsPedRunning);
    member("IsStill", &pedlib::IsStill);
    member("IsWalking", &pedlib::IsWalking);
    member("IsFacingPlayer", &pedlib::IsFacingPlayer);
    member("GetPositionFromBoneName", &pedlib::GetPositionFromBoneName);
    member("SetFaceFeature", &pedlib::SetFaceFeature);
    member("WalkStyle", &pedlib::WalkStyle);
    member("SetBodyType", &pedlib::SetBodyType);
    member("MPWalkStyle", &pedlib::MPWalkStyle);
    member("SetPedCombatAttributes", &pedlib::SetPedCombatAttributes);
    member("unkown", &pedlib::unkown);
    member("BlockTemporaryEvents", &pedlib::BlockTemporaryEvents);
}
