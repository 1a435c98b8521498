#pragma once
// The operations of a script's own object (reached as "Object") and light
// (reached as "Light") that go beyond the records' plain fields. An object's
// distance to the player is measured from where it was placed; a light's
// from its position field.
#include "host/Vector3.h"

class pObject;
class pLight;

namespace scriptlib {

Vector3 ObjectGetPosition(pObject& object);
// Moves the game object; the placed position in the record stays.
void ObjectSetPosition(pObject& object, Vector3 position);
float ObjectGetDistanceToPlayer(pObject& object);
bool ObjectIsTouchingPlayer(pObject& object);
bool ObjectIsInWater(pObject& object);
bool ObjectIsInAir(pObject& object);
// Attaches `entity` to the object; the bone is not used.
void ObjectAttachEntity(pObject& object, int entity, int bone, float x, float y, float z, float rx,
                        float ry, float rz, bool b1, bool b2);
void ObjectApplyForceCenter(pObject& object, int type, float x, float y, float z, bool b1, bool b2);
// i1, j5 and j6 are not used.
void ObjectApplyForce(pObject& object, int i1, int i2, float f1, float f2, float f3, float f4,
                      float f5, float f6, int j1, int j2, int j3, int j4, int j5, int j6);
Vector3 ObjectGetRightVector(pObject& object);
Vector3 ObjectGetForwardVector(pObject& object);
Vector3 ObjectGetUpVector(pObject& object);

float LightGetDistanceToPlayer(pLight& light);

} // namespace scriptlib
