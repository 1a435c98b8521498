#include "host/ScriptObjectNatives.h"

#include "host/NativeInvoke.h"

namespace game::object {

using native::Invoke;

bool EntityIsTouching(Handle entity, Handle other) {
    return Invoke<bool>(0x9A2304A64C3C8423, entity, other);
}

bool EntityIsInWater(Handle entity) {
    return Invoke<bool>(0xDDE5C125AC446723, entity);
}

bool EntityIsInAir(Handle entity) {
    return Invoke<bool>(0x886E37EC497200B6, entity, 0);
}

void AttachEntityToParent(Handle entity, Handle parent, float x, float y, float z, float rx,
                          float ry, float rz, bool b1, bool b2) {
    Invoke(0x6B9BBD38AB0796DF, entity, parent, 0, x, y, z, rx, ry, rz, 0, 0, b1, 0, 0, b2, 0, 0);
}

void ApplyEntityForceToCenter(Handle entity, int type, float x, float y, float z, bool b1,
                              bool b2) {
    Invoke(0x31DA7CEC5334DB37, entity, type, x, y, z, 0, b1, b2, 0);
}

void ApplyEntityForce(Handle entity, int type, float f1, float f2, float f3, float f4, float f5,
                      float f6, int j1, int j2, int j3, int j4) {
    Invoke(0xF15E8F5D333F09C4, entity, type, f1, f2, f3, f4, f5, f6, j1, j2, j3, j4, 0, 0);
}

void EntityMatrix(Handle entity, Vector3* right, Vector3* forward, Vector3* up, Vector3* position) {
    Invoke(0x3A9B1120AF13FBF2, entity, right, forward, up, position);
}

} // namespace game::object
