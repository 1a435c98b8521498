// What a script's own eval_file costs, against the steps it is charged
// (kFileBytesPerStep, kStepsPerSyntaxNode in chai/FileCache.h): reading and
// hashing a file again (its times still within their tick), parsing it, a
// look at a settled file inside a root, and a whole run of a short file.
// The counters give the time per byte and per node, and the steps charged
// for each at the rate of the frame limits (a million steps for 50 ms:
// 50 ns a step), in processor time.
#include "chai/ChaiScript.h"
#include "chai/FileCache.h"
#include "chai/Limits.h"
#include "chai/Parser.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <time.h>

namespace {

namespace fs = std::filesystem;

// Statements in a branch never taken: the file costs its reading and
// parsing, next to nothing to run. About 665 KB.
std::string Untaken() {
    std::string text = "if (false) {\n";
    for (int i = 0; text.size() < 665 * 1024; ++i)
        text += "    x = x + " + std::to_string(12'345'678 + i) + " * 3;\n";
    return text + "}\n1\n";
}

struct Folder {
    fs::path path = fs::temp_directory_path() / "kestrin_bench_file_cache";
    Folder() { fs::create_directories(path); }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return (path / name).string();
    }
};

constexpr double kNanosecondsPerStep = 50.0; // frame_script_limits(): 1,000,000 steps, 50 ms

// The calling thread's processor time: the machine may be busy with others.
double ThreadNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

double Nanoseconds(double since) {
    return ThreadNanoseconds() - since;
}

void BM_ReadAgain(benchmark::State& state) {
    Folder folder;
    const std::string text = Untaken();
    const std::string file = folder.write("again.chai", text);
    // Stamped in the future: never settled, read and hashed at every call.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
    chai::FileCache::process().get(file);
    const double start = ThreadNanoseconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(chai::FileCache::process().get(file));
    state.counters["ns_per_byte"] = Nanoseconds(start) / static_cast<double>(text.size()) /
                                    static_cast<double>(state.iterations());
    state.counters["ns_charged_per_byte"] = kNanosecondsPerStep / chai::kFileBytesPerStep;
}
BENCHMARK(BM_ReadAgain)->Unit(benchmark::kMillisecond);

// Counts a parse's nodes.
struct Count final : chai::ParseWatch {
    std::size_t nodes = 0;
    void made(std::size_t n, std::int64_t) override { nodes += n; }
};

void BM_ParseAFile(benchmark::State& state) {
    const std::string text = Untaken();
    std::size_t nodes = 0;
    const double start = ThreadNanoseconds();
    for (auto _ : state) {
        Count count;
        benchmark::DoNotOptimize(
            chai::parse(text, std::make_shared<const std::string>("f.chai"), &count));
        nodes = count.nodes;
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["ns_per_node"] =
        Nanoseconds(start) / static_cast<double>(nodes) / static_cast<double>(state.iterations());
    state.counters["ns_charged_per_node"] =
        kNanosecondsPerStep * static_cast<double>(chai::kStepsPerSyntaxNode);
}
BENCHMARK(BM_ParseAFile)->Unit(benchmark::kMillisecond);

// The look each run of an unchanged script takes: the host's eval_file of a
// settled one-line file inside a root.
void BM_RunASettledFile(benchmark::State& state) {
    Folder folder;
    const std::string file = folder.write("one.chai", "1 + 1\n");
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // its change time settled
    chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{},
                            chai::FileRoot{folder.path.string()});
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.eval_file(file));
}
BENCHMARK(BM_RunASettledFile)->Unit(benchmark::kMicrosecond);

// A whole run of a short settled script file as the engine's runner and a
// frame's scripts make it (chai-plain --runs N): the look at the file, the
// run's bounds (its time bound on or off) and the script's few steps; the
// file inside a root (as an entity's) or with none (as the runner's).
void BM_RunAShortScriptFile(benchmark::State& state) {
    const bool rooted = state.range(0) != 0;
    Folder folder;
    const std::string file =
        folder.write("short.chai", "{ var n = 0; for (var i = 0; i < 20; ++i) { n += i } }\n");
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // its change time settled
    chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{},
                            chai::FileRoot{rooted ? folder.path.string() : ""});
    chai::Limits limits = chai::frame_script_limits();
    if (state.range(1) == 0)
        limits.max_time = std::chrono::milliseconds(0);
    engine.set_limits(limits);
    for (auto _ : state)
        engine.eval_file(file);
}
BENCHMARK(BM_RunAShortScriptFile)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"rooted", "timed"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
