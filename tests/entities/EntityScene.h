#pragma once
// A simulated game with helpers for scripted-entity tests: script files,
// scripted records of each kind, and the log read back.
#include "entities/ScriptRunners.h"
#include "entities/ScriptSupport.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "sim/Host.h"
#include "sim/Joaat.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace entity_scene {

enum class Kind { Object, Ped, Light };

inline const char* KindName(Kind k) {
    return k == Kind::Object ? "Object" : k == Kind::Ped ? "Ped" : "Light";
}

class Scene {
public:
    // Starts from empty lists and a new round of the runners (they outlive
    // a test when the cases of a file run in one process).
    Scene() : Scene(sim::HostOptions{}) {}
    explicit Scene(sim::HostOptions options) : host(std::move(options)) {
        PlacedObjects.clear();
        PlacedPeds.clear();
        PlacedLights.clear();
        CurrentScriptRound() = ScriptRound{};
    }

    sim::Host host;

    void WriteScript(const std::string& name, const std::string& text) {
        host.WriteFile("Kestrin/scripts/" + name, text);
    }

    // A scripted record of the kind in its list, with the script attached.
    // Objects and peds get a game entity of their own.
    void AddScripted(Kind kind, const std::string& scriptName) {
        const sim::Vec3 origin{};
        switch (kind) {
        case Kind::Object: {
            Handle h = host.world().CreateEntity(sim::EntityKind::Object, sim::Joaat("p_chair01x"),
                                                 origin);
            pObject& o = pObject::Place(h, Vector3(), Vector3(), 1, false);
            o.hasScript = true;
            o.scriptName = scriptName;
            break;
        }
        case Kind::Ped: {
            pPed p;
            p.handle =
                host.world().CreateEntity(sim::EntityKind::Ped, sim::Joaat("a_c_cow"), origin);
            p.hasScript = true;
            p.scriptName = scriptName;
            PlacedPeds.push_back(p);
            break;
        }
        case Kind::Light:
            PlacedLights.push_back(pLight(7, 255, 255, 255, 0.0f, 100.0f, Vector3(1, 2, 3)));
            PlacedLights.back().AttachScript(scriptName);
            break;
        }
    }

    // The script line that counts one evaluation of the kind's script.
    static std::string CountLine(Kind kind) {
        switch (kind) {
        case Kind::Object:
            return "Object.set_int(\"runs\", Object.get_int(\"runs\") + 1)\n";
        case Kind::Ped:
            return "Ped.set_int(\"runs\", Ped.get_int(\"runs\") + 1)\n";
        case Kind::Light:
            break;
        }
        return "Light.SetRange(Light.GetRange() + 1.0)\n";
    }

    // How often the first record of the kind has counted.
    static int Count(Kind kind) {
        switch (kind) {
        case Kind::Object:
            return DecorGetInt(PlacedObjects.front()->handle, "runs");
        case Kind::Ped:
            return DecorGetInt(PlacedPeds.front().handle, "runs");
        case Kind::Light:
            break;
        }
        return static_cast<int>(PlacedLights.front().range);
    }

    static bool Failed(Kind kind) {
        if (kind == Kind::Object)
            return PlacedObjects.front()->scriptFailed;
        if (kind == Kind::Ped)
            return PlacedPeds.front().scriptFailed;
        return false;
    }

    static std::string ErrorText(Kind kind) {
        if (kind == Kind::Object)
            return PlacedObjects.front()->errorText;
        if (kind == Kind::Ped)
            return PlacedPeds.front().errorText;
        return {};
    }

    std::vector<std::string> LogLinesContaining(const std::string& part) const {
        std::vector<std::string> out;
        for (const std::string& line : host.LogLines())
            if (line.find(part) != std::string::npos)
                out.push_back(line);
        return out;
    }

    std::vector<std::string> LogLinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : host.LogLines())
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }
};

} // namespace entity_scene
