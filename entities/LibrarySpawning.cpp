// Spawning peds, vehicles and objects; clearing areas and ambient peds;
// vehicles and boats.
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"

void BindSpawningFunctions(BinderTable&) {}
