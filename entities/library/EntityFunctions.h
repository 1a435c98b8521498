#pragma once
// Script functions on any entity, ped or vehicle whose handle the script
// holds: position, deletion, visibility, alpha, collision, fire, entity
// animations, ropes and ped flags. Each has the signature scripts call it by.
//
// ToggleEntityVisible and GetLastImpactPoint are the bodies of the wrapper-
// type operations of the same names; the wrapper object they are registered
// with carries nothing, so they take only the handle.
#include "host/Vector3.h"

#include <string>

namespace scriptlib {

void SetPositionForEntity(int handle, Vector3 position);
// Claims, moves to the origin and deletes, whatever the handle names.
void DeleteEntity(int handle);
// Only when the handle is a ped (a vehicle), claimed first when not yet ours.
void DeletePed(int ped);
void DeleteVehicle(int vehicle);

void SetEntityCollision(int handle, bool first, bool second);

// Loads the dictionary first; a dictionary the game does not have plays
// nothing and logs nothing.
void PlayEntityAnimation(int handle, bool flag, const std::string& dictionary,
                         const std::string& animation, float value);
void StopEntityAnimation(int handle, const std::string& first, const std::string& second);
// Tests the player's ped: the handle is not used.
bool IsAnimationFinished(int handle, const std::string& dictionary, const std::string& animation);
float GetCurrentAnimationTime(int handle, const std::string& dictionary,
                              const std::string& animation);

// (0, 0, 0) when the game has no impact point for the ped.
Vector3 GetLastImpactPoint(int ped);
// The ped attacks the player.
void SetPedCombatPlayer(int ped);

} // namespace scriptlib
