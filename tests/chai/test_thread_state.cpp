// What a thread's values read of it (its memory budget, heap counter, box
// pool and the boxes it is releasing) stays right as scopes nest and end in
// any order, and a thread whose scopes have ended and whose pool is given
// back keeps nothing: on Windows, where these share one block per thread,
// no field is lost when another is cleared, and the block goes when the
// last one is.
#include "chai/BoxPool.h"
#include "chai/Function.h"
#include "chai/HeapCount.h"
#include "chai/Limits.h"
#include "chai/ThreadState.h"
#include "chai/Value.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using chai::MemoryBudget;
using chai::MemoryScope;
using chai::Value;
using chai::Vector;

// Deeper than a release nests before the rest waits in a list.
constexpr int kDeep = 1000;

// Whether the calling thread holds a block of its own (Windows only).
bool thread_keeps_block() {
#if defined(_WIN32)
    return chai::detail::thread_state() != nullptr;
#else
    return false;
#endif
}

Value nested_vectors(int depth) {
    Value v = Value::make(Vector{});
    for (int i = 0; i < depth; ++i) {
        Vector outer;
        outer.push_back(std::move(v));
        v = Value::make(std::move(outer));
    }
    return v;
}

void fill(MemoryBudget& b) {
    b.left = std::size_t{1} << 24;
    b.max_size = std::size_t{1} << 20;
}

// Makes a string value: true when the thread's budget b was charged for it.
bool charged(MemoryBudget& b) {
    const std::size_t before = b.left;
    Value v = Value::make(std::string(100, 'x'));
    return b.left < before;
}

// What the thread's work found wrong; checked by the test's own thread.
using Faults = std::vector<std::string>;

void expect_that(Faults& f, bool holds, const char* what) {
    if (!holds)
        f.push_back(what);
}

// Runs work on a fresh thread, then gives its pool back there: nothing may
// be left on the thread.
Faults on_fresh_thread(const std::function<void(Faults&)>& work) {
    Faults f;
    std::thread t([&] {
        work(f);
        expect_that(f, MemoryScope::current() == nullptr, "a budget outlives its scope");
        chai::release_thread_pool();
        expect_that(f, !chai::thread_has_box_pool(), "the pool stays after it is given back");
        expect_that(f, !thread_keeps_block(), "the thread keeps its block with nothing in it");
    });
    t.join();
    return f;
}

TEST(ThreadState, ScopesNestAndEndInAnyOrder) {
    struct Case {
        const char* name;
        std::function<void(Faults&)> work;
    };
    const Case cases[] = {
        {"the first box taken inside a run",
         [](Faults& f) {
             MemoryBudget b;
             fill(b);
             MemoryScope run(&b);
             expect_that(f, charged(b), "the first value is not charged");
             expect_that(f, MemoryScope::current() == &b, "making the pool loses the budget");
             expect_that(f, charged(b), "a later value is not charged");
         }},
        {"a run inside a watch",
         [](Faults& f) {
             chai::HeapWatch watch;
             {
                 MemoryBudget b;
                 fill(b);
                 MemoryScope run(&b);
                 expect_that(f, charged(b), "a value in the run is not charged");
             }
             const std::int64_t before = watch.counts().live;
             auto kept = std::make_unique<std::string>(std::size_t{4096}, 'x');
             expect_that(f, watch.counts().live > before, "the watch stops counting after the run");
         }},
        {"outside any run, inside a run",
         [](Faults& f) {
             MemoryBudget b;
             fill(b);
             MemoryScope run(&b);
             {
                 MemoryScope outside(nullptr);
                 expect_that(f, MemoryScope::current() == nullptr, "a budget outside the run");
                 const std::size_t before = b.left;
                 Value v = Value::make(std::string(100, 'x'));
                 expect_that(f, b.left == before, "a value outside the run is charged to it");
             }
             expect_that(f, MemoryScope::current() == &b, "the run's budget is not back");
             expect_that(f, charged(b), "a value after the inner scope is not charged");
         }},
        {"a deep release inside a run",
         [](Faults& f) {
             MemoryBudget b;
             fill(b);
             MemoryScope run(&b);
             { Value deep = nested_vectors(kDeep); }
             expect_that(f, MemoryScope::current() == &b, "a release loses the budget");
             expect_that(f, charged(b), "a value after the release is not charged");
         }},
        {"the pool given back inside a run",
         [](Faults& f) {
             MemoryBudget b;
             fill(b);
             MemoryScope run(&b);
             expect_that(f, charged(b), "a value before is not charged");
             chai::release_thread_pool();
             expect_that(f, MemoryScope::current() == &b, "giving the pool back loses the budget");
             expect_that(f, charged(b), "a value after is not charged");
         }},
    };
    for (const Case& c : cases) {
        for (const std::string& fault : on_fresh_thread(c.work))
            ADD_FAILURE() << c.name << ": " << fault;
    }
}

// A thread that only lets go of values another thread made (a deep one,
// whose release waits in a list) keeps no pool and no block of its own.
TEST(ThreadState, AThreadThatOnlyReleasesKeepsNothing) {
    auto deep = std::make_unique<Value>(nested_vectors(kDeep));
    Faults f;
    std::thread t([&] {
        deep.reset();
        expect_that(f, !chai::thread_has_box_pool(), "releasing made a pool");
        expect_that(f, !thread_keeps_block(), "releasing left a block");
    });
    t.join();
    for (const std::string& fault : f)
        ADD_FAILURE() << fault;
}

} // namespace
