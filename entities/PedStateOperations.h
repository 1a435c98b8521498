#pragma once
// The script's own ped, its state and looks: where it is and how far from
// the player, whether it walks, runs, flees, is human, uses a scenario, sees
// an entity, how it died; its name, accuracy, combat mode and attributes,
// hearing, temporary events and visibility; its outfit items, face
// features, body type and walk styles. Each acts on the ped's game handle
// and has the signature scripts call it by (the ped first). Id is
// pPed::Id; the decorator operations are bound with the other contexts'.
#include "entities/pPed.h"
#include "host/Vector3.h"

#include <string>

namespace pedlib {

Vector3 GetPosition(const pPed& ped);
// From the ped's current position to the player's ped's, in three
// dimensions; each coordinate is read with its own position call.
float GetDistanceToPlayer(const pPed& ped);
bool IsWalking(const pPed& ped);
// Bound as both IsPedRunning and IsRunning.
bool IsPedRunning(const pPed& ped);
bool IsStill(const pPed& ped);
bool IsFacingPlayer(const pPed& ped, float angle);
bool IsHuman(const pPed& ped);
bool IsFleeing(const pPed& ped);
bool IsPedUsingAnyScenario(const pPed& ped);
bool IsOnFoot(const pPed& ped);
// -100 while the ped lives (the game is then not asked).
int GetSourceOfDeath(const pPed& ped);
bool HasClearLineOfSightTo(const pPed& ped, int entity);
bool IsPedModel(const pPed& ped, const std::string& model);
// (0, 0, 0) when the game has no impact point for the ped.
Vector3 GetLastImpactPoint(const pPed& ped);
Vector3 GetPositionFromBoneName(const pPed& ped, const std::string& bone);

void Visible(const pPed& ped, bool visible);
void SetPedName(const pPed& ped, const std::string& name);
void SetAccuracy(const pPed& ped, int accuracy);
void SetCombatMode(const pPed& ped, int mode);
void SetHearingRange(const pPed& ped, float range);
void SetPedCombatAttributes(const pPed& ped, int attribute, bool value);
void BlockTemporaryEvents(const pPed& ped, bool block);
void unkown(const pPed& ped, int first, int second, bool third);

// The appearance changes refresh the script's ped's outfit afterwards.
void SetClothComponent(const pPed& ped, int component);
void SetFaceFeature(const pPed& ped, int feature, float value);
// Both arguments go to the game unchanged (the first is a ped handle only
// when the script passes one, Ped.Id() for its own); then the script's ped
// is refreshed.
void SetBodyType(const pPed& ped, int first, int second);
void WalkStyle(const pPed& ped, const std::string& style);
void MPWalkStyle(const pPed& ped, const std::string& style);

} // namespace pedlib
