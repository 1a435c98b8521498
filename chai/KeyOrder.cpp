#include "chai/KeyOrder.h"

#include "chai/Limits.h"
#include "chai/MapEntries.h"
#include "chai/StringMap.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace chai {

void KeyWork::flush() {
    const std::size_t whole = m_bytes - m_bytes % kTextBytesPerStep;
    m_total += whole;
    m_bytes -= whole;
    charge_steps(whole / kTextBytesPerStep);
}

namespace {

// A position, its key's length and eight bytes of its key.
struct Item {
    std::uint64_t word;
    std::uint32_t pos;
    std::uint32_t length; // at most UINT32_MAX
};

// Groups this small are finished by comparison rather than by passes.
constexpr std::size_t kSmallGroup = 32;

// Bytes [at, at + 8) of the key as a number that orders as they do
// (missing bytes count as zero).
std::uint64_t word_at(const std::string& key, std::size_t at) noexcept {
    unsigned char b[8] = {};
    if (at < key.size())
        std::memcpy(b, key.data() + at, std::min<std::size_t>(8, key.size() - at));
    std::uint64_t v;
    std::memcpy(&v, b, 8);
    if constexpr (std::endian::native == std::endian::little)
        v = __builtin_bswap64(v);
    return v;
}

// How many bytes from `at` x and y agree in, up to `most`.
std::size_t shared_from(const std::string& x, const std::string& y, std::size_t at,
                        std::size_t most) noexcept {
    if (at >= x.size() || at >= y.size())
        return 0;
    const std::size_t n = std::min({x.size() - at, y.size() - at, most});
    const char* p = x.data() + at;
    return static_cast<std::size_t>(std::mismatch(p, p + n, y.data() + at).first - p);
}

// Whether key x comes before key y, both agreeing in their first `at`
// bytes; the bytes read count as work.
bool compare_counted(const std::string& x, const std::string& y, std::size_t at, KeyWork& work) {
    const std::string_view sx = std::string_view(x).substr(std::min(at, x.size()));
    const std::string_view sy = std::string_view(y).substr(std::min(at, y.size()));
    const std::size_t both = std::min(sx.size(), sy.size());
    const std::size_t same = static_cast<std::size_t>(
        std::mismatch(sx.data(), sx.data() + both, sy.data()).first - sx.data());
    work.add(2 * (same + 8));
    return KeyLess()(sx, sy);
}

class Sorter {
public:
    Sorter(const MapEntries& entries, KeyWork& work, Item* spare)
        : m_entries(entries), m_work(work), m_spare(spare) {}

    void sort(Item* items, std::size_t n) {
        struct Group {
            std::size_t begin;
            std::size_t end;
            std::size_t at; // the keys agree in their first `at` bytes
        };
        std::vector<Group> todo{{0, n, 0}};
        while (!todo.empty()) {
            const Group g = todo.back();
            todo.pop_back();
            Item* a = items + g.begin;
            const std::size_t count = g.end - g.begin;
            if (count <= kSmallGroup) {
                by_comparison(a, count, g.at);
                continue;
            }
            // The next eight bytes of each key, and how many bytes from
            // `at` they all share with the first (while that is eight or
            // more: keys that share a long beginning skip it at once).
            const std::string& first = key(a[0]);
            std::size_t common = SIZE_MAX;
            std::size_t read = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const std::string& k = key(a[i]);
                a[i].word = word_at(k, g.at);
                a[i].length =
                    static_cast<std::uint32_t>(std::min<std::size_t>(k.size(), UINT32_MAX));
                if (common >= 8) {
                    const std::size_t same = shared_from(first, k, g.at, common);
                    read += same;
                    common = same;
                }
            }
            m_work.add(count * (8 + sizeof(Item)) + 2 * read);
            if (common >= 8) {
                todo.push_back({g.begin, g.end, g.at + common});
                continue;
            }
            by_word(a, count);
            // Keys that agree in these bytes: those that end within them
            // come first, shortest first (each is the start of every longer
            // one), and the rest are told apart by their next eight.
            for (std::size_t i = 0; i < count;) {
                std::size_t j = i + 1;
                while (j < count && a[j].word == a[i].word)
                    ++j;
                if (j - i > 1) {
                    Item* mid = std::partition(a + i, a + j,
                                               [&](const Item& x) { return x.length <= g.at + 8; });
                    std::sort(a + i, mid,
                              [](const Item& x, const Item& y) { return x.length < y.length; });
                    const auto from = static_cast<std::size_t>(mid - a);
                    if (j - from > 1)
                        todo.push_back({g.begin + from, g.begin + j, g.at + 8});
                }
                i = j;
            }
        }
    }

private:
    const std::string& key(const Item& x) const { return m_entries[x.pos].first; }

    // A least-significant-first radix sort on the words, a pass for each of
    // their bytes that differs between them.
    void by_word(Item* a, std::size_t n) {
        std::uint64_t differ = 0;
        for (std::size_t i = 1; i < n; ++i)
            differ |= a[i].word ^ a[0].word;
        Item* from = a;
        Item* to = m_spare;
        for (unsigned shift = 0; shift < 64; shift += 8) {
            if (((differ >> shift) & 0xff) == 0)
                continue;
            std::size_t start[256] = {};
            for (std::size_t i = 0; i < n; ++i)
                ++start[(from[i].word >> shift) & 0xff];
            std::size_t sum = 0;
            for (std::size_t& s : start)
                sum += std::exchange(s, sum);
            for (std::size_t i = 0; i < n; ++i)
                to[start[(from[i].word >> shift) & 0xff]++] = from[i];
            std::swap(from, to);
            m_work.add(n * sizeof(Item));
        }
        if (from != a)
            std::copy(from, from + n, a);
    }

    // Keys that agree in their first `at` bytes, compared from there.
    void by_comparison(Item* a, std::size_t n, std::size_t at) {
        std::sort(a, a + n, [&](const Item& x, const Item& y) {
            return compare_counted(key(x), key(y), at, m_work);
        });
    }

    const MapEntries& m_entries;
    KeyWork& m_work;
    Item* m_spare; // room for as many items as the sort is given
};

} // namespace

void sort_keys(std::span<std::uint32_t> positions, const MapEntries& entries, KeyWork& work) {
    const std::size_t n = positions.size();
    if (n < 2)
        return;
    if (n <= kSmallGroup) {
        // A small table (an object's attributes) is sorted in place, with
        // nothing allocated.
        std::sort(positions.begin(), positions.end(), [&](std::uint32_t x, std::uint32_t y) {
            return compare_counted(entries[x].first, entries[y].first, 0, work);
        });
        return;
    }
    // The items and the passes' spare room in one block, left unset: every
    // item is written before it is read.
    const std::unique_ptr<Item[]> room(new Item[2 * n]);
    Item* items = room.get();
    for (std::size_t i = 0; i < n; ++i)
        items[i] = Item{0, positions[i], 0};
    work.add(n * sizeof(Item));
    Sorter(entries, work, items + n).sort(items, n);
    for (std::size_t i = 0; i < n; ++i)
        positions[i] = items[i].pos;
}

} // namespace chai
