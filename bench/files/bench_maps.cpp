// Saving and loading maps of 1,000 and 10,000 mixed entities in the
// simulated game: objects, peds, lights, effects, vehicles, pickups and
// deleted objects in equal shares. Every model is known and loads at once,
// so no frame waits are counted; the records' script engines are built as
// in the game, but no script runs. Peak memory is the process's maximum
// resident size after the case (run one case per process to read it).
#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/pPed.h"
#include "files/LoadMap.h"
#include "files/SaveMap.h"
#include "formats/MapReader.h"
#include "formats/MapWriter.h"
#include "formats/SafeSave.h"
#include "sim/Host.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// MixedMap takes `i % kKinds` as the kind, and its default case takes the last remainder, 6. A
// further kind needs both its own case and a higher count here. 1,000 entities make 142 full
// rounds and 6 more, so deleted objects number 142 and each other kind 143.
constexpr int kKinds = 7;

// Linux gives ru_maxrss in kilobytes, hence the single division. The figure is a high-water mark
// that never falls, so building the input counts towards it too.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A map of `count` entities, one kind after the other in turn.
MapData MixedMap(int count) {
    MapData map;
    map.Creator = "Bench";
    map.spawnpoint = MapSpawnpoint{true, Vector3(1, 2, 3)};
    for (int i = 0; i < count; ++i) {
        const float f = static_cast<float>(i);
        // Each entity gets a point of its own: number 100 stands at (125, -50, 10.1).
        const Vector3 at(f * 1.25f, -f * 0.5f, 10.0f + f * 0.001f);
        switch (i % kKinds) {
        case 0: {
            MapObject o;
            // The remainder keeps the hash within 1000 to 1049, the range KnowModels registers;
            // entity 56 gets 1006. Widening it here means widening it there, as with the peds and
            // vehicles below.
            o.Hash = 1000 + i % 50;
            o.position = at;
            o.rotation = Vector3(0, 0, f);
            map.objects.push_back(o);
            break;
        }
        case 1: {
            MapPed p;
            p.Hash = 2000 + i % 20;
            p.position = at;
            p.Weapon = 14;
            p.WeaponHash = 379542007;
            // Runs through 0 to 4 over successive peds: entities 1, 8 and 15 get 1, 3 and 0.
            p.Task = i % 5;
            p.Scenario = "WORLD_HUMAN_SMOKE";
            p.faceFeatures[0] = 0.5f;
            map.peds.push_back(p);
            break;
        }
        case 2:
            map.lights.push_back(MapLight{i, at, 255, 128, 0, 5.5f, 70.0f, std::nullopt});
            break;
        case 3: {
            MapEffect e;
            e.position = at;
            e.Asset = "scr_dm_ftb";
            e.Effect = "scr_mp_chest_spawn_smoke";
            map.effects.push_back(e);
            break;
        }
        case 4:
            map.vehicles.push_back(MapVehicle{0, 3000 + i % 10, at, Vector3(0, 0, f)});
            break;
        case 5: {
            MapPickup p;
            p.PickupHash = 4000;
            p.ModelHash = 4001;
            p.position = at;
            map.pickups.push_back(p);
            break;
        }
        default:
            // These hashes, 5000 to 5029, are not among the models KnowModels registers.
            map.deletedObjects.push_back(MapDeletedObject{5000 + i % 30, at});
            break;
        }
    }
    return map;
}

// Must cover the models MixedMap gives objects, peds, vehicles and pickups, and must run before
// LoadMap. Of a pickup's two hashes only the ModelHash, 4001, is registered.
void KnowModels(sim::Host& host) {
    for (int m = 1000; m < 1050; ++m)
        host.streaming().AddKnownModel(static_cast<std::uint32_t>(m));
    for (int m = 2000; m < 2020; ++m)
        host.streaming().AddKnownModel(static_cast<std::uint32_t>(m));
    for (int m = 3000; m < 3010; ++m)
        host.streaming().AddKnownModel(static_cast<std::uint32_t>(m));
    host.streaming().AddKnownModel(4001);
}

void WriteMap(sim::Host& host, const std::string& path, int count) {
    tinyxml2::XMLDocument document;
    BuildMapDocument(document, MixedMap(count));
    host.WriteFile(path, PrintDocument(document));
}

void BM_ReadMapDocument(benchmark::State& state) {
    // The text is built and printed once, outside the timed loop, so only parsing and reading are
    // measured.
    tinyxml2::XMLDocument document;
    BuildMapDocument(document, MixedMap(static_cast<int>(state.range(0))));
    const std::string text = PrintDocument(document);
    for (auto _ : state) {
        // A new document for each pass, so its construction and destruction are part of the time.
        tinyxml2::XMLDocument parsed;
        MapReading reading = ReadMapDocument(parsed.Parse(text.c_str(), text.size()), parsed);
        // Uses the result, so that the compiler cannot drop the reading as dead work.
        benchmark::DoNotOptimize(reading.map->objects.data());
    }
    state.counters["file_kB"] = static_cast<double>(text.size()) / 1024.0;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_ReadMapDocument)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadMap(benchmark::State& state) {
    sim::Host host;
    KnowModels(host);
    WriteMap(host, "Kestrin/Maps/bench.xml", static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!LoadMap("Kestrin/Maps/bench.xml"))
            state.SkipWithError("the map did not load");
    }
    // The counts are taken before UnloadMap, while the last pass's map is still loaded.
    state.counters["objects"] = static_cast<double>(PlacedObjects.size());
    state.counters["peds"] = static_cast<double>(PlacedPeds.size());
    state.counters["lights"] = static_cast<double>(PlacedLights.size());
    state.counters["peak_MB"] = PeakMegabytes();
    // The editor and the placed lists are not owned by `host`, so the map is unloaded while the
    // host still lives.
    Editor::Get().UnloadMap();
}
// The pass count is fixed at three rather than left to the library's timing.
BENCHMARK(BM_LoadMap)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveMap(benchmark::State& state) {
    sim::Host host;
    KnowModels(host);
    WriteMap(host, "Kestrin/Maps/bench.xml", static_cast<int>(state.range(0)));
    // Loaded once, untimed, to give SaveMap its entities. On failure the error set here keeps the
    // loop below from making a pass.
    if (!LoadMap("Kestrin/Maps/bench.xml"))
        state.SkipWithError("the map did not load");
    for (auto _ : state)
        SaveMap("BenchSaved");
    // The file is read back under the lower-case form of the name given to SaveMap. Every pass
    // saves under that one name, apart from the bench.xml that was loaded.
    state.counters["file_kB"] =
        static_cast<double>(host.ReadFile("Kestrin/Maps/benchsaved.xml").size()) / 1024.0;
    state.counters["peak_MB"] = PeakMegabytes();
    Editor::Get().UnloadMap();
}
BENCHMARK(BM_SaveMap)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
