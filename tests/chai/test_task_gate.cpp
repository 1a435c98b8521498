// A host's gate for the threads of async tasks (chai/TaskGate.h): each thread
// enters it before the task starts, waits there at its end until the engine
// lets it go, and is joined only then (by a host's run too, for the tasks
// tasks started); a task whose gate starts no thread, or stops waiting for
// it, fails to start; a gate that keeps its threads has
// them stopped and detached when the engine goes, not joined; and once the
// process is ending (its other threads gone), an engine goes without
// waiting for anything of its tasks.
#include "chai/ChaiScript.h"
#include "chai/TaskGate.h"
#include "tests/chai/Waits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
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

    enum class Mode {
        LetGo,        // let every thread go, to be joined
        Keep,         // keep the threads where they wait at their end
        Bounded,      // keep them, waiting for each until the test ends the
                      // one bound of the whole unload (PassBound)
        ProcessEnding // the process is ending: keep them, and wait for nothing
    };
    explicit CountingGate(Mode mode) : mode_(mode) {}

    void* open() override {
        std::lock_guard lock(mutex_);
        if (refusing)
            return nullptr;
        ++opened;
        return new Token;
    }
    bool starts_tasks() const override {
        std::lock_guard lock(mutex_);
        return !refusing;
    }
    bool enter(void* token) override {
        std::lock_guard lock(mutex_);
        static_cast<Token*>(token)->entered = true;
        changed_.notify_all();
        return true;
    }
    bool wait_entered(void* token, std::thread&) override {
        std::unique_lock lock(mutex_);
        if (stop_waiting)
            return false;
        // A thread that never begins fails its task's start rather than
        // hang the test.
        if (!changed_.wait_for(lock, chai::test::kWaitLimit,
                               [&] { return static_cast<Token*>(token)->entered; }))
            return false;
        ++waited_entered;
        return true;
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
    chai::TaskThreadEnd let_go(void* token) override {
        auto* t = static_cast<Token*>(token);
        std::unique_lock lock(mutex_);
        ++let_go_calls;
        if (mode_ == Mode::LetGo) {
            t->released = true;
            changed_.notify_all();
            return chai::TaskThreadEnd::Join;
        }
        if (mode_ == Mode::ProcessEnding)
            return chai::TaskThreadEnd::Stuck;
        // Kept: returns once the thread has parked (or the bound is past),
        // and leaves it there. A test that failed before passing the bound
        // has its engine go within the waits' limit.
        changed_.wait_for(lock, chai::test::kWaitLimit, [&] { return t->parked || bound_passed_; });
        if (!t->parked)
            ++stuck;
        return t->parked ? chai::TaskThreadEnd::Left : chai::TaskThreadEnd::Stuck;
    }
    // The unload's one bound is past: every wait for a thread ends now.
    void PassBound() {
        std::lock_guard lock(mutex_);
        bound_passed_ = true;
        changed_.notify_all();
    }
    // Lets every kept thread go on to its end; true once every thread given
    // a token has left, false when one has not within the waits' limit.
    bool ReleaseAll() {
        std::unique_lock lock(mutex_);
        all_released_ = true;
        changed_.notify_all();
        return changed_.wait_for(lock, chai::test::kWaitLimit, [&] { return left == opened; });
    }
    bool process_ending() const override { return mode_ == Mode::ProcessEnding; }
    int Count(const int& counter) {
        std::lock_guard lock(mutex_);
        return counter;
    }

    int opened = 0, waited_entered = 0, parked = 0, left = 0, let_go_calls = 0, stuck = 0;
    // The host is going: no token is given (refusing), or the starter is
    // told at once to stop waiting for its thread (stop_waiting).
    bool refusing = false, stop_waiting = false;
    // Sets both, with the gate's lock held (kept threads read them).
    void SetGoing(bool refuse, bool stop) {
        std::lock_guard lock(mutex_);
        refusing = refuse;
        stop_waiting = stop;
    }

private:
    const Mode mode_;
    bool all_released_ = false;
    bool bound_passed_ = false;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
};

// A test's gate. At the test's end, however it ends (a failed ASSERT too,
// its engine gone first), every thread kept there is let go and waited for:
// the gate is destroyed only once no thread can reach it, and one that some
// thread may still reach is kept rather than destroyed under it.
struct ReleaseOrKeep {
    void operator()(CountingGate* gate) const {
        if (gate->ReleaseAll())
            delete gate;
    }
};
std::unique_ptr<CountingGate, ReleaseOrKeep> GateOfTest(CountingGate::Mode mode) {
    return std::unique_ptr<CountingGate, ReleaseOrKeep>(new CountingGate(mode));
}

// An engine made while `gate` is set; the setting is only read then.
std::unique_ptr<chai::ChaiScript> EngineBehind(chai::TaskGate& gate) {
    chai::set_task_gate(&gate);
    auto engine = std::make_unique<chai::ChaiScript>();
    chai::set_task_gate(nullptr);
    return engine;
}

// Destroys the engine on a thread of its own; ready once it is gone.
std::future<void> DestroyOnAThread(std::unique_ptr<chai::ChaiScript>& engine) {
    auto destroyed = std::make_shared<std::promise<void>>();
    std::future<void> done = destroyed->get_future();
    std::thread([e = engine.release(), destroyed] {
        delete e;
        destroyed->set_value();
    }).detach();
    return done;
}

// Destroys the engine on a thread of its own; false when that takes longer
// than a few seconds (a thread joined while it waits at the gate, or a wait
// for what a thread holds), after letting every thread at the gate go so
// that the destruction can end if that is what it waits for.
bool DestroyedInTime(std::unique_ptr<chai::ChaiScript>& engine, CountingGate& gate) {
    std::future<void> done = DestroyOnAThread(engine);
    if (done.wait_for(chai::test::kWaitLimit) == std::future_status::ready)
        return true;
    gate.ReleaseAll();
    return false;
}

TEST(TaskGate, EveryTaskThreadPassesTheGateAndIsLetGoBeforeItIsJoined) {
    auto held = GateOfTest(CountingGate::Mode::LetGo);
    CountingGate& gate = *held;
    auto engine = EngineBehind(gate);
    // Each result is waited for: a thread that finished its task (or found
    // it run by its waiter) waits for the next, and is handed it once it
    // does, so that tasks in turn need a thread or two, not one each. (The
    // inner task is awaited inside a task its waiter runs: it goes to a
    // thread.)
    EXPECT_EQ(engine->eval<int>("var n = 0\n"
                                "for (var i = 0; i < 40; ++i) { n += async(fun() { async(fun() { 2 "
                                "}).get() }).get() }\n"
                                "n + async(fun() { 100 }).get()"),
              180);
    EXPECT_GE(gate.Count(gate.opened), 1);
    EXPECT_LE(gate.Count(gate.opened), 8) << "a thread for each task in turn";
    EXPECT_EQ(gate.Count(gate.waited_entered), gate.Count(gate.opened));
    EXPECT_EQ(engine->eval<int>("var a = async(fun() { 1 })\n"
                                "var b = async(fun() { 2 })\n"
                                "a.get() + b.get()"),
              3);
    // Tasks no run waits for go to threads as the run ends.
    EXPECT_EQ(engine->eval<int>("global c = async(fun() { 3 })\n1"), 1);
    EXPECT_EQ(engine->eval<int>("c.get()"), 3);
    const int opened = gate.Count(gate.opened);
    EXPECT_EQ(gate.Count(gate.waited_entered), opened);
    EXPECT_EQ(gate.Count(gate.let_go_calls), 0) << "threads waiting for a task were let go";
    // The pool of the engines behind the gate goes with the last of them:
    // each of its threads is let go, then joined once it left.
    ASSERT_TRUE(DestroyedInTime(engine, gate));
    EXPECT_EQ(gate.Count(gate.let_go_calls), opened);
    EXPECT_EQ(gate.Count(gate.parked), opened);
    EXPECT_EQ(gate.Count(gate.left), opened);
    EXPECT_EQ(chai::task_gate(), nullptr);
}

TEST(TaskGate, AGateThatKeepsItsThreadsHasRunningTasksStoppedAndLeftThere) {
    auto held = GateOfTest(CountingGate::Mode::Keep);
    CountingGate& gate = *held;
    auto engine = EngineBehind(gate);
    // Two tasks that never end by themselves, and one that has ended (it
    // is awaited inside a task its waiter runs: it went to a thread).
    engine->eval("var forever = fun() { var n = 0; while (true) { ++n } }\n"
                 "var a = async(forever)\n"
                 "var b = async(forever)\n"
                 "async(fun() { async(fun() { 1 }).get() }).get()");
    ASSERT_TRUE(DestroyedInTime(engine, gate)) << "the engine joined a thread the gate keeps";
    EXPECT_EQ(gate.Count(gate.let_go_calls), 3);
    EXPECT_EQ(gate.Count(gate.parked), 3); // the running tasks stopped
    EXPECT_EQ(gate.Count(gate.left), 0);
    EXPECT_TRUE(gate.ReleaseAll());
    EXPECT_EQ(gate.Count(gate.left), 3);
}

// When the process ends, its other threads are gone, one perhaps in the
// middle of a task, holding the engine's turn for good (here: a task that
// never comes back from a host function): the engine lets its task threads
// go without waiting for them and leaves its scopes and tables as they are.
TEST(TaskGate, WhenTheProcessEndsAnEngineWaitsForNothingOfItsTasks) {
    // The task's thread never comes back (as one gone with the process): the
    // gate it would reach is never destroyed.
    CountingGate& gate = *new CountingGate(CountingGate::Mode::ProcessEnding);
    auto engine = EngineBehind(gate);
    auto inside = std::make_shared<std::atomic<bool>>(false);
    engine->add(chai::fun([inside] {
                    *inside = true;
                    std::this_thread::sleep_for(std::chrono::hours(24));
                }),
                "never_back");
    engine->eval("async(fun() { never_back() })");
    ASSERT_TRUE(chai::test::wait_until([&] { return inside->load(); }));
    EXPECT_TRUE(DestroyedInTime(engine, gate)) << "the engine waited for a task's turn";
    // Nothing asked of the gate either: a thread gone with the process may
    // hold the engine's list of tasks.
    EXPECT_EQ(gate.Count(gate.let_go_calls), 0);
    EXPECT_EQ(gate.Count(gate.parked), 0);
}

// An unload has one bound for all its task threads: a task stuck in a host
// function keeps the engine's turn, and the tasks waiting for that turn
// cannot reach their next step either. Once the bound is past, the engine
// goes without waiting for its turn; the stuck task, let out of its host
// function later, still finds its engine, ends at its next step and frees
// it.
TEST(TaskGate, AnUnloadPastItsBoundNeverWaitsForTheTurnAStuckTaskHolds) {
    auto held = GateOfTest(CountingGate::Mode::Bounded);
    CountingGate& gate = *held;
    auto engine = EngineBehind(gate);
    // The host function's state outlives the test: the task is let out of
    // it however the test ends (before its engine and gate go).
    struct Stuck {
        std::mutex m;
        std::condition_variable cv;
        bool inside = false, back = false;
        void LetOut() {
            std::lock_guard lock(m);
            back = true;
            cv.notify_all();
        }
    };
    auto stuck = std::make_shared<Stuck>();
    struct LetOutAtEnd {
        std::shared_ptr<Stuck> stuck;
        ~LetOutAtEnd() { stuck->LetOut(); }
    } letOut{stuck};
    engine->add(chai::fun([stuck] {
                    std::unique_lock lock(stuck->m);
                    stuck->inside = true;
                    stuck->cv.notify_all();
                    stuck->cv.wait(lock, [&] { return stuck->back; });
                }),
                "stuck");
    engine->eval("var a = async(fun() { stuck() })\n"
                 "var b = async(fun() { var n = 0; while (true) { ++n } })");
    {
        std::unique_lock lock(stuck->m);
        ASSERT_TRUE(
            stuck->cv.wait_for(lock, chai::test::kWaitLimit, [&] { return stuck->inside; }));
    }
    std::future<void> done = DestroyOnAThread(engine);
    // Within the bound the unload waits for the threads to park (which the
    // stuck task's turn keeps them from).
    EXPECT_EQ(done.wait_for(50ms), std::future_status::timeout);
    gate.PassBound();
    const bool gone = done.wait_for(chai::test::kWaitLimit) == std::future_status::ready;
    // Let out of its host function, fault or not.
    stuck->LetOut();
    ASSERT_TRUE(gone) << "the unload waited past its bound for a stuck task's turn";
    EXPECT_EQ(gate.Count(gate.let_go_calls), 2);
    EXPECT_EQ(gate.Count(gate.stuck), 2);
    // Both tasks end at their next step, at the gate; let go, they end.
    ASSERT_TRUE(chai::test::wait_until([&] { return gate.Count(gate.parked) == 2; }));
    EXPECT_TRUE(gate.ReleaseAll());
    EXPECT_EQ(gate.Count(gate.left), 2);
}

// A pool thread is never joined by a task: the threads of a chain of tasks
// wait for tasks until no task has come for a while, then at the gate until
// a host's run joins them, as the next run begins, not only when it starts
// a task.
TEST(TaskGate, AHostRunJoinsTheThreadsOfTasksThatTasksStarted) {
    auto held = GateOfTest(CountingGate::Mode::LetGo);
    CountingGate& gate = *held;
    auto engine = EngineBehind(gate);
    // Each hop waits for the next; a task run by its waiter takes none, so
    // that some run on threads of the pool.
    engine->eval("var hop = fun(self, k) {\n"
                 "  if (k > 0) { async(fun[self, k]() { self(self, k - 1) }).get() }\n"
                 "}\n"
                 "hop(hop, 3)");
    const int opened = gate.Count(gate.opened);
    EXPECT_GE(opened, 1);
    ASSERT_TRUE(chai::test::wait_until([&] { return gate.Count(gate.parked) == opened; }));
    EXPECT_EQ(gate.Count(gate.let_go_calls), 0);
    engine->eval("1");
    EXPECT_EQ(gate.Count(gate.let_go_calls), opened);
    EXPECT_EQ(gate.Count(gate.left), opened);
    ASSERT_TRUE(DestroyedInTime(engine, gate));
    EXPECT_EQ(gate.Count(gate.let_go_calls), opened);
}

// Once its host is going the gate starts no thread, nor is a thread the
// engine keeps handed a task, and a starter stops waiting for a thread the
// host's going may keep from beginning: the script's start fails with an
// error it is told, and the threads made are still let go (to be ended)
// when the engine goes.
TEST(TaskGate, ATaskStartFailsWhenTheGateStartsNoThreadOrStopsWaitingForIt) {
    struct Case {
        bool kept_thread, refusing, stop_waiting;
        const char* error;
        int threads; // at least
    };
    for (const Case c : {Case{false, true, false, "the script's host is unloading it", 0},
                         Case{true, true, false, "the script's host is unloading it", 1},
                         Case{false, false, true, "Engine closed while running", 1}}) {
        auto held = GateOfTest(CountingGate::Mode::LetGo);
        CountingGate& gate = *held;
        auto engine = EngineBehind(gate);
        if (c.kept_thread) {
            EXPECT_EQ(engine->eval<int>("async(fun() { async(fun() { 1 }).get() }).get()"), 1);
        }
        gate.SetGoing(c.refusing, c.stop_waiting);
        std::string error;
        try {
            engine->eval("async(fun() { 1 })");
        } catch (const chai::exception::eval_error& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        ASSERT_TRUE(DestroyedInTime(engine, gate));
        const int opened = gate.Count(gate.opened);
        EXPECT_GE(opened, c.threads);
        EXPECT_EQ(gate.Count(gate.let_go_calls), opened);
        EXPECT_EQ(gate.Count(gate.left), opened);
    }
}

} // namespace
