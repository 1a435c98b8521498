// The game's integer natives at the ends of the int range: no overflow (a
// sanitizer run stops at one), sums stop at the ends.
#include "sim/Host.h"
#include "tests/sim/RawNatives.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using simtest::Call;
using simtest::Int;

constexpr std::uint64_t kMoney = 0x0C02DABFA3B98176;
constexpr std::uint64_t kAddMoney = 0xBC3422DC91667621;
constexpr std::uint64_t kTakeMoney = 0x466BC8769CF26A7A;
constexpr std::uint64_t kRandomInt = 0xD53343AA4FB7DD28;

std::uint64_t Arg(std::int32_t v) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
}

TEST(IntegerEdges, MoneyStopsAtTheEndsOfTheIntRange) {
    struct Case {
        int start;
        bool add;
        int amount;
        bool done;
        int balance;
    };
    for (const Case& c : std::vector<Case>{{INT_MAX - 5, true, 100, true, INT_MAX},
                                           {INT_MIN + 5, true, -100, true, INT_MIN},
                                           {100, true, INT_MIN, true, INT_MIN + 100},
                                           {100, false, INT_MIN, true, INT_MAX},
                                           {100, false, 40, true, 60},
                                           {100, false, 101, false, 100},
                                           {-5, false, INT_MAX, false, -5}}) {
        sim::Host host;
        host.world().game.player.money = c.start;
        const bool done = Int(Call(c.add ? kAddMoney : kTakeMoney, Arg(c.amount), 0)) != 0;
        EXPECT_EQ(done, c.done) << c.start << (c.add ? " + " : " - ") << c.amount;
        EXPECT_EQ(Int(Call(kMoney)), c.balance) << c.start << (c.add ? " + " : " - ") << c.amount;
    }
}

TEST(IntegerEdges, RandomIntegersOverTheWholeRangeStayInIt) {
    struct Case {
        int low;
        int high;
        float fraction;
        int pick;
    };
    for (const Case& c : std::vector<Case>{{INT_MIN, 100000, 0.0f, INT_MIN},
                                           {INT_MIN, 100000, 1.0f, 99999},
                                           {INT_MIN, INT_MAX, 0.5f, -1},
                                           {0, 10, 0.5f, 5},
                                           {7, 7, 0.5f, 7}}) {
        sim::Host host;
        host.world().game.random.Fix(c.fraction);
        EXPECT_EQ(Int(Call(kRandomInt, Arg(c.low), Arg(c.high))), c.pick)
            << c.low << ".." << c.high << " at " << c.fraction;
    }
}

} // namespace
