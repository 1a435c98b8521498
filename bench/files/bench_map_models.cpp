// Loading maps of many distinct models in the simulated game, each model
// taking 250 ms of game time to load after its first request. Besides the
// machine time of a load, the counter game_ms is the game time the load
// held the script thread (frames it waited times the frame length): with
// every model requested before the first is placed, it stays near one
// model's delay whatever the number of models.
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/pPed.h"
#include "files/LoadMap.h"
#include "formats/MapWriter.h"
#include "formats/SafeSave.h"
#include "sim/Host.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::uint32_t kLoadDelayMs = 250;

MapData DistinctModels(int count) {
    MapData map;
    for (int i = 0; i < count; ++i) {
        const float f = static_cast<float>(i);
        const GameHash model = 100000 + i;
        switch (i % 3) {
        case 0: {
            MapObject o;
            o.Hash = model;
            o.position = Vector3(f, 0, 10);
            map.objects.push_back(o);
            break;
        }
        case 1:
            map.vehicles.push_back(MapVehicle{0, model, Vector3(f, 5, 10), Vector3()});
            break;
        default: {
            MapPed p;
            p.Hash = model;
            p.position = Vector3(f, 10, 10);
            map.peds.push_back(p);
            break;
        }
        }
    }
    return map;
}

void BM_LoadMapOfDistinctModels(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    sim::Host host;
    for (int i = 0; i < count; ++i)
        host.streaming().AddKnownModel(static_cast<std::uint32_t>(100000 + i));
    tinyxml2::XMLDocument document;
    BuildMapDocument(document, DistinctModels(count));
    host.WriteFile("Kestrin/Maps/models.xml", PrintDocument(document));
    std::uint64_t frames = 0;
    std::int64_t loads = 0;
    for (auto _ : state) {
        // A fresh delay each time: models of an earlier load count as loaded.
        state.PauseTiming();
        host.streaming() = sim::Streaming();
        for (int i = 0; i < count; ++i)
            host.streaming().AddKnownModel(static_cast<std::uint32_t>(100000 + i));
        host.streaming().loadDelayMs = kLoadDelayMs;
        state.ResumeTiming();
        const std::uint64_t before = host.Frame();
        if (!LoadMap("Kestrin/Maps/models.xml"))
            state.SkipWithError("the map did not load");
        frames += host.Frame() - before;
        ++loads;
    }
    const double perLoad = loads == 0 ? 0.0 : static_cast<double>(frames) / loads;
    state.counters["frames"] = perLoad;
    state.counters["game_ms"] = perLoad * host.FrameMs();
    state.counters["entities"] =
        static_cast<double>(PlacedObjects.size() + PlacedVehicles.size() + PlacedPeds.size());
    Editor::Get().UnloadMap();
}
BENCHMARK(BM_LoadMapOfDistinctModels)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
