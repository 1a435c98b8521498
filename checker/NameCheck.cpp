#include "checker/NameCheck.h"

#include "checker/CallCheck.h"
#include "checker/LoadedScripts.h"
#include "checker/MethodMissing.h"
#include "checker/NearNames.h"
#include "checker/ThisHints.h"
#include "host/Log.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// What is wrong with one call.
enum class Fault {
    None,
    Missing, // nothing makes the name
    Below,   // a function defined further down the file, not yet made
};

// One file's calls against the names every file makes.
class FileLook {
public:
    FileLook(const ScriptFileNames& file, const KnownCalls& known,
             const std::set<std::string>& made, const MethodMissingLook& methods,
             const std::set<std::string>& made_elsewhere)
        : file_(file), known_(known), made_(made), methods_(methods),
          made_elsewhere_(made_elsewhere) {}

    Fault FaultOf(const chai::NameCall& call) const {
        if (known_.engine.count(call.name) != 0 || ObjectMissing(call))
            return Fault::None;
        if (!Made(call.name, call.method))
            return MayBeTakenByMethodMissing(call, file_.names, methods_) ? Fault::None
                                                                          : Fault::Missing;
        if (call.method || call.value || call.in_function || made_elsewhere_.count(call.name))
            return Fault::None;
        const auto def = file_.names.defined_at.find(call.name);
        if (def == file_.names.defined_at.end())
            return Fault::None;
        const chai::FilePosition at = def->second;
        return std::pair(at.line, at.column) > std::pair(call.where.line, call.where.column)
                   ? Fault::Below
                   : Fault::None;
    }

private:
    // Whether the script makes the name for a method call, or for a plain
    // name: an attribute is reached only through its object (`this.fuel`).
    bool Made(const std::string& name, bool method) const {
        return made_.count(name) != 0 && (method || !known_.OnlyAnAttribute(name));
    }

    // A method call on a name that nothing makes: the name is reported, and
    // a run stops there.
    bool ObjectMissing(const chai::NameCall& call) const {
        const chai::ValueOrigin& object = call.object;
        return call.method && object.kind == chai::ValueOrigin::Kind::Name &&
               object.name != "this" && known_.engine.count(object.name) == 0 &&
               !Made(object.name, false);
    }

    const ScriptFileNames& file_;
    const KnownCalls& known_;
    const std::set<std::string>& made_;
    const MethodMissingLook& methods_;
    const std::set<std::string>& made_elsewhere_;
};

// The line after a name nothing makes: whose it is where another kind has
// it; for a bare attribute in a method, `this.`; for a method call on what
// may be an object of the script's classes, their methods.
std::string MissingNote(const chai::NameCall& call, const chai::ScriptNames& names,
                        const KnownCalls& known, const MethodMissingLook& methods) {
    if (std::string note = MissingNameNote(call.name, known.kind); !note.empty())
        return note;
    if (std::string hint = AttributeThisHint(call, known); !hint.empty())
        return hint;
    if (!call.method)
        return {};
    // The look a method_missing for every class of the script's would
    // take: whether the object may be one of theirs.
    MethodMissingLook classes = methods;
    classes.classes_taken = methods.classes;
    return MayBeTakenByMethodMissing(call, names, classes) ? MethodsNote(call.name, known)
                                                           : std::string();
}

std::string Reported(const std::string& file, const chai::NameCall& call, Fault fault,
                     const chai::ScriptNames& names, const KnownCalls& known,
                     const MethodMissingLook& methods) {
    const std::string error =
        "Error: \"Can not find object: " + call.name + "\" " + ReportPlace(file, call.where);
    if (fault == Fault::Missing)
        return error + MissingNote(call, names, known, methods);
    return error + call.name + " is defined at line " +
           std::to_string(names.defined_at.at(call.name).line) +
           ", below this call: the file's own lines run from the top, and a function is there "
           "once its def has run\n";
}

// The names the files other than `file` make.
std::set<std::string> MadeElsewhere(const LoadedScripts& scripts, const ScriptFileNames& file) {
    std::set<std::string> out;
    for (const ScriptFileNames& other : scripts.files)
        if (&other != &file)
            out.insert(other.names.made.begin(), other.names.made.end());
    return out;
}

} // namespace

NameCheck CheckNames(const std::string& file, const KnownCalls& known) {
    if (!known.scripts())
        return {};
    const LoadedScripts& scripts = *known.scripts();
    if (scripts.unknown_names)
        return {AsLogged(file) +
                    ": calls not looked at before the runs: the script makes names with eval, " +
                    "or loads a file that is named as it runs or cannot be read\n",
                0};
    std::set<std::string> made;
    MethodMissingLook methods{&known.library, &made, {}, {}};
    for (const ScriptFileNames& one : scripts.files) {
        made.insert(one.names.made.begin(), one.names.made.end());
        methods.classes.insert(one.names.classes.begin(), one.names.classes.end());
        methods.classes_taken.insert(one.names.method_missing_for.begin(),
                                     one.names.method_missing_for.end());
    }
    NameCheck check;
    for (const ScriptFileNames& one : scripts.files) {
        const std::set<std::string> elsewhere = MadeElsewhere(scripts, one);
        const FileLook look(one, known, made, methods, elsewhere);
        std::vector<PlacedReport> faults = CallAndAttributeFaults(one, known, methods);
        for (const chai::NameCall& call : one.names.calls)
            if (const Fault fault = look.FaultOf(call); fault != Fault::None)
                faults.push_back(
                    {call.where, Reported(one.file, call, fault, one.names, known, methods)});
        std::stable_sort(faults.begin(), faults.end(), [](const auto& a, const auto& b) {
            return std::pair(a.where.line, a.where.column) <
                   std::pair(b.where.line, b.where.column);
        });
        for (const PlacedReport& fault : faults) {
            check.report += fault.text;
            ++check.missing;
        }
    }
    if (!scripts.refused.empty()) {
        check.report += scripts.refused;
        ++check.missing;
    }
    return check;
}
