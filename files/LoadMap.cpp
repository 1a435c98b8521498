#include "files/LoadMap.h"

#include "catalogues/WeatherTypes.h"
#include "chai/HeapCount.h"
#include "editor/AmbientPeds.h"
#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "entities/LightLoadTasks.h"
#include "entities/pLight.h"
#include "entities/pPed.h"
#include "files/DeliverReport.h"
#include "files/MapEntityFields.h"
#include "files/MapPlacing.h"
#include "formats/MapFile.h"
#include "formats/MapReader.h"
#include "host/CameraNatives.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/MapNatives.h"
#include "host/PedNatives.h"
#include "host/ScriptEntityNatives.h"
#include "host/WorldNatives.h"
#include "host/WorldSetupNatives.h"
#include "platform/Hook.h"

#include <algorithm>
#include <future>
#include <mutex>

namespace {

const std::string kDashes(44, '-');

void ApplyWorldSettings(const MapWorldSettings& read) {
    WorldSettings& world = *Editor::Get().worldSettings;
    const bool wasFrozen = world.Time_Freezed;
    PlaceEntityFields(WorldSettingsEntityFields(), world, read);
    if (read.DisablePeds) {
        game::world::RemoveAllTrains();
        ClearAmbientPedPool();
    }
    if (read.clock)
        game::world::SetClockTime(read.clock->hour, read.clock->minutes, read.clock->seconds);
    if (read.Time_Freezed)
        game::world::PauseGameClock();
    else if (wasFrozen)
        game::worldsetup::SetGameClockPaused(
            false); // the clock follows the flag, as the time menu keeps it
}

void ApplySpawnpoint(const std::optional<MapSpawnpoint>& spawn) {
    Editor& editor = Editor::Get();
    if (!spawn || !spawn->Set) {
        // A map without a spawn point leaves none from the map before.
        editor.spawnSet = false;
        return;
    }
    const Vector3& at = spawn->position;
    game::camera::SetCameraCoords(editor.cameraHandle, at.x, at.y, at.z + 2.0f);
    game::entity::SetEntityPosition(game::entity::GetPlayerPedHandle(), at.x, at.y, at.z, 1, 1, 1);
    editor.worldSettings->spawnPosition = at;
    editor.returnPosition = at;
    editor.spawnSet = true;
}

void ApplyWeather() {
    auto name = WeatherTypeName(Editor::Get().worldSettings->Weather);
    if (!name)
        return;
    game::map::ClearWeatherOverride();
    game::world::SetWeatherType(game::world::HashString(std::string(*name).c_str()));
    game::map::CommitWeatherChange();
}

} // namespace

void LoadLight(const MapLight& l) {
    std::lock_guard lock(LightsMutex);
    pLight light(l.id, l.R, l.G, l.B, l.Range, l.Intensity, l.position);
    if (l.Script)
        light.AttachScript(*l.Script);
    PlacedLights.push_back(std::move(light));
}

bool LoadMap(const std::string& path) {
    Logger& log = Logger::Get();
    Logger::Write(log, Note, kDashes);
    Logger::Write(log, Note, "Starting to load map:", path);
    // Everything needed is copied out of the document, which is gone by now.
    MapReading reading = ReadMapFile(path);
    DeliverReport(reading.report);
    if (!reading.map) {
        Logger::Write(log, Note, kDashes);
        return false;
    }
    MapData& map = *reading.map;
    Editor& editor = Editor::Get();
    editor.UnloadMap();

    for (const MapDeletedObject& d : map.deletedObjects)
        DeletedObjects.emplace_back(d.Hash, d.position);
    MapModels models;
    models.RequestAll(map);
    // The lines about entities this load cannot make, capped for this load.
    PlacingLog placingLog;
    for (const MapObject& o : map.objects)
        PlaceMapObject(o, models, placingLog);
    if (!map.lights.empty())
        LightLoadTasks.push_back(std::async(std::launch::async, [lights = std::move(map.lights)] {
            // The lights' scripts make their values on this thread, from a
            // pool of its own: given back when its work ends, a failed load
            // included (on Windows its end would not).
            struct PoolBack {
                ~PoolBack() { chai::release_thread_pool(); }
            } poolBack;
            for (const MapLight& light : lights)
                LoadLight(light);
        }));
    for (const MapEffect& f : map.effects)
        PlaceMapEffect(f);
    for (const MapPickup& p : map.pickups)
        PlaceMapPickup(p, models, placingLog);
    for (const MapVehicle& v : map.vehicles)
        PlaceMapVehicle(v, models, placingLog);
    for (const MapPed& p : map.peds)
        PlaceMapPed(p, models, placingLog);
    placingLog.Finish();
    if (map.worldSettings)
        ApplyWorldSettings(*map.worldSettings);
    // "Clear ped pool on load": the world settings cleared it already when
    // the map keeps ambient peds away; otherwise the placed peds are in by
    // now and everything else goes.
    const bool poolCleared = map.worldSettings && map.worldSettings->DisablePeds;
    if (editor.clearPedPool && !poolCleared)
        ClearAmbientPedPool();
    ApplySpawnpoint(map.spawnpoint);
    ApplyWeather();
    FinishLightLoads();

    editor.currentMapName = path;
    game::world::FadeInScreen();
    return true;
}
