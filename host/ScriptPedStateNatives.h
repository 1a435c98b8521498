#pragma once
// Typed wrappers of the natives that ask about a ped (gait, scenario use,
// death, sight, model, bones) and change its settings and appearance.
#include "host/Vector3.h"

namespace game::ped {

bool IsWalking(Handle ped);
bool IsRunning(Handle ped);
bool IsStill(Handle ped);
bool IsFacingPed(Handle ped, Handle other, float angle);
bool IsHuman(Handle ped);
bool IsFleeing(Handle ped);
bool IsUsingAnyScenario(Handle ped);
bool IsOnFoot(Handle ped);
int SourceOfDeath(Handle ped);
bool HasClearLineOfSight(Handle ped, Handle entity);
bool IsModel(Handle ped, GameHash model);
int BoneIndexByName(Handle ped, const char* bone);
Vector3 BonePosition(Handle ped, int boneIndex);

void SetName(Handle ped, const char* name);
void SetAccuracy(Handle ped, int accuracy);
void SetCombatMovement(Handle ped, int mode);
void SetHearingRange(Handle ped, float range);
void SetCombatAttribute(Handle ped, int attribute, bool value);
void SetUnknownOption(Handle ped, int first, int second, bool third);

// Puts an outfit item (shop item hash) on the ped; the outfit shows it after
// a refresh.
void ApplyOutfitItem(Handle ped, GameHash item);
void SetBodyType(int first, int second);
void SetWalkStyle(Handle ped, const char* style);
void SetMultiplayerWalkStyle(Handle ped, const char* style);

} // namespace game::ped
