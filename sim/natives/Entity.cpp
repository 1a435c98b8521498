// Entities: creating, finding and deleting them, the player and its ped,
// ownership, death, physics, direction, alpha, fire, animations, impact
// points, flags, event blocking and combat.
#include "sim/Host.h"
#include "sim/natives/Arguments.h"
#include "sim/natives/Natives.h"

#include <cmath>
#include <string>

namespace sim {
namespace {

// Deletion through the address of the caller's handle variable: the entity
// goes, with what the game kept for it, and the variable is set to 0.
void DeleteThroughAddress(NativeContext& c) {
    auto* handle = c.args.Pointer<std::int32_t>(0);
    if (handle == nullptr)
        return;
    if (c.host.DeleteEntity(*handle))
        *handle = 0;
}

std::int32_t CreateIfModelLoaded(NativeContext& c, EntityKind kind, float heading) {
    std::uint32_t model = c.args.UInt(0);
    if (!c.host.streaming().IsLoaded(model, c.host.Now()))
        return 0;
    std::int32_t handle = c.host.world().CreateEntity(kind, model, c.args.Vector(1));
    c.host.world().Find(handle)->rotation.z = heading;
    return handle;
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

void RegisterEntityNatives(NativeTable& t) {
    // Player and its ped.
    t.Set(0x096275889B8E0EE0,
          [](NativeContext& c) { c.result.SetInt(c.host.world().PlayerPed()); });
    t.Set(0x217E9DC48139933D, [](NativeContext& c) { c.result.SetInt(c.host.world().PlayerId()); });
    t.Set(0x47E385B0D957C8D4, [](NativeContext& c) { c.result.SetInt(c.host.world().PlayerId()); });
    t.Set(0x275F255ED201B937, [](NativeContext& c) {
        if (c.args.Int(0) == c.host.world().PlayerId())
            c.result.SetInt(c.host.world().PlayerPed());
    });

    // Reading.
    t.Set(0xA86D5F069399F44D, [](NativeContext& c) {
        if (Entity* e = Target(c))
            c.result.SetVector(e->position);
    });
    t.Set(0xE09CAF86C32CB48F, [](NativeContext& c) {
        if (Entity* e = Target(c))
            c.result.SetVector(e->rotation);
    });
    t.Set(0xC230DD956E2F5507, [](NativeContext& c) {
        if (Entity* e = Target(c))
            c.result.SetFloat(e->rotation.z);
    });
    t.Set(0xDA76A9F39210D365, [](NativeContext& c) {
        if (Entity* e = Target(c))
            c.result.SetUInt(e->model);
    });
    t.Set(0x27CFF3E5A286D3DF, [](NativeContext& c) { c.result.SetBool(Target(c) != nullptr); });
    t.Set(0xCF8176912DDA4EA5, [](NativeContext& c) {
        Entity* e = Target(c);
        c.result.SetBool(e != nullptr && e->kind == EntityKind::Ped);
    });
    t.Set(0xC3D96AF45FCCEC4C, [](NativeContext& c) {
        Entity* e = Target(c);
        c.result.SetBool(e != nullptr && e->kind == EntityKind::Vehicle);
    });

    // Changing.
    t.Set(0x7D9EFB7AD6B19754, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->frozen = c.args.Bool(1);
    });
    t.Set(0xDC19C288082E586E, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->scriptOwned = true;
    });
    t.Set(0xF66F820909453B8C, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->collision = c.args.Bool(1);
    });
    t.Set(0x06843DA7060A026B, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->position = c.args.Vector(1);
    });
    t.Set(0xFBFC4473F66CE344, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->dynamic = c.args.Bool(1);
    });
    t.Set(0xCF2B9C0645C4651B, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->rotation.z = c.args.Float(1);
    });
    t.Set(0x9CC8314DFEDE441E, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->rotation = c.args.Vector(1);
    });
    t.Set(0x1794B4FCC84D812F, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->visible = c.args.Bool(1);
    });

    // Creating and deleting.
    t.Set(0x509D5878EB39E842, [](NativeContext& c) {
        c.result.SetInt(CreateIfModelLoaded(c, EntityKind::Object, 0.0f));
    });
    t.Set(0xD49F9B0955C367DE, [](NativeContext& c) {
        c.result.SetInt(CreateIfModelLoaded(c, EntityKind::Ped, c.args.Float(4)));
    });
    t.Set(0xAF35D0D2583051B0, [](NativeContext& c) {
        c.result.SetInt(CreateIfModelLoaded(c, EntityKind::Vehicle, c.args.Float(4)));
    });
    t.Set(0x4CD38C78BD19A497, DeleteThroughAddress);
    t.Set(0xCC0EF140F99365C5, DeleteThroughAddress);
    t.Set(0xE20A909D8C4A70F8, DeleteThroughAddress);
    t.Set(0xE143FA2249364369, [](NativeContext& c) {
        c.result.SetInt(
            c.host.world().ClosestOfModel(c.args.Vector(0), c.args.Float(3), c.args.UInt(4)));
    });
    t.Set(0xA3120A1385F17FF7,
          [](NativeContext& c) { ++c.host.world().game.population.trainRemovals; });
    // Level-of-detail distance: (entity, distance).
    t.Set(0x5FB407F0A7C877BF, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            e->lodDistance = c.args.Int(1);
    });
    t.Set(0x7263332501E07F52, [](NativeContext&) {}); // settles a vehicle on the ground
    // (entity, variation)
    t.Set(0x971DA0055324D033, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            e->textureVariation = c.args.Int(1);
    });
    // (pickup, glow)
    t.Set(0x7DFB49BCDB73089A, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            e->glow = c.args.Bool(1);
    });
    // (vehicle, undriveable)
    t.Set(0x6E884BAB713A2A94, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            e->undriveable = c.args.Bool(1);
    });
    // (vehicle, dirt level)
    t.Set(0x758C3460EE915D0A, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            e->dirtLevel = c.args.Float(1);
    });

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

    // Visible, collision.
    t.Set(0xFFC96ECB7FA404CA, [](NativeContext& c) {
        const Entity* e = c.host.world().Find(c.args.Int(0));
        c.result.SetBool(e != nullptr && e->visible);
    });
    t.Set(0xAA2FADD30F45A9DA, [](NativeContext& c) {
        const Entity* e = c.host.world().Find(c.args.Int(0));
        c.result.SetBool(e != nullptr && e->collision);
    });
}

} // namespace sim
