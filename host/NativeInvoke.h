#pragma once
// Invoking a game native by its 64-bit hash through the hook: start the call,
// push each argument as one 64-bit slot, run it, read the result area.
//
// Slot rules: a 32-bit integer, handle, hash or bool is zero-extended (-1
// becomes 0x00000000FFFFFFFF); a float is its bit pattern in the low half; a
// text or an out-parameter is its address. Nothing wider than 64 bits can be
// pushed (a Vector3 goes as three floats).
#include "host/ScriptThread.h"
#include "host/Vector3.h"
#include "platform/Hook.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace native {

template <class T>
constexpr bool kFitsSlot = sizeof(T) <= 8 && (std::is_arithmetic_v<T> || std::is_pointer_v<T> ||
                                              std::is_enum_v<T> || std::is_null_pointer_v<T>);

template <class T> std::uint64_t ToSlot(T value) {
    static_assert(kFitsSlot<T>, "error, value size > 64 bit");
    static_assert(!std::is_same_v<T, double>, "natives take 32-bit floats");
    if constexpr (std::is_same_v<T, bool>) {
        return value ? 1u : 0u;
    } else if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<std::uint32_t>(value);
    } else if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<std::uint64_t>(value);
    } else if constexpr (std::is_null_pointer_v<T>) {
        return 0;
    } else if constexpr (std::is_enum_v<T>) {
        return ToSlot(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (sizeof(T) <= 4) {
        return static_cast<std::uint32_t>(value);
    } else {
        return static_cast<std::uint64_t>(value);
    }
}

template <class R> R ReadResult(const std::uint64_t* area) {
    R out{};
    if constexpr (std::is_same_v<R, Vector3>) {
        std::memcpy(static_cast<void*>(&out), area, sizeof(Vector3));
    } else if constexpr (std::is_same_v<R, bool>) {
        std::uint32_t v;
        std::memcpy(&v, area, 4);
        out = v != 0;
    } else {
        static_assert(sizeof(R) <= 8, "a native result is read as at most 8 bytes");
        std::memcpy(&out, area, sizeof(R));
    }
    return out;
}

// The generic form: any hash, any list of arguments that fit a slot. On a
// thread that is not the script thread it throws OffScriptThread instead.
template <class R = void, class... Args> R Invoke(std::uint64_t hash, Args... args) {
    RequireScriptThread(hash);
    nativeInit(hash);
    (nativePush64(ToSlot(args)), ...);
    std::uint64_t* area = nativeCall();
    if constexpr (!std::is_void_v<R>)
        return ReadResult<R>(area);
}

} // namespace native
