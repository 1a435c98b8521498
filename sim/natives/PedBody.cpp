// A ped's body (Entity::body): drunkenness, gravity, dropping the weapon on
// death, emotional states and taking off a component.
#include "sim/Host.h"
#include "sim/natives/Arguments.h"
#include "sim/natives/Natives.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sim {
namespace {

PedBody* Menu(NativeContext& c) {
    Entity* e = c.host.world().Find(c.args.Int(0));
    return e == nullptr ? nullptr : &e->body;
}

// An emotional state is on while it was given more often than taken away
// (the giving and taking natives are the spawning area's).
bool HasState(const EntitySetup& s, const std::string& name) {
    const auto given = std::count(s.addedStyles.begin(), s.addedStyles.end(), name);
    const auto taken = std::count(s.removedStyles.begin(), s.removedStyles.end(), name);
    return given > taken;
}

} // namespace

void RegisterPedBodyNatives(NativeTable& t) {
    t.Set(0x95D2D383D5396B8A, [](NativeContext& c) {
        if (PedBody* m = Menu(c))
            m->drunk = c.args.Bool(1);
    });
    t.Set(0x9FF447B6B6AD960A, [](NativeContext& c) {
        if (PedBody* m = Menu(c))
            m->gravity = c.args.Bool(1);
    });
    t.Set(0x476AE72C1D19D1A8, [](NativeContext& c) {
        if (PedBody* m = Menu(c))
            m->dropsWeaponOnDeath = c.args.Bool(1);
    });
    t.Set(0xDE3904B22695D9F9, [](NativeContext& c) {
        Entity* e = c.host.world().Find(c.args.Int(0));
        c.result.SetBool(e != nullptr && HasState(e->setup, TextOf(c, 1)));
    });

    // Taking off a component: (ped, component, flag); the metaped query;
    // whether the ped wears an item.
    t.Set(0xD710A5007C2AC539, [](NativeContext& c) {
        if (PedBody* m = Menu(c))
            m->removedComponents.push_back({c.args.UInt(1), c.args.Int(2)});
    });
    t.Set(0xEC9A1261BF0CE510, [](NativeContext& c) {
        if (PedBody* m = Menu(c))
            ++m->metapedQueries;
    });
}

} // namespace sim
