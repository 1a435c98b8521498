// chai [--entity object|ped|light] [--no-limits | --no-time-limit] FILE...:
// the script checker. The engine's runner (chai/runner/Runner.h), with the
// names a script of the given kind of entity has in the game: the entity
// itself (Object, Ped or Light), Vector3 and every function of the script
// library, made from the library's own registration tables and binders as
// stand-ins (entities/Binders.h): the same parameters and results, no work,
// plain defaults. So a script runs as far as the game's names take it, and a
// name the library does not have, or a call it does not take, is reported
// at its own line and column. Errors are shown as the log shows them,
// control bytes as \xNN.
#include "chai/runner/Runner.h"
#include "entities/ScriptHost.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "host/Log.h"

#include <cctype>
#include <cstring>
#include <optional>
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
int EntityOption(std::string_view arg, const char* next, ScriptContext& context,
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

} // namespace

int main(int argc, char** argv) {
    ScriptContext context = ScriptContext::Object;
    // The records the scripts refer to: blank, without engines of their own,
    // never in the game.
    pObject object;
    pPed ped = pPed::Unscripted();
    pLight light = pLight::Unscripted(0, 0, 0, 0, 0.0f, 0.0f, Vector3());

    chai::runner::Setup setup;
    setup.synopsis = "[--entity object|ped|light] ";
    setup.about = "The script checker: runs a script of Kestrin/scripts/ with the names it has\n"
                  "in the game, each function a stand-in that does nothing and returns 0,\n"
                  "false, \"\" or a zero Vector3, so that a name the script library does not\n"
                  "have, or a call it does not take, is reported at its line and column.\n";
    setup.options =
        "  --entity KIND    the kind of entity the script is for: object (the default),\n"
        "                   ped or light; the script has that kind's names (Object, Ped\n"
        "                   or Light, and its functions)\n";
    setup.option = [&context](std::string_view arg, const char* next, std::string& error) {
        return EntityOption(arg, next, context, error);
    };
    setup.prepare = [&](chai::ChaiScript& engine) {
        engine.set_state(BuildContextLibrary(context, LibraryBinding::StandIns));
        const std::string name(EntityName(context));
        switch (context) {
        case ScriptContext::Object:
            engine.add(chai::var(std::ref(object)), name);
            break;
        case ScriptContext::Ped:
            engine.add(chai::var(std::ref(ped)), name);
            break;
        case ScriptContext::Light:
            engine.add(chai::var(std::ref(light)), name);
            break;
        }
    };
    setup.shown = [](const std::string& text) { return AsLogged(text); };
    return chai::runner::run(argc, argv, setup);
}
