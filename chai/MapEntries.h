// The engine's own: included only inside chai/ and by the engine's own checks.
// The entries of a StringMap by position, in blocks that stay where they are
// once made: a table that grows never moves the entries it holds, so no
// single insertion copies a large table's entries to a new buffer.
//
// A small table has one block, which grows by doubling (moving its entries,
// kBlock / 2 of them at most) until it holds kBlock entries; past that, a
// full table takes a block as large as all it holds, so that its room
// doubles as a vector's does (the blocks' pages are touched only as
// entries fill them) while the list of blocks stays a few pointers long.
// Block r of that list holds positions [kBlock << r, kBlock << (r + 1)).
#pragma once

#include "chai/Value.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace chai {

// One element: the key and its value.
struct MapEntry {
    MapEntry(std::string&& key, Value&& value) : first(std::move(key)), second(std::move(value)) {}
    std::string first;
    Value second;
};

class MapEntries {
public:
    static constexpr unsigned kShift = 10;
    // Entries in the first block once the table has more than one.
    static constexpr size_t kBlock = size_t{1} << kShift;

    MapEntries() = default;
    MapEntries(const MapEntries& o);
    MapEntries(MapEntries&& o) noexcept
        : m_first(std::exchange(o.m_first, nullptr)), m_rest(std::move(o.m_rest)),
          m_size(std::exchange(o.m_size, 0)),
          m_first_capacity(std::exchange(o.m_first_capacity, 0)) {
        o.m_rest.clear();
    }
    MapEntries& operator=(MapEntries&& o) noexcept {
        if (this != &o) {
            clear();
            m_first = std::exchange(o.m_first, nullptr);
            m_rest = std::move(o.m_rest);
            o.m_rest.clear();
            m_size = std::exchange(o.m_size, 0);
            m_first_capacity = std::exchange(o.m_first_capacity, 0);
        }
        return *this;
    }
    MapEntries& operator=(const MapEntries&) = delete;
    ~MapEntries() { clear(); }

    size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    MapEntry& operator[](size_t i) noexcept { return i < kBlock ? m_first[i] : later(i); }
    const MapEntry& operator[](size_t i) const noexcept {
        return i < kBlock ? m_first[i] : later(i);
    }
    MapEntry& back() noexcept { return (*this)[m_size - 1]; }
    // Positions [0, min(size(), kBlock)) side by side.
    const MapEntry* first_block() const noexcept { return m_first; }

    // Whether one more entry needs room made for it (reserve_one).
    bool full() const noexcept { return m_size == capacity(); }
    // Bytes that making room for one more entry allocates (0: there is room).
    size_t growth_bytes() const noexcept;
    // Makes room for one more entry, allocating growth_bytes(); gives the
    // entries moved to do it. Throws std::bad_alloc with nothing changed.
    size_t reserve_one();
    // Adds an entry at position size(); reserve_one() made room for it.
    MapEntry& push(std::string&& key, Value&& value) noexcept {
        MapEntry* e = &(*this)[m_size];
        ::new (static_cast<void*>(e)) MapEntry(std::move(key), std::move(value));
        ++m_size;
        return *e;
    }
    void pop_back() noexcept {
        --m_size;
        (*this)[m_size].~MapEntry();
    }
    // Destroys every entry and frees every block. A table that holds no
    // block (never filled, moved from, cleared) has nothing to do.
    void clear() noexcept {
        if (m_first)
            release();
    }

    // The bytes of the blocks and of their list.
    size_t heap_bytes() const noexcept {
        return capacity() * sizeof(MapEntry) + m_rest.capacity() * sizeof(MapEntry*);
    }

    // The entries in position order.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = MapEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = const MapEntry*;
        using reference = const MapEntry&;

        const_iterator() = default;
        const MapEntry& operator*() const { return (*m_of)[m_pos]; }
        const MapEntry* operator->() const { return &(*m_of)[m_pos]; }
        const_iterator& operator++() {
            ++m_pos;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++m_pos;
            return old;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.m_pos == b.m_pos;
        }

    private:
        friend class MapEntries;
        const_iterator(const MapEntries* of, size_t pos) : m_of(of), m_pos(pos) {}
        const MapEntries* m_of = nullptr;
        size_t m_pos = 0;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }

private:
    size_t capacity() const noexcept {
        return m_rest.empty() ? m_first_capacity : kBlock << m_rest.size();
    }
    // The entry at i, past the first block.
    MapEntry& later(size_t i) const noexcept {
        const auto r = static_cast<unsigned>(std::bit_width(i >> kShift)) - 1;
        return m_rest[r][i - (kBlock << r)];
    }
    // clear() of a table holding its first block.
    void release() noexcept;

    // Null until the first block is made: then no later block is either.
    MapEntry* m_first = nullptr;   // entries [0, kBlock)
    std::vector<MapEntry*> m_rest; // block r: kBlock << r entries, from kBlock << r on
    std::uint32_t m_size = 0;
    std::uint32_t m_first_capacity = 0;
};

} // namespace chai
