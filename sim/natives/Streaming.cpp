// Model streaming: known, valid, request, loaded.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

namespace sim {

void RegisterStreamingNatives(NativeTable& t) {
    auto known = [](NativeContext& c) {
        c.result.SetBool(c.host.streaming().IsKnown(c.args.UInt(0)));
    };
    t.Set(0xD6F3B6D7716CFF8E, known);
    t.Set(0x392C8D8E07B70EFC, known);
    t.Set(0xFA28FE3A6246FC30,
          [](NativeContext& c) { c.host.streaming().Request(c.args.UInt(0), c.host.Now()); });
    t.Set(0x1283B8B89DD5D1B6, [](NativeContext& c) {
        c.result.SetBool(c.host.streaming().IsLoaded(c.args.UInt(0), c.host.Now()));
    });
}

} // namespace sim
