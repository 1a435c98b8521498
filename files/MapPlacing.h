#pragma once
// Placing the entities of a map file read into records (formats/MapReader.h):
// each step loads the model, fills the entity's record from the map record
// (files/MapEntityFields.h) and has entities/ create it in the game and list
// it (entities/MapEntityPlacing.h). Each logs what it cannot create, through
// the load's PlacingLog (capped), and goes on with the next record.
#include "entities/MapEntityPlacing.h"
#include "entities/ScriptSupport.h"
#include "formats/MapData.h"

#include <unordered_set>

// The model loads of one map load. A model the game gave up on once is not
// waited for again: a map of a hundred entities of a model that never loads
// waits once, not a hundred times.
class MapModels {
public:
    // Requests, without waiting, every model the map's objects, pickups,
    // vehicles and peds use that the game knows, each once. The game then
    // loads them side by side, and the waits of the placing steps that
    // follow overlap: a map of a hundred models loads in about the time of
    // its slowest model instead of the sum of them all.
    void RequestAll(const MapData& map);
    LoadResult Load(GameHash model, std::uint32_t pollMs);

private:
    std::unordered_set<GameHash> timedOut_;
};

void PlaceMapObject(const MapObject& object, MapModels& models, PlacingLog& log);
void PlaceMapEffect(const MapEffect& effect);
void PlaceMapPickup(const MapPickup& pickup, MapModels& models, PlacingLog& log);
void PlaceMapVehicle(const MapVehicle& vehicle, MapModels& models, PlacingLog& log);
void PlaceMapPed(const MapPed& ped, MapModels& models, PlacingLog& log);
