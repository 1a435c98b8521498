#pragma once
// Loading a map file: it replaces the current map (Editor::UnloadMap) once
// the file has been parsed and its root found, then creates and records
// every entity the file describes, takes over its world settings and spawn
// point, sets the weather and records the path as the current map.
//
// Lights are built by a light-loading task (LoadLight under LightsMutex),
// which works on values copied out of the document; LoadMap waits for it
// before it returns, so PlacedLights is never touched by a task once the
// script goes on, and the document is never read after it is freed.
#include "entities/LightLoadTasks.h"
#include "formats/MapData.h"

#include <string>
#include <vector>

// True when the file was parsed and its root is Map, whatever happened to
// single elements; false leaves the current map as it was.
bool LoadMap(const std::string& path);

// Builds one light and appends it to PlacedLights, under LightsMutex.
void LoadLight(const MapLight& light);
