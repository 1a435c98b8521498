// The engine's own: included only inside chai/ and by the engine's own checks.
// Names whose functions in an engine may still be the standard library's
// own. While they are, the evaluator does their work for the common
// argument types directly instead of dispatching a call; once a script or
// the host adds an overload (or a global object takes the name), every
// call goes through dispatch as before.
#pragma once

#include "chai/State.h"

#include <array>
#include <cstdint>

namespace chai {

enum class StandardName : std::uint8_t { Plus, ToString, Size, Count };

class StandardNames {
public:
    // Whether `name` still means only the standard library's functions in
    // tables whose generation is `generation`; `tables` is read only when
    // the generation has changed since the last question.
    template <class Read> bool unchanged(StandardName name, std::uint64_t generation, Read&& read) {
        if (generation != m_generation) {
            read([&](const Tables& t) { refresh(t); });
            m_generation = generation;
        }
        return m_unchanged[static_cast<size_t>(name)];
    }

private:
    void refresh(const Tables& t);
    std::uint64_t m_generation = 0;
    std::array<bool, static_cast<size_t>(StandardName::Count)> m_unchanged{};
};

} // namespace chai
