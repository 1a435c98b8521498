#include "entities/library/WorldFunctions.h"

#include "entities/ScriptSupport.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/ScriptWorldNatives.h"
#include "host/WorldNatives.h"

#include <cstdint>
#include <cstdio>

namespace scriptlib {
namespace {

// The scenario types the two point functions create.
constexpr GameHash kAttachedPointType = static_cast<GameHash>(0xEB4B0653u); // -347404717
constexpr GameHash kPlacedPointType = static_cast<GameHash>(0xAF494357u);   // -1354153129

// What the game gets in place of SetWaves' sixth value.
constexpr float kWavesSixthValue = -1082130432.0f;

// Items of the game's list walked by Unkown5 at most: the walk ends even if
// the game never reports the end of its list.
constexpr int kItemWalkLimit = 4096;

// Loads the scenario type, writing `notLoaded` as a Note after every check
// that finds it not loaded yet.
bool LoadPointType(GameHash type, const char* notLoaded) {
    Logger& log = Logger::Get();
    return LoadScenarioType(type, [&] { Logger::Write(log, Note, notLoaded); }) ==
           LoadResult::Loaded;
}

} // namespace

void SetDate(int first, int second, int third) {
    game::world::SetClockDate(third, second, first);
}

void SetWaves(float f1, float f2, int i3, float f4, float f5, int /*i6*/, float f7, float f8,
              int i9) {
    game::world::SetWaveValues(f1, f2, i3, f4, f5, kWavesSixthValue, f7, f8, i9);
}

void StartFireAtPosition(Vector3 position) {
    game::world::StartFireAt(position.x, position.y, position.z);
}

void StopFireInRange(Vector3 centre, float radius) {
    game::world::StopFiresInRange(centre.x, centre.y, centre.z, radius);
}

bool IsBulletInArea(Vector3 centre, float radius) {
    return game::world::IsBulletInSphere(centre.x, centre.y, centre.z, radius);
}

int CreateScenarioPoint() {
    if (!LoadPointType(kPlacedPointType, "is NOT loaded -1354153129"))
        return 0;
    if (ScenarioTypeLoaded(kPlacedPointType))
        Logger::Write(Logger::Get(), Note, "is loaded -1354153129");
    Vector3 at = game::entity::GetEntityPosition(game::entity::GetPlayerPedHandle(), 1, 0);
    return game::world::CreateScenarioPointAtCoords(at.x, at.y, at.z);
}

int CreateScenarioPointAttachedToEntity(int entity) {
    if (!LoadPointType(kAttachedPointType, "is NOT loaded --347404717"))
        return 0;
    int point = game::world::CreateScenarioPointOnEntity(entity, kAttachedPointType);
    Logger::Write(Logger::Get(), Note, "", static_cast<std::int32_t>(point));
    return point;
}

int GetClosestScenarioPoint(Vector3 centre, float radius) {
    // Zeroed, so an entry the game leaves unwritten never reads as a point.
    int points[8] = {};
    int found =
        game::world::GetScenarioPointsInArea(centre.x, centre.y, centre.z, radius, points, 1);
    return found > 0 ? points[0] : 0;
}

void RequestScript(const std::string& name) {
    if (!game::world::GameScriptHasLoaded(name.c_str()))
        game::world::RequestGameScript(name.c_str());
}

int StartScript(const std::string& name, int value) {
    return game::world::StartGameScript(name.c_str(), value);
}

void Log(const std::string& text) {
    // The script's own line: no level. Through the logger, so that it never
    // mixes with a line another thread writes and keeps the log's bounds.
    Logger::WritePlain(Logger::Get(), "[[Chaiscript]] " + text);
}

void Unkown3(int /*value*/) {}

void Unkown4(float /*value*/) {}

void Unkown5(int value) {
    if (!game::world::ItemKeyIsValid(value))
        return;
    game::world::ItemListRewind();
    for (int walked = 0; walked < kItemWalkLimit; ++walked) {
        int item = game::world::ItemListNext();
        if (item == 0)
            return;
        if (game::world::ItemKeyOf(item) == value && game::world::ItemIsActive(item))
            game::world::ItemRelease(item);
    }
}

} // namespace scriptlib
