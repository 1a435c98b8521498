// async(): runs a function on a thread of its own and returns a future.
#include "chai/Interpreter.h"
#include "chai/Native.h"
#include "chai/stdlib/Library.h"

#include <future>

namespace chai::stdlib {

namespace {

struct Future {
    std::shared_future<Value> f;
};

Value start_task(Interp& in, std::span<Value> a) {
    std::shared_ptr<Core> core = in.core.shared_from_this();
    Value f = a[0];
    auto task = std::async(std::launch::async, [core, f]() mutable -> Value {
        // The task keeps the engine alive while it runs and no longer: its
        // future may end up stored in that same engine.
        std::shared_ptr<Core> keep = std::move(core);
        Value fn = std::move(f);
        struct Drop {
            Core& c;
            ~Drop() { c.drop_stack(); }
        } drop{*keep};
        Interp worker(*keep, keep->stack());
        return adopt(worker.call_value(fn, {}, nullptr));
    });
    return Value::make(Future{task.share()});
}

} // namespace

void add_async(Tables& t) {
    t.add_type("future", TypeEntry{&typeid(Future), ops_of<Future>(), nullptr});
    t.add_function("async", native(1, start_task, {param<FunctionHandle>()}));
    t.add_function("get", fun([](const Future& f) -> Value { return f.f.get(); }));
    t.add_function("wait", fun([](const Future& f) { f.f.wait(); }));
    t.add_function("valid", fun([](const Future& f) { return f.f.valid(); }));
}

} // namespace chai::stdlib
