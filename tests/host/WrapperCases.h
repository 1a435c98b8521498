#pragma once
// A table of wrapper calls and the native call each must send: the hash and
// every slot, read back from the simulated host's journal.
#include "sim/Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace testing_support {

struct WrapperCase {
    const char* name;
    std::function<void()> call;
    std::uint64_t hash;
    std::vector<std::uint64_t> args; // slots; text and address slots are only checked set
    std::vector<std::size_t> addressSlots;
};

// A 32-bit integer as its slot (zero-extended).
inline std::uint64_t U(std::int32_t v) {
    return static_cast<std::uint32_t>(v);
}

// Runs each case on a fresh simulated host and checks the last call it sent.
inline void ExpectWrapperCalls(const std::vector<WrapperCase>& cases) {
    for (const WrapperCase& c : cases) {
        sim::Host host;
        // Every wrapper, also those no editor code calls yet: their handlers
        // come with the code that needs them.
        host.AllowUnhandledNatives();
        c.call();
        ASSERT_FALSE(host.journal().Entries().empty()) << c.name;
        const sim::JournalEntry& e = host.journal().Entries().back();
        EXPECT_EQ(e.hash, c.hash) << c.name;
        ASSERT_EQ(e.args.size(), c.args.size()) << c.name;
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            const bool address =
                std::find(c.addressSlots.begin(), c.addressSlots.end(), i) != c.addressSlots.end();
            if (address)
                EXPECT_NE(e.args[i], 0u) << c.name << " slot " << i;
            else
                EXPECT_EQ(e.args[i], c.args[i]) << c.name << " slot " << i;
        }
    }
}

} // namespace testing_support
