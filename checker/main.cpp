// chai [--entity object|ped|light] [--runs N] [--no-limits | --no-time-limit]
// FILE...: the script checker. The engine's runner (chai/runner/Runner.h),
// each file run as the game runs an entity's script: in the engines the
// editor makes for an entity of its kind (CheckedEntity.h), from the top,
// twice unless --runs says otherwise, so that what fails on a later frame
// fails here. The engines have the names a script of the kind has in the
// game: the entity itself (Object, Ped or Light), Vector3 and every function
// of the script library, made from the library's own registration tables
// and binders as stand-ins (entities/Binders.h): the same parameters and
// results, no work, plain defaults. So a script runs as far as the game's
// names take it, and a name the library does not have, or a call it does
// not take, is reported at its own line and column, a call with the forms
// the function takes. Without --entity the kind is the entity name the
// script uses (an object's when it uses none). Errors are shown as the log
// shows them, control bytes as \xNN.
#include "chai/runner/Runner.h"
#include "checker/CheckedEntity.h"
#include "checker/EntityKind.h"
#include "entities/ScriptHost.h"
#include "entities/ScriptReference.h"
#include "host/Log.h"

#include <cctype>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// The kinds as a player names them, in the order the usage gives them.
struct Kind {
    std::string_view name;
    ScriptContext context;
};
constexpr Kind kKinds[] = {{"object", ScriptContext::Object},
                           {"ped", ScriptContext::Ped},
                           {"light", ScriptContext::Light}};

// The kind named, in any case ("ped", "Ped").
std::optional<ScriptContext> KindNamed(std::string_view text) {
    for (const Kind& kind : kKinds) {
        if (text.size() != kind.name.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < text.size(); ++i)
            same = same && std::tolower(static_cast<unsigned char>(text[i])) == kind.name[i];
        if (same)
            return kind.context;
    }
    return std::nullopt;
}

constexpr std::string_view kEntityOption = "--entity";

// --entity KIND or --entity=KIND: the count of arguments taken.
int EntityOption(std::string_view arg, const char* next, std::optional<ScriptContext>& context,
                 std::string& error) {
    std::optional<std::string_view> value;
    int taken = 0;
    if (arg == kEntityOption) {
        taken = 2;
        if (next != nullptr)
            value = next;
    } else if (arg.starts_with(kEntityOption) && arg[kEntityOption.size()] == '=') {
        taken = 1;
        value = arg.substr(kEntityOption.size() + 1);
    } else {
        return 0;
    }
    if (!value) {
        error = "--entity needs the kind of entity: object, ped or light";
        return -1;
    }
    const std::optional<ScriptContext> kind = KindNamed(*value);
    if (!kind) {
        error = "--entity needs object, ped or light, not \"" + AsLogged(*value) + "\"";
        return -1;
    }
    context = *kind;
    return taken;
}

// The kind of the file's script: the entity name it uses, an object's when
// it uses none or cannot be read (the run reports that).
ScriptContext KindOfFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return KindUsedBy(text.str()).value_or(ScriptContext::Object);
}

// The error as the log shows it; a call that fits no form of a function of
// the script library is followed by the forms the function takes.
std::string Shown(const std::string& text, ScriptContext context) {
    std::string shown = AsLogged(text);
    constexpr std::string_view dispatch = "Error with function dispatch for function '";
    const auto at = text.find(dispatch);
    if (at == std::string::npos)
        return shown;
    const auto from = at + dispatch.size();
    const auto end = text.find('\'', from);
    if (end == std::string::npos)
        return shown;
    const std::string name = text.substr(from, end - from);
    const std::vector<std::string> forms = ScriptFunctionForms(name, context);
    if (forms.empty())
        return shown;
    if (!shown.ends_with('\n'))
        shown += '\n';
    shown += name + " takes:\n";
    for (const std::string& form : forms)
        shown += "  " + form + "\n";
    return shown;
}

} // namespace

int main(int argc, char** argv) {
    // The kind --entity names, else each file's own.
    std::optional<ScriptContext> named;
    ScriptContext current = ScriptContext::Object;

    chai::runner::Setup setup;
    setup.synopsis = "[--entity object|ped|light] ";
    setup.about = "The script checker: runs a script of Kestrin/scripts/ as the game runs it, in\n"
                  "the engines the editor makes for its entity, from the top on every run (twice\n"
                  "by default), with the names it has in the game, each function a stand-in\n"
                  "that does nothing and returns 0, false, \"\" or a zero Vector3, so that a\n"
                  "name the script library does not have, or a call it does not take, is\n"
                  "reported at its line and column. After each file a line says how many runs\n"
                  "ran.\n";
    setup.options =
        "  --entity KIND    the kind of entity the script is for: object, ped or light;\n"
        "                   the script has that kind's names (Object, Ped or Light,\n"
        "                   and its functions). Without it, the kind is the entity\n"
        "                   name the script uses (an object's when it uses none)\n";
    setup.option = [&named](std::string_view arg, const char* next, std::string& error) {
        return EntityOption(arg, next, named, error);
    };
    setup.limits = ScriptRunLimits();
    setup.runs = 2;
    setup.report_runs = true;
    setup.engine = [&](const std::string& file, const chai::Limits& limits) {
        current = named ? *named : file.empty() ? ScriptContext::Object : KindOfFile(file);
        return std::make_unique<CheckedEntity>(current, limits);
    };
    setup.shown = [&current](const std::string& text) { return Shown(text, current); };
    return chai::runner::run(argc, argv, setup);
}
