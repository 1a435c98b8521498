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
} // namespace

void add_async(Tables& t) {
    t.add_type("future", TypeEntry{&typeid(Future), ops_of<Future>(), nullptr});
    t.add_function("async", native(1,
                                   [](Interp& in, std::span<Value> a) {
                                       std::shared_ptr<Core> core = in.core.shared_from_this();
                                       Value f = a[0];
                                       auto task =
                                           std::async(std::launch::async, [core, f]() -> Value {
                                               struct Drop {
                                                   Core& c;
                                                   ~Drop() { c.drop_stack(); }
                                               } drop{*core};
                                               Interp worker(*core, core->stack());
                                               Value r = worker.call_value(f, {}, nullptr);
                                               return adopt(r);
                                           });
                                       return Value::make(Future{task.share()});
                                   },
                                   {param<FunctionHandle>()}));
    t.add_function("get", fun([](const Future& f) -> Value { return f.f.get(); }));
    t.add_function("wait", fun([](const Future& f) { f.f.wait(); }));
    t.add_function("valid", fun([](const Future& f) { return f.f.valid(); }));
}

} // namespace chai::stdlib
