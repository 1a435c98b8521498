#pragma once
// A placed world object: its game handle, what the editor lets the player set
// on it, where it was placed, and its script.
#include "entities/PlacedList.h"
#include "entities/ScriptHost.h"
#include "host/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class pObject {
public:
    // A blank record: handle 0, texts empty, every flag clear, no engines
    // (the Editor's holder of the placement settings).
    pObject() = default;
    // The fields of a placed object, without engines and outside
    // PlacedObjects. Place() is the constructor the editor and map loading use.
    pObject(Handle handle, const Vector3& position, const Vector3& rotation, GameHash model,
            bool dynamic);
    pObject(const pObject&) = delete;
    pObject& operator=(const pObject&) = delete;
    pObject(pObject&&) = default;
    pObject& operator=(pObject&&) = default;

    // Makes the record of a game object that the caller has created, appends
    // it to PlacedObjects (which owns it), then builds its script engines. A
    // failed engine set-up logs "Object script initalize failure"; the record
    // stays in the list without a script.
    static pObject& Place(Handle handle, const Vector3& position, const Vector3& rotation,
                          GameHash model, bool dynamic);
    // The same for a record the caller has filled: its handle, position and
    // rotation and whatever else it keeps (map loading fills it from the
    // map).
    static pObject& Place(pObject filled);
    // The placing preview: creates the game object of the model at the
    // origin; `valid` tells whether it exists. No engines, not listed.
    static pObject Preview(GameHash model);

    // Evaluates the attached script once (while the editor is closed),
    // waiting for its engine as `wait` allows (else put off).
    void RunScript(const TurnWait& wait = {});
    Handle GetId() const { return handle; }

    Handle handle = 0;
    std::int32_t TextureVariation = 0;
    std::int32_t LOD = 0;
    Handle blip = 0; // 0: no blip
    GameHash BlipHash = 0;
    std::int32_t BlipType = 0;
    GameHash Hash = 0;
    bool valid = false;
    bool Collision = false;
    bool Dynamic = false;
    bool frozen = false;
    Vector3 position;
    Vector3 rotation;
    bool hasScript = false;
    bool scriptFailed = false;
    std::string errorText;
    std::string scriptName;
    // The last failure written to the log (ScriptFailureLog.h).
    std::string loggedFailure;
    std::unique_ptr<ScriptEngines> engines;
};

// The placed objects, in placing and loading order; the list owns them.
extern PlacedList<std::unique_ptr<pObject>> PlacedObjects;
