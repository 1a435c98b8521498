// The game's controls, all read on pad 0: (pad, control hash), and the
// 0 to 254 control value.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <cmath>
#include <cstdint>

namespace sim {

void RegisterControlNatives(NativeTable& t) {
    t.Set(0xF3A21BCD95725A4A,
          [](NativeContext& c) { c.result.SetBool(c.host.controls().IsPressed(c.args.UInt(1))); });
    t.Set(0x580417101DDB492F, [](NativeContext& c) {
        c.result.SetBool(c.host.controls().IsJustPressed(c.args.UInt(1)));
    });
    t.Set(0x50F940259D3841E6, [](NativeContext& c) {
        c.result.SetBool(c.host.controls().IsJustReleased(c.args.UInt(1)));
    });
    t.Set(0xEC3C9B8D5327B563,
          [](NativeContext& c) { c.result.SetFloat(c.host.controls().Normal(c.args.UInt(1))); });

    // (pad, control) -> 0 to 254, 127 at rest: the control's normal value
    // scaled around the middle.
    t.Set(0xD95E79E8686D2C27, [](NativeContext& c) {
        float normal = c.host.controls().Normal(c.args.UInt(1));
        c.result.SetInt(static_cast<std::int32_t>(std::lround(127.0f + 127.0f * normal)));
    });
}

} // namespace sim
