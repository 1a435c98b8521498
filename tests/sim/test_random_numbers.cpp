// The simulated game's random natives draw from a seeded sequence, as the
// game's vary from call to call: the same seed gives the same numbers, a
// test may seed the sequence again or fix it at one fraction of the range.
#include "sim/Host.h"
#include "tests/sim/RawNatives.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <set>
#include <vector>

namespace {

using simtest::Call;
using simtest::F;
using simtest::Int;

constexpr std::uint64_t kRandomInt = 0xD53343AA4FB7DD28;
constexpr std::uint64_t kRandomFloat = 0xE29F927A961F8AAA;

std::vector<int> Draws(int count, int low, int high) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Int(Call(kRandomInt, low, high)));
    return out;
}

float Float(const std::uint64_t* r) {
    float v;
    std::memcpy(&v, r, 4);
    return v;
}

TEST(RandomNumbers, VaryFromASeedAndFallInTheirRange) {
    std::vector<int> first;
    {
        sim::Host host;
        first = Draws(200, 0, 10);
        for (int i = 0; i < 200; ++i) {
            const float f = Float(Call(kRandomFloat, F(2.0f), F(3.0f)));
            EXPECT_GE(f, 2.0f);
            EXPECT_LE(f, 3.0f);
        }
    }
    // Every value of a small range comes up, none outside it.
    const std::set<int> seen(first.begin(), first.end());
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A new game starts the same sequence again; another seed another one;
    // seeded again, the sequence of that seed.
    sim::Host host;
    EXPECT_EQ(Draws(200, 0, 10), first);
    host.world().game.random.Seed(7);
    const std::vector<int> seven = Draws(200, 0, 10);
    EXPECT_NE(seven, first);
    host.world().game.random.Seed(7);
    EXPECT_EQ(Draws(200, 0, 10), seven);
}

TEST(RandomNumbers, FixedAtAFractionOfTheRange) {
    sim::Host host;
    host.world().game.random.Fix(0.5);
    EXPECT_EQ(Draws(3, 0, 256), (std::vector<int>{128, 128, 128}));
    EXPECT_FLOAT_EQ(Float(Call(kRandomFloat, F(1.0f), F(2.0f))), 1.5f);
    // Seeded again, the sequence.
    host.world().game.random.Seed(1);
    const std::vector<int> drawn = Draws(20, 0, 256);
    EXPECT_NE(std::set<int>(drawn.begin(), drawn.end()).size(), 1u);
}

} // namespace
