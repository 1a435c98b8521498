#include "entities/ScriptHost.h"

#include "entities/Binders.h"
#include "entities/LibraryModule.h"
#include "entities/RegistrationTable.h"
#include "entities/ScriptFailureLog.h"
#include "entities/ScriptRunners.h"
#include "entities/ScriptTime.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "formats/ScriptName.h"
#include "host/Log.h"
#include "host/ScriptThread.h"
#include "host/Vector3.h"

#include <array>
#include <optional>

namespace {

void RegisterVector3(chai::ChaiScript& engine, const Registration& r, int& constructors) {
    switch (r.kind) {
    case RegistrationKind::Type:
        engine.add(chai::user_type<Vector3>(), "Vector3");
        break;
    case RegistrationKind::Constructor:
        if (constructors == 0)
            engine.add(chai::constructor<Vector3()>(), "Vector3");
        else if (constructors == 1)
            engine.add(chai::constructor<Vector3(const Vector3&)>(), "Vector3");
        else
            engine.add(chai::constructor<Vector3(float, float, float)>(), "Vector3");
        ++constructors;
        break;
    case RegistrationKind::Field:
        if (r.name == "x")
            engine.add(chai::fun(&Vector3::x), "x");
        else if (r.name == "y")
            engine.add(chai::fun(&Vector3::y), "y");
        else
            engine.add(chai::fun(&Vector3::z), "z");
        break;
    case RegistrationKind::Assignment:
        engine.add(chai::assign<Vector3>(), "=");
        break;
    default:
        break;
    }
}

void RegisterEntityType(chai::ChaiScript& engine, ScriptContext context) {
    const std::string name(EntityName(context));
    switch (context) {
    case ScriptContext::Object:
        engine.add(chai::user_type<pObject>(), name);
        break;
    case ScriptContext::Ped:
        engine.add(chai::user_type<pPed>(), name);
        break;
    case ScriptContext::Light:
        engine.add(chai::user_type<pLight>(), name);
        break;
    }
}

} // namespace

chai::EngineState BuildContextLibrary(ScriptContext context, LibraryBinding binding) {
    chai::ChaiScript engine;
    const BinderTable& binders = LibraryBinders();
    int constructors = 0;
    for (const Registration& r : RegistrationTable(context)) {
        switch (r.kind) {
        case RegistrationKind::EntityName:
            // The entity itself is bound per entity, outside the saved state;
            // its type takes the same name, so that error reports and
            // type_name show the name scripts know instead of a C++ one.
            RegisterEntityType(engine, context);
            break;
        case RegistrationKind::Member:
        case RegistrationKind::Free:
        case RegistrationKind::Wrapper:
            if (const Binder* b = binders.Find(context, r.kind, r.name))
                engine.add(binding == LibraryBinding::Game ? b->function()
                                                           : b->standIn(std::string(r.name)),
                           std::string(r.name));
            break;
        default:
            RegisterVector3(engine, r, constructors);
            break;
        }
    }
    return engine.get_state();
}

const chai::EngineState& ContextLibrary(ScriptContext context, LibraryBinding binding) {
    // One library per context and binding, each built on its first use.
    struct Libraries {
        chai::EngineState object, ped, light;
        explicit Libraries(LibraryBinding b)
            : object(BuildContextLibrary(ScriptContext::Object, b)),
              ped(BuildContextLibrary(ScriptContext::Ped, b)),
              light(BuildContextLibrary(ScriptContext::Light, b)) {}
    };
    static const Libraries game(LibraryBinding::Game);
    auto standIns = []() -> const Libraries& {
        static const Libraries libraries(LibraryBinding::StandIns);
        return libraries;
    };
    const Libraries& libraries = binding == LibraryBinding::Game ? game : standIns();
    switch (context) {
    case ScriptContext::Object:
        return libraries.object;
    case ScriptContext::Ped:
        return libraries.ped;
    case ScriptContext::Light:
        break;
    }
    return libraries.light;
}

chai::Limits ScriptRunLimits() {
    // An entity's script runs from the top every frame and needs to keep
    // next to nothing between runs: the engine's per-frame bounds, with the
    // time read as ScriptTime() says.
    chai::Limits limits = chai::frame_script_limits();
    limits.max_time = ScriptTime().perRun;
    limits.clock = ScriptTime().clock;
    // Async tasks of scripts run beside the script thread: no game functions.
    limits.task_thread_start = &native::EnterTask;
    limits.task_thread_end = &native::LeaveTask;
    return limits;
}

// Scripts read files of Kestrin/ only: the attached file, and whatever they
// name with eval_file and use (relative to the game's folder, as before),
// must really lie there, links followed.
chai::FileRoot ScriptFileRoot() {
    return chai::FileRoot{"Kestrin"};
}

void SetUpEngines(ScriptEngines& out, ScriptContext context, const chai::Value& entity,
                  RuntimeLibrary library, LibraryBinding binding) {
    // 1. The ScriptHost: its empty saved state, then its registration engine.
    out.host = std::make_unique<ScriptHost>();
    out.host->engine =
        std::make_unique<chai::ChaiScript>(chai::ModulePaths{}, chai::UsePaths{}, ScriptFileRoot());
    chai::ChaiScript& reg = *out.host->engine;
    // 2. The entity under its name, in the engine's current scope.
    reg.add(entity, std::string(EntityName(context)));
    // 3 to 5. Vector3 and the context's functions, in table order. The
    // registrations are the same for every entity of a context, so they are
    // made once and every registration engine takes them over.
    reg.set_state(ContextLibrary(context, binding));
    // 6. The saved state.
    out.host->saved = reg.get_state();
    out.host->savedReady = true;
    // 7. The run-time engine.
    out.library = library;
    out.runtime = MakeRuntime(library);
    out.runtime->set_limits(ScriptRunLimits());
}

std::unique_ptr<chai::ChaiScript> MakeRuntime(RuntimeLibrary library) {
    if (library == RuntimeLibrary::Module) {
        // The module's folder is looked for once per process; without a
        // file there the script library's own copy of the module is
        // loaded, from the same folders (where no file is, nothing else is
        // tried). A file that does not load fails this step, and every
        // later light's at once.
        LibraryModuleSearch& search = ProcessModuleSearch();
        const std::optional<std::string> folder = search.Folder();
        const chai::ModulePaths paths = folder ? chai::ModulePaths{*folder} : search.Folders();
        if (search.IsUnusable() || paths.empty())
            throw chai::exception::load_module_error("No script library module to load");
        try {
            return std::make_unique<chai::ChaiScript>(chai::LoadStdlibModule{}, paths,
                                                      chai::UsePaths{}, ScriptFileRoot());
        } catch (const chai::exception::load_module_error&) {
            search.Unusable();
            throw;
        }
    }
    return std::make_unique<chai::ChaiScript>(chai::ModulePaths{}, chai::UsePaths{},
                                              ScriptFileRoot());
}

void RenewRuntime(ScriptEngines& engines, const std::string& path) {
    if (!engines.runtime)
        return;
    const chai::Limits limits = engines.runtime->limits();
    // Its tasks end and are joined; its variables, functions and what they
    // hold go with it.
    engines.runtime.reset();
    try {
        engines.runtime = MakeRuntime(engines.library);
        engines.runtime->set_limits(limits);
    } catch (...) {
        engines.runtime.reset();
        Logger::Write(Logger::Get(), Warning,
                      "| script " + path +
                          " has no engine to run in again (its library did not "
                          "load)");
    }
}

void PrepareRun(ScriptEngines& engines, ScriptContext context, const chai::Value& entity) {
    engines.runtime->add(entity, std::string(EntityName(context)));
    engines.runtime->set_state(engines.host->saved);
}

bool RunPrepared(ScriptEngines& engines, ScriptContext context, const chai::Value& entity,
                 const std::string& path, const TurnWait& wait, RunEnding ending) {
    chai::ChaiScript& engine = *engines.runtime;
    NoteEntityScriptRun(); // it may start tasks
    chai::RunHooks hooks;
    hooks.prepare = [&] { engine.set_state(engines.host->saved); };
    if (ending == RunEnding::StopsTasks)
        hooks.ended_with = [&](const std::exception_ptr& failed) {
            try {
                std::rethrow_exception(failed);
            } catch (const chai::exception::eval_error&) {
                engine.stop_tasks();
            } catch (...) {
            }
        };
    if (!wait.until) {
        engine.add(entity, std::string(EntityName(context)));
        engine.eval_file(path, hooks);
        return true;
    }
    // The host's parse of a new or changed file stops with the frame's
    // script time too, and goes on at the script's next run.
    bool parsed = false;
    const chai::RunClock& clock = *ScriptTime().clock;
    const auto run = [&] {
        engine.add(entity, std::string(EntityName(context)));
        parsed = engine.eval_file_parsed_by(path, hooks, clock, *wait.until);
    };
    return engine.run_when_free(run, clock, *wait.until) && parsed;
}

void RunFailableScript(const FailableScript& script, const chai::Value& entity,
                       const TurnWait& wait) {
    if (script.name.empty() || script.failed)
        return;
    if (script.engines == nullptr || !script.engines->Ready())
        return; // the set-up did not finish: nothing to evaluate in
    auto path = ScriptFilePath(script.name);
    if (!path) {
        script.failed = true;
        script.errorText = RefusedScriptNameMessage(script.name);
        Logger::Write(Logger::Get(), Warning, script.errorText);
        return;
    }
    try {
        // A failed script leaves no task running: its tasks are stopped
        // before the run lets go of its engine.
        if (!RunPrepared(*script.engines, script.context, entity, *path, wait,
                         RunEnding::StopsTasks))
            return; // its engine was busy all the frame: the next frame tries again
        script.loggedFailure.clear();
    } catch (const chai::exception::eval_error& e) {
        script.failed = true;
        script.errorText = e.pretty_print();
        if (script.context == ScriptContext::Ped)
            Logger::Write(Logger::Get(), Note, "Error", script.errorText);
        else
            Logger::Write(Logger::Get(), Note, script.errorText);
        // Stopped by a bound: nothing it held stays.
        if (dynamic_cast<const chai::exception::budget_error*>(&e) != nullptr)
            RenewRuntime(*script.engines, *path);
    } catch (const std::exception& e) {
        LogUnknownScriptFailure(script.loggedFailure, *path, e.what());
    } catch (...) {
        LogUnknownScriptFailure(script.loggedFailure, *path, "");
    }
}

std::optional<std::string> ScriptFilePath(const std::string& name) {
    if (!IsRunnableScriptName(name))
        return std::nullopt;
    return "Kestrin/scripts/" + name;
}

std::string RefusedScriptNameMessage(const std::string& name) {
    std::string shown;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        shown += (u < 0x20 || u == 0x7F) ? '?' : c;
    }
    return "Script file name refused (it must name a file inside Kestrin/scripts/): \"" + shown +
           "\"";
}
