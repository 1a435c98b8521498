// What saving and loading maps ask of the game: the player's name, an
// entity's level of detail, dressing, arming and tasking peds, their face
// features, looped particle effects, the weather and pausing the clock.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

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

ParticleEffects& Particles(NativeContext& c) {
    return c.host.world().game.particles;
}

std::string TextOf(NativeContext& c, std::size_t slot) {
    const char* text = c.args.Text(slot);
    return text == nullptr ? std::string() : std::string(text);
}

} // namespace

void RegisterMapNatives(NativeTable& t) {
    // The player's name, for the player id given as a float.
    t.Set(0x7124FD9AC0E01BA0, [](NativeContext& c) {
        if (static_cast<std::int32_t>(c.args.Float(0)) == c.host.world().PlayerId())
            c.result.SetText(c.host.texts().Make(c.host.world().game.player.name));
    });
    t.Set(0x5FB407F0A7C877BF, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            e->lodDistance = c.args.Int(1);
    });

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
    // Weapons live with the spawning area's state (giving, ammunition, drawing).
    t.Set(0xF25DF915FA38C5F3, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0))) {
            e->spawn.weaponAmmo.clear();
            e->spawn.currentWeapon = 0;
        }
    });
    t.Set(0x322BFDEA666E2B0E, OnLooks([](NativeContext& c, PedLooks& l) {
              l.task = PedTask::NearestScenario;
              l.taskPoint = c.args.Vector(1);
          }));
    t.Set(0x524B54361229154F, OnLooks([](NativeContext& c, PedLooks& l) {
              l.task = PedTask::ScenarioInPlace;
              l.scenario = c.args.UInt(1);
          }));
    t.Set(0xBB9CE077274F6A1B,
          OnLooks([](NativeContext&, PedLooks& l) { l.task = PedTask::Wander; }));
    // A scenario point of a type near a position: none in this world.
    t.Set(0xF533D68FF970D190, [](NativeContext& c) { c.result.SetInt(0); });
    t.Set(0x7263332501E07F52, [](NativeContext&) {}); // settles a vehicle on the ground

    // Looped particle effects.
    t.Set(0xF2B2353BBC0D4E8F,
          [](NativeContext& c) { Particles(c).requestedAssets.push_back(TextOf(c, 0)); });
    t.Set(0xA10DB07FC234DD12, [](NativeContext& c) { Particles(c).assetInUse = TextOf(c, 0); });
    t.Set(0xBA32867E86125D3A, [](NativeContext& c) {
        LoopedEffect effect;
        effect.asset = Particles(c).assetInUse;
        effect.name = TextOf(c, 0);
        effect.position = c.args.Vector(1);
        effect.rotation = c.args.Vector(4);
        effect.scale = c.args.Float(7);
        std::int32_t handle = c.host.world().NewHandle();
        Particles(c).effects[handle] = effect;
        c.result.SetInt(handle);
    });
    t.Set(0x22970F3A088B133B, [](NativeContext& c) {
        auto& effects = Particles(c).effects;
        auto it = effects.find(c.args.Int(0));
        if (it != effects.end())
            it->second.stopped = true;
    });

    // Weather and clock.
    t.Set(0x80A398F16FFE3CC3, [](NativeContext&) {});
    t.Set(0x59174F1AFE095B5A, [](NativeContext& c) {
        Weather& weather = c.host.world().game.weather;
        weather.type = c.args.UInt(0);
        ++weather.changes;
    });
    t.Set(0xD85DFE5C131E4AE9, [](NativeContext&) {});
    // (paused, 0): pauses or resumes.
    t.Set(0x4D1A590C92BF377E,
          [](NativeContext& c) { c.host.world().game.clock.paused = c.args.Bool(0); });
}

} // namespace sim
