#include "checker/NameCheck.h"

#include "checker/CallCheck.h"
#include "checker/LoadedScripts.h"
#include "checker/MethodMissing.h"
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
    FileLook(const ScriptFileNames& file, const std::map<std::string, std::vector<int>>& known,
             const std::set<std::string>& made, const MethodMissingLook& methods,
             const std::set<std::string>& made_elsewhere)
        : file_(file), known_(known), made_(made), methods_(methods),
          made_elsewhere_(made_elsewhere) {}

    Fault FaultOf(const chai::NameCall& call) const {
        if (known_.count(call.name) != 0 || ObjectMissing(call))
            return Fault::None;
        if (made_.count(call.name) == 0)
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
    // A method call on a name that nothing makes: the name is reported, and
    // a run stops there.
    bool ObjectMissing(const chai::NameCall& call) const {
        const chai::ValueOrigin& object = call.object;
        return call.method && object.kind == chai::ValueOrigin::Kind::Name &&
               object.name != "this" && known_.count(object.name) == 0 &&
               made_.count(object.name) == 0;
    }

    const ScriptFileNames& file_;
    const std::map<std::string, std::vector<int>>& known_;
    const std::set<std::string>& made_;
    const MethodMissingLook& methods_;
    const std::set<std::string>& made_elsewhere_;
};

std::string Reported(const std::string& file, const chai::NameCall& call, Fault fault,
                     const chai::ScriptNames& names, const CheckedKind& kind) {
    const std::string error =
        "Error: \"Can not find object: " + call.name + "\" " + ReportPlace(file, call.where);
    if (fault == Fault::Missing)
        return error + MissingNameNote(call.name, kind);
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
        const FileLook look(one, known.engine, made, methods, elsewhere);
        std::vector<PlacedReport> faults = CallAndAttributeFaults(one, known, methods);
        for (const chai::NameCall& call : one.names.calls)
            if (const Fault fault = look.FaultOf(call); fault != Fault::None)
                faults.push_back(
                    {call.where, Reported(one.file, call, fault, one.names, known.kind)});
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
