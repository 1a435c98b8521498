#include "editor_state/DeletedObject.h"

std::vector<DeletedObject> DeletedObjects;
