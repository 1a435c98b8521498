// The string hash and the game texts made from plain texts.
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "sim/natives/Natives.h"

#include <cstring>

namespace sim {

void RegisterStringNatives(NativeTable& t) {
    t.Set(0xFD340785ADF8CFB7, [](NativeContext& c) {
        const char* name = c.args.Text(0);
        c.result.SetUInt(name == nullptr ? 0u : Joaat(name));
    });
    // (10, "LITERAL_STRING", text) or (42, "COLOR_STRING", 0, game text):
    // a game text that stays valid for the frame.
    t.Set(0xFA925AC00EB830B9, [](NativeContext& c) {
        const char* kind = c.args.Text(1);
        const char* text = nullptr;
        if (kind != nullptr && std::strcmp(kind, "LITERAL_STRING") == 0)
            text = c.args.Text(2);
        else if (kind != nullptr && std::strcmp(kind, "COLOR_STRING") == 0)
            text = c.args.Text(3);
        c.result.SetText(c.host.texts().Make(text == nullptr ? std::string() : text));
    });
}

} // namespace sim
