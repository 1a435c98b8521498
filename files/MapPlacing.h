#pragma once
// Creating in the game, and recording in the placed-entity lists, the
// entities of a map file read into records (files/MapReader.h). Each step
// logs what it cannot create and goes on with the next record.
#include "files/MapData.h"

void PlaceMapObject(const MapObject& object);
void PlaceMapEffect(const MapEffect& effect);
void PlaceMapPickup(const MapPickup& pickup);
void PlaceMapVehicle(const MapVehicle& vehicle);
void PlaceMapPed(const MapPed& ped);
