// The weather and pausing the clock (GameState::weather, GameState::clock).
#include "sim/Host.h"
#include "sim/natives/Natives.h"

namespace sim {

void RegisterWeatherNatives(NativeTable& t) {
    t.Set(0x80A398F16FFE3CC3, [](NativeContext&) {});
    t.Set(0x59174F1AFE095B5A, [](NativeContext& c) {
        Weather& weather = c.host.world().game.weather;
        weather.type = c.args.UInt(0);
        ++weather.changes;
    });
    t.Set(0xD85DFE5C131E4AE9, [](NativeContext&) {});
    // (paused, 0): pauses or resumes.
    t.Set(0x4D1A590C92BF377E,
          [](NativeContext& c) { c.host.world().game.clock.paused = c.args.Bool(0); });
}

} // namespace sim
