#include "checker/KnownCalls.h"

#include "entities/ScriptReference.h"
#include "host/Log.h"

#include <algorithm>

namespace {

// Whether some file of the script has what `has` looks for.
template <class Has> bool AnyFile(const LoadedScripts& scripts, Has has) {
    for (const ScriptFileNames& file : scripts.files)
        if (has(file.names))
            return true;
    return false;
}

// Whether the class's body defines a constructor (else it has one without
// parameters).
bool DefinesConstructor(const LoadedScripts& scripts, const std::string& class_name) {
    return AnyFile(scripts, [&](const chai::ScriptNames& names) {
        for (const chai::DefinedFunction& def : names.defs)
            if (def.in_class && def.constructor() && def.class_name == class_name)
                return true;
        return false;
    });
}

bool DefinesClass(const LoadedScripts& scripts, const std::string& name) {
    return AnyFile(scripts,
                   [&](const chai::ScriptNames& names) { return names.classes.count(name) != 0; });
}

// "def step(a, b)", "def Counter::add(n)", as the script could write it.
std::string Written(const chai::DefinedFunction& def) {
    std::string text = "def " + (def.class_name.empty() ? "" : def.class_name + "::") + def.name;
    text += "(";
    for (std::size_t i = 0; i < def.params.size(); ++i)
        text += (i == 0 ? "" : ", ") + def.params[i];
    return text + ")";
}

// "2 arguments", "1 or 3 arguments", "any count of arguments".
std::string CountsText(const std::vector<int>& arities) {
    std::set<int> counts(arities.begin(), arities.end());
    if (counts.count(-1) != 0)
        return "any count of arguments";
    std::string text;
    std::size_t i = 0;
    for (int count : counts) {
        text += (i == 0 ? "" : i + 1 == counts.size() ? " or " : ", ") + std::to_string(count);
        ++i;
    }
    return text + (counts.size() == 1 && *counts.begin() == 1 ? " argument" : " arguments");
}

} // namespace

std::optional<std::set<int>> KnownCalls::Counts(const std::string& name) const {
    std::set<int> counts;
    bool known = false;
    if (const auto found = engine.find(name); found != engine.end()) {
        known = true;
        counts.insert(found->second.begin(), found->second.end());
    }
    if (scripts) {
        for (const ScriptFileNames& file : scripts->files)
            for (const chai::DefinedFunction& def : file.names.defs)
                if (def.name == name) {
                    known = true;
                    counts.insert(def.arity());
                }
        if (DefinesClass(*scripts, name)) {
            known = true;
            if (!DefinesConstructor(*scripts, name))
                counts.insert(0);
        }
    }
    if (!known || counts.empty() || counts.count(-1) != 0)
        return std::nullopt;
    return counts;
}

bool KnownCalls::ScriptDefines(const std::string& name) const {
    return scripts &&
           (DefinesClass(*scripts, name) || AnyFile(*scripts, [&](const chai::ScriptNames& names) {
                return std::any_of(names.defs.begin(), names.defs.end(),
                                   [&](const auto& def) { return def.name == name; });
            }));
}

bool KnownCalls::ScriptSetsAttribute(const std::string& name) const {
    return scripts && AnyFile(*scripts, [&](const chai::ScriptNames& names) {
               return names.attributes.count(name) != 0;
           });
}

bool KnownCalls::ScriptMakesValue(const std::string& name) const {
    return scripts && AnyFile(*scripts, [&](const chai::ScriptNames& names) {
               return names.values.count(name) != 0;
           });
}

std::string KnownCalls::TakesNote(const std::string& name, bool counts) const {
    std::string lines;
    const std::vector<std::string> forms = ScriptFunctionForms(name, kind.context);
    for (const std::string& form : forms)
        lines += "  " + form + "\n";
    if (counts && forms.empty())
        if (const auto found = engine.find(name); found != engine.end() && !found->second.empty())
            lines += "  " + name + " with " + CountsText(found->second) +
                     ", a method call's object counted\n";
    if (scripts) {
        for (const ScriptFileNames& file : scripts->files)
            for (const chai::DefinedFunction& def : file.names.defs)
                if (def.name == name)
                    lines += "  " + Written(def) + "  (in '" + AsLogged(file.file) + "' at line " +
                             std::to_string(def.where.line) + ")\n";
        if (DefinesClass(*scripts, name) && !DefinesConstructor(*scripts, name))
            lines += "  " + name + "()  (class " + name + " defines no constructor of its own)\n";
    }
    return lines.empty() ? std::string() : name + " takes:\n" + lines;
}
