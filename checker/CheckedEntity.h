#pragma once
// The engines a script is checked in: made as the editor makes a scripted
// entity's (SetUpEngines, and RunPrepared for every run of the file), with
// the stand-ins of the script library instead of its functions, a blank
// record of the entity that is never in the game, and the checker's game
// the stand-ins answer from (StandInGame.h), current while the entity
// lives: each run is its next frame, and what a run keeps on the entity is
// there on the next.
#include "chai/runner/Runner.h"
#include "checker/KindNotes.h"
#include "checker/KnownCalls.h"
#include "entities/ScriptContext.h"
#include "entities/ScriptHost.h"
#include "entities/StandInGame.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"

#include <cstdint>
#include <memory>
#include <optional>

class CheckedEntity : public chai::runner::Engine {
public:
    // The engines of an entity of the kind, with the run limits given; the
    // game's random numbers start from the seed. The kind's choice is what
    // the notes on a missing name say of it.
    CheckedEntity(CheckedKind kind, const chai::Limits& limits,
                  std::uint64_t seed = StandInGame::kDefaultSeed);
    CheckedEntity(ScriptContext context, const chai::Limits& limits,
                  std::uint64_t seed = StandInGame::kDefaultSeed)
        : CheckedEntity(CheckedKind{context, KindChoice::Named}, limits, seed) {}
    // The engines hold the record by reference: it stays where it is.
    CheckedEntity(const CheckedEntity&) = delete;
    CheckedEntity& operator=(const CheckedEntity&) = delete;

    // The entity bound and the saved state restored, as before each of the
    // game's runs: the run-time engine, ready to evaluate the file.
    chai::ChaiScript& prepare_run() override;
    // Before the runs: every call of a name that neither the kind's engines
    // nor the script make is reported, and the file does not run
    // (NameCheck.h).
    chai::runner::FileCheck check(const std::string& file) override;
    // The checker's game (its kept values, its clock).
    StandInGame& game() { return game_; }
    // What the checker knows of the file's calls, filled in by check(): it
    // may outlive the entity (an error is shown once its engines are gone).
    std::shared_ptr<const KnownCalls> known() const { return known_; }
    // One run of the file as the game runs it each frame (RunPrepared: the
    // entity bound, the saved state restored inside the run). Before it,
    // the script's async tasks work as long as the game's frame between two
    // runs lets them (LetTasksWork).
    void run_file(const std::string& file) override;

    // The steps the tasks of a script may take between two of its runs: a
    // frame of the game (16 ms) at the rate of a run's bounds (1,000,000
    // steps in 50 ms). The game's tasks work on while its frame goes on, so
    // a short task ends before the next run; one that outlasts the frame
    // still runs then, and counts towards the cap of tasks at once.
    static constexpr std::uint64_t kFrameTaskSteps = 320'000;

private:
    chai::Value Entity();
    // Waits until the script's tasks have ended or have taken
    // kFrameTaskSteps steps since the last run ended.
    void LetTasksWork();

    CheckedKind kind_;
    ScriptContext context_;
    // Made first and gone last: the engines' tasks end before it goes.
    StandInGame game_;
    pObject object_;
    pPed ped_ = pPed::Unscripted();
    pLight light_ = pLight::Unscripted(0, 0, 0, 0, 0.0f, 0.0f, Vector3());
    ScriptEngines engines_;
    std::shared_ptr<KnownCalls> known_ = std::make_shared<KnownCalls>();
    // The engine's steps when the last run ended; none before the first.
    std::optional<std::uint64_t> steps_at_run_end_;
};
