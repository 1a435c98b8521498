// The box pool: blocks are distinct and stay put while out, any thread may
// give back a block any thread took, and the memory of a large batch goes
// back once its blocks do (also after the taking thread has ended).
#include "chai/BoxPool.h"
#include "chai/ChaiScript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

void give_all(const std::vector<void*>& blocks) {
    for (void* p : blocks)
        give_box_block(p);
}

// The end of a thread's work with values. Where thread-locals are emulated
// (Windows), the thread gives its pool back itself, as a task's thread does;
// elsewhere the thread's end does it.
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
    EXPECT_GE(box_arenas_held(), m_baseline + 2);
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

// Arenas emptied are kept for reuse, eight at most, and new blocks are cut
// from them before the allocator is asked for more.
TEST_F(BoxPool, EmptyArenasAreKeptForReuseEightAtMost) {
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
    EXPECT_GE(box_arenas_held(), m_baseline + 2);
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

} // namespace
