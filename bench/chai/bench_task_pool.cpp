// What many engines' async tasks cost the process, as a map of scripted
// entities would have them (one engine each, under the frame bounds, run
// once a frame):
// - 300 objects and 40 lights whose script starts eight tasks a run and
//   waits for them (the lights' tasks call a host function, as a light's
//   range setter): the process's threads and resident memory after the
//   frames, and the frame's mean time;
// - twenty objects whose script is a chain of tasks, each hop starting the
//   next, against twenty objects spinning `while (true) {}`: the processor
//   time (user and system) of 1,000 frames each;
// - 300 objects whose script awaits two small tasks against trivial scripts.
#include "chai/ChaiScript.h"
#include "chai/Limits.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kEightTasks =
    "{ var ts = []; for (var i = 0; i < 8; ++i) { ts.push_back(async(fun() { var j = 0; "
    "while (j < 200) { ++j }; j })) }; var s = 0; for (t : ts) { s += t.get() } }";
constexpr const char* kEightLightTasks =
    "{ var ts = []; for (var i = 0; i < 8; ++i) { ts.push_back(async(fun() { var j = 0; "
    "while (j < 200) { ++j }; SetRange(GetRange() + 0.0001); j })) }; var s = 0; for (t : ts) "
    "{ s += t.get() } }";
constexpr const char* kHopChain =
    "{\n"
    "  var hop = fun(self, k) { if (k > 0) { async(fun[self, k]() { self(self, k - 1) }) } "
    "return k }\n"
    "  for (var j = 0; j < 4; ++j) { try { hop(hop, 100000000) } catch (e) { } }\n"
    "}\n";
constexpr const char* kSpin = "while (true) {}";

// The process's threads now (0 where they cannot be listed).
double process_threads() {
    std::error_code ec;
    double n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

// The process's resident memory in MB (0 where it cannot be read).
double resident_mb() {
#if defined(_WIN32)
    return 0;
#else
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr)
        return 0;
    long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? static_cast<double>(resident) * sysconf(_SC_PAGESIZE) / (1 << 20) : 0;
#endif
}

// The process's processor time so far, user and system, in seconds.
double processor_seconds() {
#if defined(_WIN32)
    return 0;
#else
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
#endif
}

std::unique_ptr<chai::ChaiScript> frame_engine(bool light) {
    auto engine = std::make_unique<chai::ChaiScript>();
    engine->set_limits(chai::frame_script_limits());
    if (light) {
        auto range = std::make_shared<double>(10.0);
        engine->add(chai::fun([range] { return *range; }), "GetRange");
        engine->add(chai::fun([range](double r) { *range = r; }), "SetRange");
    }
    engine->eval("1");
    return engine;
}

// One run of each engine a frame (`run(engine, i)`), as the game runs
// them: a script that failed is not run again. The runs a bound stopped.
template <class Run>
int run_each(std::vector<std::unique_ptr<chai::ChaiScript>>& engines, std::vector<bool>& failed,
             const Run& run) {
    failed.resize(engines.size());
    int stopped = 0;
    for (std::size_t i = 0; i < engines.size(); ++i) {
        if (failed[i])
            continue;
        try {
            run(*engines[i], i);
        } catch (const chai::exception::eval_error&) {
            failed[i] = true;
            ++stopped;
        }
    }
    return stopped;
}

// One run of the script of each engine a frame.
int run_frame(std::vector<std::unique_ptr<chai::ChaiScript>>& engines, std::vector<bool>& failed,
              const char* objects, const char* lights, std::size_t first_light) {
    return run_each(engines, failed, [&](chai::ChaiScript& e, std::size_t i) {
        e.eval(i < first_light ? objects : lights);
    });
}

void BM_ObjectsAndLightsAwaitingEightTasks(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    constexpr std::size_t kObjects = 300, kLights = 40;
    for (auto _ : state) {
        const double threads_before = process_threads();
        const double resident_before = resident_mb();
        std::vector<std::unique_ptr<chai::ChaiScript>> engines;
        for (std::size_t i = 0; i < kObjects + kLights; ++i)
            engines.push_back(frame_engine(i >= kObjects));
        int stopped = 0;
        double most_threads = 0;
        std::vector<bool> failed;
        const auto from = Clock::now();
        for (int f = 0; f < frames; ++f) {
            stopped += run_frame(engines, failed, kEightTasks, kEightLightTasks, kObjects);
            most_threads = std::max(most_threads, process_threads());
        }
        const double frame_ms =
            std::chrono::duration<double, std::milli>(Clock::now() - from).count() / frames;
        state.counters["threads_before"] = threads_before;
        state.counters["threads_most"] = most_threads;
        state.counters["threads_after"] = process_threads();
        state.counters["resident_mb_before"] = resident_before;
        state.counters["resident_mb_after"] = resident_mb();
        state.counters["frame_ms"] = frame_ms;
        state.counters["stopped"] = stopped;
    }
}
BENCHMARK(BM_ObjectsAndLightsAwaitingEightTasks)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 300 objects whose script starts and awaits two tasks that only return a
// number, against the same objects with a trivial script: the frame's mean
// time of each, and the ratio of the two.
constexpr const char* kTwoSmallTasks = "{ var f = async(fun() { return 1 }); var s = f.get(); "
                                       "var g = async(fun() { return 2 }); s += g.get() }";
constexpr const char* kTrivial = "{ var s = 1 }";

// Each object's script is a file, parsed once for all of them, as the
// game runs its entities' scripts.
double objects_frame_ms(const char* script, int frames, int& stopped) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("kestrin-bench-objects-" + std::to_string(Clock::now().time_since_epoch().count()) +
         ".chai");
    if (std::FILE* f = std::fopen(file.string().c_str(), "w")) {
        std::fputs(script, f);
        std::fclose(f);
    }
    std::vector<std::unique_ptr<chai::ChaiScript>> engines;
    for (int i = 0; i < 300; ++i)
        engines.push_back(frame_engine(false));
    std::vector<bool> failed;
    const auto from = Clock::now();
    for (int f = 0; f < frames; ++f)
        stopped += run_each(engines, failed,
                            [&](chai::ChaiScript& e, std::size_t) { e.eval_file(file.string()); });
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    std::filesystem::remove(file);
    return ms / frames;
}

void BM_ObjectsAwaitingTwoSmallTasks(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int stopped = 0;
        const double trivial = objects_frame_ms(kTrivial, frames, stopped);
        const double tasks = objects_frame_ms(kTwoSmallTasks, frames, stopped);
        state.counters["trivial_frame_ms"] = trivial;
        state.counters["tasks_frame_ms"] = tasks;
        state.counters["tasks_against_trivial"] = trivial > 0 ? tasks / trivial : 0;
        state.counters["stopped"] = stopped;
    }
}
BENCHMARK(BM_ObjectsAwaitingTwoSmallTasks)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Twenty objects for `frames` frames: the processor time of the whole
// process, the tasks' threads included.
double twenty_objects_seconds(const char* script, int frames, int& stopped) {
    std::vector<std::unique_ptr<chai::ChaiScript>> engines;
    for (int i = 0; i < 20; ++i)
        engines.push_back(frame_engine(false));
    std::vector<bool> failed;
    const double from = processor_seconds();
    for (int f = 0; f < frames; ++f)
        stopped += run_frame(engines, failed, script, script, engines.size());
    for (auto& e : engines)
        e->stop_tasks();
    engines.clear();
    return processor_seconds() - from;
}

void BM_TwentyChainsAgainstTwentySpinningObjects(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int spin_stops = 0, chain_stops = 0;
        const double spinning = twenty_objects_seconds(kSpin, frames, spin_stops);
        const double chains = twenty_objects_seconds(kHopChain, frames, chain_stops);
        state.counters["spinning_cpu_s"] = spinning;
        state.counters["chains_cpu_s"] = chains;
        state.counters["chains_bound_s"] = 3 * spinning + 2;
        state.counters["spin_stops"] = spin_stops;
        state.counters["chain_stops"] = chain_stops;
    }
}
BENCHMARK(BM_TwentyChainsAgainstTwentySpinningObjects)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
