// The "Results" menu as the Tab field opens it: the search of the object
// names, the menu of its hits shown for a frame, then closed and released at
// the next frame. Broad queries (every name, "p_") against a selective one.
#include "ResultsRound.h"

#include "menus/MainMenu.h"
#include "menus/Search.h"

#include "editor_state/Editor.h"
#include "sim/Host.h"

#include <benchmark/benchmark.h>

namespace {

using EditorUI::MenuManager;

void BM_ResultsOpenShownAndClosed(benchmark::State& state, const char* query) {
    sim::Host host;
    MenuManager manager;
    manager.OpenMenu(BuildMainMenu(manager));
    Editor::Get().searchType = SearchTypeObjects;
    for (auto _ : state) {
        benchmenus::OpenAndCloseResults(host, manager, query);
        benchmark::ClobberMemory();
    }
    state.counters["hits"] = static_cast<double>(SearchResults.size());
}
BENCHMARK_CAPTURE(BM_ResultsOpenShownAndClosed, every_name, "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ResultsOpenShownAndClosed, p_, "p_")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ResultsOpenShownAndClosed, barrel, "barrel")->Unit(benchmark::kMicrosecond);

} // namespace
