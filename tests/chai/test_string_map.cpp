// The table behind Maps and object attributes, checked against std::map:
// random inserts, overwrites, erasures and look-ups with a fixed seed, the
// key order after every batch, copies, moves and clear; the first walk's
// sort of keys of every shape, and its charge; walks of one table
// from several threads at once; and keys made to crowd the index under the
// process's hash, as one who knew it would make them.
#include "chai/StringMap.h"

#include "MapKeys.h"
#include "Waits.h"
#include "chai/ChaiScript.h"
#include "chai/Interpreter.h"
#include "chai/Limits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using chai::StringMap;
using chai::Value;
using chai::test::crafted_keys;
using chai::test::Rng;
using chai::test::wait_until;
using Model = std::map<std::string, int>;
using namespace std::string_literals;

// Keys that order and hash awkwardly: the empty key, keys that are prefixes
// of each other, bytes at and above 0x80, a zero byte, keys equal in their
// first eight bytes, and keys far past the string's inline buffer.
std::vector<std::string> key_pool(Rng& rng) {
    std::vector<std::string> keys = {"",
                                     "a",
                                     "ab",
                                     "abc",
                                     "abcdefgh",
                                     "abcdefgh0",
                                     "abcdefghi",
                                     "k1",
                                     "k10",
                                     "k9",
                                     "\x7f",
                                     "\x80",
                                     "\xff",
                                     "\xff\xff",
                                     "a\xff",
                                     "a\x01",
                                     "a\0"s,
                                     "a\0b"s,
                                     "\0"s,
                                     std::string(40, 'x'),
                                     std::string(40, 'x') + "y",
                                     std::string(300, '\xc3')};
    const char alphabet[] = {'a', 'b', 'z', '0', '\0', '\x7f', '\x80', '\xfe', '\xff'};
    for (int i = 0; i < 600; ++i) {
        size_t len = rng.below(10) == 0 ? 9 + rng.below(60) : rng.below(9);
        std::string k;
        for (size_t j = 0; j < len; ++j)
            k += alphabet[rng.below(sizeof alphabet)];
        keys.push_back(k);
    }
    for (int i = 0; i < 400; ++i)
        keys.push_back("k" + std::to_string(i));
    return keys;
}

int int_of(const Value& v) {
    return v.as<int>();
}

// Everything the table tells about its contents agrees with the model, and
// its own structure holds together.
void expect_same(const StringMap& m, const Model& model, const std::string& where) {
    ASSERT_EQ(m.invariant_fault(), "") << where;
    ASSERT_EQ(m.size(), model.size()) << where;
    ASSERT_EQ(m.empty(), model.empty()) << where;
    auto it = model.begin();
    size_t walked = 0;
    for (const auto& [k, v] : m) {
        ASSERT_NE(it, model.end()) << where;
        ASSERT_EQ(k, it->first) << where << " at " << walked;
        ASSERT_EQ(int_of(v), it->second) << where << " key " << k;
        ++it;
        ++walked;
    }
    ASSERT_EQ(walked, model.size()) << where;
    ASSERT_EQ(m.invariant_fault(), "") << where << " (walked)";
    std::set<std::string> unordered;
    for (const auto& e : m.entries())
        unordered.insert(e.first);
    ASSERT_EQ(unordered.size(), model.size()) << where;
}

// Puts keys[i] with the value i in both the table and the model.
void fill_both(StringMap& m, Model& model, const std::vector<std::string>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        m[keys[i]] = Value::make(static_cast<int>(i));
        model[keys[i]] = static_cast<int>(i);
    }
}

TEST(StringMapModel, AgreesWithStdMapThroughRandomChanges) {
    Rng rng(20261215);
    const std::vector<std::string> keys = key_pool(rng);
    StringMap m;
    Model model;
    for (int batch = 0; batch < 400; ++batch) {
        // Batches of different kinds: small ones keep the table around the
        // size where it starts its index, large ones grow it far past it;
        // some only erase, some only add, some walk after every change.
        const size_t kind = rng.below(5);
        const size_t steps = kind == 0 ? 1 + rng.below(4) : 1 + rng.below(200);
        const size_t span = batch % 7 == 0 ? keys.size() : 12 + rng.below(40);
        for (size_t s = 0; s < steps; ++s) {
            const std::string& k = keys[rng.below(span)];
            const int value = static_cast<int>(rng.below(1000000));
            size_t op = rng.below(9);
            if (kind == 1)
                op = 4; // erasures only
            else if (kind == 2)
                op = rng.below(3) == 2 ? 8 : rng.below(2); // additions only
            switch (op) {
            case 0: {
                auto [it, added] = m.emplace(k, Value::make(value));
                auto [mit, madded] = model.emplace(k, value);
                ASSERT_EQ(added, madded) << "emplace " << k;
                ASSERT_EQ(it->first, k);
                ASSERT_EQ(int_of(it->second), mit->second) << "emplace keeps the old value";
                break;
            }
            case 1:
            case 2:
                m[k] = Value::make(value);
                model[k] = value;
                break;
            case 3: {
                auto [it, added] = m.try_emplace(k);
                ASSERT_EQ(added, model.count(k) == 0) << "try_emplace " << k;
                if (added) {
                    ASSERT_TRUE(it->second.is_undef());
                    it->second = Value::make(value);
                    model[k] = value;
                }
                break;
            }
            case 4:
            case 5:
                ASSERT_EQ(m.erase(k), model.erase(k)) << "erase " << k;
                break;
            case 8: {
                // A look-up that misses, then the entry added with the
                // hash it computed and the key moved in.
                const std::uint32_t hash = chai::key_hash(k);
                auto it = m.find(k, hash);
                ASSERT_EQ(it == m.end(), model.count(k) == 0) << "find " << k;
                if (it == m.end()) {
                    std::string moved = k;
                    auto added = m.add_absent(std::move(moved), hash, Value::make(value));
                    ASSERT_EQ(added->first, k);
                    ASSERT_EQ(int_of(added->second), value);
                } else {
                    it->second = Value::make(value);
                }
                model[k] = value;
                break;
            }
            default: {
                auto it = m.find(k);
                auto mit = model.find(k);
                ASSERT_EQ(it == m.end(), mit == model.end()) << "find " << k;
                ASSERT_EQ(m.count(k), model.count(k));
                ASSERT_EQ(m.contains(k), mit != model.end());
                if (mit != model.end()) {
                    ASSERT_EQ(it->first, k);
                    ASSERT_EQ(int_of(it->second), mit->second);
                    // Written through the found entry.
                    it->second = Value::make(value);
                    mit->second = value;
                }
                break;
            }
            }
            if (kind == 3) {
                ASSERT_NO_FATAL_FAILURE(expect_same(
                    m, model, "batch " + std::to_string(batch) + " step " + std::to_string(s)));
            }
        }
        ASSERT_NO_FATAL_FAILURE(expect_same(m, model, "batch " + std::to_string(batch)));
        if (batch % 10 == 3) {
            StringMap copy(m);
            ASSERT_NO_FATAL_FAILURE(expect_same(copy, model, "copy"));
            StringMap assigned;
            assigned["left over"] = Value::make(1);
            assigned = m;
            ASSERT_NO_FATAL_FAILURE(expect_same(assigned, model, "assigned copy"));
            // The copy is a table of its own.
            copy.clear();
            copy["only in the copy"] = Value::make(2);
            ASSERT_NO_FATAL_FAILURE(expect_same(m, model, "after changing the copy"));
            StringMap moved(std::move(assigned));
            ASSERT_NO_FATAL_FAILURE(expect_same(moved, model, "moved"));
            m = std::move(moved);
            ASSERT_NO_FATAL_FAILURE(expect_same(m, model, "moved back"));
        }
        if (batch % 97 == 96) {
            m.clear();
            model.clear();
            ASSERT_NO_FATAL_FAILURE(expect_same(m, model, "cleared"));
        }
    }
}

// Erasures and additions between walks take each way of keeping the order:
// mended in place, dropped and sorted anew, new keys merged in, and an
// erasure that moves a key not yet in the order.
TEST(StringMapModel, KeepsKeyOrderAcrossErasuresAndAdditionsBetweenWalks) {
    struct Case {
        const char* name;
        int erase_every; // erase one key per this many steps (0: none)
        int add_every;   // add one key per this many steps (0: none)
        int walk_every;  // walk per this many steps
    };
    const Case cases[] = {
        {"erase, walk", 1, 0, 1},
        {"many erasures, one walk", 1, 0, 60},
        {"add, walk", 0, 1, 1},
        {"erase and add, walk", 1, 1, 1},
        {"erase and add, rare walk", 1, 1, 25},
        {"add twice, erase, walk", 1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rng rng(7);
        StringMap m;
        Model model;
        for (int i = 0; i < 300; ++i) {
            std::string k = "key" + std::to_string(rng.below(100000));
            m[k] = Value::make(i);
            model[k] = i;
        }
        ASSERT_NO_FATAL_FAILURE(expect_same(m, model, "start"));
        for (int step = 1; step <= 240; ++step) {
            if (c.erase_every && step % c.erase_every == 0 && !model.empty()) {
                auto mit = model.begin();
                std::advance(mit, static_cast<long>(rng.below(model.size())));
                ASSERT_EQ(m.erase(mit->first), 1u);
                model.erase(mit);
            }
            if (c.add_every && step % c.add_every == 0) {
                std::string k = "new" + std::to_string(rng.below(100000));
                m[k] = Value::make(-step);
                model[k] = -step;
            }
            if (step % c.walk_every == 0) {
                ASSERT_NO_FATAL_FAILURE(expect_same(m, model, "step " + std::to_string(step)));
            }
        }
        ASSERT_NO_FATAL_FAILURE(expect_same(m, model, "end"));
    }
}

// Keys of every length up to past three words that differ from another in
// one byte only, at each place (the comparison reads keys a word or a
// piece at a time): each is found as itself and never as its neighbour,
// in tables searched in place and in tables with a hash index.
TEST(StringMapModel, KeysDifferingInOneByteAreToldApart) {
    for (size_t len = 0; len <= 40; ++len) {
        const std::string base(len, 'a');
        std::vector<std::string> keys = {base};
        for (size_t at = 0; at < len; ++at)
            for (char c : {'b', '\0', '\xff'}) {
                std::string k = base;
                k[at] = c;
                keys.push_back(k);
            }
        keys.push_back(base + "a");
        if (len > 0)
            keys.push_back(base.substr(1));
        for (size_t stride : {2u, 5u}) {
            // Every stride-th key in (the others are looked up and missed);
            // with stride 5 short keys make tables searched in place.
            StringMap m;
            for (size_t i = 0; i < keys.size(); i += stride)
                m[keys[i]] = Value::make(static_cast<int>(i));
            for (size_t i = 0; i < keys.size(); ++i) {
                auto it = m.find(keys[i]);
                if (i % stride == 0) {
                    ASSERT_NE(it, m.end()) << "length " << len << " key " << i;
                    EXPECT_EQ(it->first, keys[i]);
                    EXPECT_EQ(int_of(it->second), static_cast<int>(i));
                } else {
                    EXPECT_EQ(it, m.end()) << "length " << len << " key " << i;
                }
            }
        }
    }
}

TEST(StringMapModel, EmptyTablesAndTheEmptyKey) {
    StringMap m;
    EXPECT_EQ(m.begin(), m.end());
    EXPECT_EQ(m.find(""), m.end());
    EXPECT_EQ(m.erase(""), 0u);
    m[""] = Value::make(1);
    EXPECT_EQ(m.count(""), 1u);
    EXPECT_EQ(m.begin()->first, "");
    EXPECT_EQ(m.erase(""), 1u);
    EXPECT_EQ(m.begin(), m.end());
    EXPECT_TRUE(m.empty());
    const StringMap copy(m);
    EXPECT_EQ(copy.begin(), copy.end());
}

// Tables filled to just below, at and just past the sizes where their
// storage grows (4, 8, 16, ... entries) and where the hash index starts:
// erasing the last entry, the first and one from the middle (the last moves
// into its place) and adding again keep every entry; copies and moves carry
// them all.
TEST(StringMapModel, EntriesSurviveAtEveryStorageBoundary) {
    for (size_t n :
         {1u, 3u, 4u, 5u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 32u, 33u, 64u, 65u, 1024u, 1025u}) {
        const std::string where = "size " + std::to_string(n);
        StringMap m;
        Model model;
        for (size_t i = 0; i < n; ++i) {
            m["k" + std::to_string(i)] = Value::make(static_cast<int>(i));
            model["k" + std::to_string(i)] = static_cast<int>(i);
        }
        ASSERT_NO_FATAL_FAILURE(expect_same(m, model, where));
        for (const std::string& k :
             {"k" + std::to_string(n - 1), "k0"s, "k" + std::to_string(n / 2)}) {
            ASSERT_EQ(m.erase(k), model.erase(k)) << where << " erase " << k;
            ASSERT_NO_FATAL_FAILURE(expect_same(m, model, where + " without " + k));
        }
        for (size_t i = 0; i < n; i += 2) {
            m["k" + std::to_string(i)] = Value::make(-static_cast<int>(i));
            model["k" + std::to_string(i)] = -static_cast<int>(i);
        }
        ASSERT_NO_FATAL_FAILURE(expect_same(m, model, where + " refilled"));
        StringMap copy(m);
        ASSERT_NO_FATAL_FAILURE(expect_same(copy, model, where + " copy"));
        StringMap moved(std::move(copy));
        ASSERT_NO_FATAL_FAILURE(expect_same(moved, model, where + " moved"));
        EXPECT_TRUE(copy.empty()) << where;
        copy["again"] = Value::make(1);
        EXPECT_EQ(copy.size(), 1u) << where;
    }
}

// Several threads walk one table that nothing changes meanwhile; the first
// walk after each change builds the order, and all must see the same one.
TEST(StringMapThreads, WalksFromSeveralThreadsSeeOneOrder) {
    StringMap m;
    Model model;
    Rng rng(99);
    for (int round = 0; round < 30; ++round) {
        for (int i = 0; i < 200; ++i) {
            std::string k = std::to_string(rng.below(1000000));
            m[k] = Value::make(i);
            model[k] = i;
        }
        if (round % 3 == 2) {
            for (int i = 0; i < 20 && !model.empty(); ++i) {
                auto mit = model.begin();
                std::advance(mit, static_cast<long>(rng.below(model.size())));
                m.erase(mit->first);
                model.erase(mit);
            }
        }
        std::vector<std::string> expected;
        for (auto& [k, v] : model)
            expected.push_back(k);
        std::atomic<int> ready{0};
        std::atomic<int> wrong{0};
        const StringMap& shared = m;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                ready.fetch_add(1);
                if (!wait_until([&] { return ready.load() == 4; }))
                    wrong.fetch_add(1); // the others never came
                std::vector<std::string> seen;
                for (auto& [k, v] : shared)
                    seen.push_back(k);
                if (seen != expected)
                    wrong.fetch_add(1);
            });
        for (auto& t : threads)
            t.join();
        ASSERT_EQ(wrong.load(), 0) << "round " << round;
    }
}

// --- The first walk's sort ------------------------------------------------------

// The first walk of a table puts all its keys in order by their bytes, eight
// at a time, taking each group of keys that agree in a word again on the
// next. Groups large and small, at and beside every word boundary: keys that
// share a beginning of 0 to 100 bytes, keys that are the start of others
// (each longer by a zero byte, across two words), and bytes 0x00, 0x01, 0x7f,
// 0x80 and 0xff in every place, inserted in a scrambled order.
TEST(StringMapOrder, TheFirstWalkOrdersKeysOfEveryShape) {
    const size_t shared[] = {0, 1, 7, 8, 9, 15, 16, 17, 24, 100};
    const char bytes[] = {'\0', '\x01', 'a', '\x7f', '\x80', '\xff'};
    for (size_t len : shared) {
        SCOPED_TRACE("keys sharing " + std::to_string(len) + " bytes");
        Rng rng(len + 1);
        const std::string head(len, 'p');
        std::set<std::string> keys;
        for (size_t z = 0; z <= 17; ++z) // the head, then the head and zero bytes
            keys.insert(head + std::string(z, '\0'));
        while (keys.size() < 2000) {
            std::string k = head;
            for (size_t n = rng.below(20); n > 0; --n)
                k += bytes[rng.below(sizeof bytes)];
            keys.insert(k);
        }
        std::vector<std::string> scrambled(keys.begin(), keys.end());
        for (size_t i = scrambled.size(); i > 1; --i)
            std::swap(scrambled[i - 1], scrambled[rng.below(i)]);
        StringMap m;
        Model model;
        fill_both(m, model, scrambled);
        ASSERT_NO_FATAL_FAILURE(expect_same(m, model, "first walk"));
    }
}

// Ordering a table for its first walk is work of the run: the first walk
// costs steps the second (the order kept) does not, and a run whose step
// budget is spent within the sort ends there; the table is walked in order
// afterwards all the same.
TEST(StringMapOrder, TheFirstWalkIsChargedToTheRun) {
    const int count = 20000;
    chai::ChaiScript engine;
    engine.add(chai::fun([]() {
                   return static_cast<std::int64_t>(chai::MemoryScope::current()->run->steps);
               }),
               "steps_now");
    engine.eval("var m = Map(); var again = Map()\n"
                "for (var i = 0; i < " +
                std::to_string(count) +
                "; ++i) {\n"
                "  m[\"object_\" + to_string(i)] = i; again[\"object_\" + to_string(i)] = i }");
    const auto walk_steps = [&] {
        return engine.eval<std::int64_t>(
            "{ var s0 = steps_now(); for (x : m) { break }; steps_now() - s0 }");
    };
    const std::int64_t first = walk_steps();
    const std::int64_t second = walk_steps();
    EXPECT_GE(first - second, count / 2) << first << " " << second;

    chai::Limits limits;
    limits.max_steps = static_cast<std::uint64_t>(second) + 1000;
    engine.set_limits(limits);
    try {
        engine.eval("for (x : again) { break }");
        FAIL() << "the first walk ended within a budget its sort does not fit";
    } catch (const chai::exception::budget_error& e) {
        EXPECT_EQ(e.reason, "Run budget exceeded (" + std::to_string(limits.max_steps) + " steps)");
    }
    engine.set_limits(chai::Limits{});
    EXPECT_TRUE(engine.eval<bool>(R"(
        var last = ""; var ordered = true; var n = 0
        for (x : again) { if (n > 0 && !(last < x.first)) { ordered = false } last = x.first; ++n }
        ordered && n == )" + std::to_string(count)));
}

// --- Keys made to crowd the index ---------------------------------------------

// 4,000 keys agreeing in the low 11 bits of their hash: in an index of
// 8,192 slots they fall on 4 home slots.
const std::vector<std::string>& crowding_keys() {
    static const std::vector<std::string> keys = [] {
        std::uint64_t next = 0;
        return crafted_keys(
            4000, 0x7ff, [](size_t) { return 0u; }, next);
    }();
    return keys;
}

// The steps a script takes to do `work` with `keys` (a Vector of strings
// named ks) and `others` (named qs) after `setup`, read around it.
std::uint64_t steps_of(const std::vector<std::string>& keys, const std::vector<std::string>& others,
                       const std::string& setup, const std::string& work) {
    chai::ChaiScript engine;
    const auto to_vector = [](const std::vector<std::string>& v) {
        chai::Vector out;
        for (const auto& k : v)
            out.push_back(chai::Value::make(k));
        return out;
    };
    engine.add(chai::fun([&] { return to_vector(keys); }), "keys");
    engine.add(chai::fun([&] { return to_vector(others); }), "others");
    engine.add(chai::fun([]() {
                   return static_cast<std::int64_t>(chai::MemoryScope::current()->run->steps);
               }),
               "steps_now");
    return static_cast<std::uint64_t>(
        engine.eval<std::int64_t>("var ks = keys(); var qs = others(); " + setup +
                                  "\nvar s0 = steps_now();\n" + work + "\nsteps_now() - s0"));
}

// The table given crowding keys takes a hash of its own, and finds, erases
// and walks them as it does ordinary keys.
TEST(StringMapCrowding, CraftedKeysAreFoundErasedAndWalked) {
    const std::vector<std::string>& keys = crowding_keys();
    StringMap m;
    Model model;
    fill_both(m, model, keys);
    ASSERT_NO_FATAL_FAILURE(expect_same(m, model, "filled"));
    for (size_t i = 0; i < keys.size(); i += 3) {
        ASSERT_EQ(m.erase(keys[i]), 1u) << keys[i];
        model.erase(keys[i]);
    }
    ASSERT_NO_FATAL_FAILURE(expect_same(m, model, "after erasures"));
    StringMap copy(m);
    for (size_t i = 0; i < keys.size(); i += 3)
        copy[keys[i]] = Value::make(-1);
    EXPECT_EQ(copy.size(), keys.size());
    ASSERT_NO_FATAL_FAILURE(expect_same(m, model, "the copy grew apart"));
}

// Filling a Map with the crafted keys takes about the steps ordinary keys
// of the same form take: a few times theirs at most, where a table that
// kept its crowded index would walk runs of thousands of slots for every
// key (and count them).
TEST(StringMapCrowding, CraftedKeysCostAboutWhatOrdinaryOnesCost) {
    const std::vector<std::string>& crafted = crowding_keys();
    std::vector<std::string> ordinary;
    for (size_t i = 0; i < crafted.size(); ++i)
        ordinary.push_back("c" + std::to_string(i));
    const std::string fill = "var m = Map(); for (k : ks) { m[k] = 1 } for (k : ks) { m[k] += 1 }";
    const std::uint64_t of_crafted = steps_of(crafted, {}, "", fill);
    const std::uint64_t of_ordinary = steps_of(ordinary, {}, "", fill);
    EXPECT_LE(of_crafted, 2 * of_ordinary) << of_ordinary;
}

// Keys whose home slots follow each other fill one run of 1,500 slots of
// an index of 4,096 without any insertion walking far; a look-up of a
// missing key whose home is the run's first slot walks all of it, and
// counts a step per kSlotsPerStep slots, so such look-ups are bounded by
// the step budget like any other work.
TEST(StringMapCrowding, LongWalksCountAsSteps) {
    const size_t run = 1500;
    const size_t lookups = 200;
    std::uint64_t next = 0;
    const std::vector<std::string> keys = crafted_keys(
        run, 0xfff, [](size_t i) { return static_cast<std::uint32_t>(i); }, next);
    const std::vector<std::string> missing = crafted_keys(
        lookups, 0xfff, [](size_t) { return 0u; }, next);
    const std::uint64_t steps = steps_of(keys, missing, "var m = Map(); for (k : ks) { m[k] = 1 }",
                                         "for (q : qs) { m.count(q) }");
    EXPECT_GE(steps, lookups * (run / StringMap::kSlotsPerStep));
}

} // namespace
