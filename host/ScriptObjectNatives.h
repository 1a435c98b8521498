#pragma once
// Typed wrappers of the natives that an object's script uses on its own
// object: contact, water and air, attaching, forces and its direction vectors.
#include "host/Vector3.h"

namespace game::object {

bool EntityIsTouching(Handle entity, Handle other);
bool EntityIsInWater(Handle entity);
bool EntityIsInAir(Handle entity);
// Attaches `entity` to `parent` at the offset and rotation; b1 and b2 go in
// their fixed places among the game's attachment flags.
void AttachEntityToParent(Handle entity, Handle parent, float x, float y, float z, float rx,
                          float ry, float rz, bool b1, bool b2);
void ApplyEntityForceToCenter(Handle entity, int type, float x, float y, float z, bool b1, bool b2);
void ApplyEntityForce(Handle entity, int type, float f1, float f2, float f3, float f4, float f5,
                      float f6, int j1, int j2, int j3, int j4);
// Right, forward, up and position of the entity, written into the four.
void EntityMatrix(Handle entity, Vector3* right, Vector3* forward, Vector3* up, Vector3* position);

} // namespace game::object
