#pragma once
// Decorators: named values on handles. A name must be registered with its
// type before a value of that type can be set under it. An entity keeps its
// values in its record (Entity::decorators) and they go with it; values set
// on a handle that names no entity (the editor keys a light's by its id) are
// kept here.
#include <cstdint>
#include <map>
#include <string>

namespace sim {

enum class DecorType { Float = 1, Bool = 2, Int = 3 };

struct DecorValue {
    DecorType type = DecorType::Int;
    std::int32_t i = 0;
    float f = 0.0f;
    bool b = false;
};

// The values on one handle, by name.
using DecorValues = std::map<std::string, DecorValue>;

class Decorators {
public:
    void Register(const std::string& name, DecorType type) { types_[name] = type; }
    // The type a name was registered with, or nothing.
    const DecorType* TypeOf(const std::string& name) const;
    // Sets the value when the name is registered with the value's type.
    bool Set(DecorValues& values, const std::string& name, const DecorValue& value) const;
    int Registrations() const { return static_cast<int>(types_.size()); }
    // The values of a handle that names no entity.
    DecorValues& Loose(std::int32_t handle) { return loose_[handle]; }
    const DecorValues* LooseOf(std::int32_t handle) const;

private:
    std::map<std::string, DecorType> types_;
    std::map<std::int32_t, DecorValues> loose_;
};

} // namespace sim
