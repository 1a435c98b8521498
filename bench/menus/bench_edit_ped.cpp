// "Edit Ped" for a human ped at each opening: building it with its outfit,
// face and emotion menus (about 1,150 entries), and the heap after a
// thousand openings, each released when it leaves the stack.
#include "menus/EditPedMenu.h"

#include "editor_state/Editor.h"
#include "entities/pPed.h"
#include "sim/Host.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

using EditorUI::Menu;
using EditorUI::MenuManager;

void NewSimFrame(sim::Host& host) {
    host.CurrentFrame() = sim::FrameDraws{};
    host.texts().BeginFrame();
    host.journal().Clear();
}

// A placed human ped, selected.
void SelectAPlacedPed(sim::Host& host) {
    const std::int32_t handle = host.world().CreateEntity(sim::EntityKind::Ped, 1, {});
    PlacedPeds.clear();
    pPed record;
    record.handle = handle;
    PlacedPeds.push_back(record);
    Editor::Get().selectedPed = handle;
}

std::size_t EntryCount(const MenuManager& manager) {
    std::size_t entries = 0;
    for (const auto& menu : manager.Menus())
        entries += menu->entries.size();
    return entries;
}

// Built, shown for one frame, closed and released at the next.
void OpenAndClose(sim::Host& host, MenuManager& manager) {
    manager.OpenMenu(BuildEditPedMenu(manager));
    NewSimFrame(host);
    manager.Tick();
    manager.Pop();
    NewSimFrame(host);
    manager.Tick();
}

void BM_BuildEditPed(benchmark::State& state) {
    sim::Host host;
    SelectAPlacedPed(host);
    MenuManager manager;
    std::size_t entries = 0;
    for (auto _ : state) {
        manager.OpenMenu(BuildEditPedMenu(manager));
        state.PauseTiming();
        entries = EntryCount(manager);
        NewSimFrame(host);
        manager.Pop();
        manager.Tick(); // releases it
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_BuildEditPed)->Unit(benchmark::kMicrosecond);

void BM_EditPedOpenedAndClosedAThousandTimes(benchmark::State& state) {
    sim::Host host;
    SelectAPlacedPed(host);
    MenuManager manager;
    OpenAndClose(host, manager); // first-use allocations
    const std::size_t heapBefore = mallinfo2().uordblks;
    std::size_t heapAfter = heapBefore;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            OpenAndClose(host, manager);
        heapAfter = mallinfo2().uordblks;
    }
    state.counters["heap_growth_bytes"] =
        static_cast<double>(heapAfter) - static_cast<double>(heapBefore);
    state.counters["menus_left_over"] = static_cast<double>(manager.Menus().size());
}
BENCHMARK(BM_EditPedOpenedAndClosedAThousandTimes)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
