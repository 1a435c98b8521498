#pragma once
// A placed light. It is no game entity: the game draws it on every frame from
// the record's position, colour, range and intensity.
#include "entities/PlacedList.h"
#include "entities/ScriptHost.h"
#include "entities/TaskShared.h"
#include "host/Vector3.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class pLight {
public:
    // Sets the fields and builds the script engines. The run-time engine
    // loads the standard library as a module (a file in Kestrin/modules, or
    // else the script library's own copy under the module's name); where a
    // file there does not load, the set-up logs "[pLight] Constructor failed
    // to initialize.." and the light has no run-time engine: its script is
    // not run.
    pLight(std::int32_t id, std::int32_t red, std::int32_t green, std::int32_t blue, float range,
           float intensity, const Vector3& position);
    // The same fields without engines (the Editor's current light).
    static pLight Unscripted(std::int32_t id, std::int32_t red, std::int32_t green,
                             std::int32_t blue, float range, float intensity,
                             const Vector3& position);
    // A copy shares the original's engines; they go with the last copy.
    pLight(const pLight&) = default;
    pLight& operator=(const pLight&) = default;
    pLight(pLight&&) = default;
    pLight& operator=(pLight&&) = default;
    // The last copy's engines go first, their tasks ended and joined, while
    // the record they refer to is still whole.
    ~pLight() { engines.reset(); }

    std::int32_t GetId() const { return id; }
    std::int32_t GetRed() const { return red; }
    std::int32_t GetGreen() const { return green; }
    std::int32_t GetBlue() const { return blue; }
    float GetRange() const { return range; }
    float GetIntensity() const { return intensity; }
    Vector3 GetPosition() const { return position; }
    std::string GetScript() const { return scriptName; }
    bool GetHasScript() const { return hasScript; }

    void SetRange(float value) { range = value; }
    void SetIntensity(float value) { intensity = value; }
    void SetColor(std::int32_t r, std::int32_t g, std::int32_t b) {
        red = r;
        green = g;
        blue = b;
    }
    void SetPosition(float x, float y, float z) { position = Vector3(x, y, z); }
    // Replaces the script file name only.
    void SetScript(const std::string& name) { scriptName = name; }
    // Switches the script on (a name) or off (an empty name): the name and
    // the has-script flag together. The editor copies a light's script into
    // the placed light this way, so that a script chosen in the light menus
    // runs.
    void AttachScript(const std::string& name) {
        scriptName = name;
        hasScript = !name.empty();
    }

    // Draws the light for this frame when the player is less than 500 away.
    void Draw() const;
    // The same with the player's position of this frame, read once for all
    // the lights drawn.
    void Draw(const Vector3& player) const;
    // Evaluates the attached script, at most once every 2 ms, waiting for
    // its engine as `wait` allows (else put off to the next call).
    void RunScript(const TurnWait& wait = {});

    std::shared_ptr<ScriptEngines> engines;
    std::uint32_t nextRunTick = 0;
    bool hasScript = false;
    // Set when a run was ended by its budget: the script is not run again
    // until the editor is next closed, as an object's or a ped's.
    bool scriptStopped = false;
    // The last failure written to the log (ScriptFailureLog.h).
    std::string loggedFailure;
    // Fixed while the light is placed: its script's tasks read it (its
    // decorators' key), nothing changes it.
    std::int32_t id = 0;
    // What the light's script may read and set from its async tasks (its
    // Set and Get functions run on any thread) while the script thread draws
    // the light, and the editor shows, changes and saves it: each a
    // TaskShared field. The fields other than these and the id are the
    // script thread's alone.
    TaskShared<std::int32_t> red = 0;
    TaskShared<std::int32_t> green = 0;
    TaskShared<std::int32_t> blue = 0;
    TaskShared<float> range = 0.0f;
    TaskShared<float> intensity = 0.0f;
    TaskShared<Vector3> position;
    std::string scriptName;

private:
    struct NoEngines {};
    pLight(NoEngines, std::int32_t id, std::int32_t red, std::int32_t green, std::int32_t blue,
           float range, float intensity, const Vector3& position);
};

// Scripts refer to their light; they never copy it: a copy held by the light's
// own run-time engine would share, and so keep alive, the very engines it
// lives in. A script's `var v = Light` therefore refers to the record.
template <> inline const chai::TypeOps* chai::ops_of<pLight>() {
    static const TypeOps ops{&typeid(pLight), nullptr, nullptr,
                             [](const void*) -> std::size_t { return sizeof(pLight); }};
    return &ops;
}

// The placed lights in placing and loading order, each where it was put for
// its life in the list (PlacedSlots), indexed by id. Map loading's light
// tasks append under LightsMutex; nothing else takes it, so the list is
// read, changed or emptied only while no such task can still append.
extern PlacedList<pLight> PlacedLights;
extern std::mutex LightsMutex;

// Erases the first light with the id; false when there is none.
bool RemoveLightById(std::int32_t id);
