#pragma once
// How the editor takes an object or pickup out of the game.
#include "host/Vector3.h"

// Claims the entity for the script, moves it to the origin and deletes it.
// The caller's handle is left as it is.
void RemoveGameEntity(Handle entity);
