// StringMap's check of its own structure, for the tests: what each of its
// parts must be between any two of its operations, read in full.
#include "chai/Limits.h"
#include "chai/StringMap.h"

#include "chai/Limits.h"

#include <bit>
#include <string>
#include <vector>

namespace chai {

namespace {

std::string at(const char* what, size_t where) {
    return std::string(what) + " " + std::to_string(where);
}

} // namespace

// An index of a power-of-two number of slots whose filled slots hold
// entries [0, count) once each: a slot's low bits (the mask's) are the
// entry's position plus one and its high bits those of the entry's hash
// under the index's salt, and no empty slot lies between the entry's home
// slot and its own (a look-up, which stops at the first empty slot, finds
// it).
std::string StringMap::index_fault(const Index& index, size_t count) const {
    const size_t capacity = index.capacity;
    if (!std::has_single_bit(capacity) || capacity > kMaxSlots)
        return at("slots not a power of two:", capacity);
    if (count >= capacity)
        return at("index without an empty slot:", count); // a look-up would not end
    const auto mask = static_cast<std::uint32_t>(capacity - 1);
    const std::uint32_t* slots = index.slots.get();
    std::vector<bool> seen(count, false);
    size_t filled = 0;
    for (size_t s = 0; s < capacity; ++s) {
        const std::uint32_t v = slots[s];
        if (v == 0)
            continue;
        ++filled;
        const std::uint32_t position = v & mask;
        if (position == 0 || position > count)
            return at("slot", s) + at(" holds entry", position - 1) + at(" of", count);
        const std::uint32_t entry = position - 1;
        if (seen[entry])
            return at("entry", entry) + " is in the index twice";
        seen[entry] = true;
        const std::uint32_t hash = key_hash(m_entries[entry].first, index.salt);
        if (((v ^ hash) & ~mask) != 0)
            return at("slot", s) + at(" has a tag not of entry", entry);
        for (size_t h = hash & mask; h != s; h = (h + 1) & mask)
            if (slots[h] == 0)
                return at("entry", entry) + at(" in slot", s) + at(" is cut off from its home", h);
    }
    if (filled != count)
        return at("index holds", filled) + at(" entries, not", count);
    return {};
}

std::string StringMap::invariant_fault() const {
    const size_t n = m_entries.size();
    if (m_index.capacity == 0) {
        if (n > kLinearMax)
            return at("no index for entries:", n);
        if (m_rebuild)
            return "a rebuild beside no index";
    } else if (std::string f = index_fault(m_index, n); !f.empty()) {
        return "index in use: " + f;
    }
    if (m_rebuild) {
        // Slots [0, cleared) are cleared first; entries are placed only then,
        // and fewer than all (the piece that places the last ends it).
        const Rebuild& r = *m_rebuild;
        if (r.cleared > r.index.capacity || r.placed > n || (r.placed != 0 && r.placed == n))
            return at("rebuild cleared", r.cleared) + at(" placed", r.placed) + at(" of", n);
        if (r.cleared < r.index.capacity) {
            if (r.placed != 0)
                return at("rebuild placed entries before clearing slot", r.cleared);
            for (size_t s = 0; s < r.cleared; ++s)
                if (r.index.slots[s] != 0)
                    return at("rebuild's cleared slot", s) + " is filled";
        } else if (std::string f = index_fault(r.index, r.placed); !f.empty()) {
            return "index being built: " + f;
        }
    }
    // The order: entries [0, sorted) in strictly increasing key order.
    const size_t sorted = m_sorted.load(std::memory_order_acquire);
    if (sorted > n || m_order.size() < sorted)
        return at("order covers", sorted) + at(" entries of", n);
    std::vector<bool> ordered(sorted, false);
    for (size_t i = 0; i < sorted; ++i) {
        const std::uint32_t e = m_order[i];
        if (e >= sorted || ordered[e])
            return at("order's position", i) + at(" holds entry", e);
        ordered[e] = true;
        if (i > 0 && !KeyLess()(m_entries[m_order[i - 1]].first, m_entries[e].first))
            return at("order out of key order at", i);
    }
    size_t key_bytes = 0;
    size_t key_steps = 0;
    for (size_t i = 0; i < n; ++i) {
        const std::string& key = m_entries[i].first;
        if (const size_t bytes = text_buffer_bytes(key); bytes != 0) {
            key_bytes += bytes;
            key_steps += key.size() / kTextBytesPerStep;
        }
    }
    if (key_bytes != m_key_bytes || key_steps != m_key_steps)
        return at("keys' buffers counted", m_key_bytes) + at(" bytes, hold", key_bytes);
    return {};
}

} // namespace chai
