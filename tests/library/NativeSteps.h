#pragma once
// Expected native calls of a script function: hash and argument slots, with
// text slots left out of the comparison (their addresses are the function's
// own temporaries). Compared against the simulated host's journal.
#include "sim/Host.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Their own namespace: NativeCalls.h has helpers of the same names for
// whole-argument comparisons, and both are linked into one program.
namespace librarytest::steps {

using Slot = std::optional<std::uint64_t>;

// A text or out-parameter slot: not compared.
inline const Slot kText = std::nullopt;

inline Slot I(std::int32_t v) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v));
}
inline Slot F(float f) {
    return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f));
}

struct Step {
    std::uint64_t hash;
    std::vector<Slot> args;
};

// One function call and the natives it must make, in order, and nothing else.
struct SequenceCase {
    std::string name;
    std::function<void()> call;
    std::vector<Step> steps;
};

inline void ExpectSteps(const sim::Journal& journal, const std::vector<Step>& steps,
                        const std::string& name) {
    const auto& entries = journal.Entries();
    ASSERT_EQ(entries.size(), steps.size()) << name;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const sim::JournalEntry& e = entries[i];
        EXPECT_EQ(e.hash, steps[i].hash) << name << " step " << i;
        EXPECT_TRUE(e.handled) << name << " step " << i << " has no simulated answer";
        ASSERT_EQ(e.args.size(), steps[i].args.size()) << name << " step " << i;
        for (std::size_t a = 0; a < e.args.size(); ++a) {
            if (steps[i].args[a].has_value()) {
                EXPECT_EQ(e.args[a], *steps[i].args[a]) << name << " step " << i << " arg " << a;
            }
        }
    }
}

inline void RunSequenceCases(sim::Host& host, const std::vector<SequenceCase>& cases) {
    for (const SequenceCase& c : cases) {
        host.journal().Clear();
        c.call();
        ExpectSteps(host.journal(), c.steps, c.name);
    }
}

} // namespace librarytest::steps
