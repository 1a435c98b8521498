// Decorators: register a name with its type, set, get, test.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <string>

namespace sim {
namespace {

std::string Name(NativeContext& c, std::size_t slot) {
    const char* n = c.args.Text(slot);
    return n == nullptr ? std::string() : std::string(n);
}

void SetValue(NativeContext& c, DecorValue v) {
    c.result.SetBool(c.host.decorators().Set(c.args.Int(0), Name(c, 1), v));
}

const DecorValue* Get(NativeContext& c, DecorType type) {
    const DecorValue* v = c.host.decorators().Find(c.args.Int(0), Name(c, 1));
    return v != nullptr && v->type == type ? v : nullptr;
}

} // namespace

void RegisterDecoratorNatives(NativeTable& t) {
    t.Set(0x0B253D644E3C36B3, [](NativeContext& c) {
        c.host.decorators().Register(Name(c, 0), static_cast<DecorType>(c.args.Int(1)));
    });
    t.Set(0xD9D1CDBF3464DCDF, [](NativeContext& c) {
        c.result.SetBool(c.host.decorators().Find(c.args.Int(0), Name(c, 1)) != nullptr);
    });
    t.Set(0xFE26E4609B1C3772, [](NativeContext& c) {
        DecorValue v;
        v.type = DecorType::Bool;
        v.b = c.args.Bool(2);
        SetValue(c, v);
    });
    t.Set(0x238F8B0C1C7FE834, [](NativeContext& c) {
        DecorValue v;
        v.type = DecorType::Float;
        v.f = c.args.Float(2);
        SetValue(c, v);
    });
    t.Set(0xE88F4D7F52A6090F, [](NativeContext& c) {
        DecorValue v;
        v.type = DecorType::Int;
        v.i = c.args.Int(2);
        SetValue(c, v);
    });
    t.Set(0xDEF3F1B071ABB197, [](NativeContext& c) {
        if (const DecorValue* v = Get(c, DecorType::Bool))
            c.result.SetBool(v->b);
    });
    t.Set(0x44DB62727762FD9B, [](NativeContext& c) {
        if (const DecorValue* v = Get(c, DecorType::Int))
            c.result.SetInt(v->i);
    });
    t.Set(0xE5FF70CD842CA9D4, [](NativeContext& c) {
        if (const DecorValue* v = Get(c, DecorType::Float))
            c.result.SetFloat(v->f);
    });
}

} // namespace sim
