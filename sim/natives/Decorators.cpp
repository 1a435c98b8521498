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

// The values on the handle: its entity's, or those kept for a handle that
// names no entity.
DecorValues& ValuesOf(NativeContext& c) {
    const std::int32_t handle = c.args.Int(0);
    if (Entity* e = c.host.world().Find(handle))
        return e->decorators;
    return c.host.decorators().Loose(handle);
}

const DecorValue* Find(NativeContext& c) {
    const std::int32_t handle = c.args.Int(0);
    const World& world = c.host.world();
    const Entity* e = world.Find(handle);
    const DecorValues* values = e != nullptr ? &e->decorators : c.host.decorators().LooseOf(handle);
    if (values == nullptr)
        return nullptr;
    auto it = values->find(Name(c, 1));
    return it == values->end() ? nullptr : &it->second;
}

void SetValue(NativeContext& c, DecorValue v) {
    c.result.SetBool(c.host.decorators().Set(ValuesOf(c), Name(c, 1), v));
}

const DecorValue* Get(NativeContext& c, DecorType type) {
    const DecorValue* v = Find(c);
    return v != nullptr && v->type == type ? v : nullptr;
}

} // namespace

void RegisterDecoratorNatives(NativeTable& t) {
    t.Set(0x0B253D644E3C36B3, [](NativeContext& c) {
        c.host.decorators().Register(Name(c, 0), static_cast<DecorType>(c.args.Int(1)));
    });
    t.Set(0xD9D1CDBF3464DCDF, [](NativeContext& c) { c.result.SetBool(Find(c) != nullptr); });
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
