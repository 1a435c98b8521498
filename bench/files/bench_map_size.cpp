// How large the editor's largest maps are, and what reading a map file of
// the largest size the loader takes costs in memory.
//
// BM_WidestMapOf50000: a map of 50,000 elements of one kind, each with every
// attribute the writer puts and every value at its widest (negative hashes
// and ids, coordinates of -7999.9999, face features printed in fourteen
// characters, script names of `range(1)` characters, the longest scenario
// name), printed as SaveMap prints it. "MB" is the file's size.
//
// BM_ReadMapFileAtTheBound / BM_LoadMapAtTheBound: a file of one shape as
// large as the bounds of formats/MapFile.h allow (kMaxMapFileBytes bytes,
// kMaxMapElements elements), read into records (ReadMapFile) or loaded into
// the simulated game (LoadMap). Heap counters come from the engine's
// operator new (chai/HeapCount.h): "peak_MB" is the most the call
// held at once beyond what was held before it, "kept_MB" what it still holds
// after (the records; for LoadMap the placed entities, their script engines
// and the simulated game's entities), "peak_per_file_byte" the peak over
// the file's size.
#include "catalogues/BlipStyles.h"
#include "catalogues/Scenarios.h"
#include "catalogues/Weapons.h"
#include "chai/HeapCount.h"
#include "editor_state/Editor.h"
#include "files/LoadMap.h"
#include "formats/MapFile.h"
#include "formats/MapWriter.h"
#include "formats/SafeSave.h"
#include "sim/Host.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

namespace heap {

// The heap a call holds at most, and still holds after it, beyond what was
// held before it, all threads together (the engine's operator new counts
// while a watch lives).
struct Measure {
    chai::ProcessHeapWatch watch;
    double PeakMB() const { return static_cast<double>(watch.peak()) / 1e6; }
    double KeptMB() const {
        return watch.live() > 0 ? static_cast<double>(watch.live()) / 1e6 : 0.0;
    }
};

} // namespace heap

namespace {

constexpr int kElements = 50000;
constexpr GameHash kWidestHash = -2147483648;
constexpr std::int32_t kWidestInt = -2147483647 - 1;
// The game's world lies within a few thousand metres of its centre.
constexpr float kWidestCoordinate = -7999.9999f;
constexpr float kWidestAngle = -179.9999f;
// A float "%.8g" prints in fourteen characters.
constexpr float kWidestFloat = -1.2345679e-05f;

const Vector3 kAt(kWidestCoordinate, kWidestCoordinate, kWidestCoordinate);
const Vector3 kTurned(kWidestAngle, kWidestAngle, kWidestAngle);

std::string LongestScenario() {
    std::string_view longest;
    for (std::string_view name : ScenarioNames)
        longest = name.size() > longest.size() ? name : longest;
    return std::string(longest);
}

std::int32_t WidestIndex(std::int32_t count, bool (*known)(std::int32_t)) {
    std::int32_t widest = 0;
    for (std::int32_t i = 0; i < count; ++i)
        if (known(i))
            widest = i;
    return widest;
}

std::int32_t WidestBlipType() {
    return WidestIndex(1000, [](std::int32_t i) { return BlipStyleName(i).has_value(); });
}

std::int32_t WidestWeapon() {
    return WidestIndex(1000, [](std::int32_t i) { return FindWeapon(i) != nullptr; });
}

MapObject WidestObject(const std::string& script) {
    MapObject o;
    o.Hash = kWidestHash;
    o.position = kAt;
    o.rotation = kTurned;
    o.TextureVariation = kWidestInt;
    o.Dynamic = false;
    o.LOD = 2147483647;
    o.BlipHash = kWidestHash;
    o.BlipType = WidestBlipType();
    o.Script = script;
    o.Frozen = true;
    return o;
}

MapPickup WidestPickup() {
    MapPickup p;
    p.PickupHash = kWidestHash;
    p.ModelHash = kWidestHash;
    p.Time = kWidestInt;
    p.BlipHash = kWidestHash;
    p.BlipType = WidestBlipType();
    p.position = kAt;
    p.rotation = kTurned;
    return p;
}

MapLight WidestLight(const std::string& script) {
    return MapLight{kWidestInt, kAt, 255, 255, 255, kWidestCoordinate, kWidestCoordinate, script};
}

MapEffect WidestEffect() {
    MapEffect e;
    e.id = kWidestInt;
    e.position = kAt;
    // The longest asset and effect names the effect catalogue has are
    // shorter than these.
    e.Asset = std::string(40, 'a');
    e.Effect = std::string(60, 'e');
    e.Scale = kWidestFloat;
    e.offset = kAt;
    e.rotation = kTurned;
    return e;
}

MapVehicle WidestVehicle() {
    return MapVehicle{kWidestInt, kWidestHash, kAt, kTurned};
}

MapPed WidestPed(const std::string& script) {
    MapPed p;
    p.id = kWidestInt;
    p.Weapon = WidestWeapon();
    p.WeaponHash = kWidestHash;
    p.Hash = kWidestHash;
    p.Preset = 25;
    p.outfit.fill(kWidestHash);
    p.position = kAt;
    p.rotation = kTurned;
    p.Handcuffed = false;
    p.Anklecuffed = false;
    p.Money = kWidestInt;
    p.Gravity = false;
    p.Scale = kWidestFloat;
    p.Scenario = LongestScenario();
    p.Task = 4;
    p.Group = 4;
    p.Script = script;
    p.faceFeatures.fill(kWidestFloat);
    p.Coat = kWidestHash;
    p.Gunbelt = kWidestHash;
    p.Drunk = true;
    p.DropWeaponOnDeath = true;
    return p;
}

MapDeletedObject WidestDeletedObject() {
    return MapDeletedObject{kWidestHash, kAt};
}

enum Kind { ObjectKind, PickupKind, LightKind, EffectKind, VehicleKind, PedKind, DeletedKind };

MapData WidestMap(Kind kind, int count, std::size_t scriptLength) {
    const std::string script(scriptLength, 's');
    MapData map;
    map.Creator = std::string(25, 'c');
    map.spawnpoint = MapSpawnpoint{true, kAt};
    for (int i = 0; i < count; ++i) {
        switch (kind) {
        case ObjectKind:
            map.objects.push_back(WidestObject(script));
            break;
        case PickupKind:
            map.pickups.push_back(WidestPickup());
            break;
        case LightKind:
            map.lights.push_back(WidestLight(script));
            break;
        case EffectKind:
            map.effects.push_back(WidestEffect());
            break;
        case VehicleKind:
            map.vehicles.push_back(WidestVehicle());
            break;
        case PedKind:
            map.peds.push_back(WidestPed(script));
            break;
        case DeletedKind:
            map.deletedObjects.push_back(WidestDeletedObject());
            break;
        }
    }
    return map;
}

std::string MapText(const MapData& map) {
    tinyxml2::XMLDocument document;
    BuildMapDocument(document, map);
    return PrintDocument(document);
}

const char* const kKindNames[] = {"Object",  "PickupObject", "Light",        "Effect",
                                  "Vehicle", "Ped",          "DeletedObject"};

void BM_WidestMapOf50000(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    const auto scriptLength = static_cast<std::size_t>(state.range(1));
    // The elements are all the same, so the map of 50,000 is the map of one
    // with 49,999 more lines of the second's length (the same size as the
    // whole map written, faster).
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::size_t one = MapText(WidestMap(kind, 1, scriptLength)).size();
        const std::size_t two = MapText(WidestMap(kind, 2, scriptLength)).size();
        bytes = one + (kElements - 1) * (two - one);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel(kKindNames[kind]);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["bytes_per_element"] = static_cast<double>(bytes) / kElements;
    state.counters["bound_MB"] = static_cast<double>(kMaxMapFileBytes) / 1e6;
}
BENCHMARK(BM_WidestMapOf50000)
    ->ArgsProduct(
        {{ObjectKind, PickupKind, LightKind, EffectKind, VehicleKind, PedKind, DeletedKind}, {32}})
    ->Args({ObjectKind, 255})
    ->Args({LightKind, 255})
    ->Args({PedKind, 255})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The shapes of a file at the bound.
enum Shape {
    WidestPeds,    // the editor's widest peds
    PlainObjects,  // objects with the attributes an older map has, ~150 bytes each
    MixedEntities, // the seven kinds in turn, as bench_map_load has them
    TinyPeds,      // peds of a model and nothing else: the most records per byte
};

std::string ObjectLine(int i) {
    const std::string x = std::to_string(static_cast<float>(i % 300) * 4.0f);
    const std::string y = std::to_string(static_cast<float>(i / 300) * 4.0f);
    return "    <Object Hash=\"1000\" Position_x=\"" + x + "\" Position_y=\"" + y +
           "\" Position_z=\"0\" Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\" "
           "TextureVariation=\"0\" Collision=\"true\" Dynamic=\"false\" LOD=\"100\"/>\n";
}

// The element lines of a shape, one after the other, `n` from the start.
std::string ShapeLine(Shape shape, int n) {
    switch (shape) {
    case WidestPeds: {
        static const std::string ped = [] {
            MapData map;
            map.peds.push_back(WidestPed(std::string(32, 's')));
            map.peds.back().Hash = 2000;
            const std::string text = MapText(map);
            const std::size_t at = text.find("    <Ped ");
            return text.substr(at, text.find('\n', at) + 1 - at);
        }();
        return ped;
    }
    case PlainObjects:
        return ObjectLine(n);
    case TinyPeds:
        return "<Ped Hash=\"2000\"/>\n";
    case MixedEntities:
        switch (n % 7) {
        case 0:
            return ObjectLine(n);
        case 1:
            return "    <Ped id=\"1\" Hash=\"2000\" Position_x=\"1\" Position_y=\"2\" "
                   "Position_z=\"0\" Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\" "
                   "Preset=\"-1\"/>\n";
        case 2:
            return "    <Light id=\"1\" Position_x=\"1\" Position_y=\"2\" Position_z=\"0\" "
                   "R=\"255\" G=\"128\" B=\"0\" Range=\"5.5\" Intensity=\"70\"/>\n";
        case 3:
            return "    <Effect id=\"1\" Position_x=\"1\" Position_y=\"2\" Position_z=\"0\" "
                   "Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\" Asset=\"scr_dm_ftb\" "
                   "Effect=\"scr_mp_chest_spawn_smoke\" Scale=\"1\"/>\n";
        case 4:
            return "    <Vehicle id=\"1\" Hash=\"3000\" Position_x=\"1\" Position_y=\"2\" "
                   "Position_z=\"0\" Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\"/>\n";
        case 5:
            return "    <PickupObject PickupHash=\"4000\" ModelHash=\"4001\" Glow=\"1\" "
                   "Time=\"0\" Position_x=\"1\" Position_y=\"2\" Position_z=\"0\"/>\n";
        default:
            return "    <DeletedObject Hash=\"5000\" Position_x=\"1\" Position_y=\"2\" "
                   "Position_z=\"3\"/>\n";
        }
    }
    return {};
}

// A map file of the shape, as large as the bounds let it be.
std::filesystem::path WriteShape(const std::filesystem::path& folder, Shape shape, int& elements) {
    const std::filesystem::path file = folder / ("shape" + std::to_string(shape) + ".xml");
    const std::string head = "<Map>\n    <MapMeta Creator=\"Bench\"/>\n";
    const std::string tail = "</Map>\n";
    std::ofstream out(file, std::ios::binary);
    out << head;
    std::size_t size = head.size() + tail.size();
    elements = 0;
    // Map and MapMeta are elements too.
    for (; static_cast<std::size_t>(elements) + 2 < kMaxMapElements; ++elements) {
        const std::string line = ShapeLine(shape, elements);
        if (size + line.size() > kMaxMapFileBytes)
            break;
        out << line;
        size += line.size();
    }
    out << tail;
    return file;
}

struct BenchFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("kestrin-bench-map-size-" + std::to_string(::getpid()));
    BenchFolder() { std::filesystem::create_directories(path / "Kestrin" / "Maps"); }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const char* const kShapeNames[] = {"widest peds", "plain objects", "mixed entities", "tiny peds"};

// What the read or load of one shape of map at the bound cost.
void ReportShape(benchmark::State& state, Shape shape, double fileMB, int elements, double peak,
                 double kept) {
    state.SetLabel(kShapeNames[shape]);
    state.counters["file_MB"] = fileMB;
    state.counters["elements"] = elements;
    state.counters["peak_MB"] = peak;
    state.counters["kept_MB"] = kept;
    state.counters["peak_per_file_byte"] = peak / fileMB;
}

void BM_ReadMapFileAtTheBound(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    BenchFolder folder;
    int elements = 0;
    const std::filesystem::path file = WriteShape(folder.path, shape, elements);
    const double fileMB = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    double peak = 0, kept = 0;
    for (auto _ : state) {
        heap::Measure measure;
        MapReading reading = ReadMapFile(file.string());
        peak = measure.PeakMB();
        kept = measure.KeptMB();
        if (!reading.map)
            state.SkipWithError("the map was refused");
    }
    ReportShape(state, shape, fileMB, elements, peak, kept);
}
BENCHMARK(BM_ReadMapFileAtTheBound)
    ->Arg(WidestPeds)
    ->Arg(PlainObjects)
    ->Arg(MixedEntities)
    ->Arg(TinyPeds)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_LoadMapAtTheBound(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    BenchFolder folder;
    int elements = 0;
    const std::filesystem::path file =
        WriteShape(folder.path / "Kestrin" / "Maps", shape, elements);
    const double fileMB = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    sim::HostOptions options;
    options.workDir = folder.path;
    options.journalAnsweredCalls = false;
    options.modelLoadMs = 0;
    double peak = 0, kept = 0;
    {
        sim::Host host(options);
        for (std::uint32_t m : {1000u, 2000u, 3000u, 4001u})
            host.streaming().AddKnownModel(m);
        for (auto _ : state) {
            heap::Measure measure;
            if (!LoadMap("Kestrin/Maps/" + file.filename().string()))
                state.SkipWithError("the map did not load");
            peak = measure.PeakMB();
            kept = measure.KeptMB();
        }
        Editor::Get().UnloadMap();
    }
    ReportShape(state, shape, fileMB, elements, peak, kept);
}
BENCHMARK(BM_LoadMapAtTheBound)
    ->Arg(WidestPeds)
    ->Arg(PlainObjects)
    ->Arg(MixedEntities)
    ->Arg(TinyPeds)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
