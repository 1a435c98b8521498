// The table behind Maps and object attributes beside std::map with the same
// key order: 50,000 writes and reads of short keys, a walk in key order
// after the writes (the order is built on the first walk), the first walk
// alone for three shapes of keys, one erasure
// followed by a walk, and look-ups in a table of a class object's size;
// 100,000 and 200,000 keys made to crowd the index under the process's hash
// beside as many ordinary ones, with the slowest single insertion.
#include "chai/StringMap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ctime>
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

// The first walk of a table filled with 100,000 keys in a random order,
// timed alone (the walk orders every key): keys "k<N>", which differ in
// their first eight bytes; "object_<N>", which share them; and keys that
// share their first 24 bytes.
void BM_FirstWalk100k(benchmark::State& state) {
    static const char* const kHeads[] = {"k", "object_", "position_of_every_object"};
    const std::string head = kHeads[state.range(0)];
    std::vector<std::string> ks;
    for (size_t i = 0; i < 100000; ++i)
        ks.push_back(head + std::to_string(i * 7919 % 100003));
    for (auto _ : state) {
        state.PauseTiming();
        chai::StringMap m;
        fill(m, ks);
        state.ResumeTiming();
        benchmark::DoNotOptimize(m.begin());
        state.PauseTiming();
        m = chai::StringMap();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstWalk100k)->ArgName("shape")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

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

// `n` keys "c<N>" whose hashes agree in their low 12 bits (as one who knew
// the process's hash would make them: a few dozen home slots for the whole
// index), or the first `n` such keys, ordinary ones.
std::vector<std::string> make_keys(size_t n, bool crowd) {
    std::vector<std::string> out;
    out.reserve(n);
    char buf[24] = {'c'};
    for (std::uint64_t i = 0; out.size() < n; ++i) {
        const auto end = std::to_chars(buf + 1, buf + sizeof buf, i).ptr;
        const std::string_view k(buf, static_cast<size_t>(end - buf));
        if (!crowd || (chai::key_hash(k) & 0xfff) == 0)
            out.emplace_back(k);
    }
    return out;
}

const std::vector<std::string>& keys_of(size_t n, bool crafted) {
    static const std::vector<std::string> ordinary100k = make_keys(100000, false);
    static const std::vector<std::string> crowding100k = make_keys(100000, true);
    static const std::vector<std::string> ordinary200k = make_keys(200000, false);
    static std::vector<std::string> crowding200k;
    if (n == 200000) {
        if (crafted && crowding200k.empty())
            crowding200k = make_keys(200000, true);
        return crafted ? crowding200k : ordinary200k;
    }
    return crafted ? crowding100k : ordinary100k;
}

// CPU time of the calling thread (a busy machine's other work left out).
double thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Fills a table with the keys, then finds each; the counter `slowest_us` is
// the CPU time of the longest single insertion (one that grows the table's
// storage or its index, or gives it a hash of its own, included).
void BM_Insert(benchmark::State& state) {
    const std::vector<std::string>& ks =
        keys_of(static_cast<size_t>(state.range(0)), state.range(1) != 0);
    double slowest = 0;
    for (auto _ : state) {
        chai::StringMap m;
        for (const auto& k : ks) {
            const double t0 = thread_cpu_us();
            m.emplace(k, chai::Value(nullptr));
            slowest = std::max(slowest, thread_cpu_us() - t0);
        }
        size_t found = 0;
        for (const auto& k : ks)
            found += m.find(k) != m.end();
        benchmark::DoNotOptimize(found);
    }
    state.counters["slowest_us"] = slowest;
}
BENCHMARK(BM_Insert)
    ->ArgNames({"keys", "crafted"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({200000, 0})
    ->Args({200000, 1})
    ->Unit(benchmark::kMillisecond);

// 200,000 ordinary keys inserted, timed as a whole (no clock read around
// each insertion): the cost of growing as it goes.
void BM_Fill200k(benchmark::State& state) {
    const std::vector<std::string>& ks = keys_of(200000, false);
    for (auto _ : state) {
        chai::StringMap m;
        for (const auto& k : ks)
            m.emplace(k, chai::Value(nullptr));
        benchmark::DoNotOptimize(m.size());
    }
}
BENCHMARK(BM_Fill200k)->Unit(benchmark::kMillisecond);

} // namespace
