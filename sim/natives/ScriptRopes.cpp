// Ropes as the script library makes and ties them.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

namespace sim {

void RegisterScriptRopeNatives(NativeTable& t) {
    t.Set(0xE832D760399EB220, [](NativeContext& c) {
        ScriptGameState& g = c.host.world().game;
        RopeRecord rope;
        rope.id = g.nextId++;
        rope.at = c.args.Vector(0);
        rope.length = c.args.Float(6);
        rope.type = c.args.Int(7);
        g.ropes.push_back(rope);
        c.result.SetInt(rope.id);
    });
    t.Set(0x3D95EC8B6D940AC3, [](NativeContext& c) {
        for (RopeRecord& rope : c.host.world().game.ropes)
            if (rope.id == c.args.Int(0)) {
                rope.first = c.args.Int(1);
                rope.second = c.args.Int(2);
            }
    });
}

} // namespace sim
