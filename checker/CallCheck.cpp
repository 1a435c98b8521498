#include "checker/CallCheck.h"

#include "checker/NearNames.h"
#include "checker/ThisHints.h"
#include "host/Log.h"

#include <algorithm>
#include <utility>

namespace {

std::string ArgumentsText(int count) {
    return count == 0 ? std::string("no arguments")
                      : std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

// Whether a method_missing of the script may take the call: a method call
// on an object it may be for, or a plain call with a first argument (f(x)
// is x.f()), whose object the text does not tell.
bool MissingMayTake(const chai::NameCall& call, const ScriptFileNames& file,
                    const MethodMissingLook& methods) {
    if (call.method)
        return MayBeTakenByMethodMissing(call, file.names, methods);
    return call.arguments > 0 && !methods.classes_taken.empty();
}

std::optional<PlacedReport> CountFault(const chai::NameCall& call, const ScriptFileNames& file,
                                       const KnownCalls& known, const MethodMissingLook& methods) {
    if (call.value || call.arguments < 0)
        return std::nullopt;
    // A variable or an attribute of the name may hold a lambda of any
    // count.
    if (call.method ? known.ScriptSetsAttribute(call.name) : known.ScriptMakesValue(call.name))
        return std::nullopt;
    const std::optional<std::set<int>> counts = known.Counts(call.name);
    const int given = call.arguments + (call.method ? 1 : 0);
    if (!counts || counts->count(given) != 0 || MissingMayTake(call, file, methods))
        return std::nullopt;
    const std::string with = call.method ? "With its object and " + ArgumentsText(call.arguments)
                                         : "With " + ArgumentsText(call.arguments);
    return PlacedReport{call.where,
                        "Error: \"Error with function dispatch for function '" + call.name +
                            "'\" " + with + " " + ReportPlace(file.file, call.where) +
                            known.TakesNote(call.name, true) + MethodThisHint(call, known)};
}

std::optional<PlacedReport> AttributeFault(const chai::NameCall& read, const ScriptFileNames& file,
                                           const KnownCalls& known,
                                           const MethodMissingLook& methods) {
    // o.name is also a call name(o) of a function of the name. A
    // Dynamic_Object (an object of a class among them) gives a new,
    // undefined attribute, whatever a method_missing takes: only one for
    // other values may take the read.
    if (known.engine.count(read.name) != 0 || known.ScriptDefines(read.name) ||
        known.ScriptSetsAttribute(read.name) || TakesOtherValues(methods))
        return std::nullopt;
    // A name of another kind's (a Vector3's x in a light's script): whose
    // it is, rather than the script's own attributes.
    std::string note = MissingNameNote(read.name, known.kind);
    if (note.empty())
        note = AttributesNote(read.name, known);
    return PlacedReport{read.where, "Error: \"No attribute '" + read.name +
                                        "': no class of the script declares it and no line "
                                        "sets it\" " +
                                        ReportPlace(file.file, read.where) + note};
}

// Whether the script may give objects attributes whose names the text does
// not show: a namespace named as it runs, or a key worked out as it runs
// set on what may be a Dynamic_Object or an object of a class.
bool MakesUnknownAttributes(const LoadedScripts& scripts) {
    bool computed_keys = false;
    bool objects = false;
    for (const ScriptFileNames& file : scripts.files) {
        if (file.names.makes_unknown_attributes)
            return true;
        computed_keys = computed_keys || file.names.sets_computed_keys;
        objects = objects || !file.names.classes.empty() ||
                  std::any_of(file.names.calls.begin(), file.names.calls.end(),
                              [](const chai::NameCall& call) {
                                  return call.name == "Dynamic_Object" || call.name == "namespace";
                              });
    }
    return computed_keys && objects;
}

} // namespace

std::string ReportPlace(const std::string& file, const chai::FilePosition& at) {
    return "in '" + AsLogged(file) + "' at (" + std::to_string(at.line) + ", " +
           std::to_string(at.column) + ")\n";
}

std::vector<PlacedReport> CallAndAttributeFaults(const ScriptFileNames& file,
                                                 const KnownCalls& known,
                                                 const MethodMissingLook& methods) {
    std::vector<PlacedReport> out;
    if (!known.scripts())
        return out;
    for (const chai::NameCall& call : file.names.calls)
        if (std::optional<PlacedReport> fault = CountFault(call, file, known, methods))
            out.push_back(std::move(*fault));
    if (!MakesUnknownAttributes(*known.scripts()))
        for (const chai::NameCall& read : file.names.reads)
            if (std::optional<PlacedReport> fault = AttributeFault(read, file, known, methods))
                out.push_back(std::move(*fault));
    return out;
}
