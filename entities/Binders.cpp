#include "entities/Binders.h"

#include "entities/LibraryAreas.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr ScriptContext kContexts[] = {ScriptContext::Object, ScriptContext::Ped,
                                       ScriptContext::Light};

bool Listed(ScriptContext context, RegistrationKind kind, std::string_view name) {
    for (const Registration& r : RegistrationTable(context))
        if (r.kind == kind && r.name == name)
            return true;
    return false;
}

bool IsLibraryKind(RegistrationKind kind) {
    return kind == RegistrationKind::Member || kind == RegistrationKind::Free ||
           kind == RegistrationKind::Wrapper;
}

} // namespace

std::vector<ScriptContext> ListingContexts(RegistrationKind kind, std::string_view name) {
    std::vector<ScriptContext> out;
    for (ScriptContext c : kContexts)
        if (Listed(c, kind, name))
            out.push_back(c);
    return out;
}

void BinderTable::Bind(ScriptContext context, RegistrationKind kind, std::string_view name,
                       Binder binder) {
    if (!IsLibraryKind(kind))
        throw std::logic_error("only library functions take binders: " + std::string(name));
    if (!Listed(context, kind, name))
        throw std::logic_error("not a name of the " + std::string(EntityName(context)) +
                               " context: " + std::string(name));
    binders_[Key(context, kind, std::string(name))] = std::move(binder);
}

void BinderTable::BindListed(RegistrationKind kind, std::string_view name,
                             const std::function<Binder(ScriptContext)>& form) {
    const std::vector<ScriptContext> contexts = ListingContexts(kind, name);
    if (contexts.empty())
        throw std::logic_error("not a name of any context in that form: " + std::string(name));
    for (ScriptContext c : contexts)
        Bind(c, kind, name, form(c));
}

void BinderTable::Free(std::string_view name, const Binder& binder) {
    BindListed(RegistrationKind::Free, name, [&binder](ScriptContext) { return binder; });
}

void BinderTable::Forms(std::string_view name,
                        std::initializer_list<std::pair<ScriptContext, Binder>> forms) {
    const std::vector<ScriptContext> contexts = ListingContexts(RegistrationKind::Free, name);
    for (ScriptContext c : contexts) {
        auto form =
            std::find_if(forms.begin(), forms.end(), [c](const auto& f) { return f.first == c; });
        if (form == forms.end())
            throw std::logic_error("no form of " + std::string(name) + " for the " +
                                   std::string(EntityName(c)) + " context");
    }
    for (const auto& [context, binder] : forms)
        Bind(context, RegistrationKind::Free, name, binder);
}

void BinderTable::Wrapper(std::string_view name, const Binder& binder) {
    BindListed(RegistrationKind::Wrapper, name, [&binder](ScriptContext) { return binder; });
}

const Binder* BinderTable::Find(ScriptContext context, RegistrationKind kind,
                                std::string_view name) const {
    auto it = binders_.find(std::make_tuple(context, kind, name));
    return it == binders_.end() ? nullptr : &it->second;
}

std::vector<Registration> BinderTable::Missing(ScriptContext context) const {
    std::vector<Registration> out;
    for (const Registration& r : RegistrationTable(context))
        if (IsLibraryKind(r.kind) && Find(context, r.kind, r.name) == nullptr)
            out.push_back(r);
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
