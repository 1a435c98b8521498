#pragma once
// What the simulated game keeps for map saving and loading: the player's
// name, how peds are dressed and armed, their tasks and face features, the
// looped particle effects, the weather and the paused clock.
#include "sim/Vec3.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sim {

enum class PedTask { None, NearestScenario, ScenarioInPlace, Wander };

struct PedLooks {
    float scale = 1.0f;
    int preset = -1;
    std::vector<std::uint32_t> items; // outfit items put on, in order
    int outfitRefreshes = 0;
    int money = 0;
    std::vector<std::uint32_t> weapons;
    std::uint32_t currentWeapon = 0;
    std::map<std::uint32_t, float> faceFeatures;
    PedTask task = PedTask::None;
    std::uint32_t scenario = 0; // of a scenario-in-place task
    Vec3 taskPoint;             // of a nearest-scenario task
};

struct LoopedEffect {
    std::string asset; // the asset in use when it started
    std::string name;
    Vec3 position;
    Vec3 rotation;
    float scale = 0.0f;
    bool stopped = false;
};

struct MapGame {
    std::string playerName = "Arthur";
    std::map<std::int32_t, PedLooks> peds;
    std::vector<std::string> requestedAssets;
    std::string assetInUse;
    std::map<std::int32_t, LoopedEffect> effects;
    std::uint32_t weather = 0;
    int weatherChanges = 0;
    bool clockPaused = false;
};

} // namespace sim
