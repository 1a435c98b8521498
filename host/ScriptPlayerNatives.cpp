/*
 * Forwards questions and settings about the player to the game, one native for each function, with
 * no state kept between calls. Functions with an `int player` parameter expect the player's
 * number, while those with a `Handle ped` expect the handle of a ped; the two are not
 * interchangeable. Yes-or-no answers, amounts and levels come back unchanged from Invoke.
 */
#include "host/ScriptPlayerNatives.h"

#include "host/NativeInvoke.h"

namespace game::player {

using native::Invoke;

bool PlayerIsDead(int player) {
    return Invoke<bool>(0x2E9C3FCB6798F397, player);
}

float PlayerHealth(int player) {
    return Invoke<float>(0x0317C947D062854E, player);
}

void SetPlayerHassledByGangs(int player, bool value) {
    Invoke(0xC7FE774412046825, player, value);
}

void SetPlayerWanted(int player, int level) {
    Invoke(0x384D4765395E006C, player, level, 1);
}

// A native of its own, not SetPlayerWanted with level 0.
void ClearPlayerWanted(int player) {
    Invoke(0x4E4B996C928C7AA6, player);
}

int PlayerMoneyBalance() {
    return Invoke<int>(0x0C02DABFA3B98176);
}

bool IncrementPlayerCash(int amount) {
    return Invoke<bool>(0xBC3422DC91667621, amount, 752097756);
}

bool DecrementPlayerCash(int amount) {
    return Invoke<bool>(0x466BC8769CF26A7A, amount);
}

bool PlayerHasDamagedAnyPed(int player) {
    return Invoke<bool>(0xDA4A4B9B96E20092, player);
}

// Clear before a period of interest, so that a later true from PlayerHasDamagedAnyPed speaks of
// that period and not of earlier damage.
void ClearPlayerHasDamagedAnyPed(int player) {
    Invoke(0x270B63A641BE32F2, player);
}

bool PlayerCanStartMission(int player) {
    return Invoke<bool>(0x2DF170B1185AF777, player);
}

// Check the result before reading `*entity`: after false it need not hold anything new. The same
// goes for GetPlayerTarget.
bool GetPlayerFreeAimEntity(int player, int* entity) {
    return Invoke<bool>(0xA6817C110B830EAD, player, entity);
}

bool GetPlayerTarget(int player, int* entity) {
    return Invoke<bool>(0xAE663DDD99C8A670, player, entity);
}

bool PlayerIsTargetting(int player, int entity) {
    return Invoke<bool>(0x27F89FDC16688A7A, player, entity, 0);
}

bool PlayerIsFreeAiming(int player) {
    return Invoke<bool>(0x936F967D4BE1CE9D, player);
}

bool PlayerIsAimingAt(int player, int entity) {
    return Invoke<bool>(0x8C67C11C68713D25, player, entity);
}

bool PedIsOnFire(Handle ped) {
    return Invoke<bool>(0x1BD7C371CE257C3E, ped);
}

float PlayerStealthNoise(int player) {
    return Invoke<float>(0xD7ECC25E176ECBA5, player);
}

void SetPlayerNoiseMultiplier(int player, float multiplier) {
    Invoke(0xB5EC6BDAEBCA454C, player, multiplier);
}

void SetPlayerCanUseCover(int player, bool value) {
    Invoke(0x5EDA520F7A3BAF4E, player, value);
}

void SetPlayerFiringDisabled(int player, bool value) {
    Invoke(0x2970929FD5F9FC89, player, value);
}

void SetPlayerControl(int player, bool active) {
    Invoke(0x4D51E59243281D80, player, active, 0, 0);
}

void PlayerPedUnknownOperation(Handle ped) {
    Invoke(0xF0FBF193F1F5C0EA, ped);
}

// The model has to be in memory first, through RequestModel and HasModelLoaded in game::streaming.
// The change gives the player a new ped, so fetch the ped handle again before passing it to
// SetPedRandomOutfitVariation or ApplyPedModelChange.
void SetPlayerModel(int player, GameHash model) {
    Invoke(0xED40380076A31506, player, model, 1);
}

void SetPedRandomOutfitVariation(Handle ped) {
    Invoke(0x283978A15512B2FE, ped, 1);
}

void ApplyPedModelChange(Handle ped) {
    Invoke(0xC8A9481A01E63C28, ped, 1);
}

} // namespace game::player
