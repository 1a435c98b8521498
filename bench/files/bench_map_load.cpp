// Loading a map of 1,000, 10,000 and 50,000 mixed entities (objects, peds,
// lights, effects, vehicles, pickups, deleted objects in equal shares) into
// the simulated game, without and with the script library module that the
// lights' run-time engines load. Built twice: bench_map_load_without_module
// and bench_map_load_with_module, which puts the built module in the game
// folder's Kestrin/modules before the first light (the module's place is
// looked for once per process). Also the deleted-object purge over the loaded
// map, with a tenth of the objects standing on a deleted object's point.
#include "editor/EditingSteps.h"
#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "files/LoadMap.h"
#include "sim/Host.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kKinds = 7;

std::string At(float x, float y) {
    return " Position_x=\"" + std::to_string(x) + "\" Position_y=\"" + std::to_string(y) +
           "\" Position_z=\"0\" Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\"";
}

// The i-th point of a square grid four metres apart.
float X(int i) {
    return static_cast<float>(i % 300) * 4.0f;
}
float Y(int i) {
    return static_cast<float>(i / 300) * 4.0f;
}

// Every tenth object stands where a deleted object was.
std::string MixedMapText(int count) {
    std::string text = "<Map>\n";
    for (int i = 0; i < count; ++i) {
        const std::string at = At(X(i), Y(i));
        switch (i % kKinds) {
        case 0:
            text += "<Object Hash=\"1000\"" + at +
                    " TextureVariation=\"0\" Collision=\"true\" Dynamic=\"false\" LOD=\"100\"/>\n";
            if (i % 10 == 0)
                text += "<DeletedObject Hash=\"1000\"" + At(X(i), Y(i)) + "/>\n";
            break;
        case 1:
            text += "<Ped id=\"1\" Hash=\"2000\"" + at + " Preset=\"-1\"/>\n";
            break;
        case 2:
            text += "<Light id=\"" + std::to_string(90000 + i) + "\"" + at +
                    " R=\"255\" G=\"128\" B=\"0\" Range=\"5.5\" Intensity=\"70\"/>\n";
            break;
        case 3:
            text += "<Effect id=\"1\"" + at +
                    " Asset=\"scr_dm_ftb\" Effect=\"scr_mp_chest_spawn_smoke\" Scale=\"1\"/>\n";
            break;
        case 4:
            text += "<Vehicle id=\"1\" Hash=\"3000\"" + at + "/>\n";
            break;
        case 5:
            text += "<PickupObject PickupHash=\"4000\" ModelHash=\"4001\" Glow=\"1\" Time=\"0\"" +
                    at + "/>\n";
            break;
        default:
            text += "<DeletedObject Hash=\"5000\"" + at + "/>\n";
            break;
        }
    }
    return text + "</Map>\n";
}

// The game folder, removed at the end of the run.
struct BenchFolder {
    std::filesystem::path path;
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// One game folder for the whole run, so that the module's place, looked for
// once, stays valid.
const std::filesystem::path& GameFolder() {
    static const BenchFolder folder{[] {
        std::filesystem::path f = std::filesystem::temp_directory_path() /
                                  ("kestrin-bench-map-load-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f / "Kestrin" / "Maps");
#if KESTRIN_BENCH_WITH_MODULE
        std::filesystem::create_directories(f / "Kestrin" / "modules");
        const std::string name = "libchaiscript_stdlib-6.1.0.so";
        std::filesystem::copy_file(std::filesystem::path(KESTRIN_MODULE_DIR) / name,
                                   f / "Kestrin" / "modules" / name,
                                   std::filesystem::copy_options::overwrite_existing);
#endif
        return f;
    }()};
    return folder.path;
}

sim::HostOptions InGameFolder() {
    sim::HostOptions options;
    options.workDir = GameFolder();
    options.journalAnsweredCalls = false; // the game keeps no such record
    return options;
}

void KnowModels(sim::Host& host) {
    for (std::uint32_t m : {1000u, 2000u, 3000u, 4001u})
        host.streaming().AddKnownModel(m);
}

void BM_LoadMixedMap(benchmark::State& state) {
    sim::Host host(InGameFolder());
    KnowModels(host);
    host.WriteFile("Kestrin/Maps/bench.xml", MixedMapText(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        if (!LoadMap("Kestrin/Maps/bench.xml"))
            state.SkipWithError("the map did not load");
    }
    state.counters["lights"] = static_cast<double>(PlacedLights.size());
    state.counters["with_module"] =
        !PlacedLights.empty() && PlacedLights.front().engines &&
                PlacedLights.front().engines->runtime &&
                !PlacedLights.front().engines->runtime->loaded_modules().empty()
            ? 1.0
            : 0.0;
    Editor::Get().UnloadMap();
}
BENCHMARK(BM_LoadMixedMap)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// One purge of the map's deleted objects, as the world upkeep runs it.
void BM_PurgeDeletedObjects(benchmark::State& state) {
    sim::Host host(InGameFolder());
    KnowModels(host);
    host.WriteFile("Kestrin/Maps/bench.xml", MixedMapText(static_cast<int>(state.range(0))));
    if (!LoadMap("Kestrin/Maps/bench.xml"))
        state.SkipWithError("the map did not load");
    const Editor& editor = Editor::Get();
    for (auto _ : state)
        editing::PurgeDeletedObjects(editor, 1.5f);
    state.counters["deleted"] = static_cast<double>(DeletedObjects.size());
    state.counters["objects"] = static_cast<double>(PlacedObjects.size());
    Editor::Get().UnloadMap();
}
BENCHMARK(BM_PurgeDeletedObjects)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
