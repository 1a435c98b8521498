// One frame of the menu manager with every catalogue-sized menu registered:
// the top menu drawn, the keys read and every entry of every menu refreshed.
#include "ui/MenuManager.h"
#include "ui/MenuValueItems.h"

#include "sim/Host.h"

#include <benchmark/benchmark.h>

namespace {

// An entry whose Refresh copies one model value, as the concrete menus do.
struct CopyingEntry : EditorUI::MenuItemSwitchableint {
    CopyingEntry(std::string caption, const int& model)
        : MenuItemSwitchableint(std::move(caption)), model(model) {}
    void Refresh() override { value = model; }
    const int& model;
};

void BM_TickWithManyEntries(benchmark::State& state) {
    sim::Host host;
    EditorUI::MenuManager manager;
    const int model = 7;
    const int total = static_cast<int>(state.range(0));
    // The object catalogue alone is about 13,500 rows; spread the rest over
    // menus of 100.
    int made = 0;
    while (made < total) {
        auto menu = std::make_unique<EditorUI::Menu>(
            std::make_unique<EditorUI::MenuItemListTitle>("Menu " + std::to_string(made)));
        const int rows = made == 0 ? std::min(total, 13476) : std::min(100, total - made);
        for (int i = 0; i < rows; ++i)
            menu->AddItem(std::make_unique<CopyingEntry>("Row " + std::to_string(i), model));
        made += rows;
        EditorUI::Menu* raw = manager.Register(std::move(menu));
        if (made == rows)
            manager.OpenMenu(raw);
    }
    for (auto _ : state) {
        host.CurrentFrame() = sim::FrameDraws{};
        manager.Tick();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * total);
}
BENCHMARK(BM_TickWithManyEntries)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);

} // namespace
