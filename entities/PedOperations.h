#pragma once
// What the editor does to a placed ped, written once for every place that
// does it: placing, copying and deleting a ped, opening and closing the
// editor, the "Edit Ped" menu and loading a map. Each acts on the game's ped (and, where
// it says so, keeps the change in the record). A script's own operations on
// its ped are pedlib's (PedTaskOperations.h, PedStateOperations.h).
#include "entities/pPed.h"
#include "host/Vector3.h"

#include <optional>

struct WeaponRecord;

namespace pedops {

// The game's hash of a row of the weapon table ("WEAPON_" and its name).
GameHash WeaponHash(const WeaponRecord& row);

// How a weapon is handed to a ped. A ped that is new, copied, loaded or just
// disarmed by the "Edit Ped" menu is given it once: the weapon, 100 rounds,
// drawn. The editor's opening re-arms a ped it has just revived and
// disarmed, once a frame until the game reports the weapon held; each try
// also puts the weapon (with 100 rounds) into the ped's inventory first and
// ends by drawing it again and showing it.
enum class Arming { Once, Rearm };

void Arm(Handle ped, GameHash weapon, Arming how = Arming::Once);

// The very drunk walk and the game's drunk state, or the normal walk and
// sober; kept in the record's Drunk.
void SetDrunk(pPed& ped, bool drunk);

// Which of the record's clothes a ped is dressed in. A ped loaded from a map
// puts on every item of its record. A copy of a placed ped puts on the items
// copies have always shown: its chaps, coat and gunbelt stay in its record
// (and a saved map) but are not put on.
enum class Outfit { Whole, WithoutChapsCoatAndGunbelt };

// Puts on `ped` each clothing item of `looks` that is set (not -1), one at a
// time with a refresh after each, in this order: hat, pants, mask, badge,
// chaps, boots, shirt, vest, gloves, hair, coat, gunbelt.
void Dress(Handle ped, const pPed& looks, Outfit outfit);

// Gives the ped the task its record names: 1 the nearest scenario, 2 the
// nearest scenario point of its scenario type (nothing without a scenario),
// 3 its scenario where it stands, 4 fighting the player, anything else
// wandering. The editor's closing has the player's ped at hand and passes
// it; a map load passes nothing, and the player's ped is asked of the game
// only for a ped that fights.
void StartTask(const pPed& ped, std::optional<Handle> playerPed);

// Deletes a placed ped: its record leaves PlacedPeds, and the rope between
// its ankles (when it is tied) and the ped leave the game. False, and nothing
// done, when no record has the handle. Every delete of a placed ped goes
// through here or the two below ("Delete ped", the delete prompt, the radial
// menu, Back while placing, unloading), so no rope outlives its ped.
bool DeletePlaced(Handle ped);
// Any ped: a placed one as DeletePlaced deletes it, one without a record
// (a ped of the world) only from the game.
void Delete(Handle ped);
// As Delete, but every record with the handle leaves PlacedPeds (each with
// its rope), not only the first; the ped leaves the game once. Back while
// placing a ped deletes the ped following the crosshair this way.
void DeleteEvery(Handle ped);
// Every placed ped as DeletePlaced deletes it; PlacedPeds is empty after.
void DeleteAllPlaced();

} // namespace pedops
