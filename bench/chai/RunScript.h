// One script run per iteration, each in a fresh engine (made and dropped
// outside the timing) so top-level names are new; a wrong result ends the
// benchmark with an error.
#pragma once

#include "chai/ChaiScript.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace chaibench {

inline void run_script(benchmark::State& state, const char* script, int expected) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<chai::ChaiScript>();
        state.ResumeTiming();
        int r = engine->eval<int>(script);
        if (r != expected)
            state.SkipWithError("wrong result");
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

} // namespace chaibench
