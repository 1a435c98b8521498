// Door locks by door model and the active map areas (IMAPs), kept in
// host.doorsAndImaps().
#include "sim/Host.h"
#include "sim/natives/Natives.h"

namespace sim {

void RegisterDoorsAndImapsNatives(NativeTable& t) {
    t.Set(0x6BAB9442830C7F53, [](NativeContext& c) {
        DoorsAndImaps& w = c.host.doorsAndImaps();
        w.doorStates[c.args.UInt(0)] = c.args.Int(1);
        ++w.doorStateCalls;
    });
    t.Set(0xD779B9B910BD3B7C, [](NativeContext& c) {
        c.result.SetBool(c.host.doorsAndImaps().activeImaps.count(c.args.UInt(0)) != 0);
    });
    t.Set(0x59767C5A7A9AE6DA,
          [](NativeContext& c) { c.host.doorsAndImaps().activeImaps.insert(c.args.UInt(0)); });
    t.Set(0x5A3E5CF7B4014B96,
          [](NativeContext& c) { c.host.doorsAndImaps().activeImaps.erase(c.args.UInt(0)); });
}

} // namespace sim
