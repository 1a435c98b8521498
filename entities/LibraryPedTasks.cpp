// The ped's own operations: tasks, movement, scenarios, animations, speech
// and effects.
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"

void BindPedTaskFunctions(BinderTable&) {}
