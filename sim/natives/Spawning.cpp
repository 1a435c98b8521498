// How a spawned entity is set up (Entity::setup): a ped's weapons, combat
// attributes, reaction styles, seat and boat order; clearing an area;
// vehicles and boats.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <string>

namespace sim {
namespace {

EntitySetup* Spawn(NativeContext& c, std::size_t slot) {
    Entity* e = c.host.world().Find(c.args.Int(slot));
    return e == nullptr ? nullptr : &e->setup;
}

} // namespace

void RegisterSpawningNatives(NativeTable& t) {
    // Give a weapon (ped, weapon, ammo, 1, reason); set its ammunition; draw it.
    t.Set(0xB282DC6EBD803C75, [](NativeContext& c) {
        if (EntitySetup* s = Spawn(c, 0))
            s->weaponAmmo[c.args.UInt(1)] += c.args.Int(2);
    });
    t.Set(0x14E56BC5B5DB6A19, [](NativeContext& c) {
        if (EntitySetup* s = Spawn(c, 0))
            s->weaponAmmo[c.args.UInt(1)] = c.args.Int(2);
    });
    t.Set(0xADF692B254977C0C, [](NativeContext& c) {
        if (EntitySetup* s = Spawn(c, 0))
            s->currentWeapon = c.args.UInt(1);
    });
    t.Set(0x70A2D1137C8ED7C9, [](NativeContext& c) {
        if (EntitySetup* s = Spawn(c, 0))
            s->spawnSetting = std::make_pair(c.args.Int(1), c.args.Int(2));
    });
    t.Set(0x9F7794730795E019, [](NativeContext& c) {
        if (EntitySetup* s = Spawn(c, 0))
            s->combatAttributes[c.args.Int(1)] = c.args.Bool(2);
    });
    t.Set(0xFC3BAB1801A8255A, [](NativeContext& c) {
        if (EntitySetup* s = Spawn(c, 0))
            s->removedStyles.emplace_back(c.args.Text(1));
    });
    t.Set(0x5C3C55EAAD19915F, [](NativeContext& c) {
        if (EntitySetup* s = Spawn(c, 0))
            s->addedStyles.emplace_back(c.args.Text(1));
    });
    // On a mount; the mount.
    t.Set(0x460BC76A0E10655E, [](NativeContext& c) {
        EntitySetup* s = Spawn(c, 0);
        c.result.SetBool(s != nullptr && s->mount != 0 && c.host.world().Find(s->mount));
    });
    t.Set(0xE7E11B8DCBED1058, [](NativeContext& c) {
        EntitySetup* s = Spawn(c, 0);
        c.result.SetInt(s == nullptr ? 0 : s->mount);
    });
    t.Set(0x3B882A96EA77D5B1, [](NativeContext& c) {
        c.host.world().game.population.clearedAreas.push_back({c.args.Vector(0), c.args.Float(3)});
    });
    t.Set(0x083961498679DC9F, [](NativeContext& c) {
        const Vec3 point = c.args.Vector(0);
        const float radius = c.args.Float(3);
        bool near = false;
        for (std::int32_t ped : c.host.world().Peds())
            near = near || Length(c.host.world().Find(ped)->position - point) <= radius;
        c.result.SetBool(near);
    });
    t.Set(0x24FA4267BB8D2431, [](NativeContext& c) {
        if (float* z = c.args.Pointer<float>(3))
            *z = c.host.world().groundZ;
        c.result.SetBool(true);
    });
    t.Set(0xF75B0D629E1C063D, [](NativeContext& c) {
        Entity* ped = c.host.world().Find(c.args.Int(0));
        const Entity* vehicle = c.host.world().Find(c.args.Int(1));
        if (ped == nullptr || vehicle == nullptr)
            return;
        ped->setup.vehicle = vehicle->handle;
        ped->setup.seat = c.args.Int(2);
        ped->position = vehicle->position;
    });
    t.Set(0x15C86013127CE63F, [](NativeContext& c) {
        if (EntitySetup* s = Spawn(c, 0))
            s->boatOrder =
                BoatOrder{c.args.Int(1), c.args.Vector(4), c.args.Float(8), c.args.Int(9)};
    });
    t.Set(0xB4E3BFC39CA16057, [](NativeContext& c) {
        if (EntitySetup* s = Spawn(c, 0))
            s->horn = c.args.Int(1);
    });
    t.Set(0xF9F92AF49F12F6E7, [](NativeContext& c) {
        if (EntitySetup* s = Spawn(c, 0))
            s->forwardSpeed = c.args.Float(1);
    });
    t.Set(0xAEAB044F05B92659, [](NativeContext& c) {
        if (EntitySetup* s = Spawn(c, 0))
            s->anchored = c.args.Bool(1);
    });
    // Weapons live with the spawning area's state (giving, ammunition, drawing).
    t.Set(0xF25DF915FA38C5F3, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0))) {
            e->setup.weaponAmmo.clear();
            e->setup.currentWeapon = 0;
        }
    });

    // Weapons: what a ped holds, as spawning gave them.
    // Weapons: what a ped holds, as the spawning area gave them.
    t.Set(0x8DECB02F88F428BC, [](NativeContext& c) {
        // A weapon the game never grants is never held.
        const Entity* e = c.host.world().Find(c.args.Int(0));
        const std::uint32_t weapon = c.args.UInt(1);
        c.result.SetBool(e != nullptr && e->setup.weaponAmmo.count(weapon) != 0 &&
                         c.host.world().game.refusedWeapons.count(weapon) == 0);
    });
}

} // namespace sim
