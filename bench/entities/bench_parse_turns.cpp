// A map of objects whose large scripts cannot all be held: eight objects,
// each with a script of its own of about 660 KB that is one statement (a
// branch never taken around 94,000 lines) and a line that marks its run,
// their syntax trees together past the bound of all trees (256 MB). The
// processor time of the script thread for 300 frames ("cpu_s") and in its
// longest frame ("worst_frame_cpu_ms": one statement, which no parse
// splits, holds its frame for its whole parse), how many
// objects ran and how many were refused ("ran", "refused": all eight, one
// way or the other). When the files were
// parsed again at each turn, letting go of each other's trees before any
// ran, the 300 frames took some 77 s and none ran.
#include "chai/RunClock.h"
#include "entities/ScriptRunners.h"
#include "entities/ScriptSupport.h"
#include "entities/pObject.h"
#include "sim/Host.h"
#include "sim/Joaat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

constexpr int kObjects = 8;
constexpr int kFrames = 300;
constexpr int kLines = 94'000;

std::string LargeStatement(int mark) {
    std::string text = "// " + std::to_string(mark) + "\nif (false) {\n";
    for (int i = 0; i < kLines; ++i)
        text += "x += 0\n";
    return text + "}\nObject.set_int(\"ran\", Object.get_int(\"ran\") + 1)\n";
}

void BM_300FramesOf8ScriptsPastTheTreeBound(benchmark::State& state) {
    sim::HostOptions options;
    options.journalAnsweredCalls = false;
    sim::Host host(options);
    int round = 0;
    double cpu = 0;
    double worst = 0;
    int ran = 0;
    int refused = 0;
    for (auto _ : state) {
        PlacedObjects.clear();
        ++round;
        for (int i = 0; i < kObjects; ++i) {
            const std::string name = "turns" + std::to_string(i) + ".chai";
            host.WriteFile("Kestrin/scripts/" + name, LargeStatement(round * 100 + i));
            const Handle h =
                host.world().CreateEntity(sim::EntityKind::Object, sim::Joaat("p_chair01x"), {});
            pObject& o = pObject::Place(h, Vector3(), Vector3(), 1, false);
            o.hasScript = true;
            o.scriptName = name;
        }
        ClearScriptFailures();
        const std::chrono::nanoseconds start = chai::thread_processor_time();
        for (int frame = 0; frame < kFrames; ++frame) {
            const std::chrono::nanoseconds before = chai::thread_processor_time();
            RunEntityScripts();
            const std::chrono::duration<double, std::milli> took =
                chai::thread_processor_time() - before;
            worst = std::max(worst, took.count());
        }
        cpu += std::chrono::duration<double>(chai::thread_processor_time() - start).count();
        for (const auto& o : PlacedObjects) {
            ran += DecorGetInt(o->handle, "ran") > 0 ? 1 : 0;
            refused += o->scriptFailed ? 1 : 0;
        }
    }
    PlacedObjects.clear();
    const double rounds = static_cast<double>(state.iterations());
    state.counters["cpu_s"] = cpu / rounds;
    state.counters["worst_frame_cpu_ms"] = worst;
    state.counters["ran"] = ran / rounds;
    state.counters["refused"] = refused / rounds;
}
BENCHMARK(BM_300FramesOf8ScriptsPastTheTreeBound)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
