#include "host/PedNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

namespace game::ped {

Handle CreatePedAt(GameHash model, float x, float y, float z, int a, int b, int c, int d) {
    return Invoke<Handle>(0xD49F9B0955C367DE, model, x, y, z, 0.0f, a, b, c, d);
}

void DeletePedEntity(Handle* ped) {
    Invoke(0xCC0EF140F99365C5, ped);
}

void RefreshPedOutfit(Handle ped) {
    Invoke(0xCC8CA3E88256E58F, ped, 1, 1, 1, 1, 1);
}

void TaskUseNearestScenario(Handle ped, float x, float y, float z) {
    Invoke(0x322BFDEA666E2B0E, ped, x, y, z, 150.0f, -1, 0, 0, 0, 0);
}

void PausePedTasks(Handle ped, int milliseconds) {
    Invoke(0xE73A266DB0CA9042, ped, milliseconds);
}

void StartPedWander(Handle ped) {
    Invoke(0xBB9CE077274F6A1B, ped, 40000.0f, 0);
}

void StartPedAnimation(Handle ped, const char* dictionary, const char* animation, int flag) {
    Invoke(0xEA47FE3719165B94, ped, dictionary, animation, 8.0f, 1.0f, flag, 0, 0, 0, 0, 0, 0, 0);
}

void StopPedAnimation(Handle ped, const char* dictionary, const char* animation) {
    Invoke(0x97FF36A1D40EA00A, ped, dictionary, animation, 0.0f);
}

float GetAnimCurrentTime(Handle ped, const char* dictionary, const char* animation) {
    return Invoke<float>(0x627520389E288A73, ped, dictionary, animation);
}

void TaskScenarioInPlace(Handle ped, GameHash scenario) {
    Invoke(0x524B54361229154F, ped, scenario, -1, 1, 1, 1.0f, 0);
}

void SetPedCurrentWeapon(Handle ped, GameHash weapon) {
    Invoke(0xADF692B254977C0C, ped, weapon, 1, 0, 0, 0);
}

void GivePedWeapon(Handle ped, GameHash weapon) {
    Invoke(0xB282DC6EBD803C75, ped, weapon, 100, 1, 752097756);
}

void SetPedFaceFeature(Handle ped, int feature, float value) {
    Invoke(0x5653AB26C82938CF, ped, feature, value);
}

void UpdatePedVariation(Handle ped, bool firstFlag, bool lastFlag) {
    Invoke(0xCC8CA3E88256E58F, ped, firstFlag, 1, 1, 1, lastFlag);
}

void SettlePedOutfit(Handle ped, bool settled) {
    Invoke(0xAAB86462966168CE, ped, settled);
}

void ApplyShopItemToPed(Handle ped, GameHash item, bool immediately, bool multiplayerItem) {
    Invoke(0xD3A7B003ED343FD9, ped, item, immediately, multiplayerItem, 0);
}

void RemoveTagFromMetaPed(Handle ped, GameHash component, int flag) {
    Invoke(0xD710A5007C2AC539, ped, component, flag);
}

int GetMetaPedType(Handle ped) {
    return Invoke<int>(0xEC9A1261BF0CE510, ped);
}

bool IsMetaPedUsingComponent(Handle ped, GameHash component) {
    return Invoke<bool>(0xFB4891BD7578CDC1, ped, component);
}

bool HasPedEmotionalPresetLoaded(Handle ped, const char* preset) {
    return Invoke<bool>(0xDE3904B22695D9F9, ped, preset);
}

void SetPedCanUseAutoConversationLookat(Handle ped, bool canLook) {
    Invoke(0xEC4686EC06434678, ped, canLook);
}

void ClearPedTasksImmediately(Handle ped, bool firstFlag, bool secondFlag) {
    Invoke(0xAAA34F8A7CB32098, ped, firstFlag, secondFlag);
}

void ClearPedSecondaryTask(Handle ped) {
    Invoke(0x176CECF6F920D707, ped);
}

void ClearPedDecorations(Handle ped) {
    Invoke(0x0E5173C163976E38, ped);
}

void ResurrectPed(Handle ped) {
    Invoke(0x71BC8E838B9C6035, ped);
}

void ReviveInjuredPed(Handle ped) {
    Invoke(0x8D8ACD8388CD99CE, ped);
}

void SetPedDamaged(Handle ped, bool damaged) {
    Invoke(0xDACE03C65C6666DB, ped, damaged);
}

void ClearPedBloodDamage(Handle ped) {
    Invoke(0x8FE22675A5A45817, ped);
}

void ClearPedBloodDamageByZone(Handle ped, int zone) {
    Invoke(0x56E3B78C5408D9F4, ped, zone);
}

void ClearPedDamageDecalByZone(Handle ped, int zone, const char* decal) {
    Invoke(0x523C79AEEFCC4A2A, ped, zone, decal);
}

void ClearPedLastDamageBone(Handle ped) {
    Invoke(0x8EF6B7AC68E2F01B, ped);
}

void ClearPedWetness(Handle ped) {
    Invoke(0x9C720776DAA43E7E, ped);
}

std::int32_t GetPedMaxHealth(Handle ped) {
    return Invoke<std::int32_t>(0x4700A416E8324EF3, ped);
}

void SetPedMaxHealth(Handle ped, std::int32_t health) {
    Invoke(0xF5F6378C4F3419D3, ped, health);
}

void StopAnimPlayback(Handle ped) {
    Invoke(0xEE08C992D238C5D1, ped, 0, 0);
}

void RemovePedFromMount(Handle ped) {
    Invoke(0x5337B721C51883A9, ped, 1, 1);
}

std::int32_t GetPedMoney(Handle ped) {
    return Invoke<std::int32_t>(0x3F69145BBA87BAE7, ped);
}

void SetPedIsDrunk(Handle ped, bool drunk) {
    Invoke(0x95D2D383D5396B8A, ped, drunk);
}

void SetPedGravity(Handle ped, bool gravity) {
    Invoke(0x9FF447B6B6AD960A, ped, gravity);
}

void SetPedDropsWeaponsWhenDead(Handle ped, bool drops) {
    Invoke(0x476AE72C1D19D1A8, ped, drops);
}

void SetPedBlackboardHash(Handle ped, const char* name, const char* value, int milliseconds) {
    Invoke(0xA762C9D6CF165E0D, ped, name, value, milliseconds);
}

void SetEnableBoundAnkles(Handle ped, bool bound) {
    Invoke(0xC52E0F855C58FC2E, ped, bound);
}

void SetPedModelIsSuppressed(GameHash model, bool suppressed) {
    Invoke(0xE163A4BCE4DE6F11, model, suppressed);
}

bool HasPedGotWeapon(Handle ped, GameHash weapon) {
    return Invoke<bool>(0x8DECB02F88F428BC, ped, weapon, 0, 0);
}

void GiveWeaponToPed(Handle ped, GameHash weapon, int ammo, GameHash group) {
    Invoke(0x5E3BDDBCB83F3D84, ped, weapon, ammo, 1, 0, group, 0, 0.5f, 1.0f, 0, 0, 0, 0);
}

GameHash GetWeapontypeGroup(GameHash weapon) {
    return Invoke<GameHash>(0xEDCA14CA5199FF25, weapon);
}

void SetPedCurrentWeaponVisible(Handle ped, bool visible) {
    Invoke(0x0725A4CCFDED9A70, ped, visible, 0, 0, 0);
}

} // namespace game::ped
