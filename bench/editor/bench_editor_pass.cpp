// One pass of the main loop with the editor open, as the game runs it: a map
// of 1,000 to 50,000 entities loaded from its file (objects, peds, lights and
// vehicles, each record with its script engines), the whole static menu tree
// with "Kestrin" open, and the free camera moving a little every pass.
#include "editor/FreeCamera.h"
#include "editor_state/Editor.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "files/LoadMap.h"
#include "mainloop/MainLoop.h"
#include "sim/Host.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string At(float x, float y) {
    return " Position_x=\"" + std::to_string(x) + "\" Position_y=\"" + std::to_string(y) +
           "\" Position_z=\"0\" Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\"";
}

// Six objects, two peds, a light and a vehicle in every ten entities, on a
// square grid three metres apart.
std::string MapText(int count) {
    std::string text = "<Map>\n";
    for (int i = 0; i < count; ++i) {
        const std::string at =
            At(static_cast<float>(i % 200) * 3.0f, static_cast<float>(i / 200) * 3.0f);
        switch (i % 10) {
        case 6:
        case 7:
            text += "<Ped id=\"1\" Hash=\"2000\"" + at + " Preset=\"-1\"/>\n";
            break;
        case 8:
            text += "<Light id=\"" + std::to_string(90000 + i) + "\"" + at +
                    " R=\"255\" G=\"200\" B=\"100\" Range=\"5\" Intensity=\"70\"/>\n";
            break;
        case 9:
            text += "<Vehicle id=\"1\" Hash=\"3000\"" + at + "/>\n";
            break;
        default:
            text += "<Object Hash=\"1000\"" + at +
                    " TextureVariation=\"0\" Collision=\"true\" Dynamic=\"false\" LOD=\"100\"/>\n";
            break;
        }
    }
    return text + "</Map>\n";
}

void BM_EditorOpenPass(benchmark::State& state) {
    sim::HostOptions options;
    options.journalAnsweredCalls = false; // the game keeps no such record
    sim::Host host(options);
    host.WriteFile("Kestrin/Objects/Pickups.xml", "<List/>");
    for (std::uint32_t m : {1000u, 2000u, 3000u})
        host.streaming().AddKnownModel(m);
    host.WriteFile("Kestrin/Maps/bench.xml", MapText(static_cast<int>(state.range(0))));
    if (!LoadMap("Kestrin/Maps/bench.xml"))
        state.SkipWithError("the map did not load");
    MainLoopState loop;
    MainLoopSetUp(loop);

    // As F5 opens it.
    Editor& editor = Editor::Get();
    editor.Open();
    StartEditorCamera(editor);
    loop.menus->OpenMenu(loop.mainMenu);
    sim::Camera* camera = host.cameras().Find(editor.cameraHandle);
    if (camera == nullptr)
        state.SkipWithError("no editor camera");
    for (int i = 0; i < 5; ++i)
        MainLoopPass(loop); // first-use allocations
    int pass = 0;
    for (auto _ : state) {
        // Flying slowly over the map, looking down at it.
        camera->position = {static_cast<float>(pass % 600), -20.0f + static_cast<float>(pass % 50),
                            20.0f};
        camera->rotation = {-30.0f, 0.0f, static_cast<float>(pass % 360)};
        ++pass;
        // The simulated game's own records of the pass start empty, keeping
        // their storage (the game has no such records).
        host.CurrentFrame().items.clear();
        host.CurrentFrame().sounds.clear();
        host.journal().Clear();
        MainLoopPass(loop);
        benchmark::ClobberMemory();
    }
    state.counters["entities"] =
        static_cast<double>(PlacedObjects.size() + PlacedPeds.size() + PlacedLights.size());
    state.counters["mode"] = editor.mode;
    state.counters["menus"] = static_cast<double>(loop.menus->Menus().size());
    editor.Close();
    loop.menus->CloseAll();
    MainLoopPass(loop);
    editor.UnloadMap();
}
BENCHMARK(BM_EditorOpenPass)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
