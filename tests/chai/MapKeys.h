// Keys for the Map's tests: a small deterministic generator, and keys made
// to crowd the hash index as one who knew the process's hash would make
// them.
#pragma once

#include "chai/StringMap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace chai::test {

// A small deterministic generator (the standard distributions differ
// between libraries).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        m_state += 0x9e3779b97f4a7c15ull;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    size_t below(size_t n) { return static_cast<size_t>(next() % n); }

private:
    std::uint64_t m_state;
};

// `count` keys "c<N>" whose key_hash() `accept` takes (given the hash and
// how many were found so far): found by trying numbers in turn from `next`,
// as an attacker who knew the process's hash would.
template <class Accept>
std::vector<std::string> keys_where(size_t count, Accept accept, std::uint64_t& next) {
    std::vector<std::string> out;
    std::string k;
    while (out.size() < count) {
        k = "c";
        k += std::to_string(next++);
        if (accept(key_hash(k), out.size()))
            out.push_back(k);
    }
    return out;
}

// Such keys whose hash agrees with `home(i)` for the i-th key in the bits
// of `mask`.
template <class Home>
std::vector<std::string> crafted_keys(size_t count, std::uint32_t mask, Home home,
                                      std::uint64_t& next) {
    return keys_where(
        count, [&](std::uint32_t hash, size_t i) { return ((hash ^ home(i)) & mask) == 0; }, next);
}

} // namespace chai::test
