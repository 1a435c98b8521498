// What entity scripts read of the controls and do to the HUD: control
// values, prompt groups, streamed texture dictionaries, blips, world markers
// and hiding the HUD.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <cmath>
#include <string>

namespace sim {
namespace {} // namespace

void RegisterScriptHudNatives(NativeTable& t) {
    // (pad, control) -> 0 to 254, 127 at rest: the control's normal value
    // scaled around the middle.
    t.Set(0xD95E79E8686D2C27, [](NativeContext& c) {
        float normal = c.host.controls().Normal(c.args.UInt(1));
        c.result.SetInt(static_cast<std::int32_t>(std::lround(127.0f + 127.0f * normal)));
    });

    // Prompt groups: (prompt, group, tab); an entity's group is made on
    // first asking, an entity that does not exist has none.
    t.Set(0x2F11D3A254169EA4, [](NativeContext& c) {
        if (Prompt* p = c.host.prompts().Find(c.args.Int(0)))
            p->group = c.args.Int(1);
    });
    t.Set(0xB796970BD125FCE8, [](NativeContext& c) {
        Entity* e = c.host.world().Find(c.args.Int(0));
        if (e == nullptr)
            return;
        if (e->promptGroup == 0)
            e->promptGroup = c.host.world().NewHandle();
        c.result.SetInt(e->promptGroup);
    });

    t.Set(0x36CDD81627A6FCD2,
          [](NativeContext& c) { c.host.hud().hudHiddenFrame = c.host.Frame(); });

    // (type, position, direction, rotation, scale, r, g, b, a, bob, face
    // camera, 2, rotate, texture dictionary, texture, draw on entities).
    t.Set(0x2A32FAA57B937173, [](NativeContext& c) {
        Marker m;
        m.frame = c.host.Frame();
        m.type = c.args.UInt(0);
        m.position = c.args.Vector(1);
        m.direction = c.args.Vector(4);
        m.rotation = c.args.Vector(7);
        m.scale = c.args.Vector(10);
        m.r = c.args.Int(13);
        m.g = c.args.Int(14);
        m.b = c.args.Int(15);
        m.a = c.args.Int(16);
        m.rotate = c.args.Bool(20);
        c.host.hud().markers.push_back(m);
    });
}

} // namespace sim
