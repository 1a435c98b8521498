// The table behind Maps and object attributes beside std::map with the same
// key order: 50,000 writes and reads of short keys, a walk in key order
// after the writes (the order is built on the first walk), one erasure
// followed by a walk, and look-ups in a table of a class object's size.
#include "chai/StringMap.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace {

using StdMap = std::map<std::string, chai::Value, chai::KeyLess>;

std::vector<std::string> keys(size_t n) {
    std::vector<std::string> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
        out.push_back("k" + std::to_string(i));
    return out;
}

template <class M> void fill(M& m, const std::vector<std::string>& ks) {
    for (const auto& k : ks)
        m.emplace(k, chai::Value(nullptr));
}

// Walks m in key order.
template <class M> size_t key_bytes(const M& m) {
    size_t bytes = 0;
    for (const auto& [k, v] : m)
        bytes += k.size();
    return bytes;
}

template <class M> void BM_WriteRead50k(benchmark::State& state) {
    const std::vector<std::string> ks = keys(50000);
    for (auto _ : state) {
        M m;
        fill(m, ks);
        size_t found = 0;
        for (const auto& k : ks)
            found += m.find(k) != m.end();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK_TEMPLATE(BM_WriteRead50k, chai::StringMap)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_WriteRead50k, StdMap)->Unit(benchmark::kMillisecond);

// Writes, then one walk: for the table the walk sorts.
template <class M> void BM_WriteWalk50k(benchmark::State& state) {
    const std::vector<std::string> ks = keys(50000);
    for (auto _ : state) {
        M m;
        fill(m, ks);
        benchmark::DoNotOptimize(key_bytes(m));
    }
}
BENCHMARK_TEMPLATE(BM_WriteWalk50k, chai::StringMap)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_WriteWalk50k, StdMap)->Unit(benchmark::kMillisecond);

// An erasure between walks of a walked table: the order is mended, or
// after many erasures sorted anew.
template <class M> void BM_EraseWalk5k(benchmark::State& state) {
    const std::vector<std::string> ks = keys(5000);
    M m;
    fill(m, ks);
    size_t i = 0;
    for (auto _ : state) {
        const std::string& k = ks[i++ % ks.size()];
        m.erase(k);
        m.emplace(k, chai::Value(nullptr));
        benchmark::DoNotOptimize(key_bytes(m));
    }
}
BENCHMARK_TEMPLATE(BM_EraseWalk5k, chai::StringMap)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_EraseWalk5k, StdMap)->Unit(benchmark::kMicrosecond);

// The attributes of a small class object.
template <class M> void BM_FindIn4(benchmark::State& state) {
    M m;
    for (const char* k : {"name", "n", "position", "speed"})
        m.emplace(k, chai::Value(nullptr));
    const std::string wanted[] = {"n", "speed", "name", "position"};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.find(wanted[i++ & 3]));
    }
}
BENCHMARK_TEMPLATE(BM_FindIn4, chai::StringMap);
BENCHMARK_TEMPLATE(BM_FindIn4, StdMap);

} // namespace
