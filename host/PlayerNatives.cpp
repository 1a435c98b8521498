#include "host/PlayerNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

namespace game::player {

std::int32_t PlayerId() {
    return Invoke<std::int32_t>(0x217E9DC48139933D);
}

std::int32_t GetPlayerIndex() {
    return Invoke<std::int32_t>(0x47E385B0D957C8D4);
}

Handle GetPlayerPed(std::int32_t player) {
    return Invoke<Handle>(0x275F255ED201B937, player);
}

void SetEveryoneIgnorePlayer(std::int32_t player, bool ignored) {
    Invoke(0x34630A768925B852, player, ignored);
}

void SetPlayerInvincible(std::int32_t player, bool invincible) {
    Invoke(0xFEBEEBC9CBDF4B12, player, invincible);
}

void SetBounty(std::int32_t player, int bounty) {
    Invoke(0x093A9D1F72DF0D19, player, bounty);
}

void SetWantedScore(std::int32_t player, int score) {
    Invoke(0xA80FF73F772ACF6A, player, score);
}

void SetWantedLevelMultiplier(float multiplier) {
    Invoke(0xD7FA719CB54866C2, multiplier);
}

void SetMaxWantedLevel(int level) {
    Invoke(0x28A4BD2CEE236E19, level);
}

std::int32_t GetPlayerWantedLevel(std::int32_t player) {
    return Invoke<std::int32_t>(0xABC532F9098BFD9D, player);
}

void RestorePlayerStamina(std::int32_t player, float amount) {
    Invoke(0xC41F4B6E23FE6A4A, player, amount);
}

void SpecialAbilityStartRestore(std::int32_t player) {
    Invoke(0x1D77B47AFA584E90, player, -1, 0);
}

void SetBountyHunterPursuitCleared() {
    Invoke(0x55F37F5F3F2475E1);
}

} // namespace game::player
