#include "host/PedGroupNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

namespace game::ped {

std::int32_t CreateGroup(int taskAllocator) {
    return Invoke<std::int32_t>(0x90370EBE0FEE1A3D, taskAllocator);
}

bool DoesGroupExist(std::int32_t group) {
    return Invoke<bool>(0x7C6B0C22F9F40BBE, group);
}

void SetPedAsGroupLeader(Handle ped, std::int32_t group) {
    Invoke(0x2A7819605465FBCE, ped, group, 0);
}

void SetPedAsGroupMember(Handle ped, std::int32_t group) {
    Invoke(0x9F3480FE65DB31B5, ped, group);
}

void AddRelationshipGroup(const char* name, std::int32_t* group) {
    Invoke(0xF372BC22FCB88606, name, group);
}

void RemoveRelationshipGroup(std::int32_t group) {
    Invoke(0xB6BA2444AB393DA2, group);
}

void SetRelationshipBetweenGroups(std::int32_t relationship, std::int32_t group,
                                  std::int32_t otherGroup) {
    Invoke(0xBF25EB89375A37AD, relationship, group, otherGroup);
}

std::int32_t GetPedRelationshipGroupHash(Handle ped) {
    return Invoke<std::int32_t>(0x7DBDD04862D95F04, ped);
}

void SetPedRelationshipGroupHash(Handle ped, std::int32_t group) {
    Invoke(0xC80A74AC829DDD92, ped, group);
}

void SetPedCanBeTargetted(Handle ped, bool targetable) {
    Invoke(0x63F58F7C80513AAD, ped, targetable);
}

void SetPedCanBeTargettedByPlayer(Handle ped, std::int32_t player, bool targetable) {
    Invoke(0x66B57B72E0836A76, ped, player, targetable);
}

void RegisterHatedTargetsAroundPed(Handle ped, float radius) {
    Invoke(0x9222F300BF8354FE, ped, radius);
}

void TaskCombatHatedTargetsAroundPed(Handle ped, float radius) {
    Invoke(0x7BF835BB9E2698C8, ped, radius, 0, 0);
}

} // namespace game::ped
