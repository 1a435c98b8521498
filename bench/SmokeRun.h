// Whether the benchmark program runs as tools/bench-smoke.sh runs it: every
// case once, to see that it still builds its scene and ends without an
// error, its figures unread. The scenes that load the whole machine, or
// repeat one run thousands of times to count rare outcomes, then do a small
// share of their work: the same paths, at a cost that leaves the cores to
// the tests and builds beside the smoke run.
#pragma once

#include <cstdlib>
#include <cstring>

namespace kestrin_bench {

inline bool smoke_run() {
    static const bool on = [] {
        const char* v = std::getenv("KESTRIN_BENCH_SMOKE");
        return v != nullptr && std::strcmp(v, "1") == 0;
    }();
    return on;
}

// `full` in a measuring run, `smoke` in a smoke run.
inline int smoke_scaled(int full, int smoke) {
    return smoke_run() ? smoke : full;
}

} // namespace kestrin_bench
