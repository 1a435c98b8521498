// libFuzzer target: evaluates the input as a script in a fresh engine under
// the game's frame limits (the bounds an entity script gets every frame).
// Every way a script can end (value, eval_error, uncaught throw) is fine; a
// crash, a sanitizer report, a leak, a hang or another exception reaching
// the host is a finding, and so is a run that breaks its bounds:
// - its thread holds more memory at some point than the run's memory budget
//   plus the engine's slack and a margin, as counted by the sanitizer's own
//   allocator hooks (independent of the engine's counting);
// - it takes more processor time than its time budget times a generous
//   factor (processor time of the thread, so that a busy machine does not
//   make a finding);
// - run again and again in one engine, as a game runs an entity's script
//   each frame, it leaves the process holding more than the bytes an engine
//   may keep between runs plus a small margin (every thread's allocations,
//   as the sanitizer's hooks count them).
#include "chai/ChaiScript.h"

#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The live heap of the calling thread and its peak, from the sanitizer's
// hooks (requested sizes, as the sanitizer records them).
thread_local std::int64_t t_live = 0;
thread_local std::int64_t t_peak = 0;
// The live heap of the whole process (a task's thread may free what the
// script's thread allocated).
std::atomic<std::int64_t> g_live{0};

void on_malloc(const volatile void*, std::size_t size) {
    t_live += static_cast<std::int64_t>(size);
    if (t_live > t_peak)
        t_peak = t_live;
    g_live.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed);
}

void on_free(const volatile void* p) {
    if (!p)
        return;
    const auto size =
        static_cast<std::int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(p)));
    t_live -= size;
    g_live.fetch_sub(size, std::memory_order_relaxed);
}

// What a run may hold beyond its budget and the engine's slack before it is
// a finding: the check is at the next step, after one call's allocation.
constexpr std::int64_t kMemoryMargin = std::int64_t{64} << 20;
// What the process may hold, once a run has ended, beyond the bytes the
// engine may keep: the engine's own tables, caches and pools, the last
// run's result and what the allocator rounds up.
constexpr std::int64_t kKeptMargin = std::int64_t{4} << 20;
// How often the input runs in one engine.
constexpr int kRepeats = 20;
// How many times its time budget a run may take before it is a finding.
constexpr long kTimeFactor = 20;

std::int64_t thread_cpu_ns() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// Runs one eval and checks its bounds.
void checked_eval(chai::ChaiScript& engine, const std::string& text, const chai::Limits& limits) {
    const std::int64_t base = t_live;
    t_peak = t_live;
    const std::int64_t start = thread_cpu_ns();
    try {
        chai::Value v = engine.eval(text);
        engine.add(v, "result__");
    } catch (const chai::exception::eval_error&) {
    } catch (const chai::ThrownValue&) {
    }
    const std::int64_t spent = thread_cpu_ns() - start;
    const std::int64_t held = t_peak - base;
    const auto memory_bound =
        static_cast<std::int64_t>(limits.max_memory + chai::kHeapSlack) + kMemoryMargin;
    if (held > memory_bound) {
        std::fprintf(stderr, "run held %lld bytes, bound %lld\n", static_cast<long long>(held),
                     static_cast<long long>(memory_bound));
        std::abort();
    }
    const std::int64_t time_bound = std::int64_t{limits.max_time.count()} * 1'000'000 * kTimeFactor;
    if (spent > time_bound) {
        std::fprintf(stderr, "run took %lld ns of processor time, bound %lld\n",
                     static_cast<long long>(spent), static_cast<long long>(time_bound));
        std::abort();
    }
}

// After each run: what the process holds beyond `base` (taken before the
// engine's first run) stays within the kept bound and the margin.
void check_kept(std::int64_t base, const chai::Limits& limits, int run) {
    const std::int64_t kept = g_live.load() - base;
    const auto bound = static_cast<std::int64_t>(limits.max_kept) + kKeptMargin;
    if (kept > bound) {
        std::fprintf(stderr, "after run %d the engine kept %lld bytes, bound %lld\n", run,
                     static_cast<long long>(kept), static_cast<long long>(bound));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096)
        return -1;
    std::string script(reinterpret_cast<const char*>(data), size);
    const chai::Limits limits = chai::frame_script_limits();
    // No folder is readable: eval_file and use find nothing.
    chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{"/nonexistent/kestrin-fuzz"});
    engine.set_limits(limits);
    engine.set_print_handler([](const std::string&) {});
    const std::int64_t base = g_live.load();
    for (int run = 1; run <= kRepeats; ++run) {
        checked_eval(engine, script, limits);
        check_kept(base, limits, run);
    }
    checked_eval(engine, "to_string(result__)", limits);
    return 0;
}
