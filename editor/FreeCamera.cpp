#include "editor/FreeCamera.h"

std::unique_ptr<FreeCamera> TheFreeCamera;
