// C++ types the embedding tests register: a position and an entity record.
#pragma once

#include <string>

namespace chai::test {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    Vector3() = default;
    Vector3(float a, float b, float c) : x(a), y(b), z(c) {}
};

struct Entity {
    int id = 0;
    Vector3 pos;
    std::string name;
    bool flagged = false;
    int GetId() const { return id; }
    Vector3 GetPosition() const { return pos; }
    void SetPosition(float x, float y, float z) { pos = Vector3(x, y, z); }
    void SetName(const std::string& n) { name = n; }
    void Flag(bool b) { flagged = b; }
};

// An empty type whose operations ignore their first parameter.
struct Wrapper {};

} // namespace chai::test
