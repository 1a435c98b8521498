// Entity functions: entities by handle (position, deletion, visibility,
// alpha, collision, fire, entity animations, ropes, ped flags).
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/library/EntityFunctions.h"

void BindEntityFunctions(BinderTable& t) {
    using C = ScriptContext;
    t.Free({C::Object, C::Ped}, "SetPositionForEntity",
           [] { return chai::fun(&scriptlib::SetPositionForEntity); });
    t.Free({C::Object, C::Ped}, "DeleteEntity", [] { return chai::fun(&scriptlib::DeleteEntity); });
    t.Free({C::Object, C::Ped}, "DeletePed", [] { return chai::fun(&scriptlib::DeletePed); });
    t.Free({C::Object, C::Ped}, "DeleteVehicle",
           [] { return chai::fun(&scriptlib::DeleteVehicle); });
    t.Free({C::Ped}, "IsAnEntity", [] { return chai::fun(&scriptlib::IsAnEntity); });
    t.Free({C::Object, C::Ped}, "IsValidPed", [] { return chai::fun(&scriptlib::IsValidPed); });
    t.Free({C::Object, C::Ped}, "isPedDead", [] { return chai::fun(&scriptlib::isPedDead); });
    t.Free({C::Ped}, "DoesEntityHavePhysics",
           [] { return chai::fun(&scriptlib::DoesEntityHavePhysics); });
    t.Free({C::Ped}, "GetEntityForwardVector",
           [] { return chai::fun(&scriptlib::GetEntityForwardVector); });
    t.Free({C::Ped}, "GetEntityHeightAboveGround",
           [] { return chai::fun(&scriptlib::GetEntityHeightAboveGround); });
    t.Free({C::Ped}, "SetEntityAlpha", [] { return chai::fun(&scriptlib::SetEntityAlpha); });
    t.Free({C::Ped}, "GetEntityAlpha", [] { return chai::fun(&scriptlib::GetEntityAlpha); });
    t.Free({C::Ped}, "SetEntityCollision",
           [] { return chai::fun(&scriptlib::SetEntityCollision); });
    t.Wrapper(C::Ped, "ToggleEntityVisible",
              [] { return chai::fun(&scriptlib::ToggleEntityVisible); });
    t.Free({C::Object, C::Ped}, "StartEntityFire",
           [] { return chai::fun(&scriptlib::StartEntityFire); });
    t.Free({C::Object, C::Ped}, "PlayEntityAnimation",
           [] { return chai::fun(&scriptlib::PlayEntityAnimation); });
    t.Free({C::Object}, "StopEntityAnimation",
           [] { return chai::fun(&scriptlib::StopEntityAnimation); });
    t.Free({C::Object, C::Ped}, "IsAnimationFinished",
           [] { return chai::fun(&scriptlib::IsAnimationFinished); });
    t.Free({C::Object, C::Ped}, "GetCurrentAnimationTime",
           [] { return chai::fun(&scriptlib::GetCurrentAnimationTime); });
    t.Free({C::Object, C::Ped}, "CreateRope", [] { return chai::fun(&scriptlib::CreateRope); });
    t.Free({C::Object, C::Ped}, "AttachEntitiesToRope",
           [] { return chai::fun(&scriptlib::AttachEntitiesToRope); });
    t.Wrapper(C::Object, "GetLastImpactPoint",
              [] { return chai::fun(&scriptlib::GetLastImpactPoint); });
    t.Wrapper(C::Ped, "GetLastImpactPoint",
              [] { return chai::fun(&scriptlib::GetLastImpactPoint); });
    t.Free({C::Object, C::Ped}, "SetPedFlag", [] { return chai::fun(&scriptlib::SetPedFlag); });
    t.Free({C::Object, C::Ped}, "GetPedFlag", [] { return chai::fun(&scriptlib::GetPedFlag); });
    t.Free({C::Object, C::Ped}, "PedBlockTemporaryEvents",
           [] { return chai::fun(&scriptlib::PedBlockTemporaryEvents); });
    t.Free({C::Object, C::Ped}, "SetPedCombatPlayer",
           [] { return chai::fun(&scriptlib::SetPedCombatPlayer); });
}
