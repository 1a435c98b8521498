// The weather, its hold, wind, waves, world water and the Guarma horizon
// (GameState::weather, GameState::water).
#include "sim/Host.h"
#include "sim/natives/Arguments.h"
#include "sim/natives/Natives.h"

#include <cstddef>

namespace sim {
void RegisterWeatherNatives(NativeTable& t) {
    t.Set(0x80A398F16FFE3CC3, [](NativeContext&) {});
    t.Set(0x59174F1AFE095B5A, [](NativeContext& c) {
        Weather& weather = c.host.world().game.weather;
        weather.type = c.args.UInt(0);
        ++weather.changes;
    });
    t.Set(0xD85DFE5C131E4AE9, [](NativeContext&) {});
    t.Set(0xD74ACDF7DB8114AF,
          [](NativeContext& c) { c.host.world().game.weather.held = c.args.Bool(0); });
    t.Set(0xFFB7E74E041150A4, [](NativeContext& c) { c.result.SetFloat(Game(c).water.windSpeed); });
    t.Set(0xD00C2D82DC04A99F, [](NativeContext& c) { Game(c).water.windSpeed = c.args.Float(0); });
    t.Set(0xB56C4F5F57A45600,
          [](NativeContext& c) { Game(c).water.windDirection = c.args.Float(0); });
    t.Set(0x74E2261D2A66849A,
          [](NativeContext& c) { Game(c).water.guarmaHorizon = c.args.Bool(0); });
    t.Set(0xC63540AEF8384732, [](NativeContext& c) {
        Game(c).water.waves.clear();
        for (std::size_t i = 0; i < 9; ++i)
            Game(c).water.waves.push_back(c.args.Slot(i));
    });
    t.Set(0xE8770EE02AEE45C2, [](NativeContext& c) { Game(c).water.worldWater = c.args.Int(0); });
}

} // namespace sim
