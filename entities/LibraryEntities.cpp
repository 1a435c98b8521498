// Entity functions: entities by handle (position, deletion, visibility,
// alpha, collision, fire, entity animations, ropes, ped flags).
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"

void BindEntityFunctions(BinderTable&) {}
