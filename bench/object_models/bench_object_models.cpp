// The object search scans the whole catalogue on the script thread, twice per
// confirmed search that finds something; it has to fit well inside one frame.
#include "catalogues/ObjectModels.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void SearchWith(benchmark::State& state, const std::string& query) {
    for (auto _ : state) {
        auto hits = SearchObjectModels(query);
        benchmark::DoNotOptimize(hits.data());
    }
}

void BM_SearchNoHit(benchmark::State& state) {
    SearchWith(state, "zz_no_such_model");
}
void BM_SearchFewHits(benchmark::State& state) {
    SearchWith(state, "wagon_bomb");
}
void BM_SearchCommonPart(benchmark::State& state) {
    SearchWith(state, "p_");
}
void BM_SearchEmptyQuery(benchmark::State& state) {
    SearchWith(state, "");
}

BENCHMARK(BM_SearchNoHit);
BENCHMARK(BM_SearchFewHits);
BENCHMARK(BM_SearchCommonPart);
BENCHMARK(BM_SearchEmptyQuery);

} // namespace
