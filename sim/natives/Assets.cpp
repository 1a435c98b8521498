// Animation dictionaries, scenario types and texture dictionaries: exists,
// request, loaded.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <string>

namespace sim {
namespace {

std::string Name(NativeContext& c) {
    const char* n = c.args.Text(0);
    return n == nullptr ? std::string() : std::string(n);
}

std::string TypeName(NativeContext& c) {
    return std::to_string(c.args.UInt(0));
}

} // namespace

void RegisterAssetNatives(NativeTable& t) {
    t.Set(0x537F44CB0D7F150D,
          [](NativeContext& c) { c.result.SetBool(c.host.assets().animDicts.IsKnown(Name(c))); });
    t.Set(0xA862A2AD321F94B4,
          [](NativeContext& c) { c.host.assets().animDicts.Request(Name(c), c.host.Now()); });
    t.Set(0x27FF6FE8009B40CA, [](NativeContext& c) {
        c.result.SetBool(c.host.assets().animDicts.IsLoaded(Name(c), c.host.Now()));
    });
    t.Set(0x19A6BE7D9C6884D3, [](NativeContext& c) {
        c.host.assets().scenarioTypes.Request(TypeName(c), c.host.Now());
    });
    t.Set(0x9427C94D2E4094A4, [](NativeContext& c) {
        c.result.SetBool(c.host.assets().scenarioTypes.IsLoaded(TypeName(c), c.host.Now()));
    });
    t.Set(0x54D6900929CCF162, [](NativeContext& c) {
        c.result.SetBool(c.host.assets().textureDicts.IsLoaded(Name(c), c.host.Now()));
    });
    t.Set(0xC1BA29DF5631B0F8,
          [](NativeContext& c) { c.host.assets().textureDicts.Request(Name(c), c.host.Now()); });

    // Texture dictionaries released.
    t.Set(0x4ACA10A91F66F1E2, [](NativeContext& c) {
        const char* name = c.args.Text(0);
        c.host.assets().releasedTextures.push_back(name == nullptr ? "" : name);
    });
}

} // namespace sim
