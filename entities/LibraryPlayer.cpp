// Player functions: position, teleport, animation, model, wanted level,
// money, aiming and control.
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"

void BindPlayerFunctions(BinderTable&) {}
