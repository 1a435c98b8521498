#pragma once
// Typed wrappers of the network natives a new ped is prepared with.
#include "host/Vector3.h"
#include <cstdint>

namespace game::network {

void NetworkRegisterEntityAsNetworked(Handle entity);
bool NetworkGetEntityIsNetworked(Handle entity);
void NetworkSetEntityOnlyExistsForParticipants(Handle entity, bool onlyParticipants);
std::int32_t PedToNet(Handle ped);
bool NetworkDoesNetworkIdExist(std::int32_t networkId);
void SetNetworkIdExistsOnAllMachines(std::int32_t networkId, bool exists);
bool IsNetworkIdOwnedByParticipant(std::int32_t networkId);

} // namespace game::network
