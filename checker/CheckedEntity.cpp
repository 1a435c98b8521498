#include "checker/CheckedEntity.h"

#include "checker/NameCheck.h"
#include "entities/RegistrationTable.h"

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
    // helpers, the script library's and the entity.
    KnownCalls& known = *known_;
    known.kind = kind_;
    known.engine = engines_.host->engine->function_arities();
    known.engine.emplace(std::string(EntityName(context_)), std::vector<int>{});
    // The script library's own: the entity, Vector3 and the functions of
    // the kind's table.
    known.library.clear();
    for (const Registration& entry : RegistrationTable(context_))
        known.library.insert(std::string(entry.name));
    known.scripts = ReadLoadedScripts(file);
    const NameCheck names_check = CheckNames(file, known);
    return {names_check.report, names_check.missing == 0};
}

void CheckedEntity::run_file(const std::string& file) {
    game_.NextFrame();
    RunPrepared(engines_, context_, Entity(), file);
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
