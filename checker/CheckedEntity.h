#pragma once
// The engines a script is checked in: made as the editor makes a scripted
// entity's (SetUpEngines, and RunPrepared for every run of the file), with
// the stand-ins of the script library instead of its functions, and a blank
// record of the entity that is never in the game.
#include "chai/runner/Runner.h"
#include "entities/ScriptContext.h"
#include "entities/ScriptHost.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"

class CheckedEntity : public chai::runner::Engine {
public:
    // The engines of an entity of the kind, with the run limits given.
    CheckedEntity(ScriptContext context, const chai::Limits& limits);
    // The engines hold the record by reference: it stays where it is.
    CheckedEntity(const CheckedEntity&) = delete;
    CheckedEntity& operator=(const CheckedEntity&) = delete;

    // The entity bound and the saved state restored, as before each of the
    // game's runs: the run-time engine, ready to evaluate the file.
    chai::ChaiScript& prepare_run() override;
    // One run of the file as the game runs it each frame (RunPrepared: the
    // entity bound, the saved state restored inside the run).
    void run_file(const std::string& file) override;

private:
    chai::Value Entity();

    ScriptContext context_;
    pObject object_;
    pPed ped_ = pPed::Unscripted();
    pLight light_ = pLight::Unscripted(0, 0, 0, 0, 0.0f, 0.0f, Vector3());
    ScriptEngines engines_;
};
