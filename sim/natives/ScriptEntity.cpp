// Entities as the script library reaches them by handle: ownership, death,
// physics, direction, alpha, fire, animations, impact points, ped
// flags, event blocking and combat.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <cmath>
#include <string>

namespace sim {
namespace {

Entity* Target(NativeContext& c, std::size_t slot = 0) {
    return c.host.world().Find(c.args.Int(slot));
}

std::string TextOf(NativeContext& c, std::size_t slot) {
    const char* text = c.args.Text(slot);
    return text != nullptr ? text : "";
}

bool IsAnimation(const EntityAnimation& a, const std::string& dictionary, const std::string& name) {
    return a.playing && a.dictionary == dictionary && a.name == name;
}

void Play(NativeContext& c, const std::string& dictionary, const std::string& name, int flag,
          float value) {
    Entity* e = Target(c);
    if (e == nullptr)
        return;
    EntityAnimation& a = e->condition.animation;
    a = EntityAnimation{};
    a.dictionary = dictionary;
    a.name = name;
    a.flag = flag;
    a.value = value;
    a.playing = true;
}

void Stop(NativeContext& c, const std::string& dictionary, const std::string& name) {
    if (Entity* e = Target(c);
        e != nullptr && IsAnimation(e->condition.animation, dictionary, name))
        e->condition.animation.playing = false;
}

} // namespace

void RegisterScriptEntityNatives(NativeTable& t) {
    t.Set(0x138190F64DB4BBD1, [](NativeContext& c) {
        Entity* e = Target(c);
        c.result.SetBool(e != nullptr && e->scriptOwned);
    });
    t.Set(0x3317DEDB88C95038, [](NativeContext& c) {
        Entity* e = Target(c);
        c.result.SetBool(e != nullptr && e->condition.dead);
    });
    t.Set(0xA512B3F1B2A0B51C, [](NativeContext& c) {
        Entity* e = Target(c);
        c.result.SetBool(e != nullptr && e->condition.hasPhysics);
    });
    // Forward from the heading: 0 degrees faces +y, 90 degrees faces -x.
    t.Set(0x2412D9C05BB09B97, [](NativeContext& c) {
        if (Entity* e = Target(c)) {
            float h = e->rotation.z * 3.14159265f / 180.0f;
            c.result.SetVector({-std::sin(h), std::cos(h), 0.0f});
        }
    });
    t.Set(0x0D3B5BAEA08F63E9, [](NativeContext& c) {
        if (Entity* e = Target(c))
            c.result.SetFloat(e->position.z - c.host.world().groundZ);
    });
    t.Set(0x0DF7692B1D9E7BA7, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->condition.alpha = c.args.Int(1);
    });
    t.Set(0x1BB501624FAF2BEA, [](NativeContext& c) {
        if (Entity* e = Target(c))
            c.result.SetInt(e->condition.alpha);
    });
    t.Set(0xC4DC7418A44D6822, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->condition.onFire = true;
    });
    t.Set(0x1BD7C371CE257C3E, [](NativeContext& c) {
        Entity* e = Target(c);
        c.result.SetBool(e != nullptr && e->condition.onFire);
    });

    // Entity animations take the animation before the dictionary; ped
    // animations the dictionary first.
    t.Set(0xDC6D22FAB76D4874, [](NativeContext& c) {
        Play(c, TextOf(c, 2), TextOf(c, 1), c.args.Int(4), c.args.Float(7));
    });
    t.Set(0x786591D986DE9159, [](NativeContext& c) { Stop(c, TextOf(c, 2), TextOf(c, 1)); });
    t.Set(0xEA47FE3719165B94, [](NativeContext& c) {
        Play(c, TextOf(c, 1), TextOf(c, 2), c.args.Int(5), c.args.Float(3));
    });
    t.Set(0x97FF36A1D40EA00A, [](NativeContext& c) { Stop(c, TextOf(c, 1), TextOf(c, 2)); });
    t.Set(0xAEB40615337EF1E3, [](NativeContext& c) {
        Entity* e = Target(c);
        c.result.SetBool(e != nullptr && e->condition.animation.finished &&
                         e->condition.animation.dictionary == TextOf(c, 1) &&
                         e->condition.animation.name == TextOf(c, 2));
    });
    t.Set(0x627520389E288A73, [](NativeContext& c) {
        Entity* e = Target(c);
        if (e != nullptr && IsAnimation(e->condition.animation, TextOf(c, 1), TextOf(c, 2)))
            c.result.SetFloat(e->condition.animation.time);
    });

    // Peds.
    t.Set(0x6C4D0409BA1A2BC2, [](NativeContext& c) {
        Entity* e = Target(c);
        if (e == nullptr || !e->condition.lastImpact)
            return;
        WriteVectorOut(c.args.Pointer<void>(1), *e->condition.lastImpact);
        c.result.SetBool(true);
    });
    t.Set(0x1913FE4CBF41C463, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->condition.configFlags[c.args.Int(1)] = c.args.Bool(2);
    });
    t.Set(0x7EE53118C892B513, [](NativeContext& c) {
        Entity* e = Target(c);
        if (e == nullptr)
            return;
        auto it = e->condition.configFlags.find(c.args.Int(1));
        c.result.SetBool(it != e->condition.configFlags.end() && it->second);
    });
    t.Set(0x9F8AA94D6D97DBF4, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->condition.blockingEvents = c.args.Bool(1);
    });
    t.Set(0xF166E48407BAC484, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->condition.combatTarget = c.args.Int(1);
    });
}

} // namespace sim
