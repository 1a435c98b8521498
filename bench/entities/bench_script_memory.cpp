// What a map's scripts leave in the process: the resident memory of the
// simulated game after each editor cycle of a map whose scripts work in
// async tasks, and after the map is unloaded, against where it started.
//
// - BM_TaskRangesEditorRounds: 300 objects whose script keeps a task making
//   a range of 900,000 numbers again and again (a new task once the last has
//   beaten), twelve frames, then the editor's open (every task stopped) and
//   its close, fourteen times; then the map unloaded.
// - BM_AwaitedTasksEditorCycles: a modest map, 300 objects and 40 lights
//   whose script starts eight small tasks a run and waits for them; forty
//   editor cycles of twelve frames.
//
// Counters, in MB: "start" before the map, "round_N" after the N-th open,
// "unload" after the unload; "arena" and "in_use" are glibc's arena bytes
// and bytes in use after the unload (mallinfo2), "open_ms" the longest
// editor open (its stop of the tasks, and the memory given back with it
// when no stopped task was still freeing what it held: else the last of
// them gives it back, after the open; bench/chai/bench_engine.cpp
// BM_GiveHeapBack measures the giving back alone). A round's resident
// memory is read once every stopped task has ended and the memory they
// freed has been given back.
#include "chai/HeapCount.h"
#include "editor_state/Editor.h"
#include "entities/ScriptRunners.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "sim/Host.h"
#include "sim/Joaat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    statm >> total >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

sim::HostOptions Game() {
    sim::HostOptions options;
    options.journalAnsweredCalls = false; // the game keeps no such record
    return options;
}

// The state the script's tasks share with its runs is a top-level Map,
// made once (the engine keeps top-level variables from run to run; a
// renewed engine has none, and it is made again). A new task starts once
// the last has beaten, or after a few runs without a beat (its task was
// stopped).
const char* const kRangeTasks =
    R"(try { eval("var st = [\"gen\": 0, \"beat\": 0, \"seen\": -1, \"idle\": 0]") } catch (e) { }
{
    if (st["beat"] != st["seen"] || st["idle"] > 3) {
        st["seen"] = st["beat"]
        st["idle"] = 0
        st["gen"] = st["gen"] + 1
        var my = st["gen"]
        async(fun[st, my]() {
            while (st["gen"] == my) { var v = generate_range(1, 900000); var s = to_string(sum(v)); var h = Object.GetId(); st["beat"] = st["beat"] + 1 }
        })
    } else {
        st["idle"] = st["idle"] + 1
    }
}
)";

const char* const kAwaitedObject =
    R"({ var ts = []; for (var i = 0; i < 8; ++i) { ts.push_back(async(fun() { var j = 0; while (j < 200) { ++j }; j })) }; var s = 0; for (t : ts) { s += t.get() } }
)";
const char* const kAwaitedLight =
    R"({ var ts = []; for (var i = 0; i < 8; ++i) { ts.push_back(async(fun() { var j = 0; while (j < 200) { ++j }; j })) }; var s = 0; for (t : ts) { s += t.get() }; Light.SetRange(Light.GetRange() + 0.0001) }
)";

void PlaceObjects(sim::Host& host, int count, const std::string& script) {
    for (int i = 0; i < count; ++i) {
        const Handle h =
            host.world().CreateEntity(sim::EntityKind::Object, sim::Joaat("p_chair01x"), {});
        pObject& o = pObject::Place(h, Vector3(), Vector3(), 1, false);
        o.hasScript = true;
        o.scriptName = script;
    }
}

void PlaceLights(int count, const std::string& script) {
    for (int i = 0; i < count; ++i) {
        PlacedLights.push_back(
            pLight(100 + i, 255, 255, 255, 5.0f, 70.0f, Vector3(static_cast<float>(i), 0, 0)));
        PlacedLights.back().AttachScript(script);
    }
}

// Whether no placed object's engine has a task left.
bool ObjectTasksEnded() {
    for (auto& o : PlacedObjects)
        if (o->engines && o->engines->runtime && o->engines->runtime->running_tasks() > 0)
            return false;
    return true;
}

// Twelve frames with the editor closed, then the editor's open (every task
// stopped): the time the open took, in ms. The editor is left open, once
// the stopped tasks have freed what they held (after the open has
// returned) and the last of them has given it back.
double FramesThenOpen(sim::Host& host, Editor& editor) {
    for (int frame = 0; frame < 12; ++frame) {
        host.RunFrame();
        RunEntityScripts();
    }
    const auto start = std::chrono::steady_clock::now();
    editor.Open();
    const double took =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((!ObjectTasksEnded() || chai::heap_give_back_pending()) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return took;
}

void Unload(benchmark::State& state, Editor& editor) {
    editor.UnloadMap();
    state.counters["unload"] = ResidentMb();
    const struct mallinfo2 heap = mallinfo2();
    state.counters["arena"] = static_cast<double>(heap.arena) / 1048576.0;
    state.counters["in_use"] = static_cast<double>(heap.uordblks) / 1048576.0;
}

void BM_TaskRangesEditorRounds(benchmark::State& state) {
    constexpr int kRounds = 14;
    chai::keep_heap_top(); // as the simulated game's main does
    sim::Host host(Game());
    host.WriteFile("Kestrin/scripts/ranges.chai", kRangeTasks);
    Editor& editor = Editor::Get();
    for (auto _ : state) {
        state.counters["start"] = ResidentMb();
        PlaceObjects(host, 300, "ranges.chai");
        double longestOpen = 0;
        for (int round = 1; round <= kRounds; ++round) {
            longestOpen = std::max(longestOpen, FramesThenOpen(host, editor));
            char name[16];
            std::snprintf(name, sizeof name, "round_%02d", round);
            state.counters[name] = ResidentMb();
            editor.Close();
        }
        state.counters["open_ms"] = longestOpen;
        state.counters["growth_4_to_10"] = state.counters["round_10"] - state.counters["round_04"];
        Unload(state, editor);
        state.counters["unload_over_start"] = state.counters["unload"] - state.counters["start"];
    }
}
BENCHMARK(BM_TaskRangesEditorRounds)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AwaitedTasksEditorCycles(benchmark::State& state) {
    constexpr int kCycles = 40;
    chai::keep_heap_top();
    sim::Host host(Game());
    host.WriteFile("Kestrin/scripts/awaits.chai", kAwaitedObject);
    host.WriteFile("Kestrin/scripts/awaits_light.chai", kAwaitedLight);
    Editor& editor = Editor::Get();
    for (auto _ : state) {
        state.counters["start"] = ResidentMb();
        PlaceObjects(host, 300, "awaits.chai");
        PlaceLights(40, "awaits_light.chai");
        double longestOpen = 0;
        for (int cycle = 1; cycle <= kCycles; ++cycle) {
            longestOpen = std::max(longestOpen, FramesThenOpen(host, editor));
            if (cycle == 10 || cycle == 40) {
                char name[16];
                std::snprintf(name, sizeof name, "cycle_%02d", cycle);
                state.counters[name] = ResidentMb();
            }
            editor.Close();
        }
        state.counters["open_ms"] = longestOpen;
        state.counters["growth_10_to_40"] = state.counters["cycle_40"] - state.counters["cycle_10"];
        Unload(state, editor);
        state.counters["unload_over_start"] = state.counters["unload"] - state.counters["start"];
    }
}
BENCHMARK(BM_AwaitedTasksEditorCycles)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
