// The player: position, teleport, animation, model, wanted level, money,
// aiming and control.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/ScriptSupport.h"
#include "entities/StandInAnswers.h"
#include "entities/library/PlayerFunctions.h"
#include "host/ScriptPlayerNatives.h"

void BindPlayerFunctions(BinderTable& t) {
    t.Free("GetPlayerPosition", Answered(&scriptlib::GetPlayerPosition, &standin::PlayerPosition));
    t.Free("TeleportPlayer", Answered(&scriptlib::TeleportPlayer, &standin::TeleportPlayer));
    t.Free("PlayPlayerAnimation", &scriptlib::PlayPlayerAnimation);
    t.Free("StopPlayerAnimation", &scriptlib::StopPlayerAnimation);
    t.Free("SwitchPlayerModel", &scriptlib::SwitchPlayerModel);
    t.Free("GetPlayerPed", &ScriptPlayerPed);
    t.Free("IsPlayerDead", &scriptlib::IsPlayerDead);
    t.Free("GetPlayerHealth", &scriptlib::GetPlayerHealth);
    t.Free("SetPlayerCanBeHassledByGangs", &scriptlib::SetPlayerCanBeHassledByGangs);
    t.Free("SetPlayerWantedLevel", &scriptlib::SetPlayerWantedLevel);
    t.Free("ClearPlayerWantedLevel", &scriptlib::ClearPlayerWantedLevel);
    t.Free("GetPlayerMoneyBalance",
           Answered(&game::player::PlayerMoneyBalance, &standin::MoneyBalance));
    t.Free("AddCash", Answered(&game::player::IncrementPlayerCash, &standin::AddCash));
    t.Free("DecreaseCash", Answered(&game::player::DecrementPlayerCash, &standin::DecreaseCash));
    t.Free("HasPlayerDamagedAtLeastOnePed", &scriptlib::HasPlayerDamagedAtLeastOnePed);
    t.Free("ClearPlayerHasDamagedAtLeastOnePed", &scriptlib::ClearPlayerHasDamagedAtLeastOnePed);
    t.Free("CanPlayerStartMission", &scriptlib::CanPlayerStartMission);
    t.Free("GetEntityPlayerIsFreeAimingAt", &scriptlib::GetEntityPlayerIsFreeAimingAt);
    t.Free("GetPlayerTargetEntity", &scriptlib::GetPlayerTargetEntity);
    t.Free("IsPlayerTargettingEntity", &scriptlib::IsPlayerTargettingEntity);
    t.Free("IsPlayerFreeAiming", &scriptlib::IsPlayerFreeAiming);
    t.Free("IsPlayerAimingAt", &scriptlib::IsPlayerAimingAt);
    t.Free("IsPlayerOnFire", &scriptlib::IsPlayerOnFire);
    t.Free("GetPlayerCurrentStealthNoise", &scriptlib::GetPlayerCurrentStealthNoise);
    t.Free("PlayerNoiseMultiplier", &scriptlib::PlayerNoiseMultiplier);
    t.Free("PlayerCanUseCover", &scriptlib::PlayerCanUseCover);
    t.Free("DisablePlayerFiring", &scriptlib::DisablePlayerFiring);
    t.Free("SetPlayerControlActive", &scriptlib::SetPlayerControlActive);
    t.Free("Unkown2", &scriptlib::Unkown2);
}
