// The engine's own: included only inside chai/ and by the engine's own checks.
// The string-keyed table behind script Maps and the attributes of objects.
//
// Entries sit by position in blocks that never move once made (MapEntries)
// and are found through an open-addressing hash index (linear probing, a tag
// of the key's hash beside each entry's position), so a look-up or an
// insertion touches one slot and one entry on average. Small tables (up to
// kLinearMax entries) have no index and are searched in place.
//
// No single change does more than a bounded amount of work however large
// the table: a small index is built anew at once, a large one is rebuilt a
// piece per change. The new index (twice the size, or a new hash) is made
// beside the one in use, which finds every key meanwhile: each insertion or
// erasure clears kClearPerChange of its slots, then places kPlacePerChange
// entries in it, and the change that places the last makes it the index.
// A rebuild starts early enough (kGrowAt) that it ends before the index in
// use is half full.
//
// Keys chosen to collide cannot be made in advance: the hash is seeded once
// per process from a random source, and nothing a script sees depends on it
// (walks go in key order). Should a table still find its keys crowding into
// long runs of slots, it picks a hash of its own (a salt of the process's
// seed) and rebuilds its index under it. Slots walked beyond kSlotsPerStep,
// and the rebuilding of an index, count as steps of the run (note_steps), so
// even a crowded table is bounded by the step budget.
//
// Walking the table (begin/end, a ranged for) gives the entries in key order:
// the order of std::string's comparison (bytes as unsigned char, then
// length), as std::map<std::string, ...> gives them. That order is a list of
// entry positions built when a walk first needs it and kept until the table
// changes: entries added since are sorted and merged in at the next walk, and
// an erasure mends the list in place (after many erasures without a walk the
// list is dropped and sorted anew when needed).
//
// What stays valid:
// - Any insertion, erasure or clear() invalidates every iterator and every
//   reference or pointer to an entry or its value (unlike std::map). Code
//   that may change the table, or run script code that may, while it holds
//   an element copies the Value (a cheap handle to the shared datum) or walks
//   a copy of the table.
// - Assigning to an entry's value (it->second = ...) changes nothing else.
// - A key must not be changed through an iterator.
// - An iterator from find() reads and writes its entry; it cannot be stepped.
//
// Threads: a table is changed by one thread at a time, with no reader beside
// it (the engine's evaluation lock). Readers may be several at once: find,
// count and size touch nothing, and the first walk after a change builds the
// order under a lock of the table's own.
#pragma once

#include "chai/MapEntries.h"
#include "chai/Value.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace chai {

// The order of keys in Maps and attribute tables: the order of
// std::string's own comparison (bytes as unsigned char, then length),
// compared in place eight bytes at a time rather than through memcmp, as
// keys are short.
struct KeyLess {
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        const size_t an = a.size();
        const size_t bn = b.size();
        const size_t n = an < bn ? an : bn;
        const char* x = a.data();
        const char* y = b.data();
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t u;
            std::uint64_t v;
            std::memcpy(&u, x + i, 8);
            std::memcpy(&v, y + i, 8);
            if (u != v) {
                if constexpr (std::endian::native == std::endian::little)
                    return __builtin_bswap64(u) < __builtin_bswap64(v);
                return u < v;
            }
        }
        for (; i < n; ++i)
            if (x[i] != y[i])
                return static_cast<unsigned char>(x[i]) < static_cast<unsigned char>(y[i]);
        return an < bn;
    }
};

// A hash of a key's bytes, seeded per process (not stable between
// processes: nothing stores it). It multiplies each eight bytes of the key
// by its state, both operands xored with keys drawn from the seed, so no
// bytes known ahead can zero the state. Hashing a long key counts as steps
// of the calling thread's run (note_steps in chai/Limits.h: a step per
// kTextBytesPerStep bytes).
std::uint32_t key_hash(std::string_view key) noexcept;
// The same under a table's own salt (0: key_hash itself).
std::uint32_t key_hash(std::string_view key, std::uint64_t salt) noexcept;

namespace detail {
// The fixed constants the hash's keys are drawn from with the seed (the
// tests build keys around each of them).
inline constexpr std::uint64_t kHashConstants[] = {0xa0761d6478bd642full, 0xe7037ed1a0b428dbull,
                                                   0x8ebc6af09c88c6e3ull};
} // namespace detail

// Keys at least this long count the work done on them (hashing, comparing,
// copying) as steps of the calling thread's run, a step per this many bytes
// (kTextBytesPerStep, chai/Limits.h). Shorter keys cost a step of their
// caller.
inline constexpr size_t kLongKey = 64;

// The run's charge for a copy of a key of `size` chars made for a new entry:
// its buffer's bytes and its work (chai/Limits.h).
void charge_key_copy(size_t size);

class StringMap {
public:
    // Tables up to this size have no hash index.
    static constexpr size_t kLinearMax = 8;
    // Slots a look-up, insertion or erasure walks for one step of the run.
    static constexpr size_t kSlotsPerStep = 16;
    // An insertion that walks more slots than this finds the index crowded:
    // the table takes a new salt and builds its index anew (once per size
    // of the index). Random hashes at most half filling the index make runs
    // this long far too rarely to matter.
    static constexpr size_t kCrowdedRun = 64;
    // Indexes of up to this many slots are built at once, placing half as
    // many entries at most; larger ones a piece per change.
    static constexpr size_t kBuildAtOnce = 2048;
    // What one insertion or erasure does of a rebuild: slots of the new
    // index cleared, or else entries placed in it.
    static constexpr size_t kClearPerChange = 256;
    static constexpr size_t kPlacePerChange = 16;
    // A table whose index is rebuilt a piece per change starts growing it
    // once it holds more entries than kGrowAt sixteenths of its slots:
    // clearing the new index (twice the size) takes slots / 128 changes and
    // placing each entry a sixteenth of one, so the rebuild ends before the
    // index in use is half full (at 0.475 of its slots).
    static constexpr size_t kGrowAt = 7;
    // The most work one insertion or erasure does on the table's storage
    // (last_change_work()), whatever its size: a small table's first block
    // of entries moved, its index built at once (twice, should its keys
    // crowd under the first hash), a piece of a rebuild, and the entry an
    // erasure moves placed in the new index.
    static constexpr size_t kMaxChangeWork =
        MapEntries::kBlock / 2 + 2 * (kBuildAtOnce / 2 + 1) + kClearPerChange + 2;

    template <bool Const> class Iter {
    public:
        using E = std::conditional_t<Const, const MapEntry, MapEntry>;
        using iterator_category = std::forward_iterator_tag;
        using value_type = MapEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = E*;
        using reference = E&;

        Iter() = default;
        // A mutable iterator reads as a constant one.
        template <bool C = Const, class = std::enable_if_t<C>>
        Iter(const Iter<false>& o)
            : m_of(o.m_of), m_pos(o.m_pos), m_stop(o.m_stop), m_one(o.m_one) {}

        E& operator*() const { return m_one ? *m_one : (*m_of)[*m_pos]; }
        E* operator->() const { return &**this; }
        Iter& operator++() {
            if (++m_pos == m_stop)
                m_pos = m_stop = nullptr;
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const Iter& a, const Iter& b) {
            return a.m_pos == b.m_pos && a.m_one == b.m_one;
        }

    private:
        friend class StringMap;
        template <bool> friend class Iter;
        using Of = std::conditional_t<Const, const MapEntries, MapEntries>;
        Iter(Of* of, const std::uint32_t* pos, const std::uint32_t* stop)
            : m_of(of), m_pos(pos), m_stop(stop) {}
        explicit Iter(E* one) : m_one(one) {}

        Of* m_of = nullptr;
        const std::uint32_t* m_pos = nullptr; // in the key order; nullptr at the end
        const std::uint32_t* m_stop = nullptr;
        E* m_one = nullptr; // the entry find() gave
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;
    using key_type = std::string;
    using mapped_type = Value;
    using value_type = MapEntry;
    using size_type = size_t;

    StringMap() = default;
    StringMap(const StringMap& o);
    StringMap(StringMap&& o) noexcept;
    StringMap& operator=(const StringMap& o);
    StringMap& operator=(StringMap&& o) noexcept;
    ~StringMap() = default;

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() noexcept;
    // Bytes the table holds beyond the object itself: its entries, index
    // (and the one being built) and order, and the buffers of its keys (for
    // the memory budget).
    size_t heap_bytes() const;
    // What the last insertion or erasure did on the table's storage: entries
    // moved to a larger block or placed in an index, and slots cleared (at
    // most kMaxChangeWork). Probing is not in it: it counts as steps.
    size_t last_change_work() const { return m_work; }
    // Whether a new index is being built beside the one in use.
    bool rebuilding() const { return m_rebuild != nullptr; }

    iterator find(std::string_view key) {
        const std::uint32_t i = locate(key);
        return i == kNone ? iterator() : iterator(&m_entries[i]);
    }
    const_iterator find(std::string_view key) const {
        const std::uint32_t i = locate(key);
        return i == kNone ? const_iterator() : const_iterator(&m_entries[i]);
    }
    // find() with the key's key_hash() already known.
    iterator find(std::string_view key, std::uint32_t hash) {
        const std::uint32_t i = locate(key, hash);
        return i == kNone ? iterator() : iterator(&m_entries[i]);
    }
    size_t count(std::string_view key) const { return locate(key) == kNone ? 0 : 1; }
    bool contains(std::string_view key) const { return locate(key) != kNone; }

    // Adds key with value unless the key is there; either way gives its entry
    // and whether it was added (value is dropped when not).
    template <class K> std::pair<iterator, bool> emplace(K&& key, Value value) {
        const std::string_view k(key);
        const std::uint32_t h = key_hash(k);
        const std::uint32_t i = locate(k, h);
        if (i != kNone)
            return {iterator(&m_entries[i]), false};
        return {iterator(&append(key_for_entry(std::forward<K>(key)), std::move(value), h)), true};
    }
    // Adds an entry for a key that is not there (find() with the same hash
    // has just missed, and nothing has changed the table since): no second
    // look-up. The key is moved in when given as an rvalue.
    template <class K> iterator add_absent(K&& key, std::uint32_t hash, Value value) {
        return iterator(&append(key_for_entry(std::forward<K>(key)), std::move(value), hash));
    }
    // The same, the value made (a new undefined one) only when the key is new.
    template <class K> std::pair<iterator, bool> try_emplace(K&& key) {
        const std::uint32_t h = key_hash(std::string_view(key));
        return try_emplace(std::forward<K>(key), h);
    }
    // try_emplace() with the key's key_hash() already known.
    template <class K> std::pair<iterator, bool> try_emplace(K&& key, std::uint32_t h) {
        const std::string_view k(key);
        const std::uint32_t i = locate(k, h);
        if (i != kNone)
            return {iterator(&m_entries[i]), false};
        return {iterator(&append(key_for_entry(std::forward<K>(key)), Value(), h)), true};
    }
    template <class K> Value& operator[](K&& key) {
        return try_emplace(std::forward<K>(key)).first->second;
    }

    // Removes the key's entry; gives how many were removed (0 or 1).
    size_t erase(std::string_view key);

    // Walks in key order.
    iterator begin() { return ordered<false>(&m_entries); }
    iterator end() { return iterator(); }
    const_iterator begin() const { return ordered<true>(&m_entries); }
    const_iterator end() const { return const_iterator(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // The entries in no particular order, for walks that need none (memory
    // accounting, the cycle collector): no order is built.
    const MapEntries& entries() const { return m_entries; }

    // For the tests: what is wrong with the table's own structure, or empty
    // when nothing is (StringMapCheck.cpp). Its index, and one being built,
    // hold each entry they cover exactly once, tagged with its hash and
    // reachable from its home slot, and nothing else; the order covers its
    // entries sorted; the counts of its keys' buffers are true. It reads the
    // whole table: it is not for the engine's own use.
    std::string invariant_fault() const;

private:
    // The engine's checks spoil a table on purpose, to see
    // invariant_fault() find what they did.
    friend struct StringMapTamper;

    static constexpr std::uint32_t kNone = 0xffffffffu;
    // Erasures mended in the order since it was built or last walked,
    // beyond which the order is dropped instead (sorting it anew at the
    // next walk costs less than mending it many times).
    static constexpr std::uint32_t kMaxMends = 16;
    // New entries a walk puts in the order one by one (a binary search
    // each); more are merged in with it.
    static constexpr size_t kFewAdded = 4;

    // Entries a table may hold: its index has at most 2^31 slots.
    static constexpr size_t kMaxEntries = size_t{1} << 30;
    static constexpr size_t kMaxSlots = size_t{1} << 31;

    // A hash index: `capacity` slots (a power of two), keys hashed under
    // `salt` (0: the process's hash).
    struct Index {
        std::unique_ptr<std::uint32_t[]> slots;
        size_t capacity = 0;
        std::uint64_t salt = 0;
    };
    // A new index being built beside the one in use: its slots [0, cleared)
    // are cleared (the rest not yet), and entries [0, placed) are in it
    // (fewer than all: the piece that places the last ends the rebuild).
    struct Rebuild {
        Index index;
        size_t cleared = 0;
        size_t placed = 0;
        size_t walked = 0; // slots walked placing entries, not yet noted as steps
    };

    // The key's hash in this table.
    std::uint32_t hash_of(std::string_view key) const { return key_hash(key, m_index.salt); }
    // The same, given the key's key_hash().
    std::uint32_t hash_of(std::string_view key, std::uint32_t hash) const {
        return m_index.salt == 0 ? hash : key_hash(key, m_index.salt);
    }
    std::uint32_t locate(std::string_view key) const {
        if (key.size() >= kLongKey) [[unlikely]]
            return locate_long(key, hash_of(key));
        if (m_index.capacity == 0)
            return scan(key);
        return probe(key, hash_of(key));
    }
    std::uint32_t locate(std::string_view key, std::uint32_t hash) const {
        if (key.size() >= kLongKey) [[unlikely]]
            return locate_long(key, hash_of(key, hash));
        return m_index.capacity == 0 ? scan(key) : probe(key, hash_of(key, hash));
    }
    // locate() of a long key: the steps its hashing and comparing noted are
    // looked at before it returns, so that a run over its bounds ends at the
    // operation that took them.
    std::uint32_t locate_long(std::string_view key, std::uint32_t hash) const;
    // The key a new entry holds: a string given up is moved in as it is
    // (its buffer was charged when it was made), anything else copied and
    // the copy charged (charge_key_copy).
    template <class K> static std::string key_for_entry(K&& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return std::move(key);
        } else {
            const std::string_view k(key);
            charge_key_copy(k.size());
            return std::string(k);
        }
    }
    std::uint32_t scan(std::string_view key) const noexcept;
    std::uint32_t probe(std::string_view key, std::uint32_t hash) const noexcept;
    MapEntry& append(std::string&& key, Value&& value, std::uint32_t hash);
    void remove_at(std::uint32_t i) noexcept;

    // The hash index (StringMap.cpp).
    void grow_index(size_t n);
    void new_hash();
    void build_index(size_t capacity, std::uint64_t salt);
    void start_rebuild(size_t capacity, std::uint64_t salt);
    void advance_rebuild() noexcept;
    void mend_rebuild(std::uint32_t i, std::uint32_t last) noexcept;
    // Puts entry `index` in the index's slots; gives the slots walked.
    static size_t place(Index& index, std::uint32_t hash, std::uint32_t entry) noexcept;
    size_t slot_of(const Index& index, std::uint32_t entry) const noexcept;
    // invariant_fault() of one index holding entries [0, count).
    std::string index_fault(const Index& index, size_t count) const;
    void unlink_slot(Index& index, size_t s) noexcept;
    void unlink(Index& index, std::uint32_t i, std::uint32_t last) noexcept;

    // The key order.
    template <bool Const> Iter<Const> ordered(typename Iter<Const>::Of* of) const {
        const size_t n = m_entries.size();
        if (n == 0)
            return Iter<Const>();
        if (m_sorted.load(std::memory_order_acquire) != n)
            build_order();
        else if (m_mends.load(std::memory_order_relaxed) != 0)
            m_mends.store(0, std::memory_order_relaxed); // mending pays off while walked
        return Iter<Const>(of, m_order.data(), m_order.data() + n);
    }
    void build_order() const;
    size_t order_pos(std::uint32_t index, size_t count) const noexcept;
    void mend_order(std::uint32_t i, std::uint32_t last) noexcept;

    MapEntries m_entries;
    Index m_index; // none (no slots) while the table is small
    std::unique_ptr<Rebuild> m_rebuild;
    // The index size at which the table last chose a hash of its own.
    size_t m_salted_at = 0;
    // The keys' buffers, in bytes, and the steps of reading them all (a
    // step per kTextBytesPerStep bytes of each): what a copy of the table
    // is charged beyond a step per entry.
    size_t m_key_bytes = 0;
    size_t m_key_steps = 0;
    // Positions of entries [0, m_sorted) in key order; the entries after
    // them were added since and are not in it yet.
    mutable std::vector<std::uint32_t> m_order;
    mutable std::atomic<std::uint32_t> m_sorted{0};
    mutable std::atomic<std::uint32_t> m_mends{0};
    mutable std::atomic<bool> m_building{false};
    std::uint32_t m_work = 0; // last_change_work()
};

namespace detail {
template <> struct holds_memory<StringMap> : std::true_type {};
} // namespace detail

} // namespace chai
