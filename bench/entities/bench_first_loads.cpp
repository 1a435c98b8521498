// The first frames of a map whose objects each run a script file of their
// own at the size bound, of the shapes slowest to parse: the longest frame
// until every script has been loaded or refused ("worst_frame_ms"), with
// the game's script time per frame and the steady clock.
#include "entities/ScriptRunners.h"
#include "entities/pObject.h"
#include "sim/Host.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

constexpr int kObjects = 40;
constexpr std::size_t kFileBytes = std::size_t{1} << 20;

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

void BM_FirstFramesOf40LargeScripts(benchmark::State& state) {
    sim::HostOptions options;
    options.journalAnsweredCalls = false;
    sim::Host host(options);
    const int shape = static_cast<int>(state.range(0));
    double worst = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        PlacedObjects.clear();
        for (int i = 0; i < kObjects; ++i) {
            const std::string name = "large" + std::to_string(i) + ".chai";
            host.WriteFile("Kestrin/scripts/" + name,
                           SlowFile(shape, std::to_string(round) + "." + std::to_string(i)));
            pObject& o = pObject::Place(1 + i, Vector3(), Vector3(), 1, false);
            o.hasScript = true;
            o.scriptName = name;
        }
        CurrentScriptRound() = ScriptRound{};
        state.ResumeTiming();
        // Frames until every object's script has run or failed once.
        for (int frame = 0; frame < 4 * kObjects; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            RunEntityScripts();
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            worst = std::max(worst, took.count());
            if (CurrentScriptRound().stage != ScriptRound::Objects)
                break;
        }
    }
    PlacedObjects.clear();
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_FirstFramesOf40LargeScripts)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
