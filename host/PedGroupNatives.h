#pragma once
// Typed wrappers of the ped group, relationship and combat natives.
#include "host/Vector3.h"
#include <cstdint>

namespace game::ped {

std::int32_t CreateGroup(int taskAllocator);
bool DoesGroupExist(std::int32_t group);
// (ped, group, 0)
void SetPedAsGroupLeader(Handle ped, std::int32_t group);
void SetPedAsGroupMember(Handle ped, std::int32_t group);
// Writes the new group's hash to `group`.
void AddRelationshipGroup(const char* name, std::int32_t* group);
void RemoveRelationshipGroup(std::int32_t group);
// One way: how `group` regards `otherGroup`.
void SetRelationshipBetweenGroups(std::int32_t relationship, std::int32_t group,
                                  std::int32_t otherGroup);
std::int32_t GetPedRelationshipGroupHash(Handle ped);
void SetPedRelationshipGroupHash(Handle ped, std::int32_t group);
void SetPedCanBeTargetted(Handle ped, bool targetable);
void SetPedCanBeTargettedByPlayer(Handle ped, std::int32_t player, bool targetable);
void RegisterHatedTargetsAroundPed(Handle ped, float radius);
// (ped, radius, 0, 0)
void TaskCombatHatedTargetsAroundPed(Handle ped, float radius);

} // namespace game::ped
