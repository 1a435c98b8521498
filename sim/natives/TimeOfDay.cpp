// The clock: time and date, time scale, pausing it and moving it by whole
// hours (GameState::clock).
#include "sim/Host.h"
#include "sim/natives/Arguments.h"
#include "sim/natives/Natives.h"

namespace sim {
void RegisterTimeOfDayNatives(NativeTable& t) {
    t.Set(0x3A52C59FFB2DEED8, [](NativeContext& c) {
        ClockState& k = Game(c).clock;
        k.hour = c.args.Int(0);
        k.minute = c.args.Int(1);
        k.second = c.args.Int(2);
    });
    t.Set(0x02AD3092562941E2, [](NativeContext& c) {
        ClockState& k = Game(c).clock;
        k.day = c.args.Int(0);
        k.month = c.args.Int(1);
        k.year = c.args.Int(2);
    });
    t.Set(0xC82CF208C2B19199, [](NativeContext& c) { c.result.SetInt(Game(c).clock.hour); });
    t.Set(0x4E162231B823DBBF, [](NativeContext& c) { c.result.SetInt(Game(c).clock.minute); });
    t.Set(0xB6101ABE62B5F080, [](NativeContext& c) { c.result.SetInt(Game(c).clock.second); });
    t.Set(0xE136DCA28C4A48BA, [](NativeContext& c) { c.result.SetInt(Game(c).clock.year); });
    t.Set(0x9682AF6050854856, [](NativeContext& c) { Game(c).clock.timeScale = c.args.Float(0); });
    // (paused, 0): pauses or resumes.
    t.Set(0x4D1A590C92BF377E,
          [](NativeContext& c) { c.host.world().game.clock.paused = c.args.Bool(0); });
    // Whole hours forward or back, wrapping over midnight.
    t.Set(0xAB7C251C7701D336, [](NativeContext& c) {
        ClockState& clock = c.host.world().game.clock;
        clock.hour = ((clock.hour + c.args.Int(0)) % 24 + 24) % 24;
    });
}

} // namespace sim
