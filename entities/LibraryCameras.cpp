// Cameras and screen effects.
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"

void BindCameraFunctions(BinderTable&) {}
