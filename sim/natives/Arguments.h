#pragma once
// What many native handlers read of their call: the game's state, a text
// argument, the entity an argument names; and a handler set only where no
// area answers the native yet.
#include "sim/Host.h"
#include "sim/NativeTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace sim {

inline GameState& Game(NativeContext& c) {
    return c.host.world().game;
}

// A text argument as read (null when the caller passed none), as a string.
inline std::string TextOrEmpty(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

// The text argument in `slot`; empty when the caller passed none.
inline std::string TextOf(NativeContext& c, std::size_t slot) {
    return TextOrEmpty(c.args.Text(slot));
}

// The entity whose handle is in `slot`, or null.
inline Entity* Target(NativeContext& c, std::size_t slot = 0) {
    return c.host.world().Find(c.args.Int(slot));
}

inline void SetUnlessAnswered(NativeTable& t, std::uint64_t hash, NativeHandler handler) {
    if (!t.Has(hash))
        t.Set(hash, std::move(handler));
}

} // namespace sim
