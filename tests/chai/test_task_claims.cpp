// A run that waits for a task no thread has begun runs the task itself, on
// its own thread: the task's result, error and budget reach the waiter as
// from a task thread, the waiter's own variables are as it left them, the
// host's task marks enclose the task on the waiter's thread, and a waiter
// deep in its own evaluation leaves the task to its thread.
//
// The threads here are held at the host's gate as they enter it, as the
// system would keep a new thread from running on a busy machine; the gate
// says at once that they entered, so that every task waits, made and
// handed to its thread, until a waiter takes it or the test lets the
// threads go.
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

class HoldingGate final : public chai::TaskGate {
public:
    void* open() override {
        ++opened;
        return this;
    }
    bool enter(void*) override {
        std::unique_lock lock(mutex_);
        ++entering_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_; });
        return true;
    }
    bool wait_entered(void*, std::thread&) override { return true; }
    void leave(void*) override {}
    chai::TaskThreadEnd let_go(void*) override {
        Release();
        return chai::TaskThreadEnd::Join;
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::atomic<int> opened{0};
    bool SomeThreadEntering() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, chai::test::kWaitLimit, [&] { return entering_ > 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int entering_ = 0;
    bool released_ = false;
};

// How many of the host's task marks the calling thread is inside.
thread_local int t_in_task = 0;
void enter_task() {
    ++t_in_task;
}
void leave_task() {
    --t_in_task;
}

struct HeldEngine {
    HoldingGate gate;
    std::unique_ptr<chai::ChaiScript> engine;
    std::thread::id waiter = std::this_thread::get_id();

    explicit HeldEngine(chai::Limits limits = {}) {
        chai::set_task_gate(&gate);
        engine = std::make_unique<chai::ChaiScript>();
        chai::set_task_gate(nullptr);
        limits.task_thread_start = &enter_task;
        limits.task_thread_end = &leave_task;
        engine->set_limits(limits);
        engine->add(chai::fun([this] { return std::this_thread::get_id() == waiter; }),
                    "on_waiter");
        engine->add(chai::fun([] { return t_in_task; }), "in_task");
    }
    // Evaluates `script` on a thread of its own, the waiter; fails the test
    // when that waits for a task's thread (the threads are then let go).
    template <class T> T Run(const std::string& script) {
        T out{};
        std::exception_ptr error;
        const bool ended = chai::test::ends_within(
            [&] {
                waiter = std::this_thread::get_id();
                try {
                    out = engine->eval<T>(script);
                } catch (...) {
                    error = std::current_exception();
                }
            },
            [&] { gate.Release(); });
        EXPECT_TRUE(ended) << "the waiter waited for the task's thread";
        if (error)
            std::rethrow_exception(error);
        return out;
    }
    ~HeldEngine() {
        gate.Release();
        engine.reset();
    }
};

TEST(TaskClaims, AWaiterRunsATaskNoThreadHasBegunInsideTheHostsTaskMarks) {
    HeldEngine held;
    EXPECT_EQ(held.Run<std::string>(
                  "var t = async(fun() { to_string(on_waiter()) + \" \" + to_string(in_task()) })\n"
                  "t.get() + \" \" + to_string(in_task())"),
              "true 1 0");
    // Its result stays with its future, read again.
    EXPECT_EQ(held.Run<int>("var u = async(fun() { 6 * 7 }); u.get() + u.get()"), 84);
    EXPECT_EQ(held.engine->running_tasks(), 0);
}

// Tasks a run starts are held back while it runs: a run that starts eight
// and then awaits each runs all of them itself, in the order it awaits
// them, and no thread is made for them.
TEST(TaskClaims, ARunAwaitingTheTasksItStartedRunsThemAllWithoutAThread) {
    HeldEngine held;
    EXPECT_EQ(held.Run<std::string>("var order = \"\"\n"
                                    "var start = fun(n) { var label = to_string(n); "
                                    "async(fun[label]() { label + (on_waiter() ? \"w\" : "
                                    "\"t\") }) }\n"
                                    "var ts = []\n"
                                    "for (var i = 0; i < 8; ++i) { ts.push_back(start(i)) }\n"
                                    "for (var i = 7; i >= 0; --i) { order += ts[i].get() }\n"
                                    "order"),
              "7w6w5w4w3w2w1w0w");
    EXPECT_EQ(held.gate.opened.load(), 0);
}

TEST(TaskClaims, WhatATaskRunByItsWaiterEndsWithReachesTheWaiterAsFromItsThread) {
    const struct {
        const char* name;
        const char* script;
        const char* result;
    } cases[] = {
        {"a result",
         "var a = 1; var t = async(fun() { var a = 5; var b = 2; a + b })\n"
         "var r = t.get(); to_string(a) + \" \" + to_string(r)",
         "1 7"},
        {"an error caught by the waiter",
         "var a = 1; var t = async(fun() { var b = 2; throw(\"bad\") })\n"
         "var r = \"none\"; try { t.get() } catch (e) { r = e }\n"
         "var c = 3; to_string(a) + r + to_string(c)",
         "1bad3"},
        {"the waiter's variables unseen by the task",
         "var ent = 5; var t = async(fun() { ent }); var r = \"seen\"\n"
         "try { t.get() } catch (e) { r = \"unseen\" }; r",
         "unseen"},
        {"a task that waits for a done task of its own",
         "var d = async(fun() { 4 }); var t = async(fun[d]() { d.get() * 10 })\n"
         "d.get(); to_string(t.get())",
         "40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeldEngine held;
        EXPECT_EQ(held.Run<std::string>(c.script), c.result);
    }
}

TEST(TaskClaims, ATaskRunByItsWaiterSpendsTheShareOfTheRunThatStartedIt) {
    chai::Limits limits;
    limits.max_steps = 50'000;
    HeldEngine held(limits);
    std::string reason;
    try {
        held.Run<int>("var t = async(fun() { while (true) {} }); t.get(); 0");
    } catch (const chai::exception::budget_error& e) {
        reason = e.reason;
    }
    EXPECT_EQ(reason, "Run budget exceeded (50000 steps)");
    EXPECT_EQ(held.Run<int>("in_task()"), 0);
}

// Deep inside its own evaluation a waiter would stack the task's
// evaluation on its own: it waits for the task's thread instead.
TEST(TaskClaims, AWaiterDeepInItsEvaluationLeavesTheTaskToItsThread) {
    HeldEngine held;
    std::future<std::string> result = std::async(std::launch::async, [&] {
        held.waiter = std::this_thread::get_id();
        return held.engine->eval<std::string>("def deep(n) { if (n == 0) { async(fun() { "
                                              "on_waiter() }).get() } else { deep(n - 1) } }\n"
                                              "to_string(deep(200))");
    });
    ASSERT_TRUE(held.gate.SomeThreadEntering());
    // Held at the gate, the task has not run, and the waiter waits for it.
    EXPECT_EQ(result.wait_for(100ms), std::future_status::timeout);
    held.gate.Release();
    ASSERT_EQ(result.wait_for(chai::test::kWaitLimit), std::future_status::ready);
    EXPECT_EQ(result.get(), "false");
}

// A run that runs a task it took does not take another from inside it (a
// chain of them would stack their evaluations on its one thread): the inner
// task, waited for by the taken one, runs on its own thread once the
// threads are let go.
TEST(TaskClaims, ATaskRunByItsWaiterLeavesTheTasksItWaitsForToTheirThreads) {
    HeldEngine held;
    held.engine->add(chai::fun([&held] { held.gate.Release(); }), "let_threads_go");
    EXPECT_FALSE(held.Run<bool>("var outer = async(fun() {\n"
                                "  var inner = async(fun() { on_waiter() })\n"
                                "  let_threads_go()\n"
                                "  inner.get()\n"
                                "})\n"
                                "outer.get()"))
        << "the inner task ran on the waiter's thread";
}

} // namespace
