// Scripted entities: the set-up of one entity's two engines with all its
// registrations, one frame of scripts for many objects, and the memory each
// scripted object takes. The simulated game keeps no record of the calls it
// answered (the game keeps none), so neither its time nor its heap counts.
#include "entities/ScriptRunners.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "sim/Host.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace {

sim::HostOptions WithoutJournal() {
    sim::HostOptions options;
    options.journalAnsweredCalls = false;
    return options;
}

// Writes a script file and dates it an hour back: a file the player wrote
// earlier, whose size and time alone say it is unchanged.
void WriteOldScript(sim::Host& host, const std::string& name, const std::string& text) {
    host.WriteFile("Kestrin/scripts/" + name, text);
    const std::filesystem::path file = "Kestrin/scripts/" + name;
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) -
                                               std::chrono::hours(1));
}

// Creating the record and its two engines, then freeing them again.
void BM_SetUpObject(benchmark::State& state) {
    sim::Host host(WithoutJournal());
    PlacedObjects.clear();
    for (auto _ : state) {
        pObject& o = pObject::Place(1, Vector3(), Vector3(), 1, false);
        benchmark::DoNotOptimize(o.engines.get());
        PlacedObjects.pop_back();
    }
}
BENCHMARK(BM_SetUpObject);

void BM_SetUpPed(benchmark::State& state) {
    sim::Host host(WithoutJournal());
    for (auto _ : state) {
        pPed p;
        benchmark::DoNotOptimize(p.engines.get());
    }
}
BENCHMARK(BM_SetUpPed);

// The light's run-time engine comes from the library module when the loader
// finds it, from the compiled-in library otherwise (the log line of that
// case is part of the cost).
void BM_SetUpLight(benchmark::State& state) {
    sim::Host host(WithoutJournal());
    for (auto _ : state) {
        pLight l(1, 255, 255, 255, 10.0f, 100.0f, Vector3());
        benchmark::DoNotOptimize(l.engines.get());
    }
}
BENCHMARK(BM_SetUpLight);

// The registrations of one context, made once per process and taken over
// by every entity's registration engine.
void BM_BuildContextRegistrations(benchmark::State& state) {
    const auto context = static_cast<ScriptContext>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildContextLibrary(context).layer.get());
}
BENCHMARK(BM_BuildContextRegistrations)->Arg(0)->Arg(1)->Arg(2);

constexpr const char* kTenLines = "{\n"
                                  "  var id = Object.GetId()\n"
                                  "  var a = 1.5\n"
                                  "  var b = a * 2.0 + 3.0\n"
                                  "  var s = \"door\"\n"
                                  "  var n = s.size()\n"
                                  "  if (b > 5.0) { a = a + 1.0 }\n"
                                  "  var total = 0\n"
                                  "  for (var i = 0; i < 3; ++i) { total += i }\n"
                                  "  var ok = total == 3 && n == 4 && id > 0\n"
                                  "}\n";

// One frame's object scripts for `range(0)` scripted objects; the time per
// entity is the "per_entity" counter.
void BM_FrameOfObjectScripts(benchmark::State& state) {
    sim::Host host(WithoutJournal());
    WriteOldScript(host, "ten.chai", kTenLines);
    PlacedObjects.clear();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        pObject& o = pObject::Place(1 + i, Vector3(), Vector3(), 1, false);
        o.hasScript = true;
        o.scriptName = "ten.chai";
    }
    RunObjectScripts();
    for (auto _ : state)
        RunObjectScripts();
    for (const auto& o : PlacedObjects)
        if (o->scriptFailed)
            state.SkipWithError(o->errorText.c_str());
    state.counters["per_entity"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    PlacedObjects.clear();
}
BENCHMARK(BM_FrameOfObjectScripts)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The memory 1,000 scripted objects add, after each has run its script
// once: the heap bytes in use (exact, whatever ran before) and the resident
// size (meaningful on the first repetition only: freed pages stay resident).
void BM_ResidentMemoryOf1000Objects(benchmark::State& state) {
    sim::Host host(WithoutJournal());
    WriteOldScript(host, "ten.chai", kTenLines);
    PlacedObjects.clear();
    { // the shared registrations and the parse tables exist before measuring
        pObject& o = pObject::Place(1, Vector3(), Vector3(), 1, false);
        o.hasScript = true;
        o.scriptName = "ten.chai";
        RunObjectScripts();
        PlacedObjects.clear();
    }
    double perEntity = 0;
    double heapPerEntity = 0;
    for (auto _ : state) {
        long before = ResidentBytes();
        const auto heapBefore = static_cast<double>(mallinfo2().uordblks);
        for (int i = 0; i < 1000; ++i) {
            pObject& o = pObject::Place(1 + i, Vector3(), Vector3(), 1, false);
            o.hasScript = true;
            o.scriptName = "ten.chai";
        }
        RunObjectScripts();
        long after = ResidentBytes();
        perEntity = static_cast<double>(after - before) / 1000.0;
        heapPerEntity = (static_cast<double>(mallinfo2().uordblks) - heapBefore) / 1000.0;
        state.PauseTiming();
        PlacedObjects.clear();
        state.ResumeTiming();
    }
    state.counters["rss_bytes_per_entity"] = perEntity;
    state.counters["heap_bytes_per_entity"] = heapPerEntity;
}
BENCHMARK(BM_ResidentMemoryOf1000Objects)->Iterations(1)->Unit(benchmark::kMillisecond);

// An object script of the usual shape and size (19 lines, about 600 bytes).
constexpr const char* kObjectScript =
    "{\n"
    "  var pos = Object.GetPosition()\n"
    "  var dist = Object.GetDistanceToPlayer()\n"
    "  var runs = Object.get_int(\"runs\") + 1\n"
    "  Object.set_int(\"runs\", runs)\n"
    "  if (dist < 5.0 && !Object.IsObjectInAir()) {\n"
    "    Object.set_bool(\"near\", true)\n"
    "    var lift = Vector3(pos.x, pos.y, pos.z + 0.01)\n"
    "    Object.SetPosition(lift)\n"
    "  } else {\n"
    "    Object.set_bool(\"near\", false)\n"
    "  }\n"
    "  if (Object.IsTouchingPlayer()) {\n"
    "    Object.set_float(\"touched\", dist)\n"
    "    Log(\"touched \" + to_string(Object.GetId()) + \" at \" + to_string(pos.x))\n"
    "  }\n"
    "  var up = Object.GetUpVector()\n"
    "  Object.set_float(\"tilt\", up.z * 0.5 + runs % 7)\n"
    "}\n";

void PlaceScriptedObjects(int count, const std::string& script) {
    PlacedObjects.clear();
    for (int i = 0; i < count; ++i) {
        pObject& o = pObject::Place(1 + i, Vector3(), Vector3(), 1, false);
        o.hasScript = true;
        o.scriptName = script;
    }
}

// The heap each scripted object holds after its script has run once: its
// record, its two engines and what the run left, its script's tree being
// shared by all (the median over repetitions is the figure to read).
void BM_HeapPerScriptedObject(benchmark::State& state) {
    sim::Host host(WithoutJournal());
    WriteOldScript(host, "usual.chai", kObjectScript);
    PlaceScriptedObjects(1, "usual.chai"); // shared tables and the tree exist first
    RunObjectScripts();
    PlacedObjects.clear();
    constexpr int kObjects = 1000;
    double perEntity = 0;
    for (auto _ : state) {
        const auto before = static_cast<double>(mallinfo2().uordblks);
        PlaceScriptedObjects(kObjects, "usual.chai");
        RunObjectScripts();
        perEntity = (static_cast<double>(mallinfo2().uordblks) - before) / kObjects;
        state.PauseTiming();
        for (const auto& o : PlacedObjects)
            if (o->scriptFailed)
                state.SkipWithError(o->errorText.c_str());
        PlacedObjects.clear();
        state.ResumeTiming();
    }
    state.counters["heap_bytes_per_entity"] = perEntity;
}
BENCHMARK(BM_HeapPerScriptedObject)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The first close of the editor with `range(0)` objects placed that all run
// one script file nobody has run yet: the frames it takes until every
// object's script has run once, its one parse included (the file changes
// before each repetition). A frame's script time runs out long before ten
// thousand scripts have run, so the round goes on over several frames; the
// time is theirs together ("frames" says how many). Placing the objects is
// not timed.
void BM_FirstCloseWithObjectsOfOneScript(benchmark::State& state) {
    sim::Host host(WithoutJournal());
    const auto count = static_cast<int>(state.range(0));
    int round = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WriteOldScript(host, "first.chai",
                       "// round " + std::to_string(round++) + "\n" + kObjectScript);
        PlaceScriptedObjects(count, "first.chai");
        ClearScriptFailures();
        state.ResumeTiming();
        // The round starts with the lights and is back there once the last
        // object's and ped's script has run.
        frames = 0;
        do {
            RunEntityScripts();
            ++frames;
        } while (CurrentScriptRound().stage != ScriptRound::Lights ||
                 CurrentScriptRound().index != 0);
        state.PauseTiming();
        for (const auto& o : PlacedObjects)
            if (o->scriptFailed)
                state.SkipWithError(o->errorText.c_str());
        PlacedObjects.clear();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_FirstCloseWithObjectsOfOneScript)
    ->Arg(10000)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
