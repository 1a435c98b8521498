#include "chai/MapEntries.h"

#include "chai/Limits.h"

#include <algorithm>
#include <bit>
#include <new>

namespace chai {

namespace {

MapEntry* new_block(size_t entries) {
    return static_cast<MapEntry*>(::operator new(entries * sizeof(MapEntry)));
}

void free_block(MapEntry* block) noexcept {
    ::operator delete(static_cast<void*>(block));
}

} // namespace

MapEntries::MapEntries(const MapEntries& o) {
    if (o.m_size == 0)
        return;
    // Blocks as the original has them, filled in order; a copy that fails
    // part way holds what it made so far, which release() frees. Each entry
    // is a step of the run that copies (charge_steps), counted a piece of
    // kBlock entries at a time as the copy goes: a copy of a large table
    // looks at the run's bounds and its stop as it goes, and one that ends
    // part way has made no more than a piece past its bound.
    try {
        m_first = new_block(o.m_first_capacity);
        m_first_capacity = o.m_first_capacity;
        m_rest.reserve(o.m_rest.size());
        for (size_t i = 0; i < o.m_size; ++i) {
            if (i % kBlock == 0)
                charge_steps(std::min(kBlock, o.m_size - i));
            if (i >= kBlock && std::has_single_bit(i))
                m_rest.push_back(new_block(i)); // block r starts at kBlock << r
            ::new (static_cast<void*>(&(*this)[i])) MapEntry(o[i]);
            ++m_size;
        }
    } catch (...) {
        release();
        throw;
    }
}

size_t MapEntries::growth_bytes() const noexcept {
    if (m_size < capacity())
        return 0;
    if (m_first_capacity < kBlock)
        return (m_first_capacity < 4 ? 4 : m_first_capacity * 2) * sizeof(MapEntry);
    const size_t list =
        m_rest.size() == m_rest.capacity() ? (m_rest.empty() ? 4 : 2 * m_rest.size()) : 0;
    return (kBlock << m_rest.size()) * sizeof(MapEntry) + list * sizeof(MapEntry*);
}

size_t MapEntries::reserve_one() {
    if (m_size < capacity())
        return 0;
    if (m_first_capacity < kBlock) {
        // The first block grows to twice its size: its entries move over.
        const size_t grown = m_first_capacity < 4 ? 4 : m_first_capacity * 2;
        MapEntry* block = new_block(grown);
        for (size_t i = 0; i < m_size; ++i) {
            ::new (static_cast<void*>(block + i)) MapEntry(std::move(m_first[i]));
            m_first[i].~MapEntry();
        }
        free_block(m_first);
        m_first = block;
        m_first_capacity = static_cast<std::uint32_t>(grown);
        return m_size;
    }
    // A block as large as all the table holds; the list of blocks grows
    // first, so that a failure leaves nothing half made.
    if (m_rest.size() == m_rest.capacity())
        m_rest.reserve(m_rest.empty() ? 4 : 2 * m_rest.size());
    m_rest.push_back(new_block(kBlock << m_rest.size()));
    return 0;
}

void MapEntries::release() noexcept {
    const size_t in_first = m_size < kBlock ? m_size : kBlock;
    for (size_t i = 0; i < in_first; ++i)
        m_first[i].~MapEntry();
    for (size_t r = 0; r < m_rest.size(); ++r) {
        const size_t from = kBlock << r;
        const size_t to = std::min<size_t>(m_size, from * 2);
        for (size_t i = from; i < to; ++i)
            m_rest[r][i - from].~MapEntry();
        free_block(m_rest[r]);
    }
    m_size = 0;
    if (!m_rest.empty())
        std::vector<MapEntry*>().swap(m_rest);
    free_block(m_first);
    m_first = nullptr;
    m_first_capacity = 0;
}

} // namespace chai
