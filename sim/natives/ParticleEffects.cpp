// Particle effects: the assets asked for and in use, looped effects started,
// scaled and stopped (GameState::particles).
#include "sim/Host.h"
#include "sim/natives/Arguments.h"
#include "sim/natives/Natives.h"

#include <string>

namespace sim {
namespace {

ParticleEffects& Particles(NativeContext& c) {
    return c.host.world().game.particles;
}

} // namespace

void RegisterParticleEffectNatives(NativeTable& t) {
    t.Set(0xF2B2353BBC0D4E8F,
          [](NativeContext& c) { Particles(c).requestedAssets.push_back(TextOf(c, 0)); });
    t.Set(0xA10DB07FC234DD12, [](NativeContext& c) { Particles(c).assetInUse = TextOf(c, 0); });
    t.Set(0xBA32867E86125D3A, [](NativeContext& c) {
        LoopedEffect effect;
        effect.asset = Particles(c).assetInUse;
        effect.name = TextOf(c, 0);
        effect.position = c.args.Vector(1);
        effect.rotation = c.args.Vector(4);
        effect.scale = c.args.Float(7);
        std::int32_t handle = c.host.world().NewHandle();
        Particles(c).effects[handle] = effect;
        c.result.SetInt(handle);
    });
    t.Set(0x22970F3A088B133B, [](NativeContext& c) {
        auto& effects = Particles(c).effects;
        auto it = effects.find(c.args.Int(0));
        if (it != effects.end())
            it->second.stopped = true;
    });
    // (effect, ?): the effect goes at once; its entry stays, so that what
    // was done to it can be read.
    t.Set(0x459598F579C98929, [](NativeContext& c) {
        auto& effects = Particles(c).effects;
        auto it = effects.find(c.args.Int(0));
        if (it != effects.end())
            it->second.removed = true;
    });
    // (looped effect, scale)
    t.Set(0x1A9E1C0D98D093B7, [](NativeContext& c) {
        auto& effects = Particles(c).effects;
        auto it = effects.find(c.args.Int(0));
        if (it != effects.end() && !it->second.stopped)
            it->second.scale = c.args.Float(1);
    });
}

} // namespace sim
