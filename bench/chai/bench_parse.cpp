// Parsing: its time per byte of script at several sizes (it should stay
// flat), the tree's bytes per byte of script for several kinds of script,
// the largest files the bounds let through or refuse, and a flat sum of a
// million terms (as a file, the most that fits kMaxScriptFileBytes),
// refused when its tree passes the depth bound, with the peak heap the
// refusal takes.
#include "chai/ChaiScript.h"
#include "chai/FileCache.h"
#include "chai/HeapCount.h"
#include "chai/Limits.h"
#include "chai/Parser.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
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
    const std::string text = FlatSum(static_cast<int>(chai::kMaxScriptFileBytes / 2 - 64));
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
    std::ofstream(file, std::ios::binary)
        << FlatSum(static_cast<int>(chai::kMaxScriptFileBytes / 2 - 64));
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

// Parsing alone, at sizes from 10 KB to 1 MB (a script file's largest size;
// a larger text is past the parse's node bound): bytes_per_second stays flat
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
BENCHMARK(BM_ParseScriptOfSize)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The scripts shipped with the editor, one after another.
std::string ShippedScripts() {
    std::string s;
    for (const auto& entry : std::filesystem::directory_iterator(CHAI_SHIPPED_SCRIPTS)) {
        if (entry.path().extension() != ".chai")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        s += text.str();
        s += '\n';
    }
    return s;
}

std::string Repeated(const std::string& piece, size_t bytes) {
    std::string s;
    s.reserve(bytes + piece.size());
    while (s.size() < bytes)
        s += piece;
    return s;
}

// A script of about `bytes` of the given kind.
std::string ScriptOfKind(int kind, size_t bytes) {
    switch (kind) {
    case 0: // a number a line
        return Repeated("1\n", bytes);
    case 1: // short statements
        return "var x = 0\n" + Repeated("x += 1\n", bytes);
    case 2: // one long literal
        return "var v = [1" + Repeated(",1", bytes) + "]\n";
    case 3: // the shipped scripts
        return Repeated(ShippedScripts(), bytes);
    default: // entity scripts' shape
        return ScriptOfSize(bytes);
    }
}

const char* const kKinds[] = {"numbers_a_line", "short_statements", "long_literal",
                              "shipped_scripts", "entity_functions"};

// What the tree of 400 KB of script holds, per byte of script.
void BM_TreeBytesPerScriptByte(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const std::string text = ScriptOfKind(kind, 400 << 10);
    double held = 0;
    for (auto _ : state) {
        chai::ProcessHeapWatch watch;
        chai::NodePtr tree = chai::parse(text, "kind.chai");
        held = static_cast<double>(watch.live());
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetLabel(kKinds[kind]);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.counters["tree_bytes_per_script_byte"] = held / static_cast<double>(text.size());
}
BENCHMARK(BM_TreeBytesPerScriptByte)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Files of nearly kMaxScriptFileBytes: entity code parses whole; a number
// a line and a long literal are refused where their trees pass a bound. The
// time and peak heap of each is about the most a file of that kind can take.
void BM_FileAtTheSizeBound(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    // Each kind's last piece overshoots the size asked for by less than this.
    const std::string text = ScriptOfKind(kind, chai::kMaxScriptFileBytes - 512);
    double peak = 0;
    double refused = 0;
    double column = 0;
    for (auto _ : state) {
        PeakScope scope;
        try {
            chai::NodePtr tree = chai::parse(text, "bound.chai");
            benchmark::DoNotOptimize(tree.get());
        } catch (const chai::exception::eval_error& e) {
            refused = e.start_position.line;
            column = e.start_position.column;
        }
        peak = scope.bytes();
    }
    state.SetLabel(kKinds[kind]);
    state.counters["peak_heap_bytes"] = peak;
    state.counters["refused_at_line"] = refused;
    state.counters["refused_at_column"] = column;
    state.counters["script_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_FileAtTheSizeBound)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
