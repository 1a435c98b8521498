// A Map that grows large does a bounded amount of work in every single
// insertion and erasure: its entries are never moved to a larger buffer and
// its index is rebuilt a piece per change. Counted, not timed: the work
// each change reports (entries moved or placed, slots cleared) against
// kMaxChangeWork, with ordinary keys and with keys made to crowd the index
// under the process's hash at a large size; the table agrees with std::map
// through rebuilds, erasures during them and copies taken halfway; and the
// bytes it reports for the memory budget are never below what it really
// holds.
#include "chai/HeapCount.h"
#include "chai/StringMap.h"

#include "MapKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using chai::StringMap;
using chai::Value;
using chai::test::keys_where;
using chai::test::Rng;
using Model = std::map<std::string, int>;

// Everything the table tells about its contents agrees with the model, and
// its own structure holds together.
void expect_same(const StringMap& m, const Model& model, const std::string& where) {
    ASSERT_EQ(m.invariant_fault(), "") << where;
    ASSERT_EQ(m.size(), model.size()) << where;
    auto it = model.begin();
    for (const auto& [k, v] : m) {
        ASSERT_NE(it, model.end()) << where;
        ASSERT_EQ(k, it->first) << where;
        ASSERT_EQ(v.as<int>(), it->second) << where << " key " << k;
        ++it;
    }
    ASSERT_EQ(it, model.end()) << where;
    ASSERT_EQ(m.invariant_fault(), "") << where << " (walked)";
    for (const auto& [k, v] : model) {
        const auto found = m.find(k);
        ASSERT_NE(found, m.end()) << where << " key " << k;
        ASSERT_EQ(found->second.as<int>(), v) << where << " key " << k;
    }
}

// Index sizes up to this many slots are covered by crafted keys below: a key
// whose hash has its low 19 bits under kBand has its home slot among the
// first kBand slots of every index of up to 2^19 slots.
constexpr std::uint32_t kCraftMask = (1u << 19) - 1;
constexpr size_t kBand = 64;

std::vector<std::string> band_keys(size_t count) {
    std::uint64_t next = 0;
    return keys_where(
        count, [](std::uint32_t hash, size_t) { return (hash & kCraftMask) < kBand; }, next);
}

struct GrowthCase {
    const char* name;
    size_t ordinary_before; // ordinary keys added first
    // Where the crafted keys go in: at once after ordinary_before keys, or
    // at the first insertion after that finding a rebuild under way.
    bool during_rebuild;
    size_t crafted;
};

// Keys in each case: ordinary ones fill the table up to it.
constexpr size_t kKeys = 300000;

// The crowding cases add the crafted keys to a table
// far past the size whose index is built at once: once with no rebuild
// under way (the table must rebuild its index under a hash of its own, a
// piece at a time) and once halfway through a rebuild that keeps the
// table's hash (which must start over under a new one).
const GrowthCase kGrowthCases[] = {
    {"ordinary keys", kKeys, false, 0},
    {"crafted keys into a settled index", 70000, false, 600},
    {"crafted keys into a rebuild under way", 90000, true, 600},
};

TEST(MapGrowth, NoSingleChangeDoesMoreThanBoundedWork) {
    const std::vector<std::string> crafted = band_keys(600);
    for (const GrowthCase& c : kGrowthCases) {
        SCOPED_TRACE(c.name);
        StringMap m;
        size_t most = 0;
        size_t made = 0;
        const auto add = [&](const std::string& k) {
            ASSERT_TRUE(m.emplace(k, Value()).second) << k;
            most = std::max(most, m.last_change_work());
        };
        const auto add_ordinary = [&](size_t count) {
            for (size_t i = 0; i < count; ++i)
                add("k" + std::to_string(made++));
        };
        ASSERT_NO_FATAL_FAILURE(add_ordinary(c.ordinary_before));
        if (c.crafted != 0) {
            if (c.during_rebuild) {
                while (!m.rebuilding())
                    ASSERT_NO_FATAL_FAILURE(add_ordinary(1));
            } else {
                ASSERT_FALSE(m.rebuilding()) << "the case needs a settled index";
            }
            bool rebuilt = false;
            for (size_t i = 0; i < c.crafted; ++i) {
                ASSERT_NO_FATAL_FAILURE(add(crafted[i]));
                rebuilt = rebuilt || m.rebuilding();
            }
            // Without a growth due, only the crowding starts a rebuild.
            if (!c.during_rebuild) {
                EXPECT_TRUE(rebuilt);
            }
            ASSERT_EQ(m.invariant_fault(), "") << "after the crafted keys";
        }
        ASSERT_NO_FATAL_FAILURE(add_ordinary(kKeys - m.size()));
        EXPECT_LE(most, StringMap::kMaxChangeWork) << "insertions";
        // Erasures in random order, through the rebuilds they take part in.
        std::vector<std::string> keys;
        for (const auto& e : m.entries())
            keys.push_back(e.first);
        ASSERT_EQ(keys.size(), kKeys);
        Rng rng(52);
        for (size_t i = keys.size(); i > 1; --i)
            std::swap(keys[i - 1], keys[rng.below(i)]);
        most = 0;
        for (size_t i = 0; i < keys.size() / 2; ++i) {
            ASSERT_EQ(m.erase(keys[i]), 1u) << keys[i];
            most = std::max(most, m.last_change_work());
        }
        EXPECT_LE(most, StringMap::kMaxChangeWork) << "erasures";
        ASSERT_EQ(m.invariant_fault(), "") << "after the erasures";
        for (size_t i = 0; i < keys.size(); ++i)
            ASSERT_EQ(m.count(keys[i]), i < keys.size() / 2 ? 0u : 1u) << keys[i];
    }
}

// A rebuild goes on for many changes, its index beside the one in use: one
// that ended within the change that started it would be a build at once.
TEST(MapGrowth, ALargeIndexIsRebuiltOverManyChanges) {
    StringMap m;
    size_t started = 0;
    size_t longest = 0;
    size_t changes = 0;
    for (size_t i = 0; i < 100000; ++i) {
        m.emplace("k" + std::to_string(i), Value());
        if (m.rebuilding()) {
            if (changes++ == 0)
                ++started;
        } else {
            longest = std::max(longest, changes);
            changes = 0;
        }
    }
    EXPECT_GE(started, 4u);
    // Clearing the 2^17 slots of the index a table of 100,000 keys grows
    // into on its way alone takes 2^17 / kClearPerChange changes.
    EXPECT_GE(longest, (size_t{1} << 17) / StringMap::kClearPerChange);
}

// Random insertions, erasures, look-ups and walks over 12,000 keys, through
// several rebuilds, with copies taken halfway through one and changed apart
// from the original: all agree with std::map, and the table's structure
// (the index being built too) holds together after erasures during a
// rebuild.
TEST(MapGrowth, AgreesWithStdMapThroughRebuilds) {
    Rng rng(20261216);
    StringMap m;
    Model model;
    size_t erased_while_rebuilding = 0;
    size_t copied_while_rebuilding = 0;
    for (int step = 0; step < 120000; ++step) {
        const std::string k = "key" + std::to_string(rng.below(step < 60000 ? 12000 : 20000));
        const int value = static_cast<int>(rng.below(1000000));
        switch (rng.below(10)) {
        case 0:
        case 1: {
            const bool rebuilding = m.rebuilding();
            const size_t erased = m.erase(k);
            ASSERT_EQ(erased, model.erase(k)) << k;
            if (rebuilding && erased != 0 && erased_while_rebuilding++ % 8 == 0) {
                // Both indexes, the one in use and the one being built,
                // followed the erasure (a look-up reads only the first).
                ASSERT_EQ(m.invariant_fault(), "") << "erased " << k << " at step " << step;
            }
            break;
        }
        case 2: {
            auto it = m.find(k);
            ASSERT_EQ(it == m.end(), model.count(k) == 0) << k;
            break;
        }
        default:
            m[k] = Value::make(value);
            model[k] = value;
            break;
        }
        if (step % 4999 == 0) {
            ASSERT_NO_FATAL_FAILURE(expect_same(m, model, "step " + std::to_string(step)));
        }
        if (m.rebuilding() && rng.below(2000) == 0) {
            ++copied_while_rebuilding;
            StringMap copy(m);
            Model copy_model = model;
            for (int i = 0; i < 3000; ++i) {
                const std::string c = "copy" + std::to_string(rng.below(5000));
                if (i % 3 == 0) {
                    ASSERT_EQ(copy.erase(c), copy_model.erase(c));
                } else {
                    copy[c] = Value::make(i);
                    copy_model[c] = i;
                }
            }
            ASSERT_NO_FATAL_FAILURE(expect_same(copy, copy_model, "copy"));
            ASSERT_NO_FATAL_FAILURE(expect_same(m, model, "original beside its copy"));
        }
    }
    ASSERT_NO_FATAL_FAILURE(expect_same(m, model, "end"));
    EXPECT_GT(erased_while_rebuilding, 100u);
    EXPECT_GT(copied_while_rebuilding, 0u);
}

// What the table reports holding for the memory budget is never below what
// it has really allocated for its entries and indexes, at any point of its
// growth and its rebuilds (keys short enough to need no buffer of their
// own, values sharing one box: what is left is the table's own).
TEST(MapGrowth, ReportedBytesAreNeverBelowWhatItHolds) {
    const Value shared = Value::make(1);
    chai::HeapWatch watch;
    const std::int64_t before = watch.counts().live;
    StringMap m;
    std::int64_t worst =
        std::numeric_limits<std::int64_t>::min(); // real bytes beyond those reported
    bool rebuilt = false;
    for (size_t i = 0; i < 60000; ++i) {
        m.emplace("k" + std::to_string(i), shared);
        if (i % 5 == 4)
            m.erase("k" + std::to_string(i - 2));
        rebuilt = rebuilt || m.rebuilding();
        // The allocator rounds each block up a little: 16 bytes a block of
        // entries and an index at most (fewer blocks than this).
        const auto rounding =
            static_cast<std::int64_t>(16 * (m.size() / chai::MapEntries::kBlock + 3));
        worst = std::max(worst, watch.counts().live - before -
                                    static_cast<std::int64_t>(m.heap_bytes()) - rounding);
    }
    EXPECT_TRUE(rebuilt);
    EXPECT_LE(worst, 0);
}

// The same with keys of their own buffers: each erasure of a long key
// moves the last entry, a short key, into its place, and what the table
// reports still covers every buffer it holds (a short key moved onto a long
// one's string would keep that string's buffer, counted no more).
TEST(MapGrowth, ReportedBytesCoverKeysMovedOntoErasedOnes) {
    const Value shared = Value::make(1);
    chai::HeapWatch watch;
    const std::int64_t before = watch.counts().live;
    StringMap m;
    std::int64_t worst = std::numeric_limits<std::int64_t>::min();
    for (size_t i = 0; i < 3000; ++i) {
        {
            const std::string long_key = std::string(40 + i % 200, 'L') + std::to_string(i);
            m.emplace(long_key, shared);
            m.emplace("s" + std::to_string(i), shared);
            ASSERT_EQ(m.erase(long_key), 1u);
        }
        const auto rounding =
            static_cast<std::int64_t>(16 * (m.size() / chai::MapEntries::kBlock + 3));
        worst = std::max(worst, watch.counts().live - before -
                                    static_cast<std::int64_t>(m.heap_bytes()) - rounding);
    }
    EXPECT_LE(worst, 0);
    ASSERT_EQ(m.invariant_fault(), "");
}

} // namespace
