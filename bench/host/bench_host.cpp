// What every frame costs on this layer: native calls through the hook (the
// simulated one here), a screen text, and a log line (open, append, close).
#include "host/Log.h"
#include "host/ScreenText.h"
#include "host/WorldNatives.h"
#include "sim/Host.h"

#include <benchmark/benchmark.h>

namespace {

void BM_HashStringNative(benchmark::State& state) {
    sim::Host host;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::world::HashString("INPUT_FRONTEND_ACCEPT"));
        if (host.journal().Entries().size() > 10000)
            host.journal().Clear();
    }
}
BENCHMARK(BM_HashStringNative);

void BM_DrawScreenText(benchmark::State& state) {
    sim::Host host;
    for (auto _ : state) {
        DrawScreenText("Beta v 0.1.6.1", 0.233f, 0.725f, 0.3f);
        if (host.CurrentFrame().items.size() > 1000) {
            host.RunFrame();
            host.journal().Clear();
        }
    }
}
BENCHMARK(BM_DrawScreenText);

void BM_LogLine(benchmark::State& state) {
    sim::Host host;
    Logger& log = Logger::Get();
    for (auto _ : state)
        Logger::Write(log, Note, "| Loading map :", "Kestrin/Maps/Autoload/a.xml");
}
BENCHMARK(BM_LogLine);

} // namespace
