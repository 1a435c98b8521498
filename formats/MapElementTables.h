#pragma once
// The table of every element of a map file: each attribute, the field of
// the record it stands for, when it is written, how it is read, its default
// and its range. The writer, the reader, SaveMap and placing all go by these
// tables.
#include "formats/MapAttribute.h"

const MapElementTable<MapData>& MapMetaTable(); // the Creator only
const MapElementTable<MapWorldSettings>& WorldSettingsTable();
const MapElementTable<MapSpawnpoint>& SpawnpointTable();
const MapElementTable<MapObject>& ObjectTable();
const MapElementTable<MapPickup>& PickupTable();
const MapElementTable<MapLight>& LightTable();
const MapElementTable<MapEffect>& EffectTable();
const MapElementTable<MapVehicle>& VehicleTable();
const MapElementTable<MapPed>& PedTable();
const MapElementTable<MapDeletedObject>& DeletedObjectTable();
