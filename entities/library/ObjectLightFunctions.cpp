#include "entities/library/ObjectLightFunctions.h"

#include "entities/ScriptSupport.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "host/EntityNatives.h"
#include "host/ScriptObjectNatives.h"
#include "host/WorldNatives.h"

namespace scriptlib {
namespace {

// The distance from `from` to the player's ped, whose coordinates are read
// one position call each, as scripts have always measured it.
float DistanceToPlayer(const Vector3& from) {
    const Handle player = ScriptPlayerPed();
    const float x = game::entity::GetEntityPosition(player, 0, 0).x;
    const float y = game::entity::GetEntityPosition(player, 0, 0).y;
    const float z = game::entity::GetEntityPosition(player, 0, 0).z;
    return game::world::DistanceBetweenCoords(from.x, from.y, from.z, x, y, z);
}

enum class Axis { Right, Forward, Up };

Vector3 Direction(const pObject& object, Axis axis) {
    Vector3 right(0.0f, 0.0f, 0.0f);
    Vector3 forward(0.0f, 0.0f, 0.0f);
    Vector3 up(0.0f, 0.0f, 0.0f);
    Vector3 position(0.0f, 0.0f, 0.0f);
    game::object::EntityMatrix(object.handle, &right, &forward, &up, &position);
    switch (axis) {
    case Axis::Right:
        return right;
    case Axis::Forward:
        return forward;
    case Axis::Up:
        break;
    }
    return up;
}

} // namespace

Vector3 ObjectGetPosition(pObject& object) {
    return game::entity::GetEntityPosition(object.handle, 0, 0);
}

void ObjectSetPosition(pObject& object, Vector3 position) {
    game::entity::SetEntityPosition(object.handle, position.x, position.y, position.z, 1, 1, 1);
}

float ObjectGetDistanceToPlayer(pObject& object) {
    return DistanceToPlayer(object.position);
}

bool ObjectIsTouchingPlayer(pObject& object) {
    return game::object::EntityIsTouching(object.handle, ScriptPlayerPed());
}

bool ObjectIsInWater(pObject& object) {
    return game::object::EntityIsInWater(object.handle);
}

bool ObjectIsInAir(pObject& object) {
    return game::object::EntityIsInAir(object.handle);
}

void ObjectAttachEntity(pObject& object, int entity, int /*bone*/, float x, float y, float z,
                        float rx, float ry, float rz, bool b1, bool b2) {
    game::object::AttachEntityToParent(entity, object.handle, x, y, z, rx, ry, rz, b1, b2);
}

void ObjectApplyForceCenter(pObject& object, int type, float x, float y, float z, bool b1,
                            bool b2) {
    game::object::ApplyEntityForceToCenter(object.handle, type, x, y, z, b1, b2);
}

void ObjectApplyForce(pObject& object, int /*i1*/, int i2, float f1, float f2, float f3, float f4,
                      float f5, float f6, int j1, int j2, int j3, int j4, int /*j5*/, int /*j6*/) {
    game::object::ApplyEntityForce(object.handle, i2, f1, f2, f3, f4, f5, f6, j1, j2, j3, j4);
}

Vector3 ObjectGetRightVector(pObject& object) {
    return Direction(object, Axis::Right);
}

Vector3 ObjectGetForwardVector(pObject& object) {
    return Direction(object, Axis::Forward);
}

Vector3 ObjectGetUpVector(pObject& object) {
    return Direction(object, Axis::Up);
}

float LightGetDistanceToPlayer(pLight& light) {
    return DistanceToPlayer(light.GetPosition());
}

} // namespace scriptlib
