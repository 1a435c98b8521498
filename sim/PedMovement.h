#pragma once
// Peds carrying out their movement tasks, frame by frame: a ped walks, runs
// or sprints toward its goal at the pace of the task's move speed, faces
// where it goes, and stands once it is there; a follower walks on when its
// target moves off, a wanderer picks the next point, a fleeing ped runs until
// it is far enough away. Frozen and dead peds and the player's ped stay put.
// The move order lives in the task record (PedMoveOrder, sim/PedBehaviour.h);
// a new task or a cleared one ends it.
#include "sim/Entity.h"

#include <string>

namespace sim {

class World;

// Paces in metres per second, by the move speed the natives take (the move
// blend ratio: 1 walks, 2 runs, 3 sprints; the game goes no faster than a
// sprint, and a speed of 0 or less walks).
inline constexpr float kWalkPace = 1.2f;
inline constexpr float kRunPace = 3.0f;
inline constexpr float kSprintPace = 5.5f;
// A ped this near its goal has arrived, whatever smaller radius its task asked.
inline constexpr float kArrivalDistance = 0.25f;
// A wanderer walks to points 4 to 10 m from where its wander began.
inline constexpr float kWanderNearest = 4.0f;
inline constexpr float kWanderFarthest = 10.0f;

float PaceFor(float moveSpeed);

// Starts the order of the ped's current task (the task record is filled in).
void StartMoving(World& world, Entity& ped, const PedMoveOrder& order);
// The current order ends (a new task, a cleared one): the ped stands.
void StopMoving(Entity& ped);

// Moves every ped with a movement order on by `seconds` of game time.
void MovePeds(World& world, float seconds);

// The point a wanderer walks to on its `leg`th leg: around `centre`, spread
// by the golden angle and by the ped's handle.
Vec3 WanderPoint(std::int32_t handle, Vec3 centre, int leg);

// "GoToCoord to 3.0, 4.0, 0.0, walking", "FollowEntity 258, arrived",
// "Wander around 0.0, 0.0, 0.0, walking", "HandsUp", "none".
std::string DescribePedTask(const Entity& ped);

} // namespace sim
