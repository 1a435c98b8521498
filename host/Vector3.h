#pragma once
// A position, rotation (degrees) or direction in the layout the game's
// natives use: x, y and z each in its own 8-byte slot, 24 bytes in all.
#include <cstdint>
#include <type_traits>

struct Vector3 {
    alignas(8) float x = 0.0f;
    alignas(8) float y = 0.0f;
    alignas(8) float z = 0.0f;

    Vector3() = default;
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vector3(const Vector3&) = default;
    // Copies x, y and z (the script language binds it as "=").
    Vector3& operator=(const Vector3&) = default;
};

static_assert(sizeof(Vector3) == 24, "a Vector3 is three 8-byte slots");
static_assert(alignof(Vector3) == 8);
static_assert(std::is_trivially_copyable_v<Vector3>);

// Entity, ped, vehicle, object, camera, prompt, blip, effect or shape-test
// handle; 0 means none.
using Handle = std::int32_t;
// A game hash made from a name by the game's own string hash.
using GameHash = std::int32_t;
