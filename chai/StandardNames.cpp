#include "chai/StandardNames.h"

#include "chai/stdlib/Library.h"

#include <string>

namespace chai {

namespace {

const char* const kNames[] = {"+", "to_string", "size"};
static_assert(std::size(kNames) == static_cast<size_t>(StandardName::Count));

// The standard library's overload list of each name, made once.
const Overloads* standard_overloads(size_t i) {
    static const std::array<const Overloads*, std::size(kNames)> lists = [] {
        std::array<const Overloads*, std::size(kNames)> out{};
        const Layer& lib = *standard_library();
        for (size_t k = 0; k < out.size(); ++k) {
            auto it = lib.functions.find(kNames[k]);
            out[k] = it == lib.functions.end() ? nullptr : it->second.get();
        }
        return out;
    }();
    return lists[i];
}

} // namespace

void StandardNames::refresh(const Tables& t) {
    for (size_t i = 0; i < m_unchanged.size(); ++i) {
        const std::string name = kNames[i];
        const Overloads* std_list = standard_overloads(i);
        m_unchanged[i] =
            std_list && t.functions(name).get() == std_list && !const_cast<Tables&>(t).global(name);
    }
}

} // namespace chai
