#pragma once
// Decorators: named values on entity handles. A name must be registered with
// its type before a value of that type can be set under it.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace sim {

enum class DecorType { Float = 1, Bool = 2, Int = 3 };

struct DecorValue {
    DecorType type = DecorType::Int;
    std::int32_t i = 0;
    float f = 0.0f;
    bool b = false;
};

class Decorators {
public:
    void Register(const std::string& name, DecorType type) { types_[name] = type; }
    // The type a name was registered with, or nothing.
    const DecorType* TypeOf(const std::string& name) const;
    // Sets the value when the name is registered with the value's type.
    bool Set(std::int32_t handle, const std::string& name, const DecorValue& value);
    const DecorValue* Find(std::int32_t handle, const std::string& name) const;
    int Registrations() const { return static_cast<int>(types_.size()); }
    // Drops every value set on the handle (its entity was deleted).
    void Forget(std::int32_t handle);

private:
    std::map<std::string, DecorType> types_;
    std::map<std::pair<std::int32_t, std::string>, DecorValue> values_;
};

} // namespace sim
