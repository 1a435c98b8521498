#pragma once
// Script functions that bring peds, vehicles and objects into the world,
// clear an area or the ped pool, hold back ambient peds for a frame, and drive
// vehicles and boats. What they spawn are plain game entities: no editor list
// holds them and no map saves them.
//
// SpawnPed and SpawnVehicle differ between the object and the ped context.
// Model waits end after kResourceWaitLimitMs; a model that does not load in
// time spawns nothing (0).
#include "host/Vector3.h"

#include <string>

namespace scriptlib {

namespace ped {
// A ped of the model with the weapon (given, stocked and drawn); the third
// argument is not used. 0 when the model is unknown or does not load.
int SpawnPed(std::string model, Vector3 position, std::string third, std::string weapon);
// Created with the flags (1, 1).
int SpawnVehicle(std::string model, Vector3 position, float heading);
} // namespace ped

namespace object {
// As the ped form, then the ped is made brave and set on the player.
int SpawnPed(std::string model, Vector3 position, std::string third, std::string weapon);
// Created with the flags (0, 0).
int SpawnVehicle(std::string model, Vector3 position, float heading);
} // namespace object

// Creates the object after at most one frame of waiting for its model (the
// game's default rotation: `rotation` is not applied); 0 with a Warning when
// the game does not have the model.
int SpawnObject(std::string model, bool collision, bool dynamic, Vector3 position,
                Vector3 rotation);
// Deletes every ped the game lists except the player's ped and its mount.
void ClearPedPool();
void ClearArea(Vector3 centre, float radius);
void DisableAmbientPedsThisFrame();
// Whether any ped is within the radius of the point.
bool IsAnyPedNearPoint(Vector3 point, float radius);
// The ground height below the point; 0.0 where the game finds none.
float GetGroundZForCoord(Vector3 point);
void TaskBoatGoTo(int ped, int boat, Vector3 target, float speed, int flags);

} // namespace scriptlib
