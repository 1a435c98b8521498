// Tick arithmetic across the wrap of the 32-bit millisecond counter.
#include "host/Ticks.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct TickCase {
    std::uint32_t since;
    std::uint32_t now;
    std::uint32_t elapsed;
};

TEST(Ticks, SinceAndElapsedHoldAcrossTheWrap) {
    const TickCase cases[] = {
        {1000, 1000, 0},
        {1000, 1150, 150},
        {0xFFFFFF65, 0xFFFFFFFB, 150},
        {0xFFFFFF65, 0x0000002D, 200},
        {0xFFFFFFFF, 0x00000000, 1},
        {0x80000000, 0x7FFFFFFF, 0xFFFFFFFF},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.since << " -> " << c.now);
        EXPECT_EQ(ticks::Since(c.now, c.since), c.elapsed);
        EXPECT_TRUE(ticks::Elapsed(c.now, c.since, c.elapsed));
        if (c.elapsed != 0xFFFFFFFF) {
            EXPECT_FALSE(ticks::Elapsed(c.now, c.since, c.elapsed + 1));
        }
    }
}

TEST(Ticks, PassedIsStrictlyLaterAcrossTheWrap) {
    struct {
        std::uint32_t now, deadline;
        bool passed;
    } const cases[] = {
        {100, 100, false},
        {101, 100, true},
        {99, 100, false},
        {0x00000010, 0xFFFFFFF0, true},
        {0xFFFFFFF0, 0x00000010, false},
        {0x00000000, 0xFFFFFFFF, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ticks::Passed(c.now, c.deadline), c.passed)
            << std::hex << c.now << " vs " << c.deadline;
}

} // namespace
