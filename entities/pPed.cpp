/*
 * Implements the placed ped's record: building its script engines, tying its legs, moving it and
 * running its script. The changes to legs and position go to the game through `handle`, so it has
 * to be set before they are called.
 */
#include "entities/pPed.h"

#include "entities/ScriptFailureLog.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/MapNatives.h"
#include "host/PedNatives.h"
#include "host/ScriptEntityNatives.h"

PlacedList<pPed> PlacedPeds;

namespace {

// The rope between a tied ped's ankles: its length and the two bones it joins.
constexpr float kAnkleRopeLength = 0.25f;
constexpr int kFirstAnkleBone = 55120;
constexpr int kSecondAnkleBone = 43312;

} // namespace

pPed::pPed() {
    try {
        // The engines get a reference to this very record, not a copy, so scripts act on its live
        // fields.
        engines = std::make_shared<ScriptEngines>();
        SetUpEngines(*engines, ScriptContext::Ped, chai::var(std::ref(*this)),
                     RuntimeLibrary::BuiltIn);
    } catch (...) {
        // A ped without engines simply has no script; its runner skips it.
    }
}

pPed pPed::Unscripted() {
    // The tag picks the private constructor, which leaves `engines` null and skips the set-up.
    return pPed(NoEngines{});
}

void pPed::SetAnklecuffed(bool on) {
    // Repeating the current state does nothing; a second tie would otherwise create another rope
    // and overwrite the handle needed to delete the first.
    if (on == Anklecuffed)
        return;
    if (on) {
        game::ped::SetPedBlackboardHash(handle, "BodyPartChained", "Legs", -1);
        game::ped::SetEnableBoundAnkles(handle, true);
        const Vector3 at =
            game::entity::GetOffsetFromEntityInWorldCoords(handle, -0.04f, 0.0f, 0.05f);
        rope = game::entity::CreateRopeAt(at.x, at.y, at.z, 0.32f, 7, -1.0f, 0.3f, false);
        // Both ends go to the same ped, one on each ankle bone, which is what holds the legs
        // together.
        game::entity::AttachEntitiesToRope(rope, handle, handle, kAnkleRopeLength, kFirstAnkleBone,
                                           kSecondAnkleBone);
        Anklecuffed = true;
    } else {
        game::map::SetPedHandcuffed(handle, false);
        game::map::DeleteRope(&rope);
        game::ped::SetPedBlackboardHash(handle, "BodyPartChained", "Legs", 0);
        Anklecuffed = false;
    }
}

void pPed::SetPosition(const Vector3& where) {
    position = where;
    game::entity::SetEntityPosition(handle, where.x, where.y, where.z, 1, 1, 1);
}

void pPed::RunScript(const TurnWait& wait) {
    RunFailableScript(
        {ScriptContext::Ped, scriptName, scriptFailed, errorText, loggedFailure, engines.get()},
        chai::var(std::ref(*this)), wait);
}
