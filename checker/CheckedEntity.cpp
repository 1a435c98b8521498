#include "checker/CheckedEntity.h"

CheckedEntity::CheckedEntity(ScriptContext context, const chai::Limits& limits, std::uint64_t seed)
    : context_(context), game_(seed) {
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
