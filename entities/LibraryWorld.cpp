// World, time, weather, fire, scenario points, game scripts, the mission
// flag and utilities.
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"

void BindWorldFunctions(BinderTable&) {}
