// The player: position, teleport, animation, model, wanted level, money,
// aiming and control.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/library/PlayerFunctions.h"

void BindPlayerFunctions(BinderTable& t) {
    using C = ScriptContext;
    t.Free({C::Object, C::Ped, C::Light}, "GetPlayerPosition",
           [] { return chai::fun(&scriptlib::GetPlayerPosition); });
    t.Free({C::Object, C::Ped, C::Light}, "TeleportPlayer",
           [] { return chai::fun(&scriptlib::TeleportPlayer); });
    t.Free({C::Object, C::Ped}, "PlayPlayerAnimation",
           [] { return chai::fun(&scriptlib::PlayPlayerAnimation); });
    t.Free({C::Object, C::Ped}, "StopPlayerAnimation",
           [] { return chai::fun(&scriptlib::StopPlayerAnimation); });
    t.Free({C::Object, C::Ped}, "SwitchPlayerModel",
           [] { return chai::fun(&scriptlib::SwitchPlayerModel); });
    t.Free({C::Object, C::Ped}, "GetPlayerPed", [] { return chai::fun(&scriptlib::GetPlayerPed); });
    t.Free({C::Object, C::Ped}, "IsPlayerDead", [] { return chai::fun(&scriptlib::IsPlayerDead); });
    t.Free({C::Object, C::Ped}, "GetPlayerHealth",
           [] { return chai::fun(&scriptlib::GetPlayerHealth); });
    t.Free({C::Object, C::Ped}, "SetPlayerCanBeHassledByGangs",
           [] { return chai::fun(&scriptlib::SetPlayerCanBeHassledByGangs); });
    t.Free({C::Object, C::Ped}, "SetPlayerWantedLevel",
           [] { return chai::fun(&scriptlib::SetPlayerWantedLevel); });
    t.Free({C::Object, C::Ped}, "ClearPlayerWantedLevel",
           [] { return chai::fun(&scriptlib::ClearPlayerWantedLevel); });
    t.Free({C::Object, C::Ped}, "GetPlayerMoneyBalance",
           [] { return chai::fun(&scriptlib::GetPlayerMoneyBalance); });
    t.Free({C::Object, C::Ped}, "AddCash", [] { return chai::fun(&scriptlib::AddCash); });
    t.Free({C::Object, C::Ped}, "DecreaseCash", [] { return chai::fun(&scriptlib::DecreaseCash); });
    t.Free({C::Object, C::Ped}, "HasPlayerDamagedAtLeastOnePed",
           [] { return chai::fun(&scriptlib::HasPlayerDamagedAtLeastOnePed); });
    t.Free({C::Object, C::Ped}, "ClearPlayerHasDamagedAtLeastOnePed",
           [] { return chai::fun(&scriptlib::ClearPlayerHasDamagedAtLeastOnePed); });
    t.Free({C::Object, C::Ped}, "CanPlayerStartMission",
           [] { return chai::fun(&scriptlib::CanPlayerStartMission); });
    t.Free({C::Object, C::Ped}, "GetEntityPlayerIsFreeAimingAt",
           [] { return chai::fun(&scriptlib::GetEntityPlayerIsFreeAimingAt); });
    t.Free({C::Object, C::Ped}, "GetPlayerTargetEntity",
           [] { return chai::fun(&scriptlib::GetPlayerTargetEntity); });
    t.Free({C::Object, C::Ped}, "IsPlayerTargettingEntity",
           [] { return chai::fun(&scriptlib::IsPlayerTargettingEntity); });
    t.Free({C::Object, C::Ped}, "IsPlayerFreeAiming",
           [] { return chai::fun(&scriptlib::IsPlayerFreeAiming); });
    t.Free({C::Object, C::Ped}, "IsPlayerAimingAt",
           [] { return chai::fun(&scriptlib::IsPlayerAimingAt); });
    t.Free({C::Object, C::Ped}, "IsPlayerOnFire",
           [] { return chai::fun(&scriptlib::IsPlayerOnFire); });
    t.Free({C::Object, C::Ped}, "GetPlayerCurrentStealthNoise",
           [] { return chai::fun(&scriptlib::GetPlayerCurrentStealthNoise); });
    t.Free({C::Object, C::Ped}, "PlayerNoiseMultiplier",
           [] { return chai::fun(&scriptlib::PlayerNoiseMultiplier); });
    t.Free({C::Object, C::Ped}, "PlayerCanUseCover",
           [] { return chai::fun(&scriptlib::PlayerCanUseCover); });
    t.Free({C::Object, C::Ped}, "DisablePlayerFiring",
           [] { return chai::fun(&scriptlib::DisablePlayerFiring); });
    t.Free({C::Object, C::Ped}, "SetPlayerControlActive",
           [] { return chai::fun(&scriptlib::SetPlayerControlActive); });
    t.Free({C::Object}, "Unkown2", [] { return chai::fun(&scriptlib::Unkown2); });
}
