#include "sim/Decorators.h"

namespace sim {

const DecorType* Decorators::TypeOf(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

bool Decorators::Set(DecorValues& values, const std::string& name, const DecorValue& value) const {
    const DecorType* t = TypeOf(name);
    if (t == nullptr || *t != value.type)
        return false;
    values[name] = value;
    return true;
}

const DecorValues* Decorators::LooseOf(std::int32_t handle) const {
    auto it = loose_.find(handle);
    return it == loose_.end() ? nullptr : &it->second;
}

} // namespace sim
