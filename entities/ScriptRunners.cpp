#include "entities/ScriptRunners.h"

#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"

void RunLightScriptsAndDraw() {
    for (std::size_t i = 0; i < PlacedLights.size(); ++i) {
        if (PlacedLights[i].hasScript)
            PlacedLights[i].RunScript();
        PlacedLights[i].Draw();
    }
}

void RunObjectScripts() {
    // By index: a script may place objects, which grows the list.
    for (std::size_t i = 0; i < PlacedObjects.size(); ++i) {
        pObject& o = *PlacedObjects[i];
        if (o.hasScript && !o.scriptName.empty())
            o.RunScript();
    }
}

void RunPedScripts() {
    for (std::size_t i = 0; i < PlacedPeds.size(); ++i) {
        if (PlacedPeds[i].hasScript && !PlacedPeds[i].scriptName.empty())
            PlacedPeds[i].RunScript();
    }
}

void RunEntityScripts() {
    RunLightScriptsAndDraw();
    RunObjectScripts();
    RunPedScripts();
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

void ClearScriptFailures() {
    for (auto& o : PlacedObjects) {
        o->scriptFailed = false;
        o->errorText.clear();
    }
    for (pPed& p : PlacedPeds) {
        p.scriptFailed = false;
        p.errorText.clear();
    }
}
