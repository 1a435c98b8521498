#pragma once
// A placed ped (person or animal): its game handle and model, what the editor
// lets the player set on it, where it stands, and its script.
#include "entities/PlacedList.h"
#include "entities/ScriptHost.h"
#include "host/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class pPed {
public:
    // Sets the defaults and builds the script engines (a failed set-up is
    // silent: the record just has no script).
    pPed();
    // The same defaults without engines (the script checker's ped: the
    // checker runs its script in an engine of its own).
    static pPed Unscripted();
    // A copy shares the original's engines; they go with the last copy.
    pPed(const pPed&) = default;
    pPed& operator=(const pPed&) = default;
    pPed(pPed&&) = default;
    pPed& operator=(pPed&&) = default;
    // The last copy's engines go first, their tasks ended and joined, while
    // the record they refer to is still whole.
    ~pPed() { engines.reset(); }

    // Ties (a rope between the ankles) or frees the ped's legs.
    void SetAnklecuffed(bool on);
    // Stores the position and moves the ped there.
    void SetPosition(const Vector3& where);
    Handle Id() const { return handle; }
    // Evaluates the attached script once (while the editor is closed),
    // waiting for its engine as `wait` allows (else put off).
    void RunScript(const TurnWait& wait = {});

    Handle handle = 0;
    std::int32_t Task = 0;
    std::int32_t Weapon = -1;
    GameHash WeaponHash = 0;
    std::int32_t Money = 0;
    std::int32_t ConfigFlag = 0;
    std::int32_t Group = 0;
    std::int32_t Hat = -1;
    std::int32_t Mask = -1;
    std::int32_t Pants = -1;
    std::int32_t Boots = -1;
    std::int32_t Badge = -1;
    std::int32_t Gloves = -1;
    std::int32_t Coat = -1;
    std::int32_t Shirt = -1;
    std::int32_t Chaps = -1;
    std::int32_t Hair = -1;
    std::int32_t Vest = -1;
    std::int32_t Gunbelt = -1;
    std::int32_t Preset = -1;
    float Scale = 1.0f;
    bool Handcuffed = false;
    bool Anklecuffed = false;
    bool Drunk = false;
    bool Gravity = true;
    bool DropWeaponOnDeath = false;
    GameHash Hash = 0;
    std::int32_t rope = -1;
    bool hasScript = false;
    bool scriptFailed = false;
    std::string errorText;
    std::string scriptName;
    // The last failure written to the log (ScriptFailureLog.h).
    std::string loggedFailure;
    std::shared_ptr<ScriptEngines> engines;
    std::string Scenario;
    Vector3 position;
    Vector3 rotation;

private:
    struct NoEngines {};
    explicit pPed(NoEngines) {}
};

// Scripts refer to their ped; they never copy it: a copy held by the ped's
// own run-time engine would share, and so keep alive, the very engines it
// lives in. A script's `var v = Ped` therefore refers to the record.
template <> inline const chai::TypeOps* chai::ops_of<pPed>() {
    static const TypeOps ops{&typeid(pPed), nullptr, nullptr,
                             [](const void*) -> std::size_t { return sizeof(pPed); }};
    return &ops;
}

// The placed peds, by value, in placing and loading order.
extern PlacedList<pPed> PlacedPeds;
