// Ray probes: started with the two points, the flags and the ignored entity;
// the result is worked out at once and handed out by the result native.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <map>
#include <memory>

namespace sim {

void RegisterShapeTestNatives(NativeTable& t) {
    auto probes = std::make_shared<std::map<std::int32_t, RayProbeHit>>();
    // (x1, y1, z1, x2, y2, z2, flags, ignored entity, 1) -> shape test
    t.Set(0x377906D8A31E5586, [probes](NativeContext& c) {
        std::int32_t handle = c.host.world().NewHandle();
        (*probes)[handle] = c.host.world().Probe(c.args.Vector(0), c.args.Vector(3), c.args.Int(7));
        c.result.SetInt(handle);
    });
    // (shape test, &hit, &end, &normal, &entity) -> 2 when done, 0 unknown
    t.Set(0xEDE8AC7C5108FB1D, [probes](NativeContext& c) {
        auto it = probes->find(c.args.Int(0));
        if (it == probes->end())
            return;
        const RayProbeHit& hit = it->second;
        WriteIntOut(c.args.Pointer<void>(1), hit.hit ? 1 : 0);
        WriteVectorOut(c.args.Pointer<void>(2), hit.end);
        WriteVectorOut(c.args.Pointer<void>(3), hit.normal);
        WriteIntOut(c.args.Pointer<void>(4), hit.entity);
        probes->erase(it);
        c.result.SetInt(2);
    });
}

} // namespace sim
