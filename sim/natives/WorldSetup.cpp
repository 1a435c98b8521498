// The world setup menu's natives: door locks by model, map areas, the
// weather hold, the clock moved by hours and the population let back in.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

namespace sim {

void RegisterWorldSetupNatives(NativeTable& t) {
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
    t.Set(0xD74ACDF7DB8114AF,
          [](NativeContext& c) { c.host.world().game.weather.held = c.args.Bool(0); });
    t.Set(0x2E05208086BA0651, [](NativeContext& c) { ++c.host.world().game.population.restores; });
    // Whole hours forward or back, wrapping over midnight.
    t.Set(0xAB7C251C7701D336, [](NativeContext& c) {
        ClockState& clock = c.host.world().game.clock;
        clock.hour = ((clock.hour + c.args.Int(0)) % 24 + 24) % 24;
    });
}

} // namespace sim
