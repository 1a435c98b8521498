#pragma once
// Typed wrappers of the player natives: ids, the player's ped, wanted level,
// bounty and stamina.
#include "host/Vector3.h"
#include <cstdint>

namespace game::player {

// The local player's id.
std::int32_t PlayerId();
// The same id as PlayerId, by the game's other query.
std::int32_t GetPlayerIndex();
Handle GetPlayerPed(std::int32_t player);
void SetEveryoneIgnorePlayer(std::int32_t player, bool ignored);
void SetPlayerInvincible(std::int32_t player, bool invincible);
void SetBounty(std::int32_t player, int bounty);
void SetWantedScore(std::int32_t player, int score);
void SetWantedLevelMultiplier(float multiplier);
void SetMaxWantedLevel(int level);
std::int32_t GetPlayerWantedLevel(std::int32_t player);
void RestorePlayerStamina(std::int32_t player, float amount);
// (player, -1, 0)
void SpecialAbilityStartRestore(std::int32_t player);
void SetBountyHunterPursuitCleared();

} // namespace game::player
