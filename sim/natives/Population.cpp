// Ambient population: the box kept free of ambient peds and traffic, and the
// population and traffic switches the script sets every frame, and letting
// the population back in.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

namespace sim {

void RegisterPopulationNatives(NativeTable& t) {
    t.Set(0xEE01041D559983EA, [](NativeContext& c) {
        PopulationFreeBox& box = c.host.world().game.population.freeBox;
        box.min = c.args.Vector(0);
        box.max = c.args.Vector(3);
        box.set = true;
    });
    for (std::uint64_t hash : {0x102E68B2024D536Dull, 0x7A556143A1C03898ull, 0x606374EBFC27B133ull,
                               0xFEDFA97638D61D4Aull, 0x1F91D44490E1EA0Cull, 0xF44D446D4E36DB87ull,
                               0x1156C6EE7E82A98Aull})
        t.Set(hash, [hash](NativeContext& c) {
            c.host.world().game.population.switches[hash] = c.args.Int(0);
        });
    t.Set(0x2E05208086BA0651, [](NativeContext& c) { ++c.host.world().game.population.restores; });
}

} // namespace sim
