#include "host/NetworkNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

namespace game::network {

void NetworkRegisterEntityAsNetworked(Handle entity) {
    Invoke(0x06FAACD625D80CAA, entity);
}

bool NetworkGetEntityIsNetworked(Handle entity) {
    return Invoke<bool>(0xC7827959479DCC78, entity);
}

void NetworkSetEntityOnlyExistsForParticipants(Handle entity, bool onlyParticipants) {
    Invoke(0xF1CA12B18AEF5298, entity, onlyParticipants);
}

std::int32_t PedToNet(Handle ped) {
    return Invoke<std::int32_t>(0x0EDEC3C276198689, ped);
}

bool NetworkDoesNetworkIdExist(std::int32_t networkId) {
    return Invoke<bool>(0x38CE16C96BD11344, networkId);
}

void SetNetworkIdExistsOnAllMachines(std::int32_t networkId, bool exists) {
    Invoke(0xE05E81A888FA63C8, networkId, exists);
}

bool IsNetworkIdOwnedByParticipant(std::int32_t networkId) {
    return Invoke<bool>(0xA1607996431332DF, networkId);
}

} // namespace game::network
