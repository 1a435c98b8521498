// The engine's own: included only inside chai/ and by the engine's own checks.
// The engine's tables of functions, types and global objects, and the saved
// engine state. Tables are layered: a frozen layer is immutable and shared
// (the prebuilt standard library, a saved state); only the top overlay is
// written, so taking and setting a state costs no copying.
#pragma once

#include "chai/Function.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace chai {

// A class defined by a script: its attribute names.
struct ClassInfo {
    std::string name;
    std::vector<std::string> attrs;
};

// A name usable as a type in a parameter list, catch clause or is_type.
struct TypeEntry {
    const std::type_info* type = nullptr; // C++ type
    const TypeOps* ops = nullptr;
    std::shared_ptr<ClassInfo> cls; // script class
};

struct Layer {
    std::shared_ptr<const Layer> parent;
    int depth = 0;
    // For each name, its complete overload list (lower layers merged in).
    std::unordered_map<std::string, std::shared_ptr<const Overloads>> functions;
    std::unordered_map<std::string, TypeEntry> types;
    std::unordered_map<std::string, Value> globals;
    std::vector<std::string> used_files; // complete list when has_files
    std::vector<std::string> modules;    // complete list when has_modules
    bool has_files = false;
    bool has_modules = false;

    bool empty() const {
        return functions.empty() && types.empty() && globals.empty() && !has_files && !has_modules;
    }
};

// A saved engine state: functions, function objects, types, global objects,
// used files and loaded modules.
struct EngineState {
    std::shared_ptr<const Layer> layer;
};

class Tables {
public:
    explicit Tables(std::shared_ptr<const Layer> base) : m_base(std::move(base)) {}

    std::shared_ptr<const Overloads> functions(const std::string& name) const;
    void add_function(const std::string& name, FunctionPtr f);

    const TypeEntry* type(const std::string& name) const;
    void add_type(const std::string& name, TypeEntry t);
    // The registered name of a C++ type, or empty.
    std::string name_of(const std::type_info& t) const;

    Value* global(const std::string& name);
    void set_global(const std::string& name, Value v);

    bool is_used(const std::string& file) const;
    void add_used(const std::string& file);
    std::vector<std::string> modules() const;
    void add_module(const std::string& name);

    // All function names, for diagnostics and tests.
    std::vector<std::string> function_names() const;
    // All type and global object names, for scripts' introspection.
    std::vector<std::string> type_names() const;
    std::vector<std::string> global_names() const;

    // Puts a prebuilt table beneath (or, when the engine already has
    // tables, into) this one.
    void add_library(const std::shared_ptr<const Layer>& lib);

    EngineState get_state();
    void set_state(const EngineState& s);

private:
    template <class F> auto find(F&& f) const -> decltype(f(std::declval<const Layer&>()));
    void freeze();
    std::shared_ptr<const Layer> m_base;
    Layer m_top;
};

} // namespace chai
