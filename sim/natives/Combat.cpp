// Explosions, fires and bullets (GameState: explosions, fires, bullets).
#include "sim/Host.h"
#include "sim/natives/Arguments.h"
#include "sim/natives/Natives.h"

#include <algorithm>
#include <cstdint>

namespace sim {
void RegisterCombatNatives(NativeTable& t) {
    t.Set(0x7D6F58F69DA92530, [](NativeContext& c) {
        Game(c).explosions.push_back({c.args.Vector(0), c.args.Int(3), c.args.Float(4)});
    });
    t.Set(0x6B83617E04503888, [](NativeContext& c) {
        Game(c).fires.push_back(c.args.Vector(0));
        c.result.SetInt(static_cast<std::int32_t>(Game(c).fires.size()));
    });
    t.Set(0xDB38F247BD421708, [](NativeContext& c) {
        Vec3 centre = c.args.Vector(0);
        float radius = c.args.Float(3);
        auto& fires = Game(c).fires;
        fires.erase(std::remove_if(fires.begin(), fires.end(),
                                   [&](Vec3 f) { return Length(f - centre) <= radius; }),
                    fires.end());
    });
    t.Set(0xC652FD308772D79E, [](NativeContext& c) {
        Vec3 centre = c.args.Vector(0);
        float radius = c.args.Float(3);
        const auto& bullets = Game(c).bullets;
        c.result.SetBool(std::any_of(bullets.begin(), bullets.end(),
                                     [&](Vec3 b) { return Length(b - centre) <= radius; }));
    });
}

} // namespace sim
