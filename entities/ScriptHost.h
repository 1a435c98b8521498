#pragma once
// The two script engines of a scripted entity. The registration engine, held
// in a ScriptHost with the state saved after the registrations, is filled
// once; every run restores that state into the run-time engine, binds the
// entity under its name there and evaluates the script file from the top.
#include "chai/ChaiScript.h"
#include "entities/ScriptContext.h"
#include "entities/ScriptTime.h"

#include <memory>
#include <optional>
#include <string>

struct ScriptHost {
    // The state taken from the registration engine after all registrations;
    // empty (savedReady false) until the set-up has finished.
    chai::EngineState saved;
    bool savedReady = false;
    // The registration engine: compiled-in standard library, no module paths,
    // no use paths.
    std::unique_ptr<chai::ChaiScript> engine;
};

// Both engines of one entity. A pObject owns its ScriptEngines alone; copies
// of a pPed or pLight share one through a std::shared_ptr, and the engines go
// with the last copy.
// How the run-time engine gets its standard library.
enum class RuntimeLibrary {
    BuiltIn, // compiled in (objects, peds)
    Module,  // loaded as the module "chaiscript_stdlib-<version>" (lights)
};

struct ScriptEngines {
    std::unique_ptr<ScriptHost> host;                 // made first
    std::unique_ptr<chai::ChaiScript> runtime;        // made last
    RuntimeLibrary library = RuntimeLibrary::BuiltIn; // the run-time engine's

    // Both engines and the saved state exist: a script may be evaluated.
    bool Ready() const { return host && host->savedReady && runtime; }
};

// What one run of an entity's script may use: a script that runs away (a
// loop that never ends) is ended after a step budget, with the time spent
// evaluating (ScriptTime) as a backstop, by an eval_error that the runners
// log as any other; the next run starts with a fresh budget.
chai::Limits ScriptRunLimits();

// Where an entity's engines read script files from: Kestrin/ of the game's
// folder. The attached file and every file a script names with eval_file or
// use must really lie there (a link is followed to its file); anything else
// is refused with "Script file lies outside Kestrin/...".
chai::FileRoot ScriptFileRoot();

// Which functions a context's library holds under the table's names.
enum class LibraryBinding {
    Game,     // the script library's own
    StandIns, // their stand-ins (Binders.h): same parameters, no work, plain
              // defaults; for the script checker, which has no game
};

// The engine set-up: creates the ScriptHost and its registration engine,
// binds `entity` under the context's name there, registers the context's
// library, saves the state and creates the run-time engine. On a failure it
// throws, and `out` keeps what was made before the failing step. The script
// checker makes its engines the same way, with the stand-ins.
void SetUpEngines(ScriptEngines& out, ScriptContext context, const chai::Value& entity,
                  RuntimeLibrary library, LibraryBinding binding = LibraryBinding::Game);

// A fresh run-time engine with the library's standard library (throws as
// SetUpEngines' last step does).
std::unique_ptr<chai::ChaiScript> MakeRuntime(RuntimeLibrary library);

// A script stopped by a bound (steps, time, memory, what it keeps) lets go
// of everything it held at once: its run-time engine goes (its tasks end
// and are joined; its variables, functions and the syntax trees they hold
// go with it) and a fresh one, with the same limits, takes its place, so
// that its next run (after the editor has been opened and closed) starts
// as a newly placed entity's does. When no fresh engine can be made (a
// light's library module no longer loads), the script has none and a
// Warning line naming `path` says so.
void RenewRuntime(ScriptEngines& engines, const std::string& path);

// The saved state of a fresh registration engine of the context: the
// compiled-in standard library, the Vector3 registrations and every function
// of the context's table that has a binder, in table order. Built on first
// use and shared (it is immutable).
const chai::EngineState& ContextLibrary(ScriptContext context,
                                        LibraryBinding binding = LibraryBinding::Game);
// Makes the registrations of ContextLibrary anew (what the first use costs),
// or the same registrations with the stand-ins.
chai::EngineState BuildContextLibrary(ScriptContext context,
                                      LibraryBinding binding = LibraryBinding::Game);

// Binds `entity` under the context's name in the run-time engine (the name
// already there is bound anew), then evaluates the file at `path` with the
// saved state restored first inside the run. The engines must be Ready().
// (The run's limits were given when the engine was made: async tasks of
// earlier runs may still read them.) Restored inside the run, the state's
// restoring and the frame's wait for the engine (while one of the script's
// own async tasks holds it) count as the run's time, and what the restoring
// drops (the functions the last run defined) goes as the engine's own
// memory. Errors reach the caller. The run waits for its engine's turn as
// `wait` allows: false, and nothing run, when the turn did not come in time
// (the script is put off). With `wait.until`, the parse of a new or changed
// file stops there too (after a top-level statement): false, and nothing
// run, while it goes on (at the next run, which parses on where it stopped).
// With RunEnding::StopsTasks, a run that ends with an evaluation error
// stops the engine's async tasks (stop_tasks) before it lets go of the
// engine's turn, so that no task of the failed script runs on, not even to
// its next look at its bounds.
enum class RunEnding { Plain, StopsTasks };
bool RunPrepared(ScriptEngines& engines, ScriptContext context, const chai::Value& entity,
                 const std::string& path, const TurnWait& wait = {},
                 RunEnding ending = RunEnding::Plain);

// The same binding and restoring outside a run, for an engine that is
// looked at rather than run (the checker's prompt, tests).
void PrepareRun(ScriptEngines& engines, ScriptContext context, const chai::Value& entity);

// The script state of an object or a ped, as its one run needs it: the
// fields of the record, by reference.
struct FailableScript {
    ScriptContext context;      // Object or Ped
    const std::string& name;    // the script file name
    bool& failed;               // the script-failed flag
    std::string& errorText;     // the kept error text
    std::string& loggedFailure; // the last failure written (ScriptFailureLog.h)
    ScriptEngines* engines;     // nothing: the set-up never began
};

// One run of an object's or a ped's script, the same steps for both:
//  1. no script file name: nothing to run;
//  2. the script-failed flag is set: return (until the editor next closes);
//  3. the engines are not Ready(): return;
//  4. a name that is not a runnable script name sets the failed flag, keeps
//     and logs (Warning) the refusal;
//  5. guarded: bind the entity, restore the saved state and evaluate the
//     file, the restoring inside the run (RunPrepared), waiting for the
//     engine as `wait` allows (else nothing more: put off). An evaluation
//     error ends the script's async tasks before the run lets go of the
//     engine, sets the failed flag, keeps its text and logs it at Note (an
//     object's line is the text alone, a ped's "Error" followed by it);
//     one of a bound also renews the run-time engine (RenewRuntime);
//     any other failure is logged once
//     (LogUnknownScriptFailure) and the script is tried again next time.
void RunFailableScript(const FailableScript& script, const chai::Value& entity,
                       const TurnWait& wait = {});

// "Kestrin/scripts/" + name, or nothing when the name is not a runnable
// script name (formats/ScriptName.h).
std::optional<std::string> ScriptFilePath(const std::string& name);
// The log line written when a script file name is refused.
std::string RefusedScriptNameMessage(const std::string& name);
