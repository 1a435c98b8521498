/*
 * Pools what a script's files define into sets, and answers from them and the engine's table which
 * counts of arguments a name takes and what its forms look like. SetScripts has to run before the
 * answers cover the script's own names; the engine's table and the kind are public members set
 * from outside. A name defined in one file counts for all of them, and a count of -1 stands for
 * any count.
 */
#include "checker/KnownCalls.h"

#include "entities/ScriptReference.h"
#include "host/Log.h"

#include <utility>

namespace {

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
    // The set sorts the counts and drops repeats: 3, 1, 1 reads "1 or 3 arguments".
    std::set<int> counts(arities.begin(), arities.end());
    if (counts.count(-1) != 0)
        return "any count of arguments";
    std::string text;
    std::size_t i = 0;
    for (int count : counts) {
        // Only the last count gets " or ": 1, 2 and 4 read "1, 2 or 4".
        text += (i == 0 ? "" : i + 1 == counts.size() ? " or " : ", ") + std::to_string(count);
        ++i;
    }
    return text + (counts.size() == 1 && *counts.begin() == 1 ? " argument" : " arguments");
}

} // namespace

void KnownCalls::SetScripts(std::optional<LoadedScripts> scripts) {
    scripts_ = std::move(scripts);
    // Cleared before the early return, so a script that could not be read leaves no names of an
    // earlier one behind.
    defined_counts_.clear();
    defined_.clear();
    attributes_.clear();
    values_.clear();
    class_attributes_.clear();
    methods_.clear();
    without_constructor_.clear();
    if (!scripts_)
        return;
    // Collected over all files and taken away after the loop: erasing inside it would let a later
    // file that lists the same class put the name back.
    std::set<std::string> constructed;
    for (const ScriptFileNames& file : scripts_->files) {
        const chai::ScriptNames& names = file.names;
        for (const chai::DefinedFunction& def : names.defs) {
            defined_counts_[def.name].insert(def.arity());
            defined_.insert(def.name);
            if (def.in_class && def.constructor())
                constructed.insert(def.class_name);
            // A def with a class name counts as a method even when it stands outside the class
            // body.
            if (!def.class_name.empty() && !def.constructor() && def.name != "method_missing")
                methods_.insert(def.name);
        }
        for (const auto& [class_name, attributes] : names.class_attributes)
            class_attributes_[class_name].insert(attributes.begin(), attributes.end());
        defined_.insert(names.classes.begin(), names.classes.end());
        without_constructor_.insert(names.classes.begin(), names.classes.end());
        attributes_.insert(names.attributes.begin(), names.attributes.end());
        values_.insert(names.values.begin(), names.values.end());
    }
    for (const std::string& name : constructed)
        without_constructor_.erase(name);
    // Such a class can be made with no arguments, so 0 joins whatever counts other defs of the
    // name gave.
    for (const std::string& name : without_constructor_)
        defined_counts_[name].insert(0);
}

bool KnownCalls::ClassHasAttribute(const std::string& class_name, const std::string& name) const {
    const auto found = class_attributes_.find(class_name);
    return found != class_attributes_.end() && found->second.count(name) != 0;
}

std::optional<std::set<int>> KnownCalls::Counts(const std::string& name) const {
    std::set<int> counts;
    bool known = false;
    if (const auto found = engine.find(name); found != engine.end()) {
        known = true;
        counts.insert(found->second.begin(), found->second.end());
    }
    if (const auto found = defined_counts_.find(name); found != defined_counts_.end()) {
        known = true;
        counts.insert(found->second.begin(), found->second.end());
    }
    // Nothing here means that the count cannot be judged, not that the name is missing: a known
    // name with an empty list or a -1 ends here too. Engine counts 1 and 2 with a def of 3 give 1,
    // 2 and 3.
    if (!known || counts.empty() || counts.count(-1) != 0)
        return std::nullopt;
    return counts;
}

std::string KnownCalls::TakesNote(const std::string& name, bool counts) const {
    std::string lines;
    const std::vector<std::string> forms = ScriptFunctionForms(name, kind.context);
    for (const std::string& form : forms)
        lines += "  " + form + "\n";
    // The bare counts are a fallback for names without library forms, which already show their
    // parameters.
    if (counts && forms.empty())
        if (const auto found = engine.find(name); found != engine.end() && !found->second.empty())
            lines += "  " + name + " with " + CountsText(found->second) +
                     ", a method call's object counted\n";
    if (scripts_) {
        // Goes back to the files because the pooled counts keep neither parameter names nor line
        // numbers.
        for (const ScriptFileNames& file : scripts_->files)
            for (const chai::DefinedFunction& def : file.names.defs)
                if (def.name == name)
                    lines += "  " + Written(def) + "  (in '" + AsLogged(file.file) + "' at line " +
                             std::to_string(def.where.line) + ")\n";
        if (without_constructor_.count(name) != 0)
            lines += "  " + name + "()  (class " + name + " defines no constructor of its own)\n";
    }
    // The heading is added only when some form was found, so a caller can test for empty.
    return lines.empty() ? std::string() : name + " takes:\n" + lines;
}
