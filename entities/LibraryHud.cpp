// Controls, prompts and HUD drawing.
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"

void BindHudFunctions(BinderTable&) {}
