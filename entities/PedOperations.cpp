#include "entities/PedOperations.h"

#include "catalogues/Weapons.h"
#include "host/EntityNatives.h"
#include "host/MapNatives.h"
#include "host/PedNatives.h"
#include "host/ScriptEntityNatives.h"
#include "host/ScriptPedStateNatives.h"
#include "host/ScriptSpawningNatives.h"
#include "host/WorldNatives.h"

namespace pedops {

namespace {

// The rounds every weapon the editor hands out comes with.
constexpr int kRounds = 100;

// The rope between a tied ped's ankles.
void RemoveRope(pPed& ped) {
    if (ped.Anklecuffed && ped.rope != -1)
        game::map::DeleteRope(&ped.rope);
}

// The rope, then the ped.
void RemoveFromGame(pPed& ped) {
    RemoveRope(ped);
    game::ped::DeletePedEntity(&ped.handle);
}

void PutOn(Handle ped, std::int32_t item) {
    if (item == -1)
        return;
    game::ped::ApplyOutfitItem(ped, item);
    game::ped::RefreshPedOutfit(ped);
}

} // namespace

GameHash WeaponHash(const WeaponRecord& row) {
    return game::world::HashString(WeaponGameName(row).c_str());
}

void Arm(Handle ped, GameHash weapon, Arming how) {
    if (how == Arming::Rearm)
        game::ped::GiveWeaponToPed(ped, weapon, kRounds, game::ped::GetWeapontypeGroup(weapon));
    game::ped::GivePedWeapon(ped, weapon);
    game::spawning::SetPedWeaponAmmo(ped, weapon, kRounds);
    game::ped::SetPedCurrentWeapon(ped, weapon);
    if (how == Arming::Rearm) {
        game::ped::SetPedCurrentWeapon(ped, weapon);
        game::ped::SetPedCurrentWeaponVisible(ped, true);
    }
}

void SetDrunk(pPed& ped, bool drunk) {
    game::ped::SetWalkStyle(ped.handle, drunk ? "very_drunk" : "normal");
    game::ped::SetPedIsDrunk(ped.handle, drunk);
    ped.Drunk = drunk;
}

void Dress(Handle ped, const pPed& looks, Outfit outfit) {
    const bool whole = outfit == Outfit::Whole;
    PutOn(ped, looks.Hat);
    PutOn(ped, looks.Pants);
    PutOn(ped, looks.Mask);
    PutOn(ped, looks.Badge);
    if (whole)
        PutOn(ped, looks.Chaps);
    PutOn(ped, looks.Boots);
    PutOn(ped, looks.Shirt);
    PutOn(ped, looks.Vest);
    PutOn(ped, looks.Gloves);
    PutOn(ped, looks.Hair);
    if (whole) {
        PutOn(ped, looks.Coat);
        PutOn(ped, looks.Gunbelt);
    }
}

void StartTask(const pPed& ped, std::optional<Handle> playerPed) {
    const Handle handle = ped.handle;
    const Vector3& at = ped.position;
    switch (ped.Task) {
    case 1:
        game::ped::TaskUseNearestScenario(handle, at.x, at.y, at.z);
        break;
    case 2:
        if (!ped.Scenario.empty()) {
            const std::int32_t point =
                game::map::FindScenarioPoint(at, game::world::HashString(ped.Scenario.c_str()));
            const Vector3 spot = game::map::ScenarioPointPosition(point);
            game::ped::TaskUseNearestScenario(handle, spot.x, spot.y, spot.z);
        }
        break;
    case 3:
        game::ped::TaskScenarioInPlace(handle, game::world::HashString(ped.Scenario.c_str()));
        break;
    case 4:
        game::entity::TaskCombatTarget(handle,
                                       playerPed ? *playerPed : game::entity::GetPlayerPedHandle());
        break;
    default:
        game::ped::StartPedWander(handle);
        break;
    }
}

bool DeletePlaced(Handle ped) {
    const std::size_t at = PlacedPeds.IndexOf(ped);
    if (at == PlacedPeds.npos)
        return false;
    // Its script ends while the record is still where its tasks know it;
    // then out of the list: the record is gone whatever the game does.
    PlacedPeds[at].engines.reset();
    pPed record = std::move(PlacedPeds[at]);
    PlacedPeds.erase(PlacedPeds.begin() + static_cast<std::ptrdiff_t>(at));
    RemoveFromGame(record);
    return true;
}

void Delete(Handle ped) {
    if (ped != 0 && !DeletePlaced(ped))
        game::ped::DeletePedEntity(&ped);
}

void DeleteEvery(Handle ped) {
    if (ped == 0)
        return;
    for (std::size_t at = PlacedPeds.IndexOf(ped); at != PlacedPeds.npos;
         at = PlacedPeds.IndexOf(ped)) {
        PlacedPeds[at].engines.reset(); // as DeletePlaced
        pPed record = std::move(PlacedPeds[at]);
        PlacedPeds.erase(PlacedPeds.begin() + static_cast<std::ptrdiff_t>(at));
        RemoveRope(record);
    }
    game::ped::DeletePedEntity(&ped);
}

void DeleteAllPlaced() {
    for (pPed& ped : PlacedPeds)
        RemoveFromGame(ped);
    PlacedPeds.clear();
}

} // namespace pedops
