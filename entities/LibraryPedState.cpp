// The ped's own operations: state queries, settings and appearance.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/PedStateOperations.h"
#include "entities/pPed.h"

void BindPedStateFunctions(BinderTable& t) {
    t.Member("Visible", &pedlib::Visible);
    t.Member("GetPosition", &pedlib::GetPosition);
    t.Member("IsPedModel", &pedlib::IsPedModel);
    t.Member("GetLastImpactPoint", &pedlib::GetLastImpactPoint);
    t.Member("SetClothComponent", &pedlib::SetClothComponent);
    t.Member("SetHearingRange", &pedlib::SetHearingRange);
    t.Member("IsOnFoot", &pedlib::IsOnFoot);
    t.Member("SetPedName", &pedlib::SetPedName);
    t.Member("GetSourceOfDeath", &pedlib::GetSourceOfDeath);
    t.Member("SetAccuracy", &pedlib::SetAccuracy);
    t.Member("SetCombatMode", &pedlib::SetCombatMode);
    t.Member("IsPedUsingAnyScenario", &pedlib::IsPedUsingAnyScenario);
    t.Member("IsFleeing", &pedlib::IsFleeing);
    t.Member("IsHuman", &pedlib::IsHuman);
    t.Member("GetDistanceToPlayer", &pedlib::GetDistanceToPlayer);
    t.Member("IsPedRunning", &pedlib::IsPedRunning);
    t.RecordMember("Id", &pPed::Id);
    t.Member("HasClearLineOfSightTo", &pedlib::HasClearLineOfSightTo);
    t.Member("IsRunning", &pedlib::IsPedRunning);
    t.Member("IsStill", &pedlib::IsStill);
    t.Member("IsWalking", &pedlib::IsWalking);
    t.Member("IsFacingPlayer", &pedlib::IsFacingPlayer);
    t.Member("GetPositionFromBoneName", &pedlib::GetPositionFromBoneName);
    t.Member("SetFaceFeature", &pedlib::SetFaceFeature);
    t.Member("WalkStyle", &pedlib::WalkStyle);
    t.Member("SetBodyType", &pedlib::SetBodyType);
    t.Member("MPWalkStyle", &pedlib::MPWalkStyle);
    t.Member("SetPedCombatAttributes", &pedlib::SetPedCombatAttributes);
    t.Member("unkown", &pedlib::unkown);
    t.Member("BlockTemporaryEvents", &pedlib::BlockTemporaryEvents);
}
