#pragma once
// The local player as the game keeps it: name, health, wanted level, money,
// aiming and what the player may do.
#include <cstdint>
#include <string>

namespace sim {

struct PlayerState {
    std::string name = "Arthur";
    float health = 100.0f;
    bool dead = false;
    bool hassledByGangs = true;
    int wantedLevel = 0;
    int money = 0;
    bool damagedAnyPed = false;
    bool canStartMission = true;
    std::int32_t freeAimEntity = 0;
    // What the target native writes, and whether it reports a target.
    std::int32_t targetEntity = 0;
    bool targetLocked = false;
    bool freeAiming = false;
    std::int32_t aimingAt = 0;
    float stealthNoise = 0.0f;
    float noiseMultiplier = 1.0f;
    bool canUseCover = true;
    bool firingDisabled = false;
    bool controlActive = true;
    // Whether the player's ped takes a model the player is given.
    bool modelChangeTakes = true;
    int modelSets = 0;
};

} // namespace sim
