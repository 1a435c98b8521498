#pragma once
// What a ped keeps beyond its transform and its behaviour
// (sim/PedBehaviour.h): its looks, outfit, money and map task, its ties and
// cuffs, its body (drunkenness, gravity, components taken off), its groups. Each lives in the
// ped's entity record (sim/Entity.h) and goes with it.
#include "sim/Vec3.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sim {

enum class PedTask { None, NearestScenario, ScenarioInPlace, Wander };

// How a ped is dressed and paid, and the task a map gave it.
struct PedLooks {
    float scale = 1.0f;
    int preset = -1;
    std::vector<std::uint32_t> items; // outfit items put on, in order
    int outfitRefreshes = 0;
    int money = 0;
    std::map<std::uint32_t, float> faceFeatures;
    PedTask task = PedTask::None;
    std::uint32_t scenario = 0; // of a scenario-in-place task
    Vec3 taskPoint;             // of a nearest-scenario task
};

struct PedRestraint {
    std::map<std::string, int> chained; // body part config ("Legs") -> value
    int tiedFlag = 0;                   // 0xC52E0F855C58FC2E
    bool handcuffed = false;
};

struct RemovedComponent {
    std::uint32_t component = 0; // 0: the hat slot itself
    int flag = 0;
};

// A ped's body: drunkenness, gravity, dropping the weapon on death, the
// components taken off and the metaped look-ups made.
struct PedBody {
    bool drunk = false;
    bool gravity = true;
    bool dropsWeaponOnDeath = false;
    std::vector<RemovedComponent> removedComponents;
    int metapedQueries = 0;
};

// The ped group and relationship group a ped was put in, if any.
struct PedGroupMembership {
    std::optional<std::int32_t> group;
    std::optional<std::int32_t> relationship;
};

} // namespace sim
