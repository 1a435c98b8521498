// Entity functions: entities by handle (position, deletion, visibility,
// alpha, collision, fire, entity animations, ropes, ped flags).
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/StandInAnswers.h"
#include "entities/library/EntityFunctions.h"
#include "host/EntityNatives.h"
#include "host/ScriptEntityNatives.h"

void BindEntityFunctions(BinderTable& t) {
    t.Free("SetPositionForEntity", &scriptlib::SetPositionForEntity);
    t.Free("DeleteEntity", &scriptlib::DeleteEntity);
    t.Free("DeletePed", &scriptlib::DeletePed);
    t.Free("DeleteVehicle", &scriptlib::DeleteVehicle);
    t.Free("IsAnEntity", &game::entity::EntityExists);
    t.Free("IsValidPed", &game::entity::IsEntityPed);
    t.Free("isPedDead", &game::entity::PedIsDead);
    t.Free("DoesEntityHavePhysics", &game::entity::EntityHasPhysics);
    t.Free("GetEntityForwardVector", &game::entity::EntityForwardVector);
    t.Free("GetEntityHeightAboveGround", &game::entity::EntityHeightAboveGround);
    t.Free("SetEntityAlpha",
           Answered(&game::entity::SetEntityAlphaLevel, &standin::SetEntityAlpha));
    t.Free("GetEntityAlpha", Answered(&game::entity::EntityAlphaLevel, &standin::EntityAlpha));
    t.Free("SetEntityCollision", &scriptlib::SetEntityCollision);
    t.Wrapper("ToggleEntityVisible", &game::entity::SetEntityVisibility);
    t.Free("StartEntityFire", &game::entity::StartFireOnEntity);
    t.Free("PlayEntityAnimation", &scriptlib::PlayEntityAnimation);
    t.Free("StopEntityAnimation", &scriptlib::StopEntityAnimation);
    t.Free("IsAnimationFinished", &scriptlib::IsAnimationFinished);
    t.Free("GetCurrentAnimationTime", &scriptlib::GetCurrentAnimationTime);
    t.Free("CreateRope", &game::entity::CreateRopeAt);
    t.Free("AttachEntitiesToRope", &game::entity::AttachRopeToEntities);
    t.Wrapper("GetLastImpactPoint", &scriptlib::GetLastImpactPoint);
    t.Free("SetPedFlag", Answered(&game::entity::SetPedConfigFlag, &standin::SetPedFlag));
    t.Free("GetPedFlag", Answered(&game::entity::GetPedConfigFlag, &standin::PedFlag));
    t.Free("PedBlockTemporaryEvents", &game::entity::SetPedBlockingEvents);
    t.Free("SetPedCombatPlayer", &scriptlib::SetPedCombatPlayer);
}
