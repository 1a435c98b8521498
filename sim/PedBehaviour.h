#pragma once
// How a ped behaves in the simulated game: the task it was given last, what
// it looks at, how it moves, its scenario, its settings and looks, what it
// said and the effects on its bones. Tests set the moving and dying parts and
// read the rest through each entity's `behaviour`.
#include "sim/Vec3.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sim {

enum class PedGait { Still, Walking, Running };

// How a movement task moves the ped; the frame carries it out
// (sim/PedMovement.h). Point: to the task's `point`. Entity: to the task's
// `target`, offset by the task's `point` in the target's own frame, and after
// it when it moves on. Wander: from point to point around the task's `point`.
// FleePoint, FleeEntity: away from the task's `point` or `target` until
// `within` metres from it. Face: turns to the task's `target`.
enum class PedMoveGoal { None, Point, Entity, Wander, FleePoint, FleeEntity, Face };

struct PedMoveOrder {
    PedMoveGoal goal = PedMoveGoal::None;
    float speed = 1.0f;  // the native's move speed: 1 walks, 2 runs, 3 and more sprints
    float within = 0.0f; // arrived this near the goal (go-to tasks), safe this far (flee)
    bool arrived = false;
    Vec3 leg;     // wander: the point it walks to now
    int legs = 0; // wander: the points it has reached
};

// The last task given to the ped. `kind` names it ("FollowEntity",
// "GoStraightTo", "GoToCoord", "GoToEntityWithOffset", "FollowNavMesh",
// "TurnToFace", "HandsUp", "AimGunAt", "Confront", "Lasso", "StandStill",
// "Pause", "Jump", "Wander", "WanderSwim", "Loot", "ScenarioInPlace",
// "NearestScenario", "ScenarioAnimation", "FleePed", "FleeCoord"); empty when
// it has none.
struct PedTaskRecord {
    std::string kind;
    std::int32_t target = 0; // the entity the task is about
    Vec3 point;              // where it goes, or the offset from the target
    int value = 0;           // a time, flag or hash
    float amount = 0.0f;     // a speed or radius
    std::string first;       // texts of a scenario animation
    std::string second;
    PedMoveOrder move; // what the simulated ped does about it
};

struct PedSpeech {
    std::string line;                  // first text of the parameter block
    std::string voice;                 // second text
    std::vector<std::uint64_t> values; // the six slots after the texts
};

struct PedBoneEffect {
    std::int32_t handle = 0;
    std::string asset; // in use when it started
    std::string name;
    int bone = 0;
    float scale = 0.0f;
};

struct PedUnknownOption {
    int second = 0;
    bool third = false;
};

struct PedBehaviour {
    PedTaskRecord task;
    int tasksGiven = 0;
    int tasksCleared = 0;
    std::int32_t lookingAt = 0;
    bool keepTask = false;

    // Set by tests, and by the movement tasks while they move the ped.
    PedGait gait = PedGait::Still;
    bool fleeing = false;
    bool onFoot = true;
    bool human = true;
    int deathSource = 0;
    std::set<std::int32_t> sightBlockedTo;

    // Set by the scenario tasks, cleared with the tasks.
    bool usingScenario = false;
    int scenarioPoint = -1;

    std::string name;
    int accuracy = 0;
    int combatMovement = 0;
    float hearingRange = 0.0f;
    std::map<int, PedUnknownOption> unknownOptions; // by the first value

    std::vector<std::uint32_t> outfitItems;
    int outfitRefreshes = 0;
    std::map<int, float> faceFeatures;
    std::optional<int> bodyType;
    std::string walkStyle;
    std::string mpWalkStyle;

    std::vector<PedSpeech> speeches;
    std::vector<PedBoneEffect> boneEffects;
    std::vector<int> bloodFountainBones;
};

// The bones the simulated peds have: name, game bone id, and the offset of
// the bone from the ped's position (the ped stands upright, heading ignored).
struct SimBone {
    const char* name;
    int id;
    Vec3 offset;
};

inline constexpr SimBone kSimBones[] = {
    {"SKEL_ROOT", 0, {0.0f, 0.0f, 0.0f}},          {"SKEL_Pelvis", 56200, {0.0f, 0.0f, 0.95f}},
    {"SKEL_Spine3", 14411, {0.0f, 0.0f, 1.35f}},   {"SKEL_Neck0", 14283, {0.0f, 0.0f, 1.55f}},
    {"SKEL_Head", 21030, {0.0f, 0.05f, 1.7f}},     {"SKEL_R_Hand", 22798, {0.3f, 0.1f, 1.0f}},
    {"SKEL_L_Hand", 34606, {-0.3f, 0.1f, 1.0f}},   {"SKEL_R_Foot", 55120, {0.12f, 0.0f, 0.05f}},
    {"SKEL_L_Foot", 43312, {-0.12f, 0.0f, 0.05f}},
};

// A bone's index on a simulated ped: its row in kSimBones plus this, so an
// index never equals a bone id by chance.
inline constexpr int kSimBoneIndexBase = 100;

} // namespace sim
