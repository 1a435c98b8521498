// Screen fades, animated post effects and cinematic bars.
#include "sim/Host.h"
#include "sim/natives/Arguments.h"
#include "sim/natives/Natives.h"

#include <string>

namespace sim {
void RegisterScreenEffectNatives(NativeTable& t) {
    t.Set(0x40C719A5E410B9E4,
          [](NativeContext& c) { c.host.screenEffects().FadeOut(c.host.Now(), c.args.UInt(0)); });
    t.Set(0x6A053CF596F67DF7,
          [](NativeContext& c) { c.host.screenEffects().FadeIn(c.host.Now(), c.args.UInt(0)); });
    t.Set(0xF5472C80DF2FF847, [](NativeContext& c) {
        c.result.SetBool(c.host.screenEffects().IsFadedOut(c.host.Now()));
    });
    // Animated post effects by name; the timed form ends by itself.
    t.Set(0x4102732DF6B4005F, [](NativeContext& c) {
        c.host.screenEffects().PlayPostEffect(TextOrEmpty(c.args.Text(0)), c.host.Now(), 0);
    });
    t.Set(0x3A9A281FF71249E9, [](NativeContext& c) {
        c.host.screenEffects().PlayPostEffect(TextOrEmpty(c.args.Text(0)), c.host.Now(),
                                              c.args.UInt(1));
    });
    t.Set(0x4A123E85D7C4CA0B, [](NativeContext& c) {
        c.result.SetBool(
            c.host.screenEffects().IsPostEffectRunning(TextOrEmpty(c.args.Text(0)), c.host.Now()));
    });
    t.Set(0xB4FD7446BAB2F394, [](NativeContext& c) {
        c.host.screenEffects().StopPostEffect(TextOrEmpty(c.args.Text(0)));
    });
    t.Set(0x66560A0D4C64FD21,
          [](NativeContext& c) { c.host.screenEffects().StopAllPostEffects(); });
    // (show, 0)
    t.Set(0x69D65E89FFD72313,
          [](NativeContext& c) { c.host.screenEffects().cinematicBars = c.args.Bool(0); });
}

} // namespace sim
