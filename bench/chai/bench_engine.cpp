// The engine's costs as the entity script host pays them: building and
// registering an engine, one per-frame run, and interpreter-bound scripts.
#include "chai/ChaiScript.h"
#include "chai/HeapCount.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    Vector3() = default;
    Vector3(float a, float b, float c) : x(a), y(b), z(c) {}
};

struct Entity {
    int handle = 7;
    Vector3 pos;
    int GetId() const { return handle; }
    Vector3 GetPosition() const { return pos; }
    void SetPosition(float x, float y, float z) { pos = Vector3(x, y, z); }
};

struct Wrapper {};

const std::vector<std::string>& names() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> v;
        for (int i = 0; i < 221; ++i)
            v.push_back("Function" + std::to_string(i));
        return v;
    }();
    return n;
}

// The registrations of an object engine: the entity, Vector3 with its
// constructors, fields and "=", then functions of the library's shapes.
void register_library(chai::ChaiScript& e, Entity& entity) {
    e.add(chai::var(std::ref(entity)), "Object");
    e.add(chai::user_type<Vector3>(), "Vector3");
    e.add(chai::constructor<Vector3()>(), "Vector3");
    e.add(chai::constructor<Vector3(const Vector3&)>(), "Vector3");
    e.add(chai::constructor<Vector3(float, float, float)>(), "Vector3");
    e.add(chai::fun(&Vector3::x), "x");
    e.add(chai::fun(&Vector3::y), "y");
    e.add(chai::fun(&Vector3::z), "z");
    e.add(chai::assign<Vector3>(), "=");
    e.add(chai::fun(&Entity::GetId), "GetId");
    e.add(chai::fun(&Entity::GetPosition), "GetPosition");
    e.add(chai::fun(&Entity::SetPosition), "SetPosition");
    const auto& n = names();
    for (size_t i = 0; i < n.size(); ++i) {
        switch (i % 10) {
        case 0:
            e.add(chai::fun([](int a) { return a > 0; }), n[i]);
            break;
        case 1:
            e.add(chai::fun([](float, float, float) {}), n[i]);
            break;
        case 2:
            e.add(chai::fun([]() { return Vector3(1, 2, 3); }), n[i]);
            break;
        case 3:
            e.add(chai::fun([](const std::string&) {}), n[i]);
            break;
        case 4:
            e.add(chai::fun([](int, float, float, float, float) { return true; }), n[i]);
            break;
        case 5:
            e.add(chai::fun([](Entity& en) { return en.handle; }), n[i]);
            break;
        case 6:
            e.add(chai::fun([](Entity&, const std::string&, float) {}), n[i]);
            break;
        case 7:
            e.add(chai::fun([](int, int, int, int) {}), n[i]);
            break;
        case 8:
            e.add(chai::fun([](Wrapper&, float) { return Vector3(); }), n[i]);
            break;
        default:
            e.add(chai::fun([](const Vector3& a, const Vector3& b) { return a.x - b.x; }), n[i]);
            break;
        }
    }
}

void BM_BuildRegisterAndSaveState(benchmark::State& state) {
    Entity entity;
    // Hosts keep their engines; releasing the previous one is not timed.
    std::unique_ptr<chai::ChaiScript> previous;
    for (auto _ : state) {
        auto engine = std::make_unique<chai::ChaiScript>();
        register_library(*engine, entity);
        auto saved = engine->get_state();
        benchmark::DoNotOptimize(saved);
        state.PauseTiming();
        previous = std::move(engine);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildRegisterAndSaveState)->Unit(benchmark::kMicrosecond);

// Restoring a saved state into a running engine, as the host does before
// each frame.
void BM_RestoreState(benchmark::State& state) {
    Entity entity;
    chai::ChaiScript registration;
    register_library(registration, entity);
    auto saved = registration.get_state();
    chai::ChaiScript runtime;
    for (auto _ : state)
        runtime.set_state(saved);
}
BENCHMARK(BM_RestoreState)->Unit(benchmark::kMicrosecond);

// Heap held by one registered engine (counter bytes_per_engine), measured
// over many engines kept at once.
void BM_EngineMemory(benchmark::State& state) {
    constexpr int kEngines = 100;
    Entity entity;
    for (auto _ : state) {
        state.PauseTiming();
        size_t before = mallinfo2().uordblks;
        std::vector<std::unique_ptr<chai::ChaiScript>> engines;
        for (int i = 0; i < kEngines; ++i) {
            engines.push_back(std::make_unique<chai::ChaiScript>());
            register_library(*engines.back(), entity);
            engines.back()->get_state();
        }
        size_t after = mallinfo2().uordblks;
        state.counters["bytes_per_engine"] =
            static_cast<double>(after - before) / static_cast<double>(kEngines);
        engines.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EngineMemory)->Iterations(3);

// Top-level var would be redefined on the next run (the scope survives the
// restore), so the script keeps its locals in a block.
const char* kFrameScript = R"(global counter = 0;
counter += 1;
def lift(v) { v.z + 1.0 }
{
  var pos = Object.GetPosition();
  if (Function0(Object.GetId())) {
    Object.SetPosition(pos.x + 0.5, pos.y, pos.z);
  }
  Function1(pos.x, pos.y, lift(pos));
}
)";

void BM_PerFrameRun(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "chai_bench";
    std::filesystem::create_directories(dir);
    auto file = (dir / "frame.chai").string();
    std::ofstream(file) << kFrameScript;
    Entity entity;
    chai::ChaiScript registration;
    register_library(registration, entity);
    auto saved = registration.get_state();
    chai::ChaiScript runtime;
    int runs = 0;
    for (auto _ : state) {
        runtime.add(chai::var(std::ref(entity)), "Object");
        runtime.set_state(saved);
        runtime.eval_file(file);
        ++runs;
    }
    benchmark::DoNotOptimize(runs);
}
BENCHMARK(BM_PerFrameRun)->Unit(benchmark::kMicrosecond);

void BM_Loop100k(benchmark::State& state) {
    chai::ChaiScript engine;
    for (auto _ : state) {
        auto r = engine.eval("{ var s = 0; for (var i = 0; i < 100000; ++i) { s += i; } s }");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Loop100k)->Unit(benchmark::kMillisecond);

void BM_Fib20(benchmark::State& state) {
    chai::ChaiScript engine;
    engine.eval("def fib(n) { if (n < 2) { return n; } return fib(n - 1) + fib(n - 2); }");
    for (auto _ : state) {
        auto r = engine.eval("fib(20)");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Fib20)->Unit(benchmark::kMillisecond);

// What giving the memory back costs (chai::give_heap_back, at every stop of
// all tasks and at a map's unload) after eight threads each made and freed
// a range of 900,000 numbers in an engine of their own (about 100 MB each,
// as the tasks of a busy map do): the walk over the free memory of every
// arena and the pages given back. "resident_mb": the process's resident
// memory before and after.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    statm >> total >> resident;
    return static_cast<double>(resident) * 4096.0 / 1048576.0;
}

void BM_GiveHeapBack(benchmark::State& state) {
    chai::keep_heap_top(); // as the simulated game does
    double before = 0, after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i)
            threads.emplace_back([] {
                chai::ChaiScript engine;
                engine.eval("{ var v = generate_range(1, 900000); var s = to_string(sum(v)) }");
                chai::release_thread_pool();
            });
        for (std::thread& t : threads)
            t.join();
        before = ResidentMb();
        state.ResumeTiming();
        benchmark::DoNotOptimize(chai::give_heap_back());
        state.PauseTiming();
        after = ResidentMb();
        state.ResumeTiming();
    }
    state.counters["resident_mb_before"] = before;
    state.counters["resident_mb_after"] = after;
}
BENCHMARK(BM_GiveHeapBack)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
