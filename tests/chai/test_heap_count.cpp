// What a run really allocates is counted where it is allocated (the
// engine's operator new), so that memory taken by a function nobody
// charged still ends the run; the budget's own charges are never below
// what the values they stand for allocate; and a run's time is looked at
// however few steps it takes. Clocks here are driven by the tests.
#include "tests/chai/Endings.h"

#include "chai/BoxPool.h"
#include "chai/ChaiScript.h"
#include "chai/HeapCount.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// A clock that moves only when told to.
class DrivenClock final : public chai::RunClock {
public:
    std::chrono::nanoseconds now() const override { return m_now; }
    void advance(std::chrono::milliseconds d) { m_now += d; }

private:
    std::chrono::nanoseconds m_now{0};
};

using chai::test::Ending;
using chai::test::ending_of;

// --- Memory nobody charged ----------------------------------------------------

// A host function that keeps a megabyte on every call, charging nothing:
// the run's real allocations end it, at the call, soon after they pass
// its budget (plus the engine's slack), under any other bound. Under a
// sanitizer the count comes from its allocator's hooks, which see a
// block taken with malloc as well as one of operator new.
TEST(HeapCount, UnchargedHostMemoryEndsTheRunAtItsCall) {
    struct Holder {
        const char* name;
        bool counted;
        void (*hold)(std::vector<std::shared_ptr<void>>&);
    };
    const Holder holders[] = {
        {"operator new", true,
         [](std::vector<std::shared_ptr<void>>& kept) {
             kept.push_back(std::make_shared<std::string>(std::size_t{1} << 20, 'x'));
         }},
        {"malloc", chai::kHeapCountedBySanitizer,
         [](std::vector<std::shared_ptr<void>>& kept) {
             kept.emplace_back(std::malloc(std::size_t{1} << 20), &std::free);
         }},
    };
    for (const Holder& h : holders) {
        if (!h.counted)
            continue;
        SCOPED_TRACE(h.name);
        auto kept = std::make_shared<std::vector<std::shared_ptr<void>>>();
        kept->reserve(64);
        chai::ChaiScript engine;
        engine.add(chai::fun([kept, &h]() { h.hold(*kept); }), "hold");
        chai::Limits limits;
        limits.max_memory = std::size_t{16} << 20;
        engine.set_limits(limits);
        const Ending e = ending_of(engine, "var n = 0\nwhile (true) {\n  hold(); ++n\n}");
        EXPECT_EQ(e.reason, "Memory budget exceeded");
        EXPECT_EQ(e.line, 3);
        const std::size_t bound = (limits.max_memory + chai::kHeapSlack) >> 20;
        EXPECT_GT(kept->size(), bound - 2);
        EXPECT_LE(kept->size(), bound + 1);
        // The engine is as it was: the next run has its whole budget.
        kept->clear();
        EXPECT_EQ(ending_of(engine, "hold(); hold(); 1").reason, "no error");
    }
}

// The engine's slack is room for its own working memory, a few megabytes,
// not a second budget: a run of a megabyte's budget that keeps a megabyte a
// call through a host function is stopped after a handful of calls.
TEST(HeapCount, TheSlackIsAFewMegabytes) {
    auto kept = std::make_shared<std::vector<std::string>>();
    chai::ChaiScript engine;
    engine.add(chai::fun([kept]() { kept->emplace_back(std::size_t{1} << 20, 'x'); }), "hold");
    chai::Limits limits;
    limits.max_memory = std::size_t{1} << 20;
    engine.set_limits(limits);
    const Ending e = ending_of(engine, "while (true) { hold() }");
    EXPECT_EQ(e.reason, "Memory budget exceeded");
    EXPECT_GE(kept->size(), 4u);
    EXPECT_LE(kept->size(), 12u);
}

// Memory the run gives back is not held against it: a host function that
// takes and frees a megabyte a call runs as long as the run lasts.
TEST(HeapCount, MemoryGivenBackIsNotHeld) {
    chai::ChaiScript engine;
    engine.add(chai::fun([]() { return std::string(std::size_t{1} << 20, 'x').size(); }), "churn");
    chai::Limits limits;
    limits.max_memory = std::size_t{4} << 20;
    limits.max_steps = 200'000;
    engine.set_limits(limits);
    // Each call makes a number, not a string: nothing is charged either way.
    EXPECT_EQ(ending_of(engine, "for (var i = 0; i < 100; ++i) { churn() }").reason, "no error");
}

// Allocations of the calling thread outside runs are not a run's; a watch
// counts them, and a run inside a watch is counted by the watch too.
TEST(HeapCount, WatchesCountAroundRuns) {
    chai::HeapWatch watch;
    auto before = watch.counts().requested;
    std::vector<char> outside(100'000);
    EXPECT_GE(watch.counts().requested - before, 100'000u);
    chai::ChaiScript engine;
    before = watch.counts().requested;
    engine.eval("var s = \"x\"; for (var i = 0; i < 17; ++i) { s += s }");
    EXPECT_GE(watch.counts().requested - before, std::uint64_t{1} << 17);
}

// Parsing an eval string inside a run is the run's: a large one is stopped
// while its tree is made, not once it is whole.
TEST(HeapCount, EvalParseStopsAtTheBudget) {
    chai::ChaiScript engine;
    chai::Limits limits;
    limits.max_memory = std::size_t{4} << 20;
    engine.set_limits(limits);
    std::string text;
    for (int i = 0; i < 200'000; ++i)
        text += "f(1, 2);";
    engine.add(chai::var(text), "text");
    chai::HeapWatch watch;
    const Ending e = ending_of(engine, "1\neval(text)");
    EXPECT_EQ(e.reason, "Memory budget exceeded");
    EXPECT_EQ(e.line, 2);
    // The whole tree would take some tens of megabytes.
    EXPECT_LT(watch.counts().peak, static_cast<std::int64_t>(limits.max_memory + chai::kHeapSlack +
                                                             (std::size_t{4} << 20)));
}

// --- Charges never below what is allocated ------------------------------------

// The bytes a form charges to the run's budget and the bytes it asks of the
// allocator, less those of an empty statement measured the same way (the
// calls that read them allocate a little themselves).
struct Measured {
    std::int64_t charged = 0;
    std::int64_t asked = 0;
};

Measured measure(const std::string& setup, const std::string& form) {
    const auto one = [&](const std::string& what) {
        chai::ChaiScript engine;
        engine.add(chai::fun([]() {
                       return static_cast<std::int64_t>(chai::MemoryScope::current()->left);
                   }),
                   "left");
        engine.add(chai::fun([]() {
                       return static_cast<std::int64_t>(
                           chai::MemoryScope::current()->heap.requested);
                   }),
                   "asked");
        const std::string script = setup +
                                   "\nvar a0 = 0; var a1 = 0; var r0 = 0; var r1 = 0;"
                                   "a0 = left(); r0 = asked();\n" +
                                   what + "\na1 = left(); r1 = asked(); [a0 - a1, r1 - r0]";
        const auto v = engine.eval<chai::Vector>(script);
        return Measured{chai::boxed_cast<std::int64_t>(v[0]), chai::boxed_cast<std::int64_t>(v[1])};
    };
    // Boxes come from arenas of a megabyte: the least of three runs leaves
    // out a fresh arena taken by one of them.
    Measured best{INT64_MAX, INT64_MAX};
    for (int i = 0; i < 3; ++i) {
        const Measured empty = one("0");
        const Measured got = one(form);
        best.charged = std::min(best.charged, got.charged - empty.charged);
        best.asked = std::min(best.asked, got.asked - empty.asked);
    }
    return best;
}

// What a value is charged when it is made or copied (a declaration, an
// assignment to a variable or an element, a container literal) is never
// below what making the copy allocates: long strings, big Vectors, Maps
// with long keys, objects. (What containers allocate as they grow, and what
// library functions allocate for themselves, is bounded by the count of
// real allocations above.) A new value's box is charged kBoxBytes whatever
// its layout: where boxes are not pooled (sanitizer builds) each is a block
// of kBoxBlock bytes of its own, above that, so the forms that make new
// values are checked where boxes come from the pool's arenas.
TEST(HeapCount, ValueChargesAreNeverBelowTheirCopies) {
    const std::string setup =
        "var s = \"x\"; for (var i = 0; i < 16; ++i) { s += s }; "
        "var w = generate_range(0, 16383); var m = Map(); m[s] = 1; m[\"b\"] = 2; "
        "var n = [w, w]; var o = Dynamic_Object(); o.a = s; o.b = w; "
        "var t = \"\"; var v = []; var c = Map(); var a = [\"\", []]; var p = Dynamic_Object();";
    std::vector<const char*> forms = {"t = s", "a[0] = s", "v = w", "a[1] = w",
                                      "c = m", "p = o",    "v = n"};
    if (chai::box_blocks_pooled())
        forms.insert(forms.end(),
                     {"var d = m", "var d = s", "var d = w", "var d = o", "var d = [m, s, w]"});
    for (const char* form : forms) {
        const Measured got = measure(setup, form);
        EXPECT_GT(got.asked, 0) << form;
        EXPECT_GE(got.charged, got.asked) << form;
    }
}

// --- Pooled blocks counted in batches -----------------------------------------

// Boxes taken and given back in a random order, under counters opened and
// closed around them and pauses: every counter is, at every moment, less
// than kPoolCountBatch away from the blocks taken and given back while it
// was the thread's (or around the thread's) and no pause was, and exactly
// there whenever it is read. (Where boxes are not pooled, each is a block
// of the allocator's, counted at once.)
TEST(HeapCount, PooledBlocksAreCountedWithinABatch) {
    constexpr int kMaxDepth = 4;
    constexpr std::int64_t kBlock = static_cast<std::int64_t>(chai::kBoxBlock);
    std::vector<void*> held;
    held.reserve(20'000);
    std::mt19937 random(52);
    // Takes or gives back a block, any of those held: the bytes moved.
    const auto move_block = [&]() -> std::int64_t {
        if (random() % 100 < 55 && held.size() < held.capacity()) {
            held.push_back(chai::take_box_block());
            return kBlock;
        }
        if (held.empty())
            return 0;
        std::swap(held[random() % held.size()], held.back());
        chai::give_box_block(held.back());
        held.pop_back();
        return -kBlock;
    };
    // The outermost counter, read without settling; watches inside it.
    chai::HeapCounter outer;
    std::int64_t expected[kMaxDepth + 1] = {};
    std::optional<chai::HeapWatch> watches[kMaxDepth];
    int depth = 0; // watches open
    {
        chai::HeapScope scope(&outer);
        for (int step = 0; step < 200'000; ++step) {
            const unsigned r = random() % 1000;
            if (r < 3 && depth < kMaxDepth) {
                watches[depth].emplace();
                expected[++depth] = 0;
            } else if (r < 6 && depth > 0) {
                EXPECT_EQ(watches[depth - 1]->counts().live, expected[depth]) << "step " << step;
                watches[--depth].reset();
            } else if (r < 8) {
                // Blocks moved in a pause count nowhere.
                chai::HeapPause pause;
                for (int i = 0; i < 100; ++i)
                    move_block();
            } else {
                const std::int64_t moved = move_block();
                for (int d = 0; d <= depth; ++d)
                    expected[d] += moved;
            }
            ASSERT_LT(std::abs(outer.live - expected[0]), chai::kPoolCountBatch) << "step " << step;
        }
        while (depth > 0) {
            EXPECT_EQ(watches[depth - 1]->counts().live, expected[depth]);
            watches[--depth].reset();
        }
    }
    EXPECT_EQ(outer.live, expected[0]) << "settled when its scope closed";
    for (void* p : held)
        chai::give_box_block(p);
}

// --- Time looked at however few steps ----------------------------------------

// A run of a single step that takes longer than its budget (a host call
// that keeps the clock going) ends over its time, at its last statement.
TEST(RunTime, ARunIsTimedWhenItEnds) {
    DrivenClock clock;
    chai::ChaiScript engine;
    engine.add(chai::fun([&clock]() { clock.advance(std::chrono::milliseconds(60)); }), "slow");
    chai::Limits limits = chai::frame_script_limits();
    limits.clock = &clock;
    engine.set_limits(limits);
    const Ending e = ending_of(engine, "var x = 1\nslow()");
    EXPECT_EQ(e.reason, "Run budget exceeded (50 ms)");
    EXPECT_EQ(e.line, 2);
    // Within its time, the same run ends well.
    engine.add(chai::fun([&clock]() { clock.advance(std::chrono::milliseconds(40)); }), "quicker");
    EXPECT_EQ(ending_of(engine, "var y = 1\nquicker()").reason, "no error");
}

// Allocating takes time whether or not it is counted as steps: every
// megabyte a run allocates brings its next look at the clock forward, so a
// loop of a few cheap steps that each allocate a lot ends soon after its
// time, not a few thousand steps later.
TEST(RunTime, AllocatingBringsTheClockLookForward) {
    DrivenClock clock;
    int calls = 0;
    chai::ChaiScript engine;
    engine.add(chai::fun([&]() {
                   ++calls;
                   clock.advance(std::chrono::milliseconds(5));
                   return std::string(std::size_t{2} << 20, 'x').size();
               }),
               "work");
    chai::Limits limits = chai::frame_script_limits();
    limits.max_steps = 0;
    limits.clock = &clock;
    engine.set_limits(limits);
    const Ending e = ending_of(engine, "while (true) {\n  work()\n}");
    EXPECT_EQ(e.reason, "Run budget exceeded (50 ms)");
    EXPECT_EQ(e.line, 2);
    EXPECT_LE(calls, 12);
}

// --- Sanitizer builds ---------------------------------------------------------

#if defined(__SANITIZE_ADDRESS__)
#define CHAI_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHAI_TEST_ASAN 1
#endif
#endif

// A block given back by the wrong form (new[] and then delete) inside a
// counted run: AddressSanitizer, whose allocator stays under the engine's
// counting, reports it.
TEST(HeapCount, AddressSanitizerStillReportsMismatchedForms) {
#ifndef CHAI_TEST_ASAN
    GTEST_SKIP() << "an AddressSanitizer build reports it";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto mismatched = []() {
        int* volatile block = new int[10];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
        delete block;
#pragma GCC diagnostic pop
    };
    const auto in_a_run = [&]() {
        chai::ChaiScript engine;
        engine.add(chai::fun(mismatched), "mismatched");
        engine.set_limits(chai::frame_script_limits());
        engine.eval("mismatched()");
    };
    EXPECT_DEATH(in_a_run(), "alloc-dealloc-mismatch \\(operator new \\[\\] vs operator delete\\)");
#endif
}

} // namespace

// keep_heap_top() moves the size from which glibc maps a block apart as
// glibc itself would: to the size of each such block freed, up to 32 MB,
// so that a program making and dropping large Vectors takes them from the
// heap again rather than mapping them afresh each time.
TEST(KeepHeapTop, MapsApartFromTheLargestBlockFreed) {
#if !defined(__GLIBC__) || CHAI_HEAP_SANITIZER_HOOKS
    GTEST_SKIP() << "glibc's own allocator only";
#else
    // A block taken and freed as a container's storage is (sized delete).
    const auto take_and_free = [](std::size_t size) {
        void* volatile block = ::operator new(size);
        ::operator delete(block, size);
    };
    chai::keep_heap_top();
    const std::size_t first = chai::detail::g_mapped_from.load();
    ASSERT_NE(first, SIZE_MAX);
    // Smaller blocks leave it.
    take_and_free(first / 2);
    EXPECT_EQ(chai::detail::g_mapped_from.load(), first);
    const std::size_t large = first + (std::size_t{3} << 20);
    take_and_free(large);
    EXPECT_GT(chai::detail::g_mapped_from.load(), large);
    // One past the most glibc moves it to leaves it too.
    const std::size_t now = chai::detail::g_mapped_from.load();
    const std::size_t huge = std::size_t{40} << 20;
    take_and_free(huge);
    EXPECT_EQ(chai::detail::g_mapped_from.load(), now);
    // Called again, it keeps what it has moved to.
    chai::keep_heap_top();
    EXPECT_EQ(chai::detail::g_mapped_from.load(), now);
#endif
}

#if defined(__GLIBC__) && !CHAI_HEAP_SANITIZER_HOOKS
namespace {

// The bytes of the process's pages in memory.
std::size_t ResidentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long total = 0, resident = 0;
    if (statm != nullptr) {
        if (std::fscanf(statm, "%lu %lu", &total, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Fails the process (exit code 1, the reason on its error output).
void Expect(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "%s\n", what.c_str());
        std::exit(1);
    }
}

// In a process of its own, from glibc's first sizes: the freed top of the
// heap is kept up to kHeapTopKept, and up to twice a block mapped apart
// once such a block has been freed (the same size then coming from the
// heap).
void KeptTops() {
    // glibc's first sizes, whatever the program's start moved them to (its
    // static objects' large blocks freed).
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
    mallopt(M_TRIM_THRESHOLD, 128 << 10);
    // The top as small as it goes, whatever the start left there.
    malloc_trim(0);
    chai::keep_heap_top();
    const std::size_t block = std::size_t{64} << 10; // below the size mapped apart
    std::vector<void*> blocks;
    blocks.reserve(64);
    // Blocks from the top until the heap has grown by 512 KB, all freed:
    // the top is then that large and more (at most what one growth adds,
    // the block and glibc's 128 KB of padding), and below kHeapTopKept.
    const std::size_t from = mallinfo2().arena;
    while (mallinfo2().arena < from + (std::size_t{512} << 10))
        blocks.push_back(std::malloc(block));
    for (auto b = blocks.rbegin(); b != blocks.rend(); ++b)
        std::free(*b);
    Expect(mallinfo2().keepcost >= (std::size_t{512} << 10),
           "a top of 512 KB was given back: " + std::to_string(mallinfo2().keepcost));
    // A block of 3 MB mapped apart and freed: blocks that large come from
    // the heap from now on (from a hole the program's start left, or from
    // the top), and a top twice that size is kept.
    const std::size_t mapped = std::size_t{3} << 20;
    void* volatile first = ::operator new(mapped);
    ::operator delete(first, mapped);
    const std::size_t mapped_apart = mallinfo2().hblkhd;
    void* volatile again = ::operator new(mapped);
    Expect(mallinfo2().hblkhd == mapped_apart, "a block of 3 MB was mapped apart again");
    ::operator delete(again, mapped);
    blocks.clear();
    const std::size_t grown_from = mallinfo2().arena;
    while (mallinfo2().arena < grown_from + mapped)
        blocks.push_back(std::malloc(block));
    for (auto b = blocks.rbegin(); b != blocks.rend(); ++b)
        std::free(*b);
    Expect(mallinfo2().keepcost >= mapped,
           "a top of 3 MB was given back: " + std::to_string(mallinfo2().keepcost));
    std::exit(0);
}

// In a process of its own: four threads each fill and free 48 MB of blocks
// in an arena of its own, a block of each kept past them (so that nothing
// freed lies at an arena's top, which a free gives back itself): the pages
// stay the process's until give_heap_back(), which gives them back once
// engines' turns have held kGiveBackFrom since it last did.
void FreedPagesGoBack() {
    chai::keep_heap_top();
    constexpr int kThreads = 4;
    constexpr std::size_t kBlock = std::size_t{64} << 10;
    constexpr std::size_t kBlocks = 768; // 48 MB a thread
    std::vector<void*> pins(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&pins, t] {
            std::vector<void*> blocks(kBlocks);
            for (void*& b : blocks) {
                b = std::malloc(kBlock);
                std::memset(b, 1, kBlock);
            }
            pins[t] = std::malloc(kBlock);
            for (void* b : blocks)
                std::free(b);
        });
    for (std::thread& t : threads)
        t.join();
    const std::size_t freed = kThreads * kBlocks * kBlock;
    const std::size_t before = ResidentBytes();
    // Before the turns have held enough, nothing is walked.
    Expect(!chai::give_heap_back(), "gave back before the turns held enough");
    chai::detail::turn_ended(static_cast<std::int64_t>(chai::kGiveBackFrom));
    Expect(chai::give_heap_back(), "gave nothing back");
    const std::size_t after = ResidentBytes();
    Expect(after + freed / 4 * 3 <= before, "resident " + std::to_string(before >> 20) +
                                                " MB before, " + std::to_string(after >> 20) +
                                                " MB after");
    for (void* p : pins)
        std::free(p);
    std::exit(0);
}

} // namespace
#endif

// keep_heap_top() makes glibc keep the freed top of its heap, as it says:
// the allocator's own count of the top (mallinfo2's keepcost), not the
// engine's bookkeeping, in a fresh process.
TEST(KeepHeapTop, TheAllocatorKeepsTheFreedTop) {
#if !defined(__GLIBC__) || CHAI_HEAP_SANITIZER_HOOKS
    GTEST_SKIP() << "glibc's own allocator only";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(KeptTops(), ::testing::ExitedWithCode(0), "");
#endif
}

// give_heap_back() gives the pages of what threads freed back to the
// system, in every arena, once engines' turns have held enough.
TEST(KeepHeapTop, FreedPagesGoBackToTheSystem) {
#if !defined(__GLIBC__) || CHAI_HEAP_SANITIZER_HOOKS
    GTEST_SKIP() << "glibc's own allocator only";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FreedPagesGoBack(), ::testing::ExitedWithCode(0), "");
#endif
}
