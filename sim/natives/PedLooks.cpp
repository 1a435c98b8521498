// A ped's looks: face features, scale, preset, outfit items and money; all
// kept in the ped's record (Entity::looks). The task a map gives it is kept
// there too, by the task natives (sim/natives/PedTasks.cpp).
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <algorithm>

namespace sim {
namespace {

// The looks of the ped in the first argument; a handle that is no entity
// keeps nothing.
PedLooks* Looks(NativeContext& c) {
    Entity* e = c.host.world().Find(c.args.Int(0));
    return e == nullptr ? nullptr : &e->looks;
}

// Changes the looks of the ped in the first argument, if there is one.
template <typename Change> NativeHandler OnLooks(Change change) {
    return [change](NativeContext& c) {
        if (PedLooks* looks = Looks(c))
            change(c, *looks);
    };
}

// The entity in the first argument, for reading.
const Entity* Ped(NativeContext& c) {
    const World& world = c.host.world();
    return world.Find(c.args.Int(0));
}

} // namespace

void RegisterPedLooksNatives(NativeTable& t) {
    // Peds: (ped, feature) and (ped, feature, value).
    t.Set(0xFD1BA1EEF7985BB8, [](NativeContext& c) {
        float value = 0.0f;
        if (const PedLooks* looks = Looks(c)) {
            auto it = looks->faceFeatures.find(c.args.UInt(1));
            if (it != looks->faceFeatures.end())
                value = it->second;
        }
        c.result.SetFloat(value);
    });
    t.Set(0x5653AB26C82938CF, OnLooks([](NativeContext& c, PedLooks& l) {
              l.faceFeatures[c.args.UInt(1)] = c.args.Float(2);
          }));
    t.Set(0x25ACFC650B65C538,
          OnLooks([](NativeContext& c, PedLooks& l) { l.scale = c.args.Float(1); }));
    t.Set(0x77FF8D35EEC6BBC4,
          OnLooks([](NativeContext& c, PedLooks& l) { l.preset = c.args.Int(1); }));
    t.Set(0xD3A7B003ED343FD9,
          OnLooks([](NativeContext& c, PedLooks& l) { l.items.push_back(c.args.UInt(1)); }));
    t.Set(0xCC8CA3E88256E58F, OnLooks([](NativeContext&, PedLooks& l) { ++l.outfitRefreshes; }));
    t.Set(0xA9C8960E8684C1B5,
          OnLooks([](NativeContext& c, PedLooks& l) { l.money = c.args.Int(1); }));
    // Money read back.
    t.Set(0x3F69145BBA87BAE7, [](NativeContext& c) {
        const Entity* e = Ped(c);
        c.result.SetInt(e == nullptr ? 0 : e->looks.money);
    });
    t.Set(0xFB4891BD7578CDC1, [](NativeContext& c) {
        const Entity* e = Ped(c);
        c.result.SetBool(e != nullptr && std::find(e->looks.items.begin(), e->looks.items.end(),
                                                   c.args.UInt(1)) != e->looks.items.end());
    });
}

} // namespace sim
