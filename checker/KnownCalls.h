#pragma once
// What the checker knows of the calls a script may make: the functions of
// the kind's engines with the counts of arguments each takes, the forms of
// the script library's functions (entities/ScriptReference.h), and the
// script's own defs, classes and attributes, in the checked file and the
// files it loads (LoadedScripts.h). The look before the runs (NameCheck.h)
// reads it, and so does the note after an error at a call that fits no
// form of a function, before the runs or in a run.
#include "checker/KindNotes.h"
#include "checker/LoadedScripts.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class KnownCalls {
public:
    CheckedKind kind;
    // Every function name of the kind's engines before a run, with the
    // count of arguments each of its forms takes (a method's object
    // counted; -1: any count).
    std::map<std::string, std::vector<int>> engine;
    // The names of the kind's script library, its entity's included.
    std::set<std::string> library;

    // The checked script and the files it loads; nothing when it could not
    // be read or parsed.
    const std::optional<LoadedScripts>& scripts() const { return scripts_; }
    void SetScripts(std::optional<LoadedScripts> scripts);

    // Every count of arguments (a method's object counted) that some form
    // of the name takes: the engine's functions, the script's defs and its
    // classes' constructors. Nothing when the name is none of these or a
    // form takes any count.
    std::optional<std::set<int>> Counts(const std::string& name) const;
    // Whether a file of the script defines a class, function or method of
    // the name, or gives objects an attribute of it.
    bool ScriptDefines(const std::string& name) const { return defined_.count(name) != 0; }
    bool ScriptSetsAttribute(const std::string& name) const { return attributes_.count(name) != 0; }
    const std::set<std::string>& ScriptAttributes() const { return attributes_; }
    // Some file makes the name as a variable, parameter, capture, or loop
    // or catch variable.
    bool ScriptMakesValue(const std::string& name) const { return values_.count(name) != 0; }
    // The name is an attribute of the script's and nothing a plain name
    // reaches: no def, class, variable, parameter or the like of the name.
    bool OnlyAnAttribute(const std::string& name) const {
        return attributes_.count(name) != 0 && !ScriptDefines(name) && !ScriptMakesValue(name);
    }
    // Whether the class declares the attribute or its methods set it
    // through `this.` (ScriptNames::class_attributes).
    bool ClassHasAttribute(const std::string& class_name, const std::string& name) const;
    // The methods the script's classes define, constructors and
    // method_missing left out.
    const std::set<std::string>& ScriptMethods() const { return methods_; }

    // "NAME takes:" and a line for each form the name has: the script
    // library's forms for the kind, the script's own defs (with where they
    // stand), a class's constructor without parameters where it defines
    // none, and, with `counts`, the counts the engine's other functions of
    // the name take. Empty when there is no form to show.
    std::string TakesNote(const std::string& name, bool counts) const;

private:
    std::optional<LoadedScripts> scripts_;
    // Of all the files together: the counts each def's name takes, with a
    // class's own constructor without parameters; the names of the defs
    // and classes; the attributes; the names made as values.
    std::map<std::string, std::set<int>> defined_counts_;
    std::set<std::string> defined_;
    std::set<std::string> attributes_;
    std::set<std::string> values_;
    std::map<std::string, std::set<std::string>> class_attributes_;
    std::set<std::string> methods_;
    // The classes that define no constructor in their body.
    std::set<std::string> without_constructor_;
};
