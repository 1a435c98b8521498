// Embedding interface: a host (the editor) may include this header.
// The engine's bounds: those fixed for every engine, and what one run of a
// script may use. A run is one host call of eval, eval_file or use, or one
// async task; going past a run's bound ends the run with an
// exception::budget_error, which scripts cannot catch.
#pragma once

#include "chai/Collector.h"
#include "chai/HeapCount.h"
#include "chai/RunClock.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace chai {

class Interp;

// --- The engine's fixed bounds -----------------------------------------------
// The same for every engine and every run; a host cannot change them. Going
// past one is an error the script or its host can catch, never a crash.
// Each is written here once: the code and its error texts take it from
// here. Thresholds a script cannot see (where a path gives way to a slower
// general one, buffer, pool and table sizes) stay with their code.

// Script calls nested deeper than this raise an eval_error instead of
// exhausting the native stack.
constexpr int kMaxCallDepth = 400;
// Nested evaluation (calls, blocks and expressions together, calls of
// built-in functions included) is bounded the same way; this keeps the
// native stack used below about half a megabyte.
constexpr int kMaxEvalDepth = 1000;
// Syntax nested deeper than this (expressions, statements and blocks within
// each other) is refused while parsing rather than risking the native stack.
constexpr int kMaxNesting = 200;
// Syntax trees deeper than this are refused: walking them would take more
// native stack than evaluation may use. A long chain such as 1+1+...+1 is
// as deep as it is long, and is refused as soon as it passes the bound.
constexpr int kMaxTreeDepth = 1000;
// JSON read by from_json or written by to_json nested deeper than this is
// refused rather than exhausting the native stack.
constexpr int kMaxJsonDepth = 200;
// Script files larger than this are refused unread: ten times the largest
// script in use (around 100 KB), and small enough that a file of ordinary
// code up to it parses within the two bounds below (about 35 bytes of tree
// a byte of script: bench/chai/bench_parse.cpp).
constexpr std::uintmax_t kMaxScriptFileBytes = std::uintmax_t{1} << 20;
// Nodes of one parse (a file, an eval string): parsing takes time in
// proportion to the text and to the nodes made, so this, with the file
// size, bounds its time on every machine alike. A script past it is
// refused where its tree passes it.
constexpr std::size_t kMaxSyntaxNodes = 300'000;
// Bytes one parse may hold at once (its tree, the text its nodes keep, its
// working memory), counted where they are allocated: a script whose nodes
// hold more (a long file name repeated by __FILE__, say) is refused where
// its tree passes it. An eighth of a run's default memory budget.
constexpr std::size_t kMaxSyntaxTreeBytes = std::size_t{64} << 20;
// Bytes the trees of parsed script files hold together in the process,
// counted where they are allocated and for as long as any part of a tree
// lives (the file cache holds each tree, the functions a file defined keep
// theirs). A file whose tree would pass it, once the cache has let go of
// the trees no one else uses, is refused with a budget_error (FileCache.h).
// Four trees at kMaxSyntaxTreeBytes; some forty files of 100 KB.
constexpr std::size_t kMaxParsedFilesBytes = std::size_t{256} << 20;
// Elements of a range literal [a..b] or a generate_range, and the default
// size of one container or string (Limits::max_size): ten million values
// (some hundreds of MB) is far above any script's need, and refusing the
// range before it is made keeps [1..1e12] from exhausting memory.
constexpr std::size_t kMaxElements = 10'000'000;
// What a run may allocate beyond its memory budget before it is stopped
// (HeapCount.h): the engine's own working memory (a fresh megabyte of boxes,
// the stack, caches of look-ups) is not the script's, and a budget of a few
// kilobytes must still leave room for it.
constexpr std::size_t kHeapSlack = std::size_t{8} << 20;
// A run's time bound (Limits::max_time) is on the processor time its
// threads spend on it; on the clock, a run may take this many times as
// long. A busy machine keeps a thread from running for a while now and then
// (a run that starts a task and waits for it wakes threads three or four
// times; on eight cores loaded seven times over, such a run takes 25 ms on
// the clock on average and more than 250 ms once in two hundred runs),
// which must not stop a script; a run that works on no thread at all (a
// host function that blocks) is stopped by it, so that no run holds its
// host for long. With the frame bounds: 50 ms of work, 500 ms on the clock.
constexpr int kClockGuardFactor = 10;

// --- What a host sets per engine ---------------------------------------------

struct Limits {
    // Evaluation steps (expressions, loop turns, calls); 0: no bound.
    std::uint64_t max_steps = 0;
    // Processor time spent evaluating by the run's thread and those of its
    // tasks (TimeBudget.h), read from `clock`; zero: no bound. On the clock
    // itself a run may take kClockGuardFactor times as long. Time inside a
    // PauseRunTime (a host call waiting for its host) does not count.
    std::chrono::milliseconds max_time{0};
    // Where the times are read; null: the steady clock and the threads'
    // processor times. It must outlive every run made with these limits.
    const RunClock* clock = nullptr;
    // Bytes of containers, strings and objects the run may create, counted
    // as they are made (freeing does not give them back). What the run
    // really holds at any time (HeapCount.h) is bounded by it too, plus
    // kHeapSlack.
    std::size_t max_memory = std::size_t{512} << 20;
    // Elements of one container or characters of one string.
    std::size_t max_size = kMaxElements;
    // Bytes the engine may keep between runs: what its runs and tasks
    // allocated and did not give back (Core's count, HeapCount.h), looked
    // at when a run ends. A run that leaves more ends with a budget_error,
    // and the top-level variables it declared are dropped. What all of an
    // engine's runs hold at once is at most max_kept + max_memory +
    // kHeapSlack: its async tasks share that one bound.
    std::size_t max_kept = std::size_t{512} << 20;
    // Async tasks of one engine running at once.
    int max_tasks = 8;
    // Run first for every async task, on the thread that runs it, before the
    // task begins: the host marks the threads where it must not reach what
    // is not safe to share. Null: none.
    void (*task_thread_start)() = nullptr;
    // Run last for every async task, on the thread that ran it, once the
    // task has ended: a task may run on the thread of a run that waits for
    // it, which is that run's again after. Null: none.
    void (*task_thread_end)() = nullptr;

    // The same bounds, clock and thread start (a host renewing an engine
    // gives the new one its old limits).
    bool operator==(const Limits&) const = default;
};

// The bounds of a script a host runs once per frame of its own (a game's
// entity scripts): a million steps and 50 ms of work per run (500 ms on the
// clock at most), and
// 8 MB kept between runs; memory, sizes and tasks as by default. The `chai`
// checker applies them unless told not to, so that a script ends there as
// it would in the host.
constexpr Limits frame_script_limits() {
    Limits limits;
    limits.max_steps = 1'000'000;
    limits.max_time = std::chrono::milliseconds(50);
    limits.max_kept = std::size_t{8} << 20;
    return limits;
}

// The memory left to the run on the calling thread. Runs set it up with
// MemoryScope; outside a run nothing is counted.
struct MemoryBudget {
    std::size_t left = 0;
    std::size_t max_size = 0;
    // Where containers, objects and functions made in the run are noted
    // for the cycle collector (null: not noted).
    TrackedValues* tracked = nullptr;
    // The run's evaluator: work done inside built-in functions counts as
    // its steps (charge_steps; null: not counted).
    Interp* run = nullptr;
    // What the run really allocates (HeapCount.h), counted while it is the
    // thread's budget.
    HeapCounter heap;
};

// Makes `budget` the calling thread's budget until the scope ends, and its
// heap counter the thread's counter. Null: outside any run (the counters of
// runs around it are paused; watches go on counting).
class MemoryScope {
public:
    explicit MemoryScope(MemoryBudget* budget);
    ~MemoryScope();
    MemoryScope(const MemoryScope&) = delete;
    MemoryScope& operator=(const MemoryScope&) = delete;

    // The calling thread's budget; null outside a run.
    static MemoryBudget* current() { return detail::thread_budget(); }

private:
    MemoryBudget* m_saved;
    HeapCounter* m_saved_heap;
};

// Takes bytes from the calling thread's budget; throws budget_error when
// it is spent.
void charge_memory(std::size_t bytes);
// Refuses a container or string about to hold more than the run allows.
void check_size(std::size_t elements);

// Bytes of text a built-in function reads or writes for one step, and
// element handles it copies for one step (an element it visits or makes is
// a step).
constexpr std::size_t kTextBytesPerStep = 64;
constexpr std::size_t kHandlesPerStep = 4;

// Refuses a container about to hold `elements` values, before it is built:
// checks the size bound and charges each element's handle and box, as
// grow_by_one and the range literal do.
void charge_elements(std::size_t elements);
// Counts `steps` steps of work done inside a function the script called
// (elements visited or made, kTextBytesPerStep bytes of text) against the
// calling thread's run, and looks at the run's bounds once a look is due,
// as the evaluator does every few thousand steps: the run ends there when
// it is over its steps or its time. Nothing outside a run.
void charge_steps(std::uint64_t steps);
// Ends the calling thread's run, with "Memory budget exceeded", once it has
// allocated past its bound (HeapCount.h): for long work that takes no steps
// of its own (parsing an eval string). Nothing outside a run.
inline void check_heap() {
    detail::settle_pool_blocks();
    if (const MemoryBudget* b = detail::thread_budget(); b && b->heap.over) [[unlikely]]
        charge_memory(SIZE_MAX);
}
// charge_steps() where nothing may throw (hashing, comparing and moving
// the keys of a Map inside its own operations): the steps are counted at
// once and the bounds looked at by the run's next step or charge.
void note_steps(std::uint64_t steps) noexcept;
// Called between the pieces of a large value's freeing (a Vector of many
// elements): when the calling thread's run was stopped, it takes no step
// any more (its next step or charge looks at its bounds and ends it) and
// its turn is noted as a stopped one (EvalLock::note_stopped), so that a
// stop waiting for the turn does not wait for the rest of the freeing.
// Nothing outside a run.
void look_at_stop_freeing() noexcept;

} // namespace chai
