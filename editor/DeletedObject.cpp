#include "editor/DeletedObject.h"

std::vector<DeletedObject> DeletedObjects;
