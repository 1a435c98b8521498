// The box pool: blocks are distinct and stay put while out, any thread may
// give back a block any thread took, the memory of a large batch goes back
// once its blocks do (also after the taking thread has ended), blocks given
// back to an arena half empty are handed out again, and every thread of
// the engine's gives its pool back at the end of its work.
#include "chai/BoxPool.h"
#include "chai/ChaiScript.h"
#include "chai/HeapCount.h"
#include "chai/ThreadState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using chai::box_arenas_held;
using chai::give_box_block;
using chai::kBoxBlock;
using chai::take_box_block;

// Enough blocks to fill several arenas.
constexpr std::size_t kMany = 40000;
// Enough to fill more arenas than the pool keeps spare (eight of about
// 11,000 blocks each), with some to spare.
constexpr std::size_t kPastTheSpares = 140000;
constexpr std::size_t kSpareArenas = 8;

std::vector<void*> take_marked(std::size_t n) {
    std::vector<void*> blocks(n);
    for (std::size_t i = 0; i < n; ++i) {
        blocks[i] = take_box_block();
        std::memset(blocks[i], static_cast<int>(i % 251), kBoxBlock);
    }
    return blocks;
}

// Every block still holds what was written into it: no two overlap.
void expect_marked(const std::vector<void*>& blocks) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto* p = static_cast<const unsigned char*>(blocks[i]);
        ASSERT_EQ(p[0], i % 251) << "block " << i;
        ASSERT_EQ(p[kBoxBlock - 1], i % 251) << "block " << i;
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
    }
}

// However many blocks earlier work left free in arenas already held (a
// thread's free list, arenas half empty), `n` blocks out lie in arenas
// held: at least as many as they fill.
std::size_t ArenasFilledBy(std::size_t n) {
    return (n + chai::box_arena_blocks() - 1) / chai::box_arena_blocks();
}

void give_all(const std::vector<void*>& blocks) {
    for (void* p : blocks)
        give_box_block(p);
}

// The end of a thread's work with values. Where thread-locals are emulated
// (Windows), the thread gives its pool back itself, as a task's thread does;
// elsewhere the thread's end does it (and on Windows too, see below).
void end_thread_work() {
#if defined(_WIN32)
    chai::release_thread_pool();
#endif
}

class BoxPool : public ::testing::Test {
protected:
    void SetUp() override {
        if (!chai::box_blocks_pooled())
            GTEST_SKIP() << "blocks are not pooled in this build";
        // This thread's pool and open arena exist before the baseline.
        give_box_block(take_box_block());
        m_baseline = box_arenas_held();
    }
    std::size_t m_baseline = 0;
};

TEST_F(BoxPool, ManyBlocksAreDistinctAndTheirArenasGoBack) {
    const auto blocks = take_marked(kMany);
    EXPECT_GE(box_arenas_held(), ArenasFilledBy(kMany));
    expect_marked(blocks);
    give_all(blocks);
    // What stays: this thread's open arena and one whose last blocks wait in
    // the free lists.
    EXPECT_LE(box_arenas_held(), m_baseline + 1);

    // Taking again reuses the memory given back.
    const auto again = take_marked(kMany);
    expect_marked(again);
    give_all(again);
    EXPECT_LE(box_arenas_held(), m_baseline + 1);
}

// Blocks taken until one comes from a new arena made while no spare was
// kept: by then whatever earlier work left (spare arenas, arenas half
// empty to reopen, this thread's free blocks) is in use, and the next
// blocks come from new arenas too.
std::vector<void*> take_what_earlier_work_left() {
    std::vector<void*> blocks;
    for (;;) {
        const std::size_t held = box_arenas_held();
        const bool no_spare = chai::box_arenas_spare() == 0;
        blocks.push_back(take_box_block());
        if (no_spare && box_arenas_held() > held)
            return blocks;
    }
}

// Arenas emptied are kept for reuse, eight at most, and new blocks are cut
// from them before the allocator is asked for more.
TEST_F(BoxPool, EmptyArenasAreKeptForReuseEightAtMost) {
    const auto earlier = take_what_earlier_work_left();
    const auto blocks = take_marked(kPastTheSpares);
    EXPECT_EQ(chai::box_arenas_spare(), 0u) << "the spares are used before new arenas";
    give_all(blocks);
    EXPECT_EQ(chai::box_arenas_spare(), kSpareArenas) << "more than eight emptied, eight kept";

    const std::size_t held = box_arenas_held();
    const auto again = take_marked(kMany);
    EXPECT_GE(box_arenas_held(), held + 2);
    const std::size_t spare = chai::box_arenas_spare();
    EXPECT_LE(spare, kSpareArenas - 2) << "the new arenas are spares reused";
    expect_marked(again);
    give_all(again);
    EXPECT_GT(chai::box_arenas_spare(), spare) << "emptied again, kept again";
    give_all(earlier);
}

TEST_F(BoxPool, BlocksOutliveTheThreadThatTookThem) {
    std::vector<void*> blocks;
    std::thread([&] {
        blocks = take_marked(kMany);
        // A few taken and given back here: they wait in this thread's lists
        // until it ends.
        give_all(take_marked(100));
        end_thread_work();
    }).join();
    EXPECT_GE(box_arenas_held(), ArenasFilledBy(kMany));
    expect_marked(blocks);
    // Given back here: this thread's lists keep some, the rest go home.
    give_all(blocks);
    EXPECT_LE(box_arenas_held(), m_baseline + 1);
}

TEST_F(BoxPool, ThreadsTakeAndGiveAcrossEachOther) {
    // Each thread gives back, half of the time, blocks the other one took.
    std::vector<void*> a = take_marked(kMany / 4);
    std::vector<void*> b;
    std::thread t([&] {
        b = take_marked(kMany / 4);
        for (std::size_t i = 0; i < a.size(); i += 2)
            give_box_block(a[i]);
        end_thread_work();
    });
    t.join();
    for (std::size_t i = 1; i < a.size(); i += 2)
        give_box_block(a[i]);
    std::thread([&] {
        give_all(b);
        end_thread_work();
    }).join();
    EXPECT_LE(box_arenas_held(), m_baseline + 1);
}

// An async task's thread gives its pool back when its work ends, on every
// platform: once the engine that ran it is gone, on a thread that gives its
// own pool back too, every arena its values came from goes back. (A first
// run leaves what the process keeps for good, its parsed scripts and their
// constants.)
TEST_F(BoxPool, AnAsyncTasksThreadGivesItsPoolBack) {
    auto run = [] {
        std::thread([] {
            {
                chai::ChaiScript e;
                EXPECT_EQ(e.eval<int>("var f = async(fun() { var v = []; for (var i = 0; i < "
                                      "30000; ++i) { v.push_back(i) } return v.size() }); f.get()"),
                          30000);
            }
            chai::release_thread_pool();
        }).join();
    };
    run();
    const std::size_t kept = box_arenas_held();
    for (int i = 0; i < 3; ++i)
        run();
    EXPECT_EQ(box_arenas_held(), kept);
}

// A thread the engine did not make (a host's) never says its work with
// values is over: its end gives its pool back, on Windows too (no C++
// thread-local destructor there). A hundred such threads would otherwise
// hold an arena each.
TEST_F(BoxPool, AThreadTheEngineDidNotMakeGivesItsPoolBackWhenItEnds) {
    for (int i = 0; i < 100; ++i)
        std::thread([] { give_all(take_marked(50)); }).join();
    EXPECT_EQ(box_arenas_held(), m_baseline);
}

#if defined(_WIN32)
// At a library's unload, the pools of threads still alive (a host's script
// thread, parked) are given back with their blocks and the system slot;
// the engine takes a slot again when used after.
TEST_F(BoxPool, TheUnloadGivesBackThePoolsOfThreadsStillAlive) {
    std::mutex lock;
    std::condition_variable changed;
    bool taken = false;
    bool swept = false;
    bool pool_after = true;
    std::thread alive([&] {
        give_all(take_marked(50));
        std::unique_lock held(lock);
        taken = true;
        changed.notify_all();
        changed.wait(held, [&] { return swept; });
        pool_after = chai::thread_has_box_pool();
    });
    {
        std::unique_lock held(lock);
        changed.wait(held, [&] { return taken; });
    }
    const std::size_t before = box_arenas_held();
    chai::detail::free_thread_states();
    EXPECT_EQ(chai::detail::g_state_slot.load(), chai::detail::kNoStateSlot);
    EXPECT_FALSE(chai::thread_has_box_pool());
    EXPECT_LT(box_arenas_held(), before) << "the open arenas went back";
    {
        std::lock_guard held(lock);
        swept = true;
        changed.notify_all();
    }
    alive.join();
    EXPECT_FALSE(pool_after) << "the live thread's pool is gone too";
    // Used again, the engine takes a slot again.
    give_all(take_marked(50));
    EXPECT_NE(chai::detail::g_state_slot.load(), chai::detail::kNoStateSlot);
    EXPECT_TRUE(chai::thread_has_box_pool());
}

// A thread that runs `first`, takes a block and gives it back (so that it
// has a pool, and an arena open), and waits to be let go: then it runs
// `last` and ends, its pool given back by its end (a host's thread never
// gives it back itself).
class ParkedThread {
public:
    explicit ParkedThread(std::function<void()> first = {}, std::function<void()> last = {})
        : m_first(std::move(first)), m_last(std::move(last)), m_thread([this] { run(); }) {
        std::unique_lock held(m_lock);
        m_changed.wait(held, [this] { return m_ready; });
    }
    ~ParkedThread() { end(); }
    ParkedThread(const ParkedThread&) = delete;
    ParkedThread& operator=(const ParkedThread&) = delete;

    void end() {
        {
            std::lock_guard held(m_lock);
            m_go = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void run() {
        if (m_first)
            m_first();
        give_box_block(take_box_block());
        std::unique_lock held(m_lock);
        m_ready = true;
        m_changed.notify_all();
        m_changed.wait(held, [this] { return m_go; });
        held.unlock();
        if (m_last)
            m_last();
    }

    std::function<void()> m_first;
    std::function<void()> m_last;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_ready = false;
    bool m_go = false;
    std::thread m_thread;
};

// Everything earlier work left (spare arenas, arenas to reopen) is held by
// a thread of its own while this lives: the next pool made opens a fresh
// arena.
class EarlierWorkHeld {
public:
    EarlierWorkHeld()
        : m_holder([this] { m_blocks = take_what_earlier_work_left(); },
                   [this] { give_all(m_blocks); }) {}

private:
    std::vector<void*> m_blocks;
    ParkedThread m_holder;
};

// The pool keeps all the spare arenas it may: more arenas emptied go back
// to the allocator.
void fill_the_spares() {
    std::thread([] {
        give_all(take_marked(kPastTheSpares));
        chai::release_thread_pool();
    }).join();
}

// A thread's end gives back its block and its pool, whose last arena, the
// spares being full, goes back to the allocator (uncounted, a pause of the
// thread's counting): every other thread's block stays listed, for an
// unload to give back.
TEST_F(BoxPool, AThreadsEndWithTheSparesFullLeavesTheOtherBlocksListed) {
    EarlierWorkHeld earlier;
    chai::HeapWatch watch; // this thread's block, whatever it held before
    const std::size_t listed = chai::detail::thread_states_listed();
    ParkedThread ending;
    EXPECT_EQ(chai::detail::thread_states_listed(), listed + 1);
    fill_the_spares();
    ASSERT_EQ(chai::box_arenas_spare(), kSpareArenas);
    const std::size_t held = box_arenas_held();
    ending.end();
    EXPECT_EQ(box_arenas_held(), held - 1) << "the ended thread's arena went back";
    EXPECT_EQ(chai::detail::thread_states_listed(), listed);
}

// An unload on a thread whose block is the newest and holds no pool (only a
// watch's counter): the other threads' pools, given back after, their
// arenas going back to the allocator, find no block of the caller's.
TEST_F(BoxPool, TheUnloadOnAThreadWithANewerBlockGivesEveryPoolBack) {
    EarlierWorkHeld earlier;
    bool pool_after = true;
    ParkedThread parked([&] { pool_after = chai::thread_has_box_pool(); });
    fill_the_spares();
    ASSERT_EQ(chai::box_arenas_spare(), kSpareArenas);
    const std::size_t held = box_arenas_held();
    std::thread([] {
        chai::HeapWatch watch;
        chai::detail::free_thread_states();
    }).join();
    EXPECT_EQ(chai::detail::g_state_slot.load(), chai::detail::kNoStateSlot);
    EXPECT_EQ(chai::detail::thread_states_listed(), 0u);
    EXPECT_LT(box_arenas_held(), held) << "the parked thread's arena went back";
    parked.end();
    EXPECT_FALSE(pool_after) << "the parked thread's pool is gone";
}
#endif

// Takes a block, writes it through and gives it back: after the thread's
// pool is gone, it must get a block of its own that goes back at once.
void use_one_block() {
    void* p = take_box_block();
    std::memset(p, 0x5a, kBoxBlock);
    give_box_block(p);
}

TEST_F(BoxPool, BlocksTakenAfterTheThreadsPoolIsGivenBackGoBack) {
    std::thread([] {
        give_all(take_marked(10));
        chai::release_thread_pool();
        use_one_block();
        give_all(take_marked(3));
        chai::release_thread_pool(); // a second time: nothing left to give
    }).join();
    EXPECT_EQ(box_arenas_held(), m_baseline);
}

#if !defined(_WIN32)
// A thread-local object ended after the thread's pool: it takes and gives
// back a block then, as a destructor of another thread-local value may.
struct LateUser {
    bool armed = false;
    ~LateUser() {
        if (armed)
            use_one_block();
    }
};

TEST_F(BoxPool, BlocksTakenAfterTheThreadsPoolIsGoneGoBack) {
    std::thread([] {
        // Made before the pool, so ended after it.
        thread_local LateUser late;
        late.armed = true;
        give_all(take_marked(10));
    }).join();
    EXPECT_EQ(box_arenas_held(), m_baseline);
}
#endif

// Blocks kept here and there do not hold an arena each: an arena half
// empty is handed out from again before a fresh one is taken.
TEST_F(BoxPool, ArenasHalfEmptyAreHandedOutAgain) {
    std::thread([&] {
        // Several arenas, of which one block in 64 stays.
        auto blocks = take_marked(kMany);
        std::vector<void*> kept;
        for (std::size_t i = 0; i < blocks.size(); ++i)
            if (i % 64 == 0)
                kept.push_back(blocks[i]);
            else
                give_box_block(blocks[i]);
        // This thread's lists keep at most 1024 of them: the rest are back.
        EXPECT_GE(chai::box_arenas_to_reopen(), 2u);
        const std::size_t held = box_arenas_held();
        for (int round = 0; round < 4; ++round) {
            const auto again = take_marked(kMany / 2);
            expect_marked(again);
            give_all(again);
        }
        EXPECT_LE(box_arenas_held(), held) << "the blocks given back were not handed out again";
        for (std::size_t i = 0; i < kept.size(); ++i)
            ASSERT_EQ(*static_cast<unsigned char*>(kept[i]), (i * 64) % 251) << "kept block " << i;
        give_all(kept);
        chai::release_thread_pool();
    }).join();
    EXPECT_EQ(box_arenas_held(), m_baseline);
}

// Threads that each keep a few blocks and end, one after the other, as the
// threads of async tasks do: the arenas they leave are reused by the next.
TEST_F(BoxPool, ThreadsThatKeepAFewBlocksEachShareArenas) {
    constexpr int kThreads = 200;
    std::vector<void*> kept;
    for (int t = 0; t < kThreads; ++t)
        std::thread([&] {
            auto temporaries = take_marked(300);
            give_all(temporaries);
            for (int i = 0; i < 5; ++i)
                kept.push_back(take_box_block());
            chai::release_thread_pool();
        }).join();
    // 1,000 blocks kept: under one arena's worth, in two at most.
    EXPECT_LE(box_arenas_held(), m_baseline + 2);
    give_all(kept);
    EXPECT_LE(box_arenas_held(), m_baseline + 1);
}

// Where thread-locals are the system's own, a thread's end gives its pool
// back even when its work did not: a thread-local made after the pool is
// ended before it, and sees whether the task's thread gave the pool back
// itself, as it must on Windows. (There, a pool left shows as an arena
// held: AnAsyncTasksThreadGivesItsPoolBack.)
#if !defined(_WIN32)
struct PoolSeenAtThreadEnd {
    bool armed = false;
    std::atomic<int>* pools_left = nullptr;
    ~PoolSeenAtThreadEnd() {
        if (armed && chai::thread_has_box_pool())
            ++*pools_left;
    }
};

TEST_F(BoxPool, AnAsyncTasksThreadGivesItsPoolBackBeforeItEnds) {
    std::atomic<int> pools_left{0};
    std::atomic<int> seen{0};
    {
        chai::ChaiScript e;
        e.add(chai::fun([&] {
                  thread_local PoolSeenAtThreadEnd probe;
                  probe.armed = true;
                  probe.pools_left = &pools_left;
                  ++seen;
              }),
              "probe");
        EXPECT_EQ(e.eval<int>("var f = async(fun() { var v = [1, 2, 3]; probe(); v.size() }); "
                              "var g = async(fun() { probe(); 4 }); f.get() + g.get()"),
                  7);
        // The tasks' threads are joined when the engine goes.
    }
    EXPECT_EQ(seen.load(), 2);
    EXPECT_EQ(pools_left.load(), 0);
}
#endif

#if defined(__linux__)
// The process's resident memory and address space, in bytes.
struct ProcessMemory {
    std::int64_t resident = 0;
    std::int64_t address_space = 0;
};

ProcessMemory process_memory() {
    std::ifstream status("/proc/self/status");
    ProcessMemory m;
    std::string key;
    while (status >> key) {
        std::int64_t kb = 0;
        if (key == "VmRSS:" && status >> kb)
            m.resident = kb << 10;
        else if (key == "VmSize:" && status >> kb)
            m.address_space = kb << 10;
    }
    return m;
}

// Thousands of task results kept by one engine hold about what the engine
// counts for them: the process's resident memory and address space grow by
// no more than the engine's bound on what it keeps, plus the arenas the
// pool keeps spare or open. (A task's thread once cut its blocks from an
// arena of its own, which a result kept held whole: a megabyte each.)
TEST_F(BoxPool, TaskResultsKeptHoldAboutTheirSize) {
    if (chai::kHeapCountedBySanitizer)
        GTEST_SKIP() << "a sanitizer's allocator keeps what is freed";
    chai::ChaiScript e;
    // What a game's entity keeps, at any speed of the machine.
    chai::Limits limits = chai::frame_script_limits();
    limits.max_time = std::chrono::milliseconds(0);
    e.set_limits(limits);
    const char* kKeep = "kept.push_back(async(fun() { var v = []; for (var i = 0; i < 200; ++i) "
                        "{ v.push_back(i) } return [v.size(), \"a result kept\"] }).get())";
    e.eval("global kept = []");
    // The first tasks' threads set up what every later one reuses (the
    // allocator's own arena for threads, a thread's stack).
    for (int i = 0; i < 50; ++i)
        e.eval(kKeep);
    const ProcessMemory before = process_memory();
    constexpr int kResults = 2000;
    for (int i = 0; i < kResults; ++i)
        e.eval(kKeep);
    const ProcessMemory after = process_memory();
    EXPECT_EQ(e.eval<int>("kept.size()"), kResults + 50);
    // What the engine keeps is within its bound, or a run would have
    // failed; the pool may add its spare arenas and a few open ones.
    const auto slack = static_cast<std::int64_t>(limits.max_kept + (std::size_t{16} << 20));
    EXPECT_LE(after.resident - before.resident, slack);
    EXPECT_LE(after.address_space - before.address_space, slack);
}
#endif

} // namespace
