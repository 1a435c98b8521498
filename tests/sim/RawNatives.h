#pragma once
// Calls natives straight through the hook's push-and-call sequence, as the
// game's own scripts would, with the slot encodings spelled out.
#include "platform/Hook.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace simtest {

template <class... A> std::uint64_t* Call(std::uint64_t hash, A... args) {
    nativeInit(hash);
    (nativePush64(static_cast<std::uint64_t>(args)), ...);
    return nativeCall();
}
// A float argument: its bit pattern in the low half of the slot.
inline std::uint64_t F(float f) {
    return std::bit_cast<std::uint32_t>(f);
}
// A text or out-parameter argument: its address.
inline std::uint64_t P(const void* p) {
    return reinterpret_cast<std::uint64_t>(p);
}
// A 32-bit integer result.
inline std::int32_t Int(const std::uint64_t* r) {
    std::int32_t v;
    std::memcpy(&v, r, 4);
    return v;
}

} // namespace simtest
