#include "chai/StringMap.h"

#include "chai/Charges.h"
#include "chai/Limits.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>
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

constexpr std::uint64_t kK0 = 0xa0761d6478bd642full;
constexpr std::uint64_t kK1 = 0xe7037ed1a0b428dbull;
constexpr std::uint64_t kK2 = 0x8ebc6af09c88c6e3ull;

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

// A key's first eight bytes as a number that orders as they do (missing
// bytes count as zero: keys equal in it are told apart by KeyLess).
std::uint64_t prefix_of(const std::string& key) noexcept {
    unsigned char b[8] = {};
    std::memcpy(b, key.data(), key.size() < 8 ? key.size() : 8);
    std::uint64_t v = 0;
    for (unsigned char c : b)
        v = v << 8 | c;
    return v;
}

struct Keyed {
    std::uint64_t prefix;
    std::uint32_t index;
};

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

std::uint64_t process_seed() noexcept {
    static const std::uint64_t seed = draw_seed();
    return seed;
}

// A salt no other table of the process has had: a new hash for a table
// whose keys crowd under the one it had.
std::uint64_t new_salt() noexcept {
    static std::atomic<std::uint64_t> drawn{0};
    const std::uint64_t n = drawn.fetch_add(1, std::memory_order_relaxed) + 1;
    return mix(process_seed() ^ (n * kK2), kK1) | 1;
}

// The hash of n bytes at p under `seed`.
[[gnu::always_inline]] inline std::uint32_t hash_bytes(const char* p, size_t n,
                                                       std::uint64_t seed) noexcept {
    std::uint64_t h = seed ^ n;
    if (n > 8) {
        for (; n > 8; p += 8, n -= 8)
            h = mix(load64(p) ^ kK1, h ^ kK2);
        h = mix(load64(p + n - 8) ^ kK1, h ^ kK0); // the last eight bytes
    } else if (n >= 4) {
        h = mix(((load32(p) << 32) | load32(p + n - 4)) ^ kK1, h ^ kK2);
    } else if (n > 0) {
        const auto b = [&](size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
        h = mix(((b(0) << 16) | (b(n >> 1) << 8) | b(n - 1)) ^ kK1, h ^ kK2);
    }
    h = mix(h ^ seed, kK2);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// The hash of a long key: its reading noted as steps, apart from the
// hashing of short ones.
[[gnu::noinline]] std::uint32_t long_key_hash(const char* p, size_t n,
                                              std::uint64_t seed) noexcept {
    note_steps(n / kTextBytesPerStep);
    return hash_bytes(p, n, seed);
}

} // namespace

std::uint32_t key_hash(std::string_view key) noexcept {
    const std::uint64_t seed = process_seed();
    if (key.size() >= kLongKey) [[unlikely]]
        return long_key_hash(key.data(), key.size(), seed);
    return hash_bytes(key.data(), key.size(), seed);
}

std::uint32_t key_hash(std::string_view key, std::uint64_t salt) noexcept {
    const std::uint64_t seed = process_seed() ^ salt;
    if (key.size() >= kLongKey) [[unlikely]]
        return long_key_hash(key.data(), key.size(), seed);
    return hash_bytes(key.data(), key.size(), seed);
}

void charge_key_copy(size_t size) {
    if (size > kShortCapacity)
        charge_memory(size + 1);
    charge_text_copy(size);
}

// Copying a table reads every entry and every key: a step per entry and per
// kTextBytesPerStep bytes of a long key, counted before anything is copied.
static const StringMap& charged_for_copy(const StringMap& o, size_t key_steps) {
    if (!o.empty())
        charge_steps(o.size() + key_steps);
    return o;
}

StringMap::StringMap(const StringMap& o)
    : m_entries(charged_for_copy(o, o.m_key_steps).m_entries), m_slots(o.m_slots), m_salt(o.m_salt),
      m_salted_at(o.m_salted_at), m_key_bytes(o.m_key_bytes), m_key_steps(o.m_key_steps) {
    // The order comes along when it is whole (then nothing changes it while
    // it is read here); otherwise the copy builds its own when walked.
    if (o.m_sorted.load(std::memory_order_acquire) == o.m_entries.size() && !o.m_entries.empty()) {
        m_order = o.m_order;
        m_sorted.store(static_cast<std::uint32_t>(m_order.size()), std::memory_order_relaxed);
    }
}

StringMap::StringMap(StringMap&& o) noexcept
    : m_entries(std::move(o.m_entries)), m_slots(std::move(o.m_slots)), m_salt(o.m_salt),
      m_salted_at(o.m_salted_at), m_key_bytes(o.m_key_bytes), m_key_steps(o.m_key_steps),
      m_order(std::move(o.m_order)), m_sorted(o.m_sorted.load(std::memory_order_relaxed)),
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
        m_slots = std::move(o.m_slots);
        m_salt = o.m_salt;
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
    m_slots.clear();
    m_salt = 0;
    m_salted_at = 0;
    m_key_bytes = 0;
    m_key_steps = 0;
    m_order.clear();
    m_sorted.store(0, std::memory_order_relaxed);
    m_mends.store(0, std::memory_order_relaxed);
}

std::uint32_t StringMap::locate_long(std::string_view key, std::uint32_t hash) const {
    // As scan() and probe(), counting the keys compared in full: each reads
    // the key sought.
    size_t compared = 0;
    std::uint32_t found = kNone;
    if (m_slots.empty()) {
        for (size_t i = 0; i < m_entries.size() && found == kNone; ++i)
            if (m_entries[i].first.size() == key.size()) {
                ++compared;
                if (same_key(m_entries[i].first, key))
                    found = static_cast<std::uint32_t>(i);
            }
    } else {
        const std::uint32_t mask = static_cast<std::uint32_t>(m_slots.size() - 1);
        size_t walked = 0;
        for (std::uint32_t s = hash & mask; m_slots[s] != 0; s = (s + 1) & mask) {
            ++walked;
            const std::uint32_t v = m_slots[s];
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
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (same_key(m_entries[i].first, key))
            return static_cast<std::uint32_t>(i);
    return kNone;
}

// A slot holds an entry's position plus one in its low bits (the bits of
// the index's mask; 0: empty) and, above them, the bits of the key's hash
// that its home slot does not use: most keys that are not the one sought
// are told apart there, without reading their entries.

std::uint32_t StringMap::probe(std::string_view key, std::uint32_t hash) const noexcept {
    const std::uint32_t mask = static_cast<std::uint32_t>(m_slots.size() - 1);
    const std::uint32_t* slots = m_slots.data();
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

[[gnu::always_inline]] inline size_t StringMap::place(std::vector<std::uint32_t>& slots,
                                                      std::uint32_t hash,
                                                      std::uint32_t index) noexcept {
    const std::uint32_t mask = static_cast<std::uint32_t>(slots.size() - 1);
    std::uint32_t s = hash & mask;
    size_t walked = 1;
    for (; slots[s] != 0; ++walked)
        s = (s + 1) & mask;
    slots[s] = (hash & ~mask) | (index + 1);
    return walked;
}

MapEntry& StringMap::append(std::string&& key, Value&& value, std::uint32_t hash) {
    const size_t n = m_entries.size();
    // The index has at most 2^31 slots, half of them filled at most.
    if (n >= kMaxEntries)
        throw std::length_error("Map too large");
    // Everything that allocates comes before the entry goes in, so that a
    // failure leaves the table as it was. The index is kept at most half
    // full: past that, the runs of filled slots a look-up walks grow long.
    // A run that could not hold the larger index or entries is refused
    // before they are allocated (check_growth).
    if (m_slots.empty() ? n + 1 > kLinearMax : (n + 1) * 2 > m_slots.size()) {
        const size_t capacity = std::bit_ceil((n + 1) * 2);
        check_growth(capacity * sizeof(std::uint32_t));
        build_index(capacity, m_salt);
    }
    if (m_entries.capacity() == n) {
        const size_t capacity = n < 4 ? 4 : n * 2;
        check_growth(capacity * sizeof(MapEntry));
        m_entries.reserve(capacity);
    }
    // A key with a buffer of its own (only a long one has one) is counted
    // for what a copy of the table takes.
    const size_t bytes = text_buffer_bytes(key);
    if (bytes != 0) [[unlikely]] {
        m_key_bytes += bytes;
        m_key_steps += key.size() / kTextBytesPerStep;
    }
    if (m_salt != 0) [[unlikely]]
        hash = key_hash(key, m_salt); // it was given the process's hash
    m_entries.emplace_back(std::move(key), std::move(value));
    if (!m_slots.empty()) {
        const size_t walked = place(m_slots, hash, static_cast<std::uint32_t>(n));
        if (walked > kCrowdedRun) [[unlikely]] {
            note_steps(walked / kSlotsPerStep);
            if (m_salted_at != m_slots.size()) {
                // A new hash for the table. The entry is in: a new index
                // that cannot be had leaves the crowded one, which still
                // finds every key.
                m_salted_at = m_slots.size();
                try {
                    build_index(m_slots.size(), new_salt());
                } catch (const std::bad_alloc&) {
                }
            }
        }
    }
    return m_entries.back();
}

// Builds the index anew with `capacity` slots, hashing under `salt` (slots
// keep only the part of a hash the mask leaves out: the hashes are computed
// anew). Keys found crowding, at a size where the table has not yet chosen
// its hash, make it choose a new one and start over: the first run longer
// than kCrowdedRun gives them away, long before the build could grow slow.
// The slots walked are noted as steps, a step per kSlotsPerStep.
void StringMap::build_index(size_t capacity, std::uint64_t salt) {
    std::vector<std::uint32_t> slots(capacity, 0);
    size_t walked = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const size_t run =
            place(slots, key_hash(m_entries[i].first, salt), static_cast<std::uint32_t>(i));
        walked += run;
        if (run > kCrowdedRun && m_salted_at != capacity) [[unlikely]] {
            m_salted_at = capacity;
            salt = new_salt();
            std::fill(slots.begin(), slots.end(), 0);
            i = static_cast<size_t>(-1); // from the first entry again
        }
    }
    note_steps(walked / kSlotsPerStep);
    m_slots.swap(slots);
    m_salt = salt;
}

size_t StringMap::slot_of(std::uint32_t index) const noexcept {
    const std::uint32_t mask = static_cast<std::uint32_t>(m_slots.size() - 1);
    const std::uint32_t home = hash_of(m_entries[index].first) & mask;
    std::uint32_t s = home;
    while ((m_slots[s] & mask) != index + 1)
        s = (s + 1) & mask;
    note_steps(((s - home) & mask) / kSlotsPerStep);
    return s;
}

// Empties slot s, moving later slots of the same run back so that every
// entry stays reachable from its home slot without gaps.
void StringMap::unlink_slot(size_t s) noexcept {
    const size_t mask = m_slots.size() - 1;
    size_t hole = s;
    size_t j = (s + 1) & mask;
    for (; m_slots[j] != 0; j = (j + 1) & mask) {
        const size_t home = hash_of(m_entries[(m_slots[j] & mask) - 1].first) & mask;
        // The slot at j may fill the hole when the hole lies on its way from
        // its home to j.
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            m_slots[hole] = m_slots[j];
            hole = j;
        }
    }
    m_slots[hole] = 0;
    note_steps(((j - s) & mask) / kSlotsPerStep);
}

size_t StringMap::erase(std::string_view key) {
    const std::uint32_t i = locate(key);
    if (i == kNone)
        return 0;
    remove_at(i);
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
    if (!m_slots.empty()) {
        unlink_slot(slot_of(i));
        if (last != i) {
            const auto mask = static_cast<std::uint32_t>(m_slots.size() - 1);
            std::uint32_t& v = m_slots[slot_of(last)];
            v = (v & ~mask) | (i + 1);
        }
    }
    if (last != i)
        m_entries[i] = std::move(m_entries[last]);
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
    // The new entries are sorted by their first eight bytes first, kept
    // beside their positions, so that most comparisons need no key.
    std::vector<Keyed> added(n - done);
    for (size_t i = done; i < n; ++i)
        added[i - done] = Keyed{prefix_of(m_entries[i].first), static_cast<std::uint32_t>(i)};
    m_order.resize(n);
    // Keys compared in full count their bytes as steps of the run, looked
    // at as the sort goes on: a run over its bounds ends within it, and the
    // order is then dropped, to be built afresh by the next walk.
    const auto less = [this](std::uint32_t a, std::uint32_t b) {
        const std::string& x = m_entries[a].first;
        const std::string& y = m_entries[b].first;
        const bool r = counted_less(x, y);
        if (x.size() >= kLongKey && y.size() >= kLongKey) [[unlikely]]
            charge_steps(0);
        return r;
    };
    try {
        std::sort(added.begin(), added.end(), [&](const Keyed& a, const Keyed& b) {
            if (a.prefix != b.prefix)
                return a.prefix < b.prefix;
            return less(a.index, b.index);
        });
        for (size_t i = done; i < n; ++i)
            m_order[i] = added[i - done].index;
        const auto mid = m_order.begin() + static_cast<std::ptrdiff_t>(done);
        std::inplace_merge(m_order.begin(), mid, m_order.end(), less);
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
