#include "sim/Decorators.h"

namespace sim {

const DecorType* Decorators::TypeOf(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

bool Decorators::Set(std::int32_t handle, const std::string& name, const DecorValue& value) {
    const DecorType* t = TypeOf(name);
    if (t == nullptr || *t != value.type)
        return false;
    values_[{handle, name}] = value;
    return true;
}

const DecorValue* Decorators::Find(std::int32_t handle, const std::string& name) const {
    auto it = values_.find({handle, name});
    return it == values_.end() ? nullptr : &it->second;
}

void Decorators::Forget(std::int32_t handle) {
    auto it = values_.lower_bound({handle, std::string()});
    while (it != values_.end() && it->first.first == handle)
        it = values_.erase(it);
}

} // namespace sim
