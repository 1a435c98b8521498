// The editor's menus at their largest: a frame of the menu manager with the
// whole static tree registered and the 13,476-row "Misc" on top, the object
// search the "Results" menu runs, and the heap after opening and closing
// "Results" a thousand times.
#include "ResultsRound.h"

#include "menus/MainMenu.h"
#include "menus/Search.h"

#include "catalogues/ObjectModels.h"
#include "editor_state/Editor.h"
#include "sim/Host.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

using benchmenus::NewSimFrame;
using benchmenus::OpenAndCloseResults;

using EditorUI::Menu;
using EditorUI::MenuManager;

// The largest registered menu: the first "Misc" of every object model.
Menu* LargestMenu(const MenuManager& manager) {
    Menu* largest = nullptr;
    for (const auto& menu : manager.Menus())
        if (largest == nullptr || menu->EntryCount() > largest->EntryCount())
            largest = menu.get();
    return largest;
}

std::size_t EntryCount(const MenuManager& manager) {
    std::size_t entries = 0;
    for (const auto& menu : manager.Menus())
        entries += menu->entries.size();
    return entries;
}

// The highlight on `page` of the largest menu: the first page, or one deep
// in the list.
void BM_FrameWithTheStaticTree(benchmark::State& state) {
    sim::Host host;
    MenuManager manager;
    Menu* main = BuildMainMenu(manager);
    manager.OpenMenu(main);
    Menu* largest = LargestMenu(manager);
    manager.OpenMenu(largest);
    largest->HighlightAt(static_cast<int>(state.range(0)) * EditorUI::kRowsPerPage);
    for (auto _ : state) {
        NewSimFrame(host);
        manager.Tick();
        benchmark::ClobberMemory();
    }
    state.counters["menus"] = static_cast<double>(manager.Menus().size());
    state.counters["entries"] = static_cast<double>(EntryCount(manager));
    state.counters["top_rows"] = largest->EntryCount();
}
BENCHMARK(BM_FrameWithTheStaticTree)->Arg(0)->Arg(700)->Unit(benchmark::kMicrosecond);

// For comparison: what refreshing every entry of every registered menu, on
// every frame, would add to the frame above.
void BM_RefreshEveryEntryOfTheTree(benchmark::State& state) {
    sim::Host host;
    MenuManager manager;
    BuildMainMenu(manager);
    for (auto _ : state) {
        for (const auto& menu : manager.Menus())
            for (const auto& entry : menu->entries)
                entry->Refresh();
        benchmark::ClobberMemory();
    }
    state.counters["entries"] = static_cast<double>(EntryCount(manager));
}
BENCHMARK(BM_RefreshEveryEntryOfTheTree)->Unit(benchmark::kMicrosecond);

void BM_SearchAllObjectNames(benchmark::State& state, const char* query) {
    std::size_t hits = 0;
    for (auto _ : state) {
        std::vector<std::string> found = SearchCatalogue(SearchTypeObjects, query);
        hits = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ObjectModelCount));
}
BENCHMARK_CAPTURE(BM_SearchAllObjectNames, barrel, "barrel")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchAllObjectNames, no_match, "QQXQQ")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchAllObjectNames, every_name, "")->Unit(benchmark::kMicrosecond);

void BM_ResultsOpenedAndClosedAThousandTimes(benchmark::State& state) {
    sim::Host host;
    MenuManager manager;
    manager.OpenMenu(BuildMainMenu(manager));
    const std::size_t staticMenus = manager.Menus().size();
    OpenAndCloseResults(host, manager, "barrel"); // first-use allocations
    const std::size_t heapBefore = mallinfo2().uordblks;
    std::size_t heapAfter = heapBefore;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            OpenAndCloseResults(host, manager, "barrel");
        heapAfter = mallinfo2().uordblks;
    }
    state.counters["heap_growth_bytes"] =
        static_cast<double>(heapAfter) - static_cast<double>(heapBefore);
    state.counters["menus_left_over"] =
        static_cast<double>(manager.Menus().size()) - static_cast<double>(staticMenus);
}
BENCHMARK(BM_ResultsOpenedAndClosedAThousandTimes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
