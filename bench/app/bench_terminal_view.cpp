// The terminal view's work of one frame over a map of 50,000 placed
// entities: the editor's status read from its lists and the screen built
// from it and the simulated game (the overhead map's marks where the game
// has them), with the editor closed and open.
#include "app/EditorStatus.h"
#include "app/TerminalView.h"
#include "editor_state/Editor.h"
#include "editor_state/Effect.h"
#include "editor_state/Vehicle.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"

#include "sim/Host.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kObjects = 40000;
constexpr int kPeds = 5000;
constexpr int kVehicles = 2000;
constexpr int kLights = 2000;
constexpr int kEffects = 1000;

// A grid of entities 3 m apart around the camera, most of them far off the
// overhead map.
Vector3 Spot(int i) {
    return Vector3(float(i % 200) * 3.0f - 300.0f, float(i / 200) * 3.0f - 300.0f, 0.0f);
}

void PlaceMap(sim::Host& host) {
    PlacedObjects.clear();
    PlacedPeds.clear();
    PlacedVehicles.clear();
    PlacedEffects.clear();
    PlacedLights.clear();
    sim::World& world = host.world();
    int n = 0;
    auto create = [&](sim::EntityKind kind, Vector3 at) {
        return world.CreateEntity(kind, 1, {at.x, at.y, at.z});
    };
    for (int i = 0; i < kObjects; ++i, ++n) {
        const Vector3 at = Spot(n);
        PlacedObjects.push_back(std::make_unique<pObject>(create(sim::EntityKind::Object, at), at,
                                                          Vector3(), 1, false));
    }
    pPed prototype; // its copies share one set of engines
    for (int i = 0; i < kPeds; ++i, ++n) {
        pPed ped = prototype;
        ped.position = Spot(n);
        ped.handle = create(sim::EntityKind::Ped, ped.position);
        PlacedPeds.push_back(ped);
    }
    for (int i = 0; i < kVehicles; ++i, ++n) {
        Vehicle v;
        v.position = Spot(n);
        v.handle = create(sim::EntityKind::Vehicle, v.position);
        PlacedVehicles.push_back(v);
    }
    for (int i = 0; i < kLights; ++i, ++n)
        PlacedLights.push_back(pLight::Unscripted(i + 1, 255, 200, 100, 5.0f, 70.0f, Spot(n)));
    for (int i = 0; i < kEffects; ++i, ++n) {
        Effect fx;
        fx.position = Spot(n);
        fx.handle = world.NewHandle();
        sim::LoopedEffect looped;
        looped.position = {fx.position.x, fx.position.y, fx.position.z};
        world.game.particles.effects[fx.handle] = looped;
        PlacedEffects.push_back(fx);
    }
}

void BM_TerminalViewFrame50000Entities(benchmark::State& state) {
    sim::Host host;
    PlaceMap(host);
    Editor::Get().mode = state.range(0) != 0 ? ModeIdle : ModeClosed;
    host.cameras().gameplayPosition = {0.0f, 0.0f, 2.0f};
    EditorStatus status; // kept from frame to frame, as the terminal session keeps it
    for (auto _ : state) {
        ReadEditorStatus(status);
        std::vector<std::string> screen = BuildTerminalView(host, status, false, 120);
        benchmark::DoNotOptimize(screen.data());
    }
    Editor::Get().mode = ModeClosed;
    PlacedObjects.clear();
    PlacedPeds.clear();
    PlacedVehicles.clear();
    PlacedEffects.clear();
    PlacedLights.clear();
}
BENCHMARK(BM_TerminalViewFrame50000Entities)
    ->ArgName("open")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
