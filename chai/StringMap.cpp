#include "chai/StringMap.h"

#include "chai/Charges.h"
#include "chai/KeyOrder.h"
#include "chai/Limits.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>
#include <span>
#include <stdexcept>
#include <thread>

namespace chai {

namespace {

std::uint64_t mix(std::uint64_t a, std::uint64_t b) noexcept {
    const __uint128_t r = static_cast<__uint128_t>(a) * b;
    return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}

std::uint64_t load64(const char* p) noexcept {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

std::uint64_t load32(const char* p) noexcept {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

using detail::kHashConstants;
constexpr std::uint64_t kK0 = kHashConstants[0];
constexpr std::uint64_t kK1 = kHashConstants[1];
constexpr std::uint64_t kK2 = kHashConstants[2];

// Whether n bytes at x and y are equal, compared in place (keys are mostly
// short: a library call costs more than the comparison).
[[gnu::always_inline]] inline bool same_bytes(const char* x, const char* y, size_t n) noexcept {
    if (n >= 8) {
        for (; n > 8; x += 8, y += 8, n -= 8)
            if (load64(x) != load64(y))
                return false;
        return load64(x + n - 8) == load64(y + n - 8); // the last eight bytes
    }
    if (n >= 4)
        return load32(x) == load32(y) && load32(x + n - 4) == load32(y + n - 4);
    // Up to three bytes: the first, middle and last are all of them.
    return n == 0 || (x[0] == y[0] && x[n >> 1] == y[n >> 1] && x[n - 1] == y[n - 1]);
}

[[gnu::always_inline]] inline bool same_key(const std::string& a, std::string_view b) noexcept {
    return a.size() == b.size() && same_bytes(a.data(), b.data(), b.size());
}

// KeyLess, with the bytes it reads of long keys noted as steps of the run.
bool counted_less(const std::string& a, const std::string& b) noexcept {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    if (n >= kLongKey) [[unlikely]] {
        // The bytes up to the first that differs are read.
        const auto at = std::mismatch(a.data(), a.data() + n, b.data());
        note_steps(static_cast<size_t>(at.first - a.data()) / kTextBytesPerStep);
    }
    return KeyLess()(a, b);
}

// Holds a table's order lock; waiting readers yield (the lock is held for
// one sort at most).
class OrderLock {
public:
    explicit OrderLock(std::atomic<bool>& flag) : m_flag(flag) {
        while (m_flag.exchange(true, std::memory_order_acquire))
            std::this_thread::yield();
    }
    ~OrderLock() { m_flag.store(false, std::memory_order_release); }
    OrderLock(const OrderLock&) = delete;
    OrderLock& operator=(const OrderLock&) = delete;

private:
    std::atomic<bool>& m_flag;
};

} // namespace

namespace {

// The process's hash seed: drawn once, from the system's random source,
// mixed with where this process's code and stack lie and the clock (a
// random source that fails still leaves a seed nobody can guess ahead).
std::uint64_t draw_seed() noexcept {
    std::uint64_t seed = 0;
    try {
        std::random_device source;
        seed = std::uint64_t{source()} << 32 | source();
    } catch (...) {
    }
    const int local = 0;
    seed ^= mix(reinterpret_cast<std::uintptr_t>(&local) ^ kK1,
                reinterpret_cast<std::uintptr_t>(&draw_seed) ^ kK2);
    seed ^= mix(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            kK0,
        kK1);
    return seed;
}

// What the hash is keyed with: every multiplication it does has an operand
// xored with one of these, all drawn from the seed, so that no chunk of a
// key known ahead makes a product (and so the state) zero, as a chunk equal
// to a fixed constant would whatever the seed.
struct HashKeys {
    std::uint64_t seed;  // the state's start, and xored in before the last mix
    std::uint64_t chunk; // each eight bytes of the key
    std::uint64_t state; // the state, before each chunk but the last
    std::uint64_t tail;  // the state, before the last eight bytes
    std::uint64_t fold;  // the last mix's other operand (odd: never zero)
};

HashKeys keys_of(std::uint64_t seed) noexcept {
    return {seed, mix(seed ^ kK0, kK1), mix(seed ^ kK1, kK2), mix(seed ^ kK2, kK0),
            mix(seed ^ kK0, kK2) | 1};
}

const HashKeys& process_keys() noexcept {
    static const HashKeys keys = keys_of(draw_seed());
    return keys;
}

std::uint64_t process_seed() noexcept {
    return process_keys().seed;
}

// A salt no other table of the process has had: a new hash for a table
// whose keys crowd under the one it had.
std::uint64_t new_salt() noexcept {
    static std::atomic<std::uint64_t> drawn{0};
    const std::uint64_t n = drawn.fetch_add(1, std::memory_order_relaxed) + 1;
    return mix(process_seed() ^ (n * kK2), kK1) | 1;
}

// The hash of n bytes at p under keys k.
[[gnu::always_inline]] inline std::uint32_t hash_bytes(const char* p, size_t n,
                                                       const HashKeys& k) noexcept {
    std::uint64_t h = k.seed ^ n;
    if (n > 8) {
        for (; n > 8; p += 8, n -= 8)
            h = mix(load64(p) ^ k.chunk, h ^ k.state);
        h = mix(load64(p + n - 8) ^ k.chunk, h ^ k.tail); // the last eight bytes
    } else if (n >= 4) {
        h = mix(((load32(p) << 32) | load32(p + n - 4)) ^ k.chunk, h ^ k.state);
    } else if (n > 0) {
        const auto b = [&](size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
        h = mix(((b(0) << 16) | (b(n >> 1) << 8) | b(n - 1)) ^ k.chunk, h ^ k.state);
    }
    h = mix(h ^ k.seed, k.fold);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// The hash of a long key: its reading noted as steps, apart from the
// hashing of short ones.
[[gnu::noinline]] std::uint32_t long_key_hash(const char* p, size_t n, const HashKeys& k) noexcept {
    note_steps(n / kTextBytesPerStep);
    return hash_bytes(p, n, k);
}

} // namespace

std::uint32_t key_hash(std::string_view key) noexcept {
    const HashKeys& k = process_keys();
    if (key.size() >= kLongKey) [[unlikely]]
        return long_key_hash(key.data(), key.size(), k);
    return hash_bytes(key.data(), key.size(), k);
}

// A table's own hash: every key of the process's xored with its salt (kept
// apart: most tables use the process's hash, salt 0).
[[gnu::noinline]] static std::uint32_t salted_key_hash(std::string_view key,
                                                       std::uint64_t salt) noexcept {
    const HashKeys& p = process_keys();
    const HashKeys k{p.seed ^ salt, p.chunk ^ salt, p.state ^ salt, p.tail ^ salt,
                     p.fold ^ (salt & ~std::uint64_t{1})};
    if (key.size() >= kLongKey) [[unlikely]]
        return long_key_hash(key.data(), key.size(), k);
    return hash_bytes(key.data(), key.size(), k);
}

std::uint32_t key_hash(std::string_view key, std::uint64_t salt) noexcept {
    if (salt != 0) [[unlikely]]
        return salted_key_hash(key, salt);
    return key_hash(key);
}

void charge_key_copy(size_t size) {
    if (size > kShortCapacity)
        charge_memory(size + 1);
    charge_text_copy(size);
}

// Copying a table reads every entry and every key: a step per
// kTextBytesPerStep bytes of a long key, counted before anything is copied,
// and a step per entry, counted as the entries are copied (MapEntries).
static const StringMap& charged_for_copy(const StringMap& o, size_t key_steps) {
    if (key_steps != 0)
        charge_steps(key_steps);
    return o;
}

namespace {

// A copy of a hash index's first `count` slots (the rest of a new index
// being built are not cleared yet).
template <class Index> Index copy_of(const Index& o, size_t count) {
    Index copy;
    if (o.capacity != 0) {
        copy.slots.reset(new std::uint32_t[o.capacity]);
        std::copy_n(o.slots.get(), count, copy.slots.get());
    }
    copy.capacity = o.capacity;
    copy.salt = o.salt;
    return copy;
}

} // namespace

StringMap::StringMap(const StringMap& o)
    : m_entries(charged_for_copy(o, o.m_key_steps).m_entries),
      m_index(copy_of(o.m_index, o.m_index.capacity)), m_salted_at(o.m_salted_at),
      m_key_bytes(o.m_key_bytes), m_key_steps(o.m_key_steps) {
    // A rebuild under way goes on in the copy where it stands, so that the
    // copy's index is as far from full as the original's.
    if (o.m_rebuild) {
        const Rebuild& r = *o.m_rebuild;
        m_rebuild = std::make_unique<Rebuild>(
            Rebuild{copy_of(r.index, r.cleared), r.cleared, r.placed, r.walked});
    }
    // The order comes along when it is whole (then nothing changes it while
    // it is read here); otherwise the copy builds its own when walked.
    if (o.m_sorted.load(std::memory_order_acquire) == o.m_entries.size() && !o.m_entries.empty()) {
        m_order = o.m_order;
        m_sorted.store(static_cast<std::uint32_t>(m_order.size()), std::memory_order_relaxed);
    }
}

StringMap::StringMap(StringMap&& o) noexcept
    : m_entries(std::move(o.m_entries)), m_index(std::move(o.m_index)),
      m_rebuild(std::move(o.m_rebuild)), m_salted_at(o.m_salted_at), m_key_bytes(o.m_key_bytes),
      m_key_steps(o.m_key_steps), m_order(std::move(o.m_order)),
      m_sorted(o.m_sorted.load(std::memory_order_relaxed)),
      m_mends(o.m_mends.load(std::memory_order_relaxed)) {
    o.clear();
}

StringMap& StringMap::operator=(const StringMap& o) {
    if (this != &o) {
        StringMap copy(o);
        *this = std::move(copy);
    }
    return *this;
}

StringMap& StringMap::operator=(StringMap&& o) noexcept {
    if (this != &o) {
        m_entries = std::move(o.m_entries);
        m_index = std::move(o.m_index);
        m_rebuild = std::move(o.m_rebuild);
        m_salted_at = o.m_salted_at;
        m_key_bytes = o.m_key_bytes;
        m_key_steps = o.m_key_steps;
        m_order = std::move(o.m_order);
        m_sorted.store(o.m_sorted.load(std::memory_order_relaxed), std::memory_order_relaxed);
        m_mends.store(o.m_mends.load(std::memory_order_relaxed), std::memory_order_relaxed);
        o.clear();
    }
    return *this;
}

void StringMap::clear() noexcept {
    m_entries.clear();
    m_index = Index();
    m_rebuild.reset();
    m_salted_at = 0;
    m_key_bytes = 0;
    m_key_steps = 0;
    m_order.clear();
    m_sorted.store(0, std::memory_order_relaxed);
    m_mends.store(0, std::memory_order_relaxed);
    m_work = 0;
}

size_t StringMap::heap_bytes() const {
    size_t slots = m_index.capacity + m_entries.size(); // the index and the order
    size_t rebuild = 0;
    if (m_rebuild) {
        slots += m_rebuild->index.capacity;
        rebuild = sizeof(Rebuild);
    }
    return m_entries.heap_bytes() + slots * sizeof(std::uint32_t) + rebuild + m_key_bytes;
}

std::uint32_t StringMap::locate_long(std::string_view key, std::uint32_t hash) const {
    // As scan() and probe(), counting the keys compared in full: each reads
    // the key sought.
    size_t compared = 0;
    std::uint32_t found = kNone;
    if (m_index.capacity == 0) {
        for (size_t i = 0; i < m_entries.size() && found == kNone; ++i)
            if (m_entries[i].first.size() == key.size()) {
                ++compared;
                if (same_key(m_entries[i].first, key))
                    found = static_cast<std::uint32_t>(i);
            }
    } else {
        const std::uint32_t mask = static_cast<std::uint32_t>(m_index.capacity - 1);
        const std::uint32_t* slots = m_index.slots.get();
        size_t walked = 0;
        for (std::uint32_t s = hash & mask; slots[s] != 0; s = (s + 1) & mask) {
            ++walked;
            const std::uint32_t v = slots[s];
            const std::string& k = m_entries[(v & mask) - 1].first;
            if (((v ^ hash) & ~mask) == 0 && k.size() == key.size()) {
                ++compared;
                if (same_key(k, key)) {
                    found = (v & mask) - 1;
                    break;
                }
            }
        }
        note_steps(walked / kSlotsPerStep);
    }
    charge_steps(compared * (key.size() / kTextBytesPerStep));
    return found;
}

std::uint32_t StringMap::scan(std::string_view key) const noexcept {
    // A table without an index is small: its entries are in the first block.
    const MapEntry* entries = m_entries.first_block();
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (same_key(entries[i].first, key))
            return static_cast<std::uint32_t>(i);
    return kNone;
}

// A slot holds an entry's position plus one in its low bits (the bits of
// the index's mask; 0: empty) and, above them, the bits of the key's hash
// that its home slot does not use: most keys that are not the one sought
// are told apart there, without reading their entries.

std::uint32_t StringMap::probe(std::string_view key, std::uint32_t hash) const noexcept {
    const std::uint32_t mask = static_cast<std::uint32_t>(m_index.capacity - 1);
    const std::uint32_t* slots = m_index.slots.get();
    const std::uint32_t home = hash & mask;
    std::uint32_t s = home;
    std::uint32_t found = kNone;
    for (;; s = (s + 1) & mask) {
        const std::uint32_t v = slots[s];
        if (v == 0)
            break;
        if (((v ^ hash) & ~mask) == 0 && same_key(m_entries[(v & mask) - 1].first, key)) {
            found = (v & mask) - 1;
            break;
        }
    }
    // A long walk (a crowded index) is work of the run's.
    if (const std::uint32_t walked = (s - home) & mask; walked >= kSlotsPerStep) [[unlikely]]
        note_steps(walked / kSlotsPerStep);
    return found;
}

[[gnu::always_inline]] inline size_t StringMap::place(Index& index, std::uint32_t hash,
                                                      std::uint32_t entry) noexcept {
    const std::uint32_t mask = static_cast<std::uint32_t>(index.capacity - 1);
    std::uint32_t* slots = index.slots.get();
    std::uint32_t s = hash & mask;
    size_t walked = 1;
    for (; slots[s] != 0; ++walked)
        s = (s + 1) & mask;
    slots[s] = (hash & ~mask) | (entry + 1);
    return walked;
}

MapEntry& StringMap::append(std::string&& key, Value&& value, std::uint32_t hash) {
    const size_t n = m_entries.size();
    // The index has at most kMaxSlots slots, half of them filled at most.
    if (n >= kMaxEntries)
        throw std::length_error("Map too large");
    m_work = 0;
    // Everything that allocates comes before the entry goes in, so that a
    // failure leaves the table as it was. A run that could not hold the
    // larger index or entries is refused before they are allocated
    // (check_growth).
    grow_index(n + 1);
    if (m_entries.full()) {
        check_growth(m_entries.growth_bytes());
        m_work += static_cast<std::uint32_t>(m_entries.reserve_one());
    }
    // A key with a buffer of its own (only a long one has one) is counted
    // for what a copy of the table takes.
    const size_t bytes = text_buffer_bytes(key);
    if (bytes != 0) [[unlikely]] {
        m_key_bytes += bytes;
        m_key_steps += key.size() / kTextBytesPerStep;
    }
    if (m_index.salt != 0) [[unlikely]]
        hash = key_hash(key, m_index.salt); // it was given the process's hash
    m_entries.push(std::move(key), std::move(value));
    if (m_index.capacity != 0) {
        const size_t walked = place(m_index, hash, static_cast<std::uint32_t>(n));
        if (walked > kCrowdedRun) [[unlikely]] {
            note_steps(walked / kSlotsPerStep);
            // A new index that cannot be had takes the entry out again.
            try {
                new_hash();
            } catch (...) {
                remove_at(static_cast<std::uint32_t>(n));
                throw;
            }
        }
    }
    if (m_rebuild)
        advance_rebuild();
    return m_entries.back();
}

// Makes the index ready to hold `count` entries: a small table's index is
// built at once when it must grow; a large one's is rebuilt a piece per
// change, starting at kGrowAt sixteenths full. A rebuild that the index in
// use would outgrow (it fills no more than three quarters: only a rebuild
// started over under a new hash late in its course comes near) is finished
// at once.
void StringMap::grow_index(size_t count) {
    const size_t capacity = m_index.capacity;
    if (capacity == 0) {
        if (count > kLinearMax) {
            const size_t slots = std::bit_ceil(count * 2);
            check_growth(slots * sizeof(std::uint32_t));
            build_index(slots, m_index.salt);
        }
    } else if (m_rebuild) {
        if (count * 4 > capacity * 3) [[unlikely]]
            while (m_rebuild)
                advance_rebuild();
    } else if (2 * capacity <= kBuildAtOnce) {
        if (count * 2 > capacity) {
            check_growth(2 * capacity * sizeof(std::uint32_t));
            build_index(2 * capacity, m_index.salt);
        }
    } else if (capacity < kMaxSlots && count * 16 > capacity * kGrowAt) {
        start_rebuild(2 * capacity, m_index.salt);
    }
}

// The keys crowd into a long run under the table's hash: the table takes a
// hash of its own (once per size of index) and builds its index anew under
// it, or starts the rebuild under way over under it. A rebuild that
// already has a new hash goes on.
void StringMap::new_hash() {
    if (m_rebuild) {
        Rebuild& r = *m_rebuild;
        if (r.index.salt != m_index.salt || m_salted_at == r.index.capacity)
            return;
        m_salted_at = r.index.capacity;
        r.index.salt = new_salt();
        r.cleared = 0;
        r.placed = 0;
        return;
    }
    if (m_salted_at == m_index.capacity)
        return;
    m_salted_at = m_index.capacity;
    if (m_index.capacity <= kBuildAtOnce) {
        check_growth(m_index.capacity * sizeof(std::uint32_t));
        build_index(m_index.capacity, new_salt());
    } else {
        start_rebuild(m_index.capacity, new_salt());
    }
}

// Builds the index anew with `capacity` slots at once, hashing under `salt`
// (slots keep only the part of a hash the mask leaves out: the hashes are
// computed anew). Keys found crowding, at a size where the table has not
// yet chosen its hash, make it choose a new one and start over: the first
// run longer than kCrowdedRun gives them away, long before the build could
// grow slow. The slots walked are noted as steps, a step per kSlotsPerStep.
void StringMap::build_index(size_t capacity, std::uint64_t salt) {
    Index fresh{std::make_unique<std::uint32_t[]>(capacity), capacity, salt};
    size_t walked = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const size_t run =
            place(fresh, key_hash(m_entries[i].first, fresh.salt), static_cast<std::uint32_t>(i));
        walked += run;
        ++m_work;
        if (run > kCrowdedRun && m_salted_at != capacity) [[unlikely]] {
            m_salted_at = capacity;
            fresh.salt = new_salt();
            std::fill_n(fresh.slots.get(), capacity, 0);
            i = static_cast<size_t>(-1); // from the first entry again
        }
    }
    note_steps(walked / kSlotsPerStep);
    m_index = std::move(fresh);
}

// Starts building a new index of `capacity` slots under `salt` beside the
// one in use (none is being built). Its slots are not cleared yet.
void StringMap::start_rebuild(size_t capacity, std::uint64_t salt) {
    check_growth(capacity * sizeof(std::uint32_t) + sizeof(Rebuild));
    auto r = std::make_unique<Rebuild>();
    r->index.slots.reset(new std::uint32_t[capacity]);
    r->index.capacity = capacity;
    r->index.salt = salt;
    m_rebuild = std::move(r);
}

// A change's piece of the rebuild: kClearPerChange slots of the new index
// cleared while some are left, else kPlacePerChange entries placed in it
// (their walks noted as steps, a step per kSlotsPerStep slots, carried from
// change to change). The piece that places the last entry makes the new
// index the table's. Entries crowding there too make the table choose a
// hash of its own, once per size of index, and start over.
void StringMap::advance_rebuild() noexcept {
    Rebuild& r = *m_rebuild;
    const size_t capacity = r.index.capacity;
    if (r.cleared < capacity) {
        const size_t k = std::min(kClearPerChange, capacity - r.cleared);
        std::fill_n(r.index.slots.get() + r.cleared, k, 0);
        r.cleared += k;
        m_work += static_cast<std::uint32_t>(k);
        return;
    }
    const size_t end = std::min(m_entries.size(), r.placed + kPlacePerChange);
    while (r.placed < end) {
        const auto i = static_cast<std::uint32_t>(r.placed);
        const size_t run = place(r.index, key_hash(m_entries[i].first, r.index.salt), i);
        ++r.placed;
        ++m_work;
        r.walked += run;
        if (run > kCrowdedRun && m_salted_at != capacity) [[unlikely]] {
            m_salted_at = capacity;
            r.index.salt = new_salt();
            r.cleared = 0;
            r.placed = 0;
            break;
        }
    }
    note_steps(r.walked / kSlotsPerStep);
    r.walked %= kSlotsPerStep;
    if (r.cleared == capacity && r.placed == m_entries.size()) {
        m_index = std::move(r.index);
        m_rebuild.reset();
    }
}

size_t StringMap::slot_of(const Index& index, std::uint32_t entry) const noexcept {
    const std::uint32_t mask = static_cast<std::uint32_t>(index.capacity - 1);
    const std::uint32_t* slots = index.slots.get();
    const std::uint32_t home = key_hash(m_entries[entry].first, index.salt) & mask;
    std::uint32_t s = home;
    while ((slots[s] & mask) != entry + 1)
        s = (s + 1) & mask;
    note_steps(((s - home) & mask) / kSlotsPerStep);
    return s;
}

// Empties slot s, moving later slots of the same run back so that every
// entry stays reachable from its home slot without gaps.
void StringMap::unlink_slot(Index& index, size_t s) noexcept {
    const size_t mask = index.capacity - 1;
    std::uint32_t* slots = index.slots.get();
    size_t hole = s;
    size_t j = (s + 1) & mask;
    for (; slots[j] != 0; j = (j + 1) & mask) {
        const size_t home = key_hash(m_entries[(slots[j] & mask) - 1].first, index.salt) & mask;
        // The slot at j may fill the hole when the hole lies on its way from
        // its home to j.
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            slots[hole] = slots[j];
            hole = j;
        }
    }
    slots[hole] = 0;
    note_steps(((j - s) & mask) / kSlotsPerStep);
}

// Takes entry i out of the index and, when `last` (the last entry) is
// another, finds it at i, where it is about to move.
void StringMap::unlink(Index& index, std::uint32_t i, std::uint32_t last) noexcept {
    unlink_slot(index, slot_of(index, i));
    if (last != i) {
        const auto mask = static_cast<std::uint32_t>(index.capacity - 1);
        std::uint32_t& v = index.slots[slot_of(index, last)];
        v = (v & ~mask) | (i + 1);
    }
}

// The new index under way follows the erasure of entry i and the move of
// the last entry into its place. The last entry is never in it yet (the
// piece that places the last entry ends the rebuild): an entry i it holds
// goes, and the entry moved to i takes its place there.
void StringMap::mend_rebuild(std::uint32_t i, std::uint32_t last) noexcept {
    Rebuild& r = *m_rebuild;
    if (i >= r.placed)
        return; // neither is in it
    unlink_slot(r.index, slot_of(r.index, i));
    r.walked += place(r.index, key_hash(m_entries[last].first, r.index.salt), i);
    ++m_work;
}

size_t StringMap::erase(std::string_view key) {
    const std::uint32_t i = locate(key);
    if (i == kNone)
        return 0;
    m_work = 0;
    remove_at(i);
    if (m_rebuild)
        advance_rebuild();
    // Mending the index and the order read keys: their steps were noted.
    charge_steps(0);
    return 1;
}

// The entry at i goes; the last entry moves into its place.
void StringMap::remove_at(std::uint32_t i) noexcept {
    const auto last = static_cast<std::uint32_t>(m_entries.size() - 1);
    m_key_bytes -= text_buffer_bytes(m_entries[i].first);
    m_key_steps -= m_entries[i].first.size() / kTextBytesPerStep;
    mend_order(i, last);
    if (m_index.capacity != 0)
        unlink(m_index, i, last);
    if (m_rebuild)
        mend_rebuild(i, last);
    if (last != i) {
        // The keys are swapped rather than the last moved onto the erased
        // one: a short key moved onto a long one's string would keep its
        // buffer, no longer counted in m_key_bytes. The erased key's buffer
        // goes with the last entry.
        m_entries[i].first.swap(m_entries[last].first);
        m_entries[i].second = std::move(m_entries[last].second);
        ++m_work;
    }
    m_entries.pop_back();
}

// Where entry `index` is within the first `count` positions of the order
// (it must be there).
size_t StringMap::order_pos(std::uint32_t index, size_t count) const noexcept {
    const std::string& key = m_entries[index].first;
    const auto it = std::lower_bound(
        m_order.begin(), m_order.begin() + static_cast<std::ptrdiff_t>(count), key,
        [&](std::uint32_t e, const std::string& k) { return counted_less(m_entries[e].first, k); });
    return static_cast<size_t>(it - m_order.begin());
}

// Keeps the order true to the erasure of entry i and the move of entry
// `last` into its place.
void StringMap::mend_order(std::uint32_t i, std::uint32_t last) noexcept {
    std::uint32_t sorted = m_sorted.load(std::memory_order_relaxed);
    if (sorted == 0 || i >= sorted)
        return; // both are entries not in the order yet
    if (m_mends.load(std::memory_order_relaxed) >= kMaxMends) {
        m_order.clear();
        m_sorted.store(0, std::memory_order_relaxed);
        return;
    }
    m_mends.store(m_mends.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    // The positions after it move down: kTextBytesPerStep bytes of them a step.
    note_steps(sorted * sizeof(std::uint32_t) / kTextBytesPerStep);
    m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(order_pos(i, sorted)));
    --sorted;
    if (last == i) {
        // i was the last entry, and so the last of the order's.
    } else if (last <= sorted) {
        // The moved entry was in the order: it is now found at i.
        m_order[order_pos(last, sorted)] = i;
    } else {
        // The moved entry was not in the order; at i it must be.
        const size_t at = order_pos(last, sorted);
        m_order.insert(m_order.begin() + static_cast<std::ptrdiff_t>(at), i);
        ++sorted;
    }
    m_sorted.store(sorted, std::memory_order_relaxed);
}

void StringMap::build_order() const {
    OrderLock lock(m_building);
    const size_t n = m_entries.size();
    const size_t done = m_sorted.load(std::memory_order_relaxed);
    if (done == n)
        return; // another reader built it meanwhile
    m_order.resize(n);
    for (size_t i = done; i < n; ++i)
        m_order[i] = static_cast<std::uint32_t>(i);
    // The work is charged to the run as it goes: a run over its bounds ends
    // within it, and the order is then dropped, to be built afresh by the
    // next walk.
    KeyWork work;
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
        work.add(2 * sizeof(std::uint64_t));
        return counted_less(m_entries[a].first, m_entries[b].first);
    };
    try {
        sort_keys(std::span(m_order).subspan(done), m_entries, work);
        if (done == 0) {
            // The sort made the whole order.
        } else if (n - done <= kFewAdded) {
            // A few new entries go in one by one where a binary search puts
            // them (in key order, each search starting past the last),
            // rather than merging the whole order.
            auto from = m_order.begin();
            auto end = m_order.begin() + static_cast<std::ptrdiff_t>(done);
            for (size_t i = done; i < n; ++i) {
                const std::uint32_t k = m_order[i];
                const auto at = std::upper_bound(from, end, k, less);
                work.add(static_cast<size_t>(end - at) * sizeof(std::uint32_t));
                std::move_backward(at, end, end + 1);
                *at = k;
                from = at + 1;
                ++end;
            }
        } else {
            const auto mid = m_order.begin() + static_cast<std::ptrdiff_t>(done);
            std::inplace_merge(m_order.begin(), mid, m_order.end(), less);
        }
        work.flush();
    } catch (...) {
        m_order.clear();
        m_mends.store(0, std::memory_order_relaxed);
        m_sorted.store(0, std::memory_order_release);
        throw;
    }
    m_mends.store(0, std::memory_order_relaxed);
    m_sorted.store(static_cast<std::uint32_t>(n), std::memory_order_release);
}

} // namespace chai
