#pragma once
// The map's world settings, held by the Editor.
#include "host/Vector3.h"

#include <cstdint>

struct WorldSettings {
    std::int32_t SnowCoverage = 0;
    std::int32_t Weather = -1; // a row of the weather table, -1 none
    std::int32_t pedGroups[3] = {0, 0, 0};
    // Player and group 1..6, group 1 and 2..6, ..., group 5 and 6.
    std::int32_t relations[21] = {};
    bool fightHatedOnExit = true;
    std::int32_t playerRelationshipGroup = 0;
    std::int32_t customGroups[5] = {0, 0, 0, 0, 0};
    bool doorsLocked = false;
    bool Guarmahorizon = false;
    bool NoTrains = false;
    bool Time_Freezed = false;
    bool DisablePeds = false;
    Vector3 spawnPosition;
};
