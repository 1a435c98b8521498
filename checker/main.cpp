// chai [--entity object|ped|light] [--seed N] [--runs N]
// [--no-limits | --no-time-limit] FILE...: the script checker. The engine's
// runner (chai/runner/Runner.h), each file run as the game runs an entity's
// script: in the engines the editor makes for an entity of its kind
// (CheckedEntity.h), from the top, twice unless --runs says otherwise, so
// that what fails on a later frame fails here. The engines have the names a
// script of the kind has in the game: the entity itself (Object, Ped or
// Light), Vector3 and every function of the script library, made from the
// library's own registration tables and binders as stand-ins
// (entities/Binders.h): the same parameters and results, no work of the
// game, plain defaults or the answers of the checker's game
// (entities/StandInGame.h: values kept on the entity from run to run, what
// a script sets of the world, prompts, random numbers from --seed, a clock
// a frame a run), and refused from an async task as the game refuses a
// game function there. Before the runs every call of the file and of the
// files it loads is looked at, run or not (NameCheck.h): a call of a name
// that neither the kind's names nor the scripts make, a call whose count of
// arguments no form of its name takes and the read of an attribute nothing
// gives (CallCheck.h) are reported at their line and column, and the file
// fails without a run. What the script
// writes to the game's log is shown as "[log] TEXT". So a script runs as
// far as the game's names take it, and a call the library does not take
// is reported at its own line and column, with the forms the function
// takes; a name of another kind's script with that kind. Without --entity the kind is the entity
// name the script uses (an object's when it uses none), and a line says so before the runs. Errors
// are shown as the log shows them, control bytes as \xNN.
#include "chai/runner/Runner.h"
#include "checker/CheckedEntity.h"
#include "checker/EntityKind.h"
#include "checker/KindNotes.h"
#include "checker/LoadedScripts.h"
#include "entities/ScriptHost.h"
#include "host/Log.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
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

constexpr std::string_view kSeedOption = "--seed";

// --seed N or --seed=N: the count of arguments taken.
int SeedOption(std::string_view arg, const char* next, std::uint64_t& seed, std::string& error) {
    std::string_view value;
    int taken = 0;
    if (arg == kSeedOption) {
        taken = 2;
        value = next != nullptr ? next : "";
    } else if (arg.starts_with(kSeedOption) && arg.size() > kSeedOption.size() &&
               arg[kSeedOption.size()] == '=') {
        taken = 1;
        value = arg.substr(kSeedOption.size() + 1);
    } else {
        return 0;
    }
    // At most nine digits: no seed can overflow.
    const bool digits = !value.empty() && value.size() <= 9 &&
                        value.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits) {
        error = "--seed needs a number from 0 to 999999999, not \"" + AsLogged(value) + "\"";
        return -1;
    }
    seed = 0;
    for (char c : value)
        seed = seed * 10 + static_cast<std::uint64_t>(c - '0');
    return taken;
}

// The kind of the file's script: the entity name it uses, an object's when
// it uses none; nothing when the file cannot be read (the run reports
// that).
std::optional<CheckedKind> KindOfFile(const std::string& file) {
    const std::optional<std::string> text = ReadScriptText(file);
    if (!text)
        return std::nullopt;
    const std::optional<ScriptContext> used = KindUsedBy(*text);
    return used ? CheckedKind{*used, KindChoice::Used, true} : CheckedKind{};
}

// The game's error at a script file that is not inside its Kestrin/.
constexpr std::string_view kOutsideRoot = "Script file lies outside Kestrin/";

// Where a script file's name starts, and where the checker is run from.
std::string OutsideRootNote() {
    std::error_code error;
    const std::string here = std::filesystem::current_path(error).string();
    return "A script file's name starts at the game folder, the one that holds Kestrin/, and "
           "the checker is run from there (cd GAME && chai Kestrin/scripts/NAME.chai); it ran "
           "in " +
           (error ? std::string("a folder it cannot name") : AsLogged(here)) + "\n";
}

// The error as the log shows it; a call that fits no form of a function of
// the script library or of the script's own is followed by the forms the
// function takes, a name of another kind's script by whose it is.
std::string Shown(const std::string& text, const KnownCalls& known) {
    std::string shown = AsLogged(text);
    if (text.find(kOutsideRoot) != std::string::npos) {
        if (!shown.ends_with('\n'))
            shown += '\n';
        return shown + OutsideRootNote();
    }
    if (const std::string note = OtherKindNote(text, known.kind); !note.empty()) {
        if (!shown.ends_with('\n'))
            shown += '\n';
        return shown + note;
    }
    constexpr std::string_view dispatch = "Error with function dispatch for function '";
    const auto at = text.find(dispatch);
    if (at == std::string::npos)
        return shown;
    const auto from = at + dispatch.size();
    const auto end = text.find('\'', from);
    if (end == std::string::npos)
        return shown;
    const std::string takes = known.TakesNote(text.substr(from, end - from), false);
    if (takes.empty())
        return shown;
    if (!shown.ends_with('\n'))
        shown += '\n';
    return shown + takes;
}

} // namespace

int main(int argc, char** argv) {
    // The kind --entity names, else each file's own; the seed of the
    // checker's game.
    std::optional<ScriptContext> named;
    std::uint64_t seed = StandInGame::kDefaultSeed;
    CheckedKind current;
    // What the checker knows of the current file's calls; it outlives the
    // file's engines, for the error shown once they are gone.
    std::shared_ptr<const KnownCalls> known = std::make_shared<KnownCalls>();

    chai::runner::Setup setup;
    setup.synopsis = "[--entity object|ped|light] [--seed N] ";
    setup.about = "The script checker: runs a script of Kestrin/scripts/ as the game runs it, in\n"
                  "the engines the editor makes for its entity, from the top on every run (twice\n"
                  "by default), with the names it has in the game, so that a call it does not\n"
                  "take is reported at its line and column. Before the runs, every call of a\n"
                  "name that neither the script library, the engine's standard names nor the\n"
                  "script and the files it loads make, every call whose count of arguments\n"
                  "no form of its name takes and every read of an attribute that no class\n"
                  "declares and no line sets is reported at its line and column, run or not,\n"
                  "and the file does not run. What the script writes to the game's log is\n"
                  "shown as [log] TEXT. Each function is a stand-in that does nothing in a\n"
                  "game: it returns 0, false, \"\" or a zero Vector3, except that the values a\n"
                  "script keeps on its entity (set_int, get_int, field_exists, ...) last from\n"
                  "run to run as in the game, so does what it sets of the world for a getter\n"
                  "(SetTime and GetTimeHour, ...), a light's SetRange and the like change its\n"
                  "own fields, DoesPromptExist finds the prompts it made, random numbers fall\n"
                  "in their range (from --seed), GetGameTimer moves on 16 ms and GetFrameCount\n"
                  "one a run. Called from an async task, a function that calls the game fails\n"
                  "as it does in the game. Without --entity a line first says which kind the\n"
                  "script was checked as; after each file a line says how many runs ran (or\n"
                  "that it did not run).\n";
    setup.options =
        "  --entity KIND    the kind of entity the script is for: object, ped or light;\n"
        "                   the script has that kind's names (Object, Ped or Light,\n"
        "                   and its functions). Without it, the kind is the entity\n"
        "                   name the script uses (an object's when it uses none)\n"
        "  --seed N         the random numbers' seed (0 to 999999999; 1 without it):\n"
        "                   the same seed gives the same numbers, so the same runs\n";
    setup.option = [&named, &seed](std::string_view arg, const char* next, std::string& error) {
        const int taken = EntityOption(arg, next, named, error);
        return taken != 0 ? taken : SeedOption(arg, next, seed, error);
    };
    setup.limits = ScriptRunLimits();
    setup.runs = 2;
    setup.report_runs = true;
    setup.runs_hint = "A script that keeps counts from frame to frame may fail only on a later "
                      "frame: --runs N runs each file N times\n";
    setup.engine = [&](const std::string& file, const chai::Limits& limits) {
        if (named) {
            const std::optional<CheckedKind> used = KindOfFile(file);
            current = CheckedKind{*named, KindChoice::Named,
                                  used && used->entity_used && used->context == *named};
        } else if (file.empty()) {
            current = CheckedKind{};
            std::cout << KindLine("stdin", current);
        } else if (const std::optional<CheckedKind> kind = KindOfFile(file)) {
            current = *kind;
            std::cout << KindLine(AsLogged(file), current);
        } else {
            current = CheckedKind{};
        }
        auto entity = std::make_unique<CheckedEntity>(current, limits, seed);
        known = entity->known();
        // What the script writes to the game's log is shown where it stands
        // among its printed lines.
        entity->game().WriteLogTo(&std::cout);
        return entity;
    };
    setup.shown = [&known, &current](const std::string& text) {
        if (known->scripts())
            return Shown(text, *known);
        // Standard input, or a file not looked at: what the kind has.
        KnownCalls kind;
        kind.kind = current;
        return Shown(text, kind);
    };
    return chai::runner::run(argc, argv, setup);
}
