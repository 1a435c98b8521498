#pragma once
// The binders of the script library. A binder makes the function that one
// name of one context's registration table stands for; the engine set-up
// registers, in table order, every entry that has a binder and leaves the
// others out.
//
// Each area of the library fills the table from a file of its own
// (entities/Library<Area>.cpp, declared in entities/LibraryAreas.h):
//
//     void BindObjectLightFunctions(BinderTable& t) {
//         t.Member(ScriptContext::Light, "GetRange",
//                  [] { return chai::fun(&pLight::GetRange); });
//         t.Free({ScriptContext::Object, ScriptContext::Ped}, "GetGameTimer",
//                [] { return chai::fun(&GetGameTimer); });
//     }
//
// Binding a name that the context's table does not list throws
// std::logic_error, so a misspelt name fails every engine set-up (and the
// registration tests) instead of vanishing.
#include "chai/Function.h"
#include "entities/RegistrationTable.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

using Binder = std::function<chai::FunctionPtr()>;

class BinderTable {
public:
    // Binds one entry; binding the same entry again replaces its binder.
    void Bind(ScriptContext context, RegistrationKind kind, std::string_view name, Binder binder);

    // An operation of the context's entity record (first parameter: the
    // record, pObject&, pPed& or pLight&).
    void Member(ScriptContext context, std::string_view name, Binder binder);
    // A free function, the same in every context listed.
    void Free(std::initializer_list<ScriptContext> contexts, std::string_view name,
              const Binder& binder);
    // An operation listed as one of the context's wrapper type (scripts reach
    // it as a free function of its other parameters).
    void Wrapper(ScriptContext context, std::string_view name, Binder binder);

    const Binder* Find(ScriptContext context, RegistrationKind kind, std::string_view name) const;
    // The Member, Free and Wrapper entries of the context's table that have
    // no binder yet, in table order.
    std::vector<Registration> Missing(ScriptContext context) const;

private:
    using Key = std::tuple<ScriptContext, RegistrationKind, std::string>;
    std::map<Key, Binder, std::less<>> binders_;
};

// The binders of every area of the library, made on first use.
const BinderTable& LibraryBinders();
