#include "entities/pLight.h"

#include "entities/ScriptFailureLog.h"
#include "entities/ScriptSupport.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/Ticks.h"
#include "host/WorldNatives.h"
#include "platform/System.h"

#include <algorithm>

PlacedList<pLight> PlacedLights;
std::mutex LightsMutex;

namespace {
constexpr std::uint32_t kLightRunGapMs = 2;
constexpr float kLightDrawDistance = 500.0f;
} // namespace

pLight::pLight(NoEngines, std::int32_t id_, std::int32_t red_, std::int32_t green_,
               std::int32_t blue_, float range_, float intensity_, const Vector3& position_)
    : nextRunTick(platform::GetTickCount() + kLightRunGapMs), id(id_), red(red_), green(green_),
      blue(blue_), range(range_), intensity(intensity_), position(position_) {}

pLight pLight::Unscripted(std::int32_t id, std::int32_t red, std::int32_t green, std::int32_t blue,
                          float range, float intensity, const Vector3& position) {
    return pLight(NoEngines{}, id, red, green, blue, range, intensity, position);
}

pLight::pLight(std::int32_t id_, std::int32_t red_, std::int32_t green_, std::int32_t blue_,
               float range_, float intensity_, const Vector3& position_)
    : pLight(NoEngines{}, id_, red_, green_, blue_, range_, intensity_, position_) {
    engines = std::make_shared<ScriptEngines>();
    try {
        SetUpEngines(*engines, ScriptContext::Light, chai::var(std::ref(*this)),
                     RuntimeLibrary::Module);
    } catch (...) {
        Logger::Write(Logger::Get(), Note, "[pLight] Constructor failed to initialize..");
    }
}

void pLight::Draw() const {
    Draw(game::entity::GetEntityPosition(ScriptPlayerPed(), 1, 0));
}

void pLight::Draw(const Vector3& player) const {
    // Each field read once: a task of the script may set them meanwhile.
    const Vector3 at = position;
    float d = game::world::DistanceBetweenCoords(at.x, at.y, at.z, player.x, player.y, player.z);
    if (d < kLightDrawDistance)
        game::world::DrawLightWithRange(at.x, at.y, at.z, red, green, blue, range, intensity);
}

void pLight::RunScript(const TurnWait& wait) {
    const std::uint32_t now = platform::GetTickCount();
    // Compared across the wrap of the tick count, so a next run set just
    // before it still comes.
    if (!ticks::Passed(now, nextRunTick) || scriptName.empty() || scriptStopped)
        return;
    if (!engines || !engines->Ready())
        return; // the set-up did not finish: nothing to evaluate in
    auto path = ScriptFilePath(scriptName);
    if (!path) {
        // A light has no failed flag: the refused script is switched off.
        hasScript = false;
        Logger::Write(Logger::Get(), Warning, RefusedScriptNameMessage(scriptName));
        return;
    }
    try {
        if (!RunPrepared(*engines, ScriptContext::Light, chai::var(std::ref(*this)), *path, wait))
            return; // its engine was busy all the frame: the next call tries again
        loggedFailure.clear();
    } catch (const chai::exception::budget_error& e) {
        scriptStopped = true;
        loggedFailure.clear();
        Logger::Write(Logger::Get(), Note, "Error", e.pretty_print());
        Logger::Write(Logger::Get(), Note,
                      "| script " + *path + " stopped until the editor is next closed");
        // Nothing it held stays; its next run starts afresh.
        RenewRuntime(*engines, *path);
    } catch (const chai::exception::eval_error& e) {
        // Tried again on the next run; the same failure is written once.
        std::string text = e.pretty_print();
        if (IsNewFailure(loggedFailure, "error: " + text))
            Logger::Write(Logger::Get(), Note, "Error", text);
    } catch (const std::exception& e) {
        LogUnknownScriptFailure(loggedFailure, *path, e.what());
    } catch (...) {
        LogUnknownScriptFailure(loggedFailure, *path, "");
    }
    nextRunTick = platform::GetTickCount() + kLightRunGapMs;
}

bool RemoveLightById(std::int32_t id) {
    const std::size_t at = PlacedLights.IndexOf(id);
    if (at == PlacedLights.npos)
        return false;
    PlacedLights.erase(PlacedLights.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}
