#pragma once
// The game beyond its entities, one record per game concept: the player, the
// clock, weather, fires and explosions, scenario points, particle effects,
// groups, population, the game's own scripts, weapons it refuses, and a list
// of keyed items. Kept in host.world().game; each entity's own state is in
// its record (sim/Entity.h).
#include "platform/RandomSequence.h"
#include "sim/Combat.h"
#include "sim/Groups.h"
#include "sim/ParticleEffects.h"
#include "sim/Player.h"
#include "sim/Population.h"
#include "sim/Scenarios.h"
#include "sim/TimeOfDay.h"
#include "sim/Vec3.h"
#include "sim/Weather.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sim {

struct KeyedItem {
    std::int32_t handle = 0;
    int key = 0;
    bool active = true;
    bool released = false;
};

struct GameState {
    PlayerState player;
    ClockState clock;
    Weather weather;
    WaterAndWind water;
    std::vector<ExplosionRecord> explosions;
    std::vector<Vec3> fires;
    std::vector<Vec3> bullets; // set by tests
    std::vector<ScenarioPointRecord> scenarioPoints;
    ParticleEffects particles;
    ParticleAssetState particleAssets;
    PedGroups groups;
    Population population;
    // Weapons the game never grants: a ped given one does not hold it.
    std::set<std::uint32_t> refusedWeapons;
    // The game's own scripts.
    std::set<std::string> loadedScripts;
    std::vector<std::string> requestedScripts;
    std::vector<std::pair<std::string, int>> startedScripts;
    bool missionFlag = false;
    // Where in [low, high) the random natives pick: a seeded sequence, which
    // a test may seed again or fix at one fraction.
    platform::RandomSequence random;
    std::set<int> validItemKeys;
    std::vector<KeyedItem> items;
    std::size_t itemCursor = 0;
    int nextId = 1; // ropes, scenario points, started scripts
};

} // namespace sim
