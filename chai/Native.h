// The engine's own: included only inside chai/ and by the engine's own checks.
// Functions that need the running interpreter (to call back into scripts,
// print, evaluate), written directly against boxed arguments.
#pragma once

#include "chai/Convert.h"
#include "chai/Function.h"

#include <functional>

namespace chai {

class NativeFunction final : public Function {
public:
    using Body = std::function<Value(Interp&, std::span<Value>)>;
    NativeFunction(int arity, std::vector<ParamSpec> params, Body body)
        : Function(arity, std::move(params)), m_body(std::move(body)) {}
    Value call(Interp& in, std::span<Value> args) const override { return m_body(in, args); }

private:
    Body m_body;
};

template <class T> ParamSpec param() {
    return detail::Arg<T>::describe();
}

// A function of `arity` arguments (-1: any) whose parameters accept `params`
// (missing entries accept any value).
inline FunctionPtr native(int arity, NativeFunction::Body body,
                          std::vector<ParamSpec> params = {}) {
    if (arity >= 0)
        params.resize(static_cast<size_t>(arity));
    return std::make_shared<NativeFunction>(arity, std::move(params), std::move(body));
}

} // namespace chai
