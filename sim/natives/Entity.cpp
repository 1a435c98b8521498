// Entities, the player and its ped.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

namespace sim {
namespace {

Entity* Target(NativeContext& c, std::size_t slot = 0) {
    return c.host.world().Find(c.args.Int(slot));
}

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
}

} // namespace sim
