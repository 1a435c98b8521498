#include "files/MapPlacing.h"

#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/MapEntityPlacing.h"
#include "files/MapEntityFields.h"
#include "host/Log.h"

namespace {

constexpr std::uint32_t kPickupModelPollMs = 5;

// Known, valid and loaded within the bounded wait; otherwise logs `missing`
// (a model the game does not know) and tells the caller to skip.
bool LoadMapModel(MapModels& models, GameHash model, std::uint32_t pollMs, const char* missing,
                  PlacingLog& log) {
    LoadResult result = models.Load(model, pollMs);
    if (result == LoadResult::Missing)
        log.Write(Error, missing, static_cast<std::uint32_t>(model));
    return result == LoadResult::Loaded;
}

} // namespace

void MapModels::RequestAll(const MapData& map) {
    std::unordered_set<GameHash> requested;
    auto request = [&](GameHash model) {
        if (requested.insert(model).second)
            RequestKnownModel(model);
    };
    for (const MapObject& o : map.objects)
        request(o.Hash);
    for (const MapPickup& p : map.pickups)
        request(p.ModelHash);
    for (const MapVehicle& v : map.vehicles)
        request(v.Hash);
    for (const MapPed& p : map.peds)
        request(p.Hash);
}

LoadResult MapModels::Load(GameHash model, std::uint32_t pollMs) {
    if (timedOut_.count(model) != 0)
        return LoadResult::TimedOut;
    LoadResult result = LoadModel(model, pollMs);
    if (result == LoadResult::TimedOut)
        timedOut_.insert(model);
    return result;
}

void PlaceMapObject(const MapObject& o, MapModels& models, PlacingLog& log) {
    // The game creates nothing for a model still loading: wait for it (the
    // wait is bounded), then go on either way; a failed creation is logged.
    if (models.Load(o.Hash, 0) == LoadResult::Missing)
        log.Write(Warning, "Model dont exist hash:", static_cast<std::uint32_t>(o.Hash));
    pObject described;
    PlaceEntityFields(ObjectEntityFields(), described, o);
    ObjectPlacing placing{o.position, o.rotation, std::nullopt, o.BlipHash, o.BlipType};
    // The file's LOD distance whenever it has one; a Script attribute
    // without one gives 100, as maps have always had it.
    if (o.LOD || o.Script)
        placing.lod = o.LOD.value_or(100);
    PlaceLoadedObject(std::move(described), placing, log);
}

void PlaceMapEffect(const MapEffect& f) {
    Effect effect;
    effect.handle = StartLoadedEffect(f.Asset, f.Effect, f.position, f.rotation, f.Scale);
    PlaceEntityFields(EffectEntityFields(), effect, f);
    PlacedEffects.push_back(std::move(effect));
}

void PlaceMapPickup(const MapPickup& p, MapModels& models, PlacingLog& log) {
    LoadMapModel(models, p.ModelHash, kPickupModelPollMs,
                 "LoadMap: The pickup model cant be requested! Hash:", log);
    PickupObject described;
    PlaceEntityFields(PickupEntityFields(), described, p);
    if (auto record = PlaceLoadedPickup(std::move(described), {p.position, p.BlipHash, p.BlipType}))
        Editor::Get().pickups.push_back(std::move(record));
}

void PlaceMapVehicle(const MapVehicle& v, MapModels& models, PlacingLog& log) {
    if (!LoadMapModel(models, v.Hash, 0,
                      "LoadMap: The Vehicle model cant be requested! Hash:", log))
        return;
    const std::optional<LoadedVehicle> made =
        PlaceLoadedVehicle(v.Hash, v.position, v.rotation, log);
    if (!made)
        return;
    Vehicle record;
    record.handle = made->handle;
    PlaceEntityFields(VehicleEntityFields(), record, v);
    record.position = made->position;
    PlacedVehicles.push_back(record);
}

void PlaceMapPed(const MapPed& m, MapModels& models, PlacingLog& log) {
    if (!LoadMapModel(models, m.Hash, 0, "LoadMap: The Ped model cant be requested! Hash:", log))
        return;
    pPed described;
    PlaceEntityFields(PedEntityFields(), described, m);
    PlaceLoadedPed(std::move(described), {m.position, m.Anklecuffed, m.WeaponHash, m.faceFeatures},
                   log);
}
