#pragma once
// Calls a function of the script library by the name scripts know it by, as
// the engine of the first context that lists it (object, ped, light) has it
// bound: what a script's call reaches, argument conversions included.
#include "chai/ChaiScript.h"
#include "entities/Binders.h"
#include "entities/ScriptHost.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace librarytest {

namespace detail {

template <class T> chai::Value Boxed(T&& value) {
    if constexpr (std::is_convertible_v<T, const char*>)
        return chai::var(std::string(value));
    else
        return chai::var(std::decay_t<T>(std::forward<T>(value)));
}

} // namespace detail

template <class... A> chai::Value Call(std::string_view name, A&&... args) {
    ScriptContext context = ScriptContext::Object;
    for (RegistrationKind kind : {RegistrationKind::Free, RegistrationKind::Wrapper}) {
        const auto listing = ListingContexts(kind, name);
        if (!listing.empty()) {
            context = listing.front();
            break;
        }
    }
    chai::ChaiScript engine;
    engine.set_state(ContextLibrary(context));
    std::string call = std::string(name) + "(";
    [[maybe_unused]] int i = 0;
    (
        [&] {
            const std::string arg = "argument" + std::to_string(i);
            engine.add(detail::Boxed(std::forward<A>(args)), arg);
            call += (i++ == 0 ? "" : ", ") + arg;
        }(),
        ...);
    return engine.eval(call + ")");
}

template <class R, class... A> R CallAs(std::string_view name, A&&... args) {
    return chai::boxed_cast<R>(Call(name, std::forward<A>(args)...));
}

} // namespace librarytest
