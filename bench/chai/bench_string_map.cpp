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

template <class M> void write_read(benchmark::State& state) {
    const std::vector<std::string> ks = keys(50000);
    for (auto _ : state) {
        M m;
        for (const auto& k : ks)
            m.emplace(k, chai::Value(nullptr));
        size_t found = 0;
        for (const auto& k : ks)
            found += m.find(k) != m.end();
        benchmark::DoNotOptimize(found);
    }
}
void BM_StringMapWriteRead50k(benchmark::State& state) {
    write_read<chai::StringMap>(state);
}
void BM_StdMapWriteRead50k(benchmark::State& state) {
    write_read<StdMap>(state);
}
BENCHMARK(BM_StringMapWriteRead50k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdMapWriteRead50k)->Unit(benchmark::kMillisecond);

// Writes, then one walk: for the table the walk sorts.
template <class M> void write_walk(benchmark::State& state) {
    const std::vector<std::string> ks = keys(50000);
    for (auto _ : state) {
        M m;
        for (const auto& k : ks)
            m.emplace(k, chai::Value(nullptr));
        size_t bytes = 0;
        for (const auto& [k, v] : m)
            bytes += k.size();
        benchmark::DoNotOptimize(bytes);
    }
}
void BM_StringMapWriteWalk50k(benchmark::State& state) {
    write_walk<chai::StringMap>(state);
}
void BM_StdMapWriteWalk50k(benchmark::State& state) {
    write_walk<StdMap>(state);
}
BENCHMARK(BM_StringMapWriteWalk50k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdMapWriteWalk50k)->Unit(benchmark::kMillisecond);

// An erasure between walks of a walked table: the order is mended, or
// after many erasures sorted anew.
template <class M> void erase_walk(benchmark::State& state) {
    const std::vector<std::string> ks = keys(5000);
    M m;
    for (const auto& k : ks)
        m.emplace(k, chai::Value(nullptr));
    size_t i = 0;
    for (auto _ : state) {
        const std::string& k = ks[i++ % ks.size()];
        m.erase(k);
        m.emplace(k, chai::Value(nullptr));
        size_t bytes = 0;
        for (const auto& [key, v] : m)
            bytes += key.size();
        benchmark::DoNotOptimize(bytes);
    }
}
void BM_StringMapEraseWalk5k(benchmark::State& state) {
    erase_walk<chai::StringMap>(state);
}
void BM_StdMapEraseWalk5k(benchmark::State& state) {
    erase_walk<StdMap>(state);
}
BENCHMARK(BM_StringMapEraseWalk5k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdMapEraseWalk5k)->Unit(benchmark::kMicrosecond);

// The attributes of a small class object.
template <class M> void small_find(benchmark::State& state) {
    M m;
    for (const char* k : {"name", "n", "position", "speed"})
        m.emplace(k, chai::Value(nullptr));
    const std::string wanted[] = {"n", "speed", "name", "position"};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.find(wanted[i++ & 3]));
    }
}
void BM_StringMapFindIn4(benchmark::State& state) {
    small_find<chai::StringMap>(state);
}
void BM_StdMapFindIn4(benchmark::State& state) {
    small_find<StdMap>(state);
}
BENCHMARK(BM_StringMapFindIn4);
BENCHMARK(BM_StdMapFindIn4);

} // namespace
