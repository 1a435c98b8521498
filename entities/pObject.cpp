/*
 * Keeps the records of placed objects and ties each one to its game object and its script. Place
 * first puts the record in the list and then builds engines that refer to it, while Preview makes
 * an unlisted record with a game object at the origin for the caller to check through `valid`.
 */
#include "entities/pObject.h"

#include "entities/ScriptFailureLog.h"
#include "entities/ScriptSupport.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/MapNatives.h"

PlacedList<std::unique_ptr<pObject>> PlacedObjects;

pObject::pObject(Handle handle_, const Vector3& position_, const Vector3& rotation_, GameHash model,
                 bool dynamic)
    : handle(handle_), Hash(model), Collision(true), Dynamic(dynamic), position(position_),
      rotation(rotation_) {}

pObject& pObject::Place(Handle handle, const Vector3& position, const Vector3& rotation,
                        GameHash model, bool dynamic) {
    return Place(pObject(handle, position, rotation, model, dynamic));
}

pObject& pObject::Place(pObject filled) {
    // The record moves to the heap before any engine exists, because the engines keep a reference
    // to it. The list holds pointers, so moving an entry would leave the record's address as it
    // is.
    PlacedObjects.push_back(std::make_unique<pObject>(std::move(filled)));
    pObject& record = *PlacedObjects.back();
    try {
        // Assigned before the set-up runs, so after a failure a non-null pointer does not prove
        // that the engines are usable.
        record.engines = std::make_unique<ScriptEngines>();
        SetUpEngines(*record.engines, ScriptContext::Object, chai::var(std::ref(record)),
                     RuntimeLibrary::BuiltIn);
    } catch (...) {
        Logger::Write(Logger::Get(), Error, "Object script initalize failure");
    }
    return record;
}

pObject pObject::Preview(GameHash model) {
    pObject preview;
    preview.Hash = model;
    // Waits for the model as every other model wait does (bounded by
    // kResourceWaitLimitMs of game time), so that the first choice of a row
    // places; a model that never loads is logged and the creation below fails.
    if (LoadModel(model, 0) == LoadResult::Missing)
        Logger::Write(Logger::Get(), Warning,
                      "Model dont exist hash:", static_cast<std::uint32_t>(model));
    preview.handle = game::entity::CreateObjectAt(model, 0.0f, 0.0f, 0.0f);
    game::entity::SetEntityCollidable(preview.handle, true, false);
    game::entity::SetEntityDynamic(preview.handle, true);
    // LOD is read from the entity and so needs one that exists; otherwise `valid` keeps its
    // default of false.
    if (game::entity::EntityExists(preview.handle)) {
        preview.LOD = game::map::GetEntityLodDistance(preview.handle);
        preview.BlipType = 0;
        preview.scriptName.clear();
        preview.valid = true;
    } else {
        Logger::Write(Logger::Get(), Warning,
                      "Model cannot be spawned:", static_cast<std::uint32_t>(model));
    }
    return preview;
}

void pObject::RunScript(const TurnWait& wait) {
    // Passes a plain pointer to the engines: the record goes on owning them, and it is null for a
    // record that did not come from Place.
    RunFailableScript(
        {ScriptContext::Object, scriptName, scriptFailed, errorText, loggedFailure, engines.get()},
        chai::var(std::ref(*this)), wait);
}
