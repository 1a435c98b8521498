// One pass of the main loop with the editor open and idle over a map of
// 5,000 placed entities (scripts off): the windows, the editor's frame (the
// player kept away, the peds paused, the lights drawn, the world upkeep, the
// selection ray), the free camera and the menu tick.
#include "editor/FreeCamera.h"
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "host/PedNatives.h"
#include "mainloop/MainLoop.h"
#include "ui/MenuValueItems.h"
#include "ui/WidgetList.h"

#include "sim/Host.h"
#include "sim/Joaat.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kObjects = 3000;
constexpr int kPeds = 1000;
constexpr int kLights = 500;
constexpr int kVehicles = 500;

void PlaceMap(sim::Host& host) {
    // Each repetition starts from an empty map.
    PlacedObjects.clear();
    PlacedPeds.clear();
    PlacedLights.clear();
    PlacedVehicles.clear();
    sim::World& world = host.world();
    for (int i = 0; i < kObjects; ++i) {
        const Vector3 at(float(i % 100) * 3.0f, float(i / 100) * 3.0f, 0.0f);
        const std::int32_t h = world.CreateEntity(sim::EntityKind::Object, 1, {at.x, at.y, at.z});
        // A record without engines: its script is off.
        PlacedObjects.push_back(std::make_unique<pObject>(h, at, Vector3(), 1, false));
    }
    pPed prototype; // its copies share one set of engines
    for (int i = 0; i < kPeds; ++i) {
        pPed ped = prototype;
        ped.handle = world.CreateEntity(sim::EntityKind::Ped, 2, {float(i), -50.0f, 0.0f});
        PlacedPeds.push_back(ped);
    }
    for (int i = 0; i < kLights; ++i)
        PlacedLights.push_back(
            pLight::Unscripted(i + 1, 255, 200, 100, 5.0f, 70.0f, Vector3(float(i), 50.0f, 1.0f)));
    for (int i = 0; i < kVehicles; ++i) {
        Vehicle v;
        v.handle = world.CreateEntity(sim::EntityKind::Vehicle, 3, {float(i), 80.0f, 0.0f});
        PlacedVehicles.push_back(v);
    }
}

void BM_EditorFrame5000Entities(benchmark::State& state) {
    sim::Host host;
    host.WriteFile("Kestrin/Objects/Pickups.xml", "<List/>");
    MainLoopState loop;
    MainLoopSetUp(loop);
    loop.mainMenu = loop.menus->Register(
        std::make_unique<EditorUI::Menu>(std::make_unique<EditorUI::MenuItemListTitle>("Kestrin")));
    for (int i = 0; i < 6; ++i)
        loop.mainMenu->AddItem(std::make_unique<EditorUI::MenuItemDefault>("Entry"));
    PlaceMap(host);

    Editor& editor = Editor::Get();
    editor.Open();
    StartEditorCamera(editor);
    loop.menus->OpenMenu(loop.mainMenu);
    if (sim::Camera* camera = host.cameras().Find(editor.cameraHandle)) {
        camera->position = {150.0f, -20.0f, 20.0f};
        camera->rotation = {-30.0f, 0.0f, 0.0f};
    }
    host.journal().Clear();
    MainLoopPass(loop);
    const double nativesPerPass = static_cast<double>(host.journal().Entries().size());
    for (auto _ : state) {
        host.CurrentFrame() = sim::FrameDraws{};
        MainLoopPass(loop);
        benchmark::ClobberMemory();
    }
    state.counters["entities"] = kObjects + kPeds + kLights + kVehicles;
    state.counters["natives"] = nativesPerPass;
    state.counters["mode"] = editor.mode;
    state.counters["menu_open"] = loop.menus->AnyOpen();
    // As F5 closes it: the menus go and the next pass serves the requests.
    editor.Close();
    loop.menus->CloseAll();
    MainLoopPass(loop);
}
// The simulated game's own share: as many calls of a trivial native as the
// editor's pass makes (about 3,600), each dispatched and journaled by the sim.
void BM_SimNativeFloor(benchmark::State& state) {
    sim::Host host;
    const int calls = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < calls; ++i)
            game::ped::PausePedTasks(i, 30);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SimNativeFloor)->Arg(3600)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_EditorFrame5000Entities)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
