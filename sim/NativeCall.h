#pragma once
// What a native handler sees: the pushed argument slots, read by the slot
// rules (32-bit integers zero-extended, floats as their bit pattern in the
// low half, texts and out-parameters as addresses), and the result area.
#include "sim/Vec3.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace sim {

class Host;

class NativeArgs {
public:
    explicit NativeArgs(std::span<const std::uint64_t> slots) : slots_(slots) {}

    std::size_t Count() const { return slots_.size(); }
    // A slot the caller did not push reads as 0.
    std::uint64_t Slot(std::size_t i) const { return i < slots_.size() ? slots_[i] : 0; }
    std::int32_t Int(std::size_t i) const { return static_cast<std::int32_t>(UInt(i)); }
    std::uint32_t UInt(std::size_t i) const { return static_cast<std::uint32_t>(Slot(i)); }
    bool Bool(std::size_t i) const { return UInt(i) != 0; }
    float Float(std::size_t i) const { return std::bit_cast<float>(UInt(i)); }
    Vec3 Vector(std::size_t first) const {
        return {Float(first), Float(first + 1), Float(first + 2)};
    }
    const char* Text(std::size_t i) const { return reinterpret_cast<const char*>(Slot(i)); }
    template <class T> T* Pointer(std::size_t i) const { return reinterpret_cast<T*>(Slot(i)); }

private:
    std::span<const std::uint64_t> slots_;
};

// The area whose address nativeCall returns. Zeroed before every call, so a
// handler that writes nothing (and an unhandled native) returns zeros.
class NativeResult {
public:
    void Clear() { slots_.fill(0); }
    std::uint64_t* Data() { return slots_.data(); }

    void SetInt(std::int32_t v) { SetUInt(static_cast<std::uint32_t>(v)); }
    void SetUInt(std::uint32_t v) { slots_[0] = v; }
    void SetBool(bool v) { SetUInt(v ? 1u : 0u); }
    void SetFloat(float v) { SetUInt(std::bit_cast<std::uint32_t>(v)); }
    void SetText(const char* text) { slots_[0] = reinterpret_cast<std::uint64_t>(text); }
    // A vector result: x, y and z each in its own 8-byte slot.
    void SetVector(Vec3 v) {
        slots_[0] = std::bit_cast<std::uint32_t>(v.x);
        slots_[1] = std::bit_cast<std::uint32_t>(v.y);
        slots_[2] = std::bit_cast<std::uint32_t>(v.z);
    }

private:
    alignas(16) std::array<std::uint64_t, 8> slots_{};
};

// Writes a vector out-parameter in the game's 24-byte layout.
inline void WriteVectorOut(void* address, Vec3 v) {
    if (address == nullptr)
        return;
    std::uint64_t slots[3] = {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                              std::bit_cast<std::uint32_t>(v.z)};
    std::memcpy(address, slots, sizeof slots);
}

inline void WriteIntOut(void* address, std::int32_t v) {
    if (address != nullptr)
        std::memcpy(address, &v, sizeof v);
}

struct NativeContext {
    Host& host;
    NativeArgs args;
    NativeResult& result;
};

} // namespace sim
