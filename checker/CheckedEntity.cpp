#include "checker/CheckedEntity.h"

#include "checker/NameCheck.h"
#include "entities/RegistrationTable.h"

#include <chrono>
#include <thread>

namespace {

// How often the tasks are looked at while they work between two runs, and
// the longest they are waited for.
constexpr std::chrono::microseconds kTaskLook{200};
constexpr std::chrono::seconds kMostTaskWait{10};

} // namespace

CheckedEntity::CheckedEntity(CheckedKind kind, const chai::Limits& limits, std::uint64_t seed)
    : kind_(kind), context_(kind.context), game_(seed) {
    // Every kind's run-time engine gets the compiled-in standard library: a
    // light's in the game loads the same library as a module.
    SetUpEngines(engines_, context_, Entity(), RuntimeLibrary::BuiltIn, LibraryBinding::StandIns);
    engines_.runtime->set_limits(limits);
}

chai::ChaiScript& CheckedEntity::prepare_run() {
    game_.NextFrame();
    PrepareRun(engines_, context_, Entity());
    return *engines_.runtime;
}

chai::runner::FileCheck CheckedEntity::check(const std::string& file) {
    // The names the kind's engine has before any run: the standard
    // helpers, the script library's, the engine's global objects and the
    // entity.
    KnownCalls& known = *known_;
    known.kind = kind_;
    known.engine = engines_.host->engine->function_arities();
    // Its global objects (the placeholder `_` of bind, ...): a call of one
    // calls what it holds, with any count.
    for (const std::string& name : engines_.host->engine->global_names())
        known.engine[name].clear();
    known.engine.emplace(std::string(EntityName(context_)), std::vector<int>{});
    // The script library's own: the entity, Vector3 and the functions of
    // the kind's table.
    known.library.clear();
    for (const Registration& entry : RegistrationTable(context_))
        known.library.insert(std::string(entry.name));
    known.SetScripts(ReadLoadedScripts(file));
    const NameCheck names_check = CheckNames(file, known);
    return {names_check.report, names_check.missing == 0};
}

void CheckedEntity::run_file(const std::string& file) {
    LetTasksWork();
    game_.NextFrame();
    struct AtEnd {
        CheckedEntity& entity;
        ~AtEnd() { entity.steps_at_run_end_ = entity.engines_.runtime->steps_done(); }
    } at_end{*this};
    RunPrepared(engines_, context_, Entity(), file);
}

void CheckedEntity::LetTasksWork() {
    if (!steps_at_run_end_)
        return;
    const chai::ChaiScript& engine = *engines_.runtime;
    // Only a task that neither ends nor steps (none within a run's bounds)
    // could keep the checker here: it goes on after this long.
    const auto give_up = std::chrono::steady_clock::now() + kMostTaskWait;
    while (engine.running_tasks() > 0 &&
           engine.steps_done() - *steps_at_run_end_ < kFrameTaskSteps &&
           std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(kTaskLook);
}

chai::Value CheckedEntity::Entity() {
    switch (context_) {
    case ScriptContext::Object:
        return chai::var(std::ref(object_));
    case ScriptContext::Ped:
        return chai::var(std::ref(ped_));
    case ScriptContext::Light:
        break;
    }
    return chai::var(std::ref(light_));
}
