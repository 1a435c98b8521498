#pragma once
// The parts of the simulated game that the script function library reaches:
// per-entity script state, the local player, the clock, wind and water,
// fires and explosions, ropes, scenario points, the game's own scripts,
// animation dictionaries and a list of keyed items. Tests set and read them
// through host.world().game and the entities' `script` field.
#include "sim/PedScriptState.h"
#include "sim/Vec3.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sim {

struct PlayerState {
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

struct ClockState {
    int hour = 12;
    int minute = 0;
    int second = 0;
    // As the date native takes them: first, second and third value.
    int day = 1;
    int month = 1;
    int year = 1899;
    float timeScale = 1.0f;
};

struct WaterAndWind {
    float windSpeed = 0.0f;
    float windDirection = 0.0f;
    bool guarmaHorizon = false;
    std::vector<std::uint64_t> waves; // the nine slots of the last call
    int worldWater = 0;
};

struct ExplosionRecord {
    Vec3 at;
    int type = 0;
    float scale = 0.0f;
};

struct ScenarioPointRecord {
    int id = 0;
    std::uint32_t type = 0;
    Vec3 at;
    std::int32_t entity = 0; // attached to it when not 0
    std::map<int, bool> flags;
};

struct KeyedItem {
    std::int32_t handle = 0;
    int key = 0;
    bool active = true;
    bool released = false;
};

struct ScriptGameState {
    PlayerState player;
    ClockState clock;
    WaterAndWind water;
    std::vector<ExplosionRecord> explosions;
    std::vector<Vec3> fires;
    std::vector<Vec3> bullets; // set by tests
    std::vector<ScenarioPointRecord> scenarioPoints;
    std::set<std::string> loadedScripts;
    std::vector<std::string> requestedScripts;
    std::vector<std::pair<std::string, int>> startedScripts;
    bool missionFlag = false;
    // Where in [low, high) the random natives pick, 0.0 to 1.0.
    float randomFraction = 0.5f;
    std::set<int> validItemKeys;
    std::vector<KeyedItem> items;
    std::size_t itemCursor = 0;
    int nextId = 1; // ropes, scenario points, started scripts
    ParticleAssetState particleAssets;
};

} // namespace sim
