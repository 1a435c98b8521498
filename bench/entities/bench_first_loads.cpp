// The first frames of a map whose objects each run a script file of their
// own at the size bound, of the shapes slowest to parse: the longest frame
// until every script has been loaded or refused ("worst_frame_ms"), with
// the game's script time per frame and the steady clock, and the longest
// in the script thread's processor time ("worst_frame_cpu_ms").
#include "bench/SmokeRun.h"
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

constexpr int kObjects = 40;
// Within the bound, with room for the line FirstFrames adds.
constexpr std::size_t kFileBytes = (std::size_t{1} << 20) - 64;

// A file of about kFileBytes: a list of 1s (a node per two bytes, refused at
// the parse's node bound) or many short definitions; `mark` makes each
// file's text its own.
std::string SlowFile(int shape, const std::string& mark) {
    std::string text = "// " + mark + "\n";
    if (shape == 0) {
        text += "var a = [1";
        while (text.size() + 4 < kFileBytes)
            text += ",1";
        return text + "]\n";
    }
    for (int i = 0; text.size() + 32 < kFileBytes; ++i)
        text += "def f" + std::to_string(i) + "() { 1 }\n";
    return text;
}

// The longest frame, on the steady clock and in the script thread's
// processor time, until every object's script has run or failed once.
struct Worst {
    double wallMs = 0;
    double cpuMs = 0;
    int frames = 0;
};

// Places `objects` objects, each running a file of its own made by `text`
// (its number, the round's mark), and runs frames until each script has run
// (its last line sets "ran") or failed.
template <class Text>
void FirstFrames(sim::Host& host, int objects, int round, Text text, Worst& worst) {
    PlacedObjects.clear();
    for (int i = 0; i < objects; ++i) {
        const std::string name = "large" + std::to_string(i) + ".chai";
        host.WriteFile("Kestrin/scripts/" + name,
                       text(std::to_string(round) + "." + std::to_string(i)) +
                           "Object.set_int(\"ran\", 1)\n");
        const Handle h =
            host.world().CreateEntity(sim::EntityKind::Object, sim::Joaat("p_chair01x"), {});
        pObject& o = pObject::Place(h, Vector3(), Vector3(), 1, false);
        o.hasScript = true;
        o.scriptName = name;
    }
    ClearScriptFailures();
    const auto done = [] {
        return std::all_of(PlacedObjects.begin(), PlacedObjects.end(), [](const auto& o) {
            return o->scriptFailed || DecorGetInt(o->handle, "ran") == 1;
        });
    };
    for (int frame = 0; frame < 100 * objects && !done(); ++frame) {
        const auto start = std::chrono::steady_clock::now();
        const std::chrono::nanoseconds cpu = chai::thread_processor_time();
        RunEntityScripts();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        const std::chrono::duration<double, std::milli> used = chai::thread_processor_time() - cpu;
        worst.wallMs = std::max(worst.wallMs, took.count());
        worst.cpuMs = std::max(worst.cpuMs, used.count());
        ++worst.frames;
    }
}

void Report(benchmark::State& state, const Worst& worst) {
    PlacedObjects.clear();
    state.counters["worst_frame_ms"] = worst.wallMs;
    state.counters["worst_frame_cpu_ms"] = worst.cpuMs;
    state.counters["frames"] = worst.frames / static_cast<double>(state.iterations());
}

sim::HostOptions Game() {
    sim::HostOptions options;
    options.journalAnsweredCalls = false;
    return options;
}

void BM_FirstFramesOf40LargeScripts(benchmark::State& state) {
    sim::Host host(Game());
    const int shape = static_cast<int>(state.range(0));
    Worst worst;
    int round = 0;
    for (auto _ : state)
        FirstFrames(
            host, kObjects, ++round, [&](const std::string& mark) { return SlowFile(shape, mark); },
            worst);
    Report(state, worst);
}
BENCHMARK(BM_FirstFramesOf40LargeScripts)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kestrin_bench::smoke_scaled(2, 1))
    ->Unit(benchmark::kMillisecond);

// Twenty objects each with a script of its own of about 0.9 MB of entity
// functions (some 900 of about 1 KB), as a large map's might be: the first
// frames after the editor closes, when each file is parsed.
void BM_FirstFramesOf20ScriptsOf900KB(benchmark::State& state) {
    sim::Host host(Game());
    Worst worst;
    int round = 0;
    for (auto _ : state)
        FirstFrames(
            host, 20, ++round,
            [](const std::string& mark) {
                std::string text = "// " + mark + "\n";
                for (int i = 0; text.size() + 1024 < 900 * 1024; ++i) {
                    const std::string n = std::to_string(i);
                    text += "def f" + n + "(o) {\n    var p = o.GetPosition()\n";
                    for (int line = 0; line < 15; ++line)
                        text += "    p.x = p.x + 0.5 // along the path, a little each frame\n";
                    text += "    o.SetPosition(p)\n}\n";
                }
                return text;
            },
            worst);
    Report(state, worst);
}
BENCHMARK(BM_FirstFramesOf20ScriptsOf900KB)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
