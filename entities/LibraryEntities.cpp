// Entity functions: entities by handle (position, deletion, visibility,
// alpha, collision, fire, entity animations, ropes, ped flags).
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/library/EntityFunctions.h"

void BindEntityFunctions(BinderTable& t) {
    t.Free("SetPositionForEntity", &scriptlib::SetPositionForEntity);
    t.Free("DeleteEntity", &scriptlib::DeleteEntity);
    t.Free("DeletePed", &scriptlib::DeletePed);
    t.Free("DeleteVehicle", &scriptlib::DeleteVehicle);
    t.Free("IsAnEntity", &scriptlib::IsAnEntity);
    t.Free("IsValidPed", &scriptlib::IsValidPed);
    t.Free("isPedDead", &scriptlib::isPedDead);
    t.Free("DoesEntityHavePhysics", &scriptlib::DoesEntityHavePhysics);
    t.Free("GetEntityForwardVector", &scriptlib::GetEntityForwardVector);
    t.Free("GetEntityHeightAboveGround", &scriptlib::GetEntityHeightAboveGround);
    t.Free("SetEntityAlpha", &scriptlib::SetEntityAlpha);
    t.Free("GetEntityAlpha", &scriptlib::GetEntityAlpha);
    t.Free("SetEntityCollision", &scriptlib::SetEntityCollision);
    t.Wrapper("ToggleEntityVisible", &scriptlib::ToggleEntityVisible);
    t.Free("StartEntityFire", &scriptlib::StartEntityFire);
    t.Free("PlayEntityAnimation", &scriptlib::PlayEntityAnimation);
    t.Free("StopEntityAnimation", &scriptlib::StopEntityAnimation);
    t.Free("IsAnimationFinished", &scriptlib::IsAnimationFinished);
    t.Free("GetCurrentAnimationTime", &scriptlib::GetCurrentAnimationTime);
    t.Free("CreateRope", &scriptlib::CreateRope);
    t.Free("AttachEntitiesToRope", &scriptlib::AttachEntitiesToRope);
    t.Wrapper("GetLastImpactPoint", &scriptlib::GetLastImpactPoint);
    t.Free("SetPedFlag", &scriptlib::SetPedFlag);
    t.Free("GetPedFlag", &scriptlib::GetPedFlag);
    t.Free("PedBlockTemporaryEvents", &scriptlib::PedBlockTemporaryEvents);
    t.Free("SetPedCombatPlayer", &scriptlib::SetPedCombatPlayer);
}
