// The table's check of its own structure finds each way its parts can be
// spoiled: a table in good order passes, and one spoiled on purpose is
// reported with what is wrong.
#include "chai/StringMap.h"

#include "chai/Value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace chai {

// Spoils a table's parts for the check below.
struct StringMapTamper {
    StringMap& m;
    std::uint32_t* slots() { return m.m_index.slots.get(); }
    std::size_t capacity() const { return m.m_index.capacity; }
    std::uint32_t mask() const { return static_cast<std::uint32_t>(capacity() - 1); }
    // The first filled slot.
    std::size_t filled() {
        for (std::size_t s = 0; s < capacity(); ++s)
            if (slots()[s] != 0)
                return s;
        return capacity();
    }
    // A filled slot the next of which is empty: no entry lies past it in
    // its run of filled slots.
    std::size_t filled_last() {
        for (std::size_t s = 0; s < capacity(); ++s)
            if (slots()[s] != 0 && slots()[(s + 1) & mask()] == 0)
                return s;
        return capacity();
    }
    // The first empty slot after slot `from`.
    std::size_t empty_after(std::size_t from) {
        std::size_t s = (from + 1) & mask();
        while (slots()[s] != 0)
            s = (s + 1) & mask();
        return s;
    }
    std::vector<std::uint32_t>& order() { return m.m_order; }
    std::size_t& key_bytes() { return m.m_key_bytes; }
};

} // namespace chai

namespace {

using chai::StringMap;
using chai::StringMapTamper;

// A table with an index, its order built, its longer keys in buffers of
// their own.
void Fill(StringMap& m) {
    for (int i = 0; i < 200; ++i)
        m[(i % 3 == 0 ? std::string(40, 'x') : std::string()) + "k" + std::to_string(i)] =
            chai::Value::make(i);
    for (auto& e : m)
        (void)e;
}

TEST(StringMapCheck, FindsEachWayTheTableIsSpoiled) {
    struct Case {
        const char* name;
        std::function<void(StringMapTamper&)> spoil;
        const char* found; // a part of the fault reported
    };
    const Case cases[] = {
        {"an entry lost from the index", [](StringMapTamper& t) { t.slots()[t.filled_last()] = 0; },
         "entries, not"},
        {"an entry in the index twice",
         [](StringMapTamper& t) { t.slots()[t.empty_after(t.filled())] = t.slots()[t.filled()]; },
         "twice"},
        {"a slot naming no entry", [](StringMapTamper& t) { t.slots()[t.filled()] |= t.mask(); },
         "holds entry"},
        {"a slot's tag changed", [](StringMapTamper& t) { t.slots()[t.filled()] ^= t.mask() + 1; },
         "tag not of entry"},
        {"the order out of key order",
         [](StringMapTamper& t) { std::swap(t.order()[0], t.order()[1]); }, "key order"},
        {"the keys' buffers miscounted", [](StringMapTamper& t) { t.key_bytes() += 1; },
         "keys' buffers counted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringMap m;
        Fill(m);
        ASSERT_EQ(m.invariant_fault(), "");
        StringMapTamper t{m};
        ASSERT_GT(t.capacity(), 0u);
        c.spoil(t);
        const std::string fault = m.invariant_fault();
        EXPECT_NE(fault.find(c.found), std::string::npos) << fault;
    }
}

} // namespace
