// A host's gate for the threads of async tasks (chai/TaskGate.h): each thread
// enters it before the task starts, waits there at its end until the engine
// lets it go, and is joined only then; a gate that keeps its threads has
// them stopped and detached when the engine goes, not joined.
#include "chai/ChaiScript.h"
#include "chai/TaskGate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Counts what the engine does at the gate; keeps the threads that reach
// their end waiting there while `keep` is set, until Release().
class CountingGate final : public chai::TaskGate {
public:
    struct Token {
        bool entered = false, parked = false, released = false;
    };

    explicit CountingGate(bool keep) : keep_(keep) {}

    void* open() override {
        std::lock_guard lock(mutex_);
        ++opened;
        return new Token;
    }
    void enter(void* token) override {
        std::lock_guard lock(mutex_);
        static_cast<Token*>(token)->entered = true;
        changed_.notify_all();
    }
    void wait_entered(void* token) override {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return static_cast<Token*>(token)->entered; });
        ++waited_entered;
    }
    void leave(void* token) override {
        auto* t = static_cast<Token*>(token);
        std::unique_lock lock(mutex_);
        t->parked = true;
        ++parked;
        changed_.notify_all();
        changed_.wait(lock, [&] { return t->released || all_released_; });
        ++left;
        changed_.notify_all();
        lock.unlock();
        delete t;
    }
    bool let_go(void* token) override {
        auto* t = static_cast<Token*>(token);
        std::unique_lock lock(mutex_);
        ++let_go_calls;
        if (!keep_) {
            t->released = true;
            changed_.notify_all();
            return true;
        }
        // Kept: returns once the thread has parked, and leaves it there.
        changed_.wait(lock, [&] { return t->parked; });
        return false;
    }
    // Lets every kept thread go on to its end; returns once all have left.
    void ReleaseAll() {
        std::unique_lock lock(mutex_);
        all_released_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, 10s, [&] { return left == parked; });
    }
    int Count(const int& counter) {
        std::lock_guard lock(mutex_);
        return counter;
    }

    int opened = 0, waited_entered = 0, parked = 0, left = 0, let_go_calls = 0;

private:
    const bool keep_;
    bool all_released_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
};

// An engine made while `gate` is set; the setting is only read then.
std::unique_ptr<chai::ChaiScript> EngineBehind(chai::TaskGate& gate) {
    chai::set_task_gate(&gate);
    auto engine = std::make_unique<chai::ChaiScript>();
    chai::set_task_gate(nullptr);
    return engine;
}

// Destroys the engine on a thread of its own; false when that takes longer
// than a few seconds (a thread joined while it waits at the gate), after
// letting every thread at the gate go so that the destruction can end.
bool DestroyedInTime(std::unique_ptr<chai::ChaiScript>& engine, CountingGate& gate) {
    auto done = std::async(std::launch::async, [&] { engine.reset(); });
    if (done.wait_for(10s) == std::future_status::ready)
        return true;
    gate.ReleaseAll();
    return false;
}

TEST(TaskGate, EveryTaskThreadPassesTheGateAndIsLetGoBeforeItIsJoined) {
    CountingGate gate(/*keep=*/false);
    auto engine = EngineBehind(gate);
    // Finished tasks are joined when later ones start and when the engine
    // goes; each result is waited for, so the engine holds one task at most
    // besides the last.
    EXPECT_EQ(engine->eval<int>("var n = 0\n"
                                "for (var i = 0; i < 5; ++i) { n += async(fun() { 2 }).get() }\n"
                                "n + async(fun() { 100 }).get()"),
              110);
    EXPECT_EQ(gate.Count(gate.opened), 6);
    EXPECT_EQ(gate.Count(gate.waited_entered), 6);
    ASSERT_TRUE(DestroyedInTime(engine, gate));
    EXPECT_EQ(gate.Count(gate.let_go_calls), 6);
    EXPECT_EQ(gate.Count(gate.parked), 6);
    EXPECT_EQ(gate.Count(gate.left), 6); // each joined after it left
    EXPECT_EQ(chai::task_gate(), nullptr);
}

TEST(TaskGate, AGateThatKeepsItsThreadsHasRunningTasksStoppedAndLeftThere) {
    CountingGate gate(/*keep=*/true);
    auto engine = EngineBehind(gate);
    // Two tasks that never end by themselves, and one that has ended.
    engine->eval("var forever = fun() { var n = 0; while (true) { ++n } }\n"
                 "var a = async(forever)\n"
                 "var b = async(forever)\n"
                 "async(fun() { 1 }).get()");
    ASSERT_TRUE(DestroyedInTime(engine, gate)) << "the engine joined a thread the gate keeps";
    EXPECT_EQ(gate.Count(gate.let_go_calls), 3);
    EXPECT_EQ(gate.Count(gate.parked), 3); // the running tasks stopped
    EXPECT_EQ(gate.Count(gate.left), 0);
    gate.ReleaseAll();
    EXPECT_EQ(gate.Count(gate.left), 3);
}

} // namespace
