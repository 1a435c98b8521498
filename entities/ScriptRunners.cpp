#include "entities/ScriptRunners.h"

#include "chai/ChaiScript.h"
#include "chai/HeapCount.h"
#include "chai/RunClock.h"
#include "entities/ScriptTime.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "host/Log.h"

#include <atomic>

namespace {

bool Runs(const pObject& o) {
    return o.hasScript && !o.scriptName.empty();
}

bool Runs(const pPed& p) {
    return p.hasScript && !p.scriptName.empty();
}

// Runs the stage's entities from the round's place while the frame has
// script time left, each waiting for its engine as `wait` says; false when
// the time ran out first.
template <class List, class Record, class HasTime, class Wait>
bool RunStage(ScriptRound& round, List& list, Record record, HasTime hasTime, Wait wait) {
    // By index: a script may place entities, which grows the list.
    for (; round.index < list.size(); ++round.index) {
        auto& entity = record(list[round.index]);
        if (!Runs(entity))
            continue;
        if (!hasTime())
            return false;
        entity.RunScript(wait());
    }
    return true;
}

TurnWait NoBound() {
    return {};
}

} // namespace

void RunLightScriptsAndDraw() {
    for (std::size_t i = 0; i < PlacedLights.size(); ++i) {
        if (PlacedLights[i].hasScript)
            PlacedLights[i].RunScript();
        PlacedLights[i].Draw();
    }
}

void RunObjectScripts() {
    ScriptRound whole{ScriptRound::Objects, 0};
    RunStage(
        whole, PlacedObjects, [](auto& p) -> pObject& { return *p; }, [] { return true; }, NoBound);
}

void RunPedScripts() {
    ScriptRound whole{ScriptRound::Peds, 0};
    RunStage(
        whole, PlacedPeds, [](pPed& p) -> pPed& { return p; }, [] { return true; }, NoBound);
}

ScriptRound& CurrentScriptRound() {
    static ScriptRound round;
    return round;
}

void RunEntityScripts() {
    ScriptRound& round = CurrentScriptRound();
    const ScriptTimeBounds& bounds = ScriptTime();
    chai::RunTimer frame(*bounds.clock);
    bool spent = false;
    auto hasTime = [&] {
        if (!spent && frame.elapsed() >= bounds.perFrame)
            spent = true;
        return !spent;
    };
    // A script whose engine one of its tasks holds waits for it no longer
    // than the frame's script time left; then it is put off.
    auto wait = [&] {
        return TurnWait{bounds.clock->now() +
                        (std::chrono::nanoseconds(bounds.perFrame) - frame.elapsed())};
    };
    // Lights: every light is drawn; the scripts run from the round's place.
    for (std::size_t i = 0; i < PlacedLights.size(); ++i) {
        if (round.stage == ScriptRound::Lights && i >= round.index && !spent) {
            if (PlacedLights[i].hasScript && hasTime())
                PlacedLights[i].RunScript(wait());
            if (!spent)
                round.index = i + 1;
        }
        PlacedLights[i].Draw();
    }
    if (round.stage == ScriptRound::Lights && !spent) {
        round.stage = ScriptRound::Objects;
        round.index = 0;
    }
    if (round.stage == ScriptRound::Objects && !spent) {
        if (RunStage(
                round, PlacedObjects, [](auto& p) -> pObject& { return *p; }, hasTime, wait)) {
            round.stage = ScriptRound::Peds;
            round.index = 0;
        }
    }
    if (round.stage == ScriptRound::Peds && !spent) {
        if (RunStage(
                round, PlacedPeds, [](pPed& p) -> pPed& { return p; }, hasTime, wait)) {
            round.stage = ScriptRound::Lights;
            round.index = 0;
        }
    }
    // What the frame's scripts leave of its time lets go of the trees of
    // host parses that stopped (a syntax error, no room for them): never in
    // the time of a script whose tree is ready.
    if (!spent)
        chai::let_go_stopped_parses([&] { return frame.elapsed() >= bounds.perFrame; });
    if (spent && !round.boundLogged) {
        round.boundLogged = true;
        Logger::Write(Logger::Get(), Warning,
                      "Entity scripts used this frame's " +
                          std::to_string(bounds.perFrame.count()) +
                          " ms of script time; the rest run on the next frame (written once "
                          "until the editor is closed)");
    }
}

std::vector<std::string> FailedScriptErrors() {
    std::vector<std::string> out;
    for (const auto& o : PlacedObjects)
        if (o->scriptFailed)
            out.push_back(o->errorText);
    for (const pPed& p : PlacedPeds)
        if (p.scriptFailed)
            out.push_back(p.errorText);
    return out;
}

namespace {

// The run-time engine of a record's scripts, if it has one.
chai::ChaiScript* RuntimeOf(const ScriptEngines* engines) {
    return engines != nullptr ? engines->runtime.get() : nullptr;
}

// Calls `f` with every placed entity's run-time engine.
template <class F> void ForEachRuntime(F f) {
    for (auto& o : PlacedObjects)
        if (chai::ChaiScript* engine = RuntimeOf(o->engines.get()))
            f(*engine);
    for (pPed& p : PlacedPeds)
        if (chai::ChaiScript* engine = RuntimeOf(p.engines.get()))
            f(*engine);
    for (pLight& l : PlacedLights)
        if (chai::ChaiScript* engine = RuntimeOf(l.engines.get()))
            f(*engine);
}

// Whether a script has run since the tasks were last stopped (set on the
// script thread; read there and by map loading's light tasks, which append
// lights while the script thread waits for them).
std::atomic<bool> scriptRanSinceStop{true};

void StopAllEntityTasks() {
    scriptRanSinceStop = false;
    // Every engine is told first, so that all their tasks end side by side
    // at their next look at their bounds; then each is waited for. Stopping
    // one engine and waiting for it before telling the next would let the
    // later engines' tasks run on (and take the processors) all that while.
    // A wait ends once the engine's tasks take no step any more, not once
    // they have freed what they held (a range of a million numbers, a large
    // Map): they free it under their engine's turn, as theirs, after the
    // stop has returned.
    ForEachRuntime([](chai::ChaiScript& engine) { engine.mark_stop(); });
    ForEachRuntime([](chai::ChaiScript& engine) { engine.wait_for_stop(); });
    // What the stopped tasks used goes back to the system, once they have
    // let go of it (on the thread of the last of them).
    chai::give_heap_back_after_stops();
}

} // namespace

void StopEntityTasks() {
    if (scriptRanSinceStop.load())
        StopAllEntityTasks();
}

void NoteEntityScriptRun() {
    scriptRanSinceStop = true;
}

void placed::BeforeScriptedListChanges() {
    StopEntityTasks();
}

void ClearScriptFailures() {
    // The editor closes: every script starts afresh, and no task of its
    // last runs goes on.
    StopAllEntityTasks();
    for (auto& o : PlacedObjects) {
        o->scriptFailed = false;
        o->errorText.clear();
        o->loggedFailure.clear();
    }
    for (pPed& p : PlacedPeds) {
        p.scriptFailed = false;
        p.errorText.clear();
        p.loggedFailure.clear();
    }
    for (pLight& l : PlacedLights) {
        l.scriptStopped = false;
        l.loggedFailure.clear();
    }
    CurrentScriptRound() = ScriptRound{};
}
