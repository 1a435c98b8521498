#pragma once
// The editor's side of the element tables (formats/MapElementTables.h): for
// each attribute row, how SaveMap fills the map record's field from the
// placed entity's record, and how placing fills the entity's record from
// the map record. A row without `save` is asked of the game by SaveMap; a
// row without `place` is applied with the game by placing (files/MapPlacing.h,
// files/LoadMap.h). The rows name the attribute rows they stand for.
#include "editor_state/DeletedObject.h"
#include "editor_state/Effect.h"
#include "editor_state/Vehicle.h"
#include "editor_state/WorldSettings.h"
#include "entities/PickupObject.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "formats/MapData.h"

#include <vector>

template <typename R, typename E> struct MapEntityField {
    const char* attribute = ""; // the row of the element's table
    void (*save)(R& map, const E& entity) = nullptr;
    void (*place)(E& entity, const R& map) = nullptr;
};

template <typename R, typename E> using MapEntityTable = std::vector<MapEntityField<R, E>>;

template <typename R, typename E>
void SaveEntityFields(const MapEntityTable<R, E>& table, R& map, const E& entity) {
    for (const MapEntityField<R, E>& row : table)
        if (row.save != nullptr)
            row.save(map, entity);
}

template <typename R, typename E>
void PlaceEntityFields(const MapEntityTable<R, E>& table, E& entity, const R& map) {
    for (const MapEntityField<R, E>& row : table)
        if (row.place != nullptr)
            row.place(entity, map);
}

const MapEntityTable<MapWorldSettings, WorldSettings>& WorldSettingsEntityFields();
const MapEntityTable<MapObject, pObject>& ObjectEntityFields();
const MapEntityTable<MapPickup, PickupObject>& PickupEntityFields();
const MapEntityTable<MapLight, pLight>& LightEntityFields();
const MapEntityTable<MapEffect, Effect>& EffectEntityFields();
const MapEntityTable<MapVehicle, Vehicle>& VehicleEntityFields();
const MapEntityTable<MapPed, pPed>& PedEntityFields();
const MapEntityTable<MapDeletedObject, DeletedObject>& DeletedObjectEntityFields();
