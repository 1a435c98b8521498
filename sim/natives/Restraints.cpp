// Ropes, and tying and cuffing peds.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <cstring>

namespace sim {
namespace {

PedRestraint* RestraintOf(NativeContext& c) {
    Entity* e = c.host.world().Find(c.args.Int(0));
    return e == nullptr ? nullptr : &e->restraint;
}

} // namespace

void RegisterRestraintNatives(NativeTable& t) {
    // (ped, "BodyPartChained", part, value)
    t.Set(0xA762C9D6CF165E0D, [](NativeContext& c) {
        const char* part = c.args.Text(2);
        if (PedRestraint* r = RestraintOf(c))
            r->chained[part ? part : ""] = c.args.Int(3);
    });
    t.Set(0xC52E0F855C58FC2E, [](NativeContext& c) {
        if (PedRestraint* r = RestraintOf(c))
            r->tiedFlag = c.args.Int(1);
    });
    // Hand cuffs: (ped, on, 0).
    t.Set(0xDF1AF8B5D56542FA, [](NativeContext& c) {
        if (PedRestraint* r = RestraintOf(c))
            r->handcuffed = c.args.Bool(1);
    });
    // A rope at a point: (x, y, z, rx, ry, rz, length, ...); the new rope.
    t.Set(0xE832D760399EB220, [](NativeContext& c) {
        Rope r;
        r.position = c.args.Vector(0);
        r.length = c.args.Float(6);
        std::int32_t handle = c.host.world().NewHandle();
        c.host.ropes()[handle] = r;
        c.result.SetInt(handle);
    });
    // Both ends to entities: (rope, first, second, offsets..., bone, bone, ...).
    t.Set(0x3D95EC8B6D940AC3, [](NativeContext& c) {
        auto& ropes = c.host.ropes();
        auto it = ropes.find(c.args.Int(0));
        if (it == ropes.end())
            return;
        it->second.firstEntity = c.args.Int(1);
        it->second.secondEntity = c.args.Int(2);
        it->second.firstBone = c.args.Int(15);
        it->second.secondBone = c.args.Int(16);
    });
    // Deletes through the address of the caller's rope variable.
    t.Set(0x52B4829281364649, [](NativeContext& c) {
        auto* rope = c.args.Pointer<std::int32_t>(0);
        if (rope != nullptr && c.host.ropes().erase(*rope) > 0)
            *rope = 0;
    });
}

} // namespace sim
