#include "chai/State.h"

#include <set>

namespace chai {

namespace {
// Chains deeper than this are flattened when frozen, keeping look-ups short.
constexpr int kMaxLayerDepth = 6;
// Room made in the top table on its first function: a host registers a few
// hundred at once.
constexpr size_t kTopReserve = 512;

void merge_into(Layer& into, const Layer& from) {
    for (auto& [k, v] : from.functions)
        into.functions.try_emplace(k, v);
    for (auto& [k, v] : from.types)
        into.types.try_emplace(k, v);
    for (auto& [k, v] : from.globals)
        into.globals.try_emplace(k, v);
    if (!into.has_files && from.has_files) {
        into.used_files = from.used_files;
        into.has_files = true;
    }
    if (!into.has_modules && from.has_modules) {
        into.modules = from.modules;
        into.has_modules = true;
    }
}
} // namespace

template <class F> auto Tables::find(F&& f) const -> decltype(f(std::declval<const Layer&>())) {
    if (auto r = f(m_top))
        return r;
    for (const Layer* l = m_base.get(); l; l = l->parent.get())
        if (auto r = f(*l))
            return r;
    return {};
}

std::shared_ptr<const Overloads> Tables::functions(const std::string& name) const {
    return find([&](const Layer& l) -> std::shared_ptr<const Overloads> {
        auto it = l.functions.find(name);
        return it == l.functions.end() ? nullptr : it->second;
    });
}

void Tables::add_function(const std::string& name, FunctionPtr f) {
    if (m_top.functions.empty())
        m_top.functions.reserve(kTopReserve);
    auto [it, fresh] = m_top.functions.try_emplace(name);
    std::shared_ptr<const Overloads> existing;
    if (!fresh) {
        existing = it->second;
    } else {
        for (const Layer* l = m_base.get(); l && !existing; l = l->parent.get()) {
            auto found = l->functions.find(name);
            if (found != l->functions.end())
                existing = found->second;
        }
    }
    auto list = existing ? std::make_shared<Overloads>(*existing) : std::make_shared<Overloads>();
    // Of two functions that take a call equally well the first is chosen:
    // a host's or script's own function goes after the standard library's
    // C++ functions and before what stands for the language library's own
    // definitions (a script defining one again means its own).
    size_t at = list->size();
    if (f->origin() == Origin::Own)
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i]->origin() == Origin::Untyped ||
                (*list)[i]->origin() == Origin::Guarded) {
                at = i;
                break;
            }
    list->insert(at, std::move(f));
    it->second = std::move(list);
}

const TypeEntry* Tables::type(const std::string& name) const {
    return find([&](const Layer& l) -> const TypeEntry* {
        auto it = l.types.find(name);
        return it == l.types.end() ? nullptr : &it->second;
    });
}

void Tables::add_type(const std::string& name, TypeEntry t) {
    m_top.types[name] = std::move(t);
}

std::string Tables::name_of(const std::type_info& t) const {
    auto check = [&](const Layer& l) -> const std::string* {
        for (auto& [k, v] : l.types)
            if (v.type && *v.type == t)
                return &k;
        return nullptr;
    };
    const std::string* r = find(check);
    return r ? *r : std::string();
}

Value* Tables::global(const std::string& name) {
    if (auto it = m_top.globals.find(name); it != m_top.globals.end())
        return &it->second;
    for (const Layer* l = m_base.get(); l; l = l->parent.get()) {
        auto it = l->globals.find(name);
        if (it != l->globals.end())
            return const_cast<Value*>(&it->second);
    }
    return nullptr;
}

void Tables::set_global(const std::string& name, Value v) {
    bind_name(v);
    m_top.globals[name] = std::move(v);
}

bool Tables::is_used(const std::string& file) const {
    const Layer* l = &m_top;
    if (!l->has_files)
        for (l = m_base.get(); l && !l->has_files; l = l->parent.get()) {
        }
    if (!l)
        return false;
    for (auto& f : l->used_files)
        if (f == file)
            return true;
    return false;
}

void Tables::add_used(const std::string& file) {
    if (!m_top.has_files) {
        for (const Layer* l = m_base.get(); l; l = l->parent.get())
            if (l->has_files) {
                m_top.used_files = l->used_files;
                break;
            }
        m_top.has_files = true;
    }
    m_top.used_files.push_back(file);
}

std::vector<std::string> Tables::modules() const {
    if (m_top.has_modules)
        return m_top.modules;
    for (const Layer* l = m_base.get(); l; l = l->parent.get())
        if (l->has_modules)
            return l->modules;
    return {};
}

void Tables::add_module(const std::string& name) {
    auto list = modules();
    list.push_back(name);
    m_top.modules = std::move(list);
    m_top.has_modules = true;
}

std::vector<std::string> Tables::function_names() const {
    std::set<std::string> names;
    for (auto& [k, v] : m_top.functions)
        names.insert(k);
    for (const Layer* l = m_base.get(); l; l = l->parent.get())
        for (auto& [k, v] : l->functions)
            names.insert(k);
    return {names.begin(), names.end()};
}

std::vector<std::string> Tables::type_names() const {
    std::set<std::string> names;
    for (auto& [k, v] : m_top.types)
        names.insert(k);
    for (const Layer* l = m_base.get(); l; l = l->parent.get())
        for (auto& [k, v] : l->types)
            names.insert(k);
    return {names.begin(), names.end()};
}

std::vector<std::string> Tables::global_names() const {
    std::set<std::string> names;
    for (auto& [k, v] : m_top.globals)
        names.insert(k);
    for (const Layer* l = m_base.get(); l; l = l->parent.get())
        for (auto& [k, v] : l->globals)
            names.insert(k);
    return {names.begin(), names.end()};
}

void Tables::freeze() {
    if (m_top.empty())
        return;
    auto layer = std::make_shared<Layer>(std::move(m_top));
    m_top = Layer{};
    layer->parent = m_base;
    layer->depth = m_base ? m_base->depth + 1 : 0;
    if (layer->depth > kMaxLayerDepth) {
        for (const Layer* l = m_base.get(); l; l = l->parent.get())
            merge_into(*layer, *l);
        layer->parent = nullptr;
        layer->depth = 0;
    }
    m_base = std::move(layer);
}

void Tables::add_library(const std::shared_ptr<const Layer>& lib) {
    if (!m_base && m_top.empty()) {
        m_base = lib;
        return;
    }
    Layer flat;
    for (const Layer* l = lib.get(); l; l = l->parent.get())
        merge_into(flat, *l);
    for (auto& [name, list] : flat.functions)
        for (auto& f : *list)
            add_function(name, f);
    for (auto& [name, t] : flat.types)
        add_type(name, t);
    for (auto& [name, v] : flat.globals)
        set_global(name, v);
}

EngineState Tables::get_state() {
    freeze();
    return EngineState{m_base};
}

void Tables::set_state(const EngineState& s) {
    m_top = Layer{};
    m_base = s.layer;
}

} // namespace chai
