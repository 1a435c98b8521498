#pragma once
// Expected native calls for the library tests: a hash and its arguments,
// each decoded by the slot rules (integer, float, text at the address, or an
// address whose value is not checked).
#include "sim/Host.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace librarytest {

struct Arg {
    enum Kind { Int, Float, Text, Address } kind = Int;
    std::int32_t i = 0;
    float f = 0.0f;
    std::string text;
};

inline Arg I(std::int32_t v) {
    return {Arg::Int, v, 0.0f, {}};
}
inline Arg F(float v) {
    return {Arg::Float, 0, v, {}};
}
inline Arg T(std::string v) {
    return {Arg::Text, 0, 0.0f, std::move(v)};
}
inline Arg A() {
    return {Arg::Address, 0, 0.0f, {}};
}

struct Expected {
    std::uint64_t hash = 0;
    std::vector<Arg> args;
};

// The journal's entries from `from` on must be exactly `calls`, in order.
inline void ExpectCalls(sim::Host& host, std::size_t from, const std::vector<Expected>& calls) {
    const auto& entries = host.journal().Entries();
    ASSERT_EQ(entries.size() - from, calls.size()) << "number of native calls";
    for (std::size_t n = 0; n < calls.size(); ++n) {
        const sim::JournalEntry& got = entries[from + n];
        const Expected& want = calls[n];
        SCOPED_TRACE("call " + std::to_string(n));
        EXPECT_EQ(got.hash, want.hash)
            << std::hex << "0x" << got.hash << " instead of 0x" << want.hash;
        EXPECT_TRUE(got.handled) << "no simulated handler";
        ASSERT_EQ(got.args.size(), want.args.size()) << "argument count";
        for (std::size_t a = 0; a < want.args.size(); ++a) {
            SCOPED_TRACE("argument " + std::to_string(a));
            const Arg& w = want.args[a];
            std::uint64_t slot = got.args[a];
            switch (w.kind) {
            case Arg::Int:
                EXPECT_EQ(slot, static_cast<std::uint32_t>(w.i));
                break;
            case Arg::Float:
                EXPECT_EQ(slot, std::bit_cast<std::uint32_t>(w.f))
                    << "float " << std::bit_cast<float>(static_cast<std::uint32_t>(slot));
                break;
            case Arg::Text:
                ASSERT_NE(slot, 0u);
                EXPECT_STREQ(reinterpret_cast<const char*>(slot), w.text.c_str());
                break;
            case Arg::Address:
                EXPECT_NE(slot, 0u);
                break;
            }
        }
    }
}

// One row of a native-sequence table.
struct SequenceCase {
    const char* name;
    std::function<void()> call;
    std::vector<Expected> calls;
};

inline void RunSequenceTable(const std::vector<SequenceCase>& table) {
    for (const SequenceCase& row : table) {
        SCOPED_TRACE(row.name);
        sim::Host host;
        std::size_t from = host.journal().Entries().size();
        row.call();
        ExpectCalls(host, from, row.calls);
    }
}

// The player's id and ped as the library looks them up.
constexpr std::uint64_t kLocalPlayer = 0x217E9DC48139933D;
constexpr std::uint64_t kLocalPlayerSecond = 0x47E385B0D957C8D4;
constexpr std::uint64_t kPedOfPlayer = 0x275F255ED201B937;
constexpr std::uint64_t kPlayerPedHandle = 0x096275889B8E0EE0;

inline std::vector<Expected> PlayerPedLookup() {
    return {{kLocalPlayer, {}}, {kPedOfPlayer, {I(0)}}};
}

template <class... Lists> std::vector<Expected> Then(Lists... lists) {
    std::vector<Expected> out;
    (out.insert(out.end(), lists.begin(), lists.end()), ...);
    return out;
}

} // namespace librarytest
