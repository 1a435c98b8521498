#include "entities/Binders.h"

#include "entities/LibraryAreas.h"

#include <stdexcept>

namespace {

bool Listed(ScriptContext context, RegistrationKind kind, std::string_view name) {
    for (const Registration& r : RegistrationTable(context))
        if (r.kind == kind && r.name == name)
            return true;
    return false;
}

} // namespace

void BinderTable::Bind(ScriptContext context, RegistrationKind kind, std::string_view name,
                       Binder binder) {
    if (kind != RegistrationKind::Member && kind != RegistrationKind::Free &&
        kind != RegistrationKind::Wrapper)
        throw std::logic_error("only library functions take binders: " + std::string(name));
    if (!Listed(context, kind, name))
        throw std::logic_error("not a name of the " + std::string(EntityName(context)) +
                               " context: " + std::string(name));
    binders_[Key(context, kind, std::string(name))] = std::move(binder);
}

void BinderTable::Member(ScriptContext context, std::string_view name, Binder binder) {
    Bind(context, RegistrationKind::Member, name, std::move(binder));
}

void BinderTable::Free(std::initializer_list<ScriptContext> contexts, std::string_view name,
                       const Binder& binder) {
    for (ScriptContext c : contexts)
        Bind(c, RegistrationKind::Free, name, binder);
}

void BinderTable::Wrapper(ScriptContext context, std::string_view name, Binder binder) {
    Bind(context, RegistrationKind::Wrapper, name, std::move(binder));
}

const Binder* BinderTable::Find(ScriptContext context, RegistrationKind kind,
                                std::string_view name) const {
    auto it = binders_.find(std::make_tuple(context, kind, name));
    return it == binders_.end() ? nullptr : &it->second;
}

std::vector<Registration> BinderTable::Missing(ScriptContext context) const {
    std::vector<Registration> out;
    for (const Registration& r : RegistrationTable(context)) {
        bool library = r.kind == RegistrationKind::Member || r.kind == RegistrationKind::Free ||
                       r.kind == RegistrationKind::Wrapper;
        if (library && Find(context, r.kind, r.name) == nullptr)
            out.push_back(r);
    }
    return out;
}

const BinderTable& LibraryBinders() {
    static const BinderTable table = [] {
        BinderTable t;
        BindDecoratorFunctions(t);
        BindEntityFunctions(t);
        BindPlayerFunctions(t);
        BindSpawningFunctions(t);
        BindPedTaskFunctions(t);
        BindPedStateFunctions(t);
        BindObjectLightFunctions(t);
        BindCameraFunctions(t);
        BindHudFunctions(t);
        BindWorldFunctions(t);
        return t;
    }();
    return table;
}
