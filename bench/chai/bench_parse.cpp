// Parsing: its time per byte of script at several sizes (it should stay
// flat), and a two-megabyte flat sum of a million terms, refused when its
// tree passes the depth bound, with the peak heap the refusal takes.
#include "chai/ChaiScript.h"
#include "chai/FileCache.h"
#include "chai/HeapCount.h"
#include "chai/Parser.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

namespace {

// The peak heap above what was live when it was made, all threads
// together (the engine's operator new counts while a watch lives).
class PeakScope {
public:
    double bytes() const { return static_cast<double>(m_watch.peak()); }

private:
    chai::ProcessHeapWatch m_watch;
};

std::string FlatSum(int terms) {
    std::string s = "1";
    s.reserve(static_cast<size_t>(terms) * 2 + 2);
    for (int i = 1; i < terms; ++i)
        s += "+1";
    s += '\n';
    return s;
}

// A script of the shape entity scripts have, repeated up to `bytes`.
std::string ScriptOfSize(size_t bytes) {
    std::string s;
    for (int i = 0; s.size() < bytes; ++i) {
        std::string n = std::to_string(i);
        s += "def step" + n +
             "(obj, dt) {\n"
             "  var pos = obj.GetPosition();\n"
             "  if (pos.z > 10.0 && dt < 0.5) {\n"
             "    obj.SetPosition(pos.x + dt * 2.0, pos.y, pos.z - 1.0);\n"
             "  } else {\n"
             "    var names = [\"door\", \"gate\", \"lamp\"];\n"
             "    for (var k = 0; k < names.size(); ++k) { print(names[k] + \"" +
             n +
             "\"); }\n"
             "  }\n"
             "}\n";
    }
    return s;
}

// A million-term sum given to eval: refused at its depth bound.
void BM_FlatSumOfAMillionTerms(benchmark::State& state) {
    const std::string text = FlatSum(1'000'000);
    chai::ChaiScript engine;
    int column = 0;
    double peak = 0;
    for (auto _ : state) {
        PeakScope scope;
        try {
            engine.eval(text);
        } catch (const chai::exception::eval_error& e) {
            column = e.start_position.column;
        }
        peak = scope.bytes();
    }
    state.counters["refused_at_column"] = column;
    state.counters["peak_heap_bytes"] = peak;
    state.counters["script_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_FlatSumOfAMillionTerms)->Unit(benchmark::kMillisecond);

// The same sum as a script file, read and parsed afresh each time (its
// content changes between iterations), and then found remembered.
void BM_FlatSumFileFirstLoad(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "chai_bench_parse";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "sum.chai").string();
    const std::string text = FlatSum(1'000'000);
    chai::ChaiScript engine;
    double peak = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(file, std::ios::binary) << "// " << n++ << "\n" << text;
        state.ResumeTiming();
        PeakScope scope;
        try {
            engine.eval_file(file);
        } catch (const chai::exception::eval_error&) {
        }
        peak = scope.bytes();
    }
    state.counters["peak_heap_bytes"] = peak;
}
BENCHMARK(BM_FlatSumFileFirstLoad)->Unit(benchmark::kMillisecond);

void BM_FlatSumFileRemembered(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "chai_bench_parse";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "sum_kept.chai").string();
    std::ofstream(file, std::ios::binary) << FlatSum(1'000'000);
    // Old enough for its size and time to be trusted without reading it.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) -
                                               std::chrono::hours(1));
    chai::ChaiScript engine;
    for (auto _ : state) {
        try {
            engine.eval_file(file);
        } catch (const chai::exception::eval_error&) {
        }
    }
}
BENCHMARK(BM_FlatSumFileRemembered)->Unit(benchmark::kMicrosecond);

// Parsing alone, at sizes from 10 KB to 4 MB: bytes_per_second stays flat
// when parsing is linear; tree_bytes_per_script_byte is what the tree holds.
void BM_ParseScriptOfSize(benchmark::State& state) {
    const std::string text = ScriptOfSize(static_cast<size_t>(state.range(0)) << 10);
    double held = 0;
    for (auto _ : state) {
        chai::ProcessHeapWatch watch;
        chai::NodePtr tree = chai::parse(text, "size.chai");
        held = static_cast<double>(watch.live());
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.counters["tree_bytes_per_script_byte"] = held / static_cast<double>(text.size());
}
BENCHMARK(BM_ParseScriptOfSize)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);

} // namespace
