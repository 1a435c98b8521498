#include "chai/TaskPool.h"

#include "chai/BoxPool.h"
#include "chai/HeapCount.h"
#include "chai/RunClock.h"
#include "chai/TaskGate.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <new>
#include <system_error>

namespace chai {

struct TaskPool::Worker {
    std::thread thread;
    void* token = nullptr; // its passage at the gate, if any
    std::condition_variable wake;
    std::function<void()> job; // handed to it and not yet begun
    const void* tag = nullptr; // its job's, from its handing to its end
    bool idle = false;         // waits for a job (in the pool's idle list)
    bool finishing = false;    // its job is about to end (TaskPool::finishing)
    bool retire = false;       // ends once its job is done
    bool ended = false;        // out of its loop: to be let go and joined
    Shared* shared = nullptr;
};

// What the pool and its threads share: a thread that the gate leaves stuck
// in its task keeps it past the pool's end.
struct TaskPool::Queued {
    const void* tag;
    std::function<void()> job;
};

struct TaskPool::Shared {
    std::mutex mutex;
    TaskGate* gate = nullptr;
    TaskPool* owner = nullptr; // null once the pool is ending
    std::deque<Queued> queue;
    std::vector<std::shared_ptr<Worker>> workers;
    std::vector<Worker*> idle;
    std::size_t blocked = 0;
    std::size_t finishing = 0; // workers marked finishing
    std::size_t engines = 0;   // made and not closed
    bool ending = false;

    // Workers that take tasks (not ended, not told to end).
    std::size_t live() const {
        return static_cast<std::size_t>(std::count_if(
            workers.begin(), workers.end(), [](const auto& w) { return !w->ended && !w->retire; }));
    }
    void drop_idle(Worker* w) {
        if (!w->idle)
            return;
        idle.erase(std::find(idle.begin(), idle.end(), w));
        w->idle = false;
    }
};

namespace {

constinit thread_local TaskPool::Worker* t_worker = nullptr;
// The worker's processor time (ns) when its last task ended.
constinit thread_local std::int64_t t_task_end_ns = 0;
// The clock's time (ns) the worker was awake since then (not waiting for a
// task), since when it is awake now, and what its readings told of its
// time outside the tasks that was not charged yet.
constinit thread_local std::int64_t t_awake_ns = 0;
constinit thread_local std::int64_t t_awake_from_ns = 0;
constinit thread_local std::int64_t t_carried_ns = 0;

std::int64_t clock_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The worker waits for a task, and stops doing so.
void begin_idle() {
    t_awake_ns += clock_ns() - t_awake_from_ns;
}
void end_idle() {
    t_awake_from_ns = clock_ns();
}

// The pools by gate. Its storage is the library's own and never destroyed:
// pools end with the last engine, static ones among them, in any order.
struct Registry {
    std::mutex mutex;
    std::map<TaskGate*, std::weak_ptr<TaskPool>> pools;
};
Registry& registry() {
    alignas(Registry) static unsigned char storage[sizeof(Registry)];
    static Registry* r = ::new (storage) Registry;
    return *r;
}

} // namespace

std::size_t TaskPool::bound() {
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(4 * processors, 8, 64);
}

std::shared_ptr<TaskPool> TaskPool::of_gate(TaskGate* gate) {
    HeapPause uncounted;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::weak_ptr<TaskPool>& entry = r.pools[gate];
    std::shared_ptr<TaskPool> pool = entry.lock();
    if (pool == nullptr) {
        pool = std::make_shared<TaskPool>(gate);
        entry = pool;
    }
    return pool;
}

TaskPool::TaskPool(TaskGate* gate) : m_gate(gate), m_shared(std::make_shared<Shared>()) {
    m_shared->gate = gate;
    m_shared->owner = this;
}

TaskPool::~TaskPool() {
    HeapPause uncounted;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        auto it = r.pools.find(m_gate);
        if (it != r.pools.end() && it->second.expired())
            r.pools.erase(it);
    }
    if (m_gate == nullptr || !m_gate->process_ending()) {
        std::lock_guard lock(m_shared->mutex);
        m_shared->ending = true;
        m_shared->owner = nullptr;
    }
    shut_down();
}

void TaskPool::engine_made() {
    std::lock_guard lock(m_shared->mutex);
    ++m_shared->engines;
}

void TaskPool::engine_closed() {
    {
        std::lock_guard lock(m_shared->mutex);
        if (m_shared->engines == 0 || --m_shared->engines > 0)
            return;
    }
    shut_down();
}

void TaskPool::shut_down() {
    HeapPause uncounted;
    // The process is ending: its other threads are gone, one perhaps
    // holding the pool's lock. The threads' state is left to the end.
    if (m_gate != nullptr && m_gate->process_ending()) {
        new std::shared_ptr<Shared>(m_shared);
        return;
    }
    std::vector<std::shared_ptr<Worker>> all;
    std::deque<Queued> queued;
    {
        std::lock_guard lock(m_shared->mutex);
        all.swap(m_shared->workers);
        queued.swap(m_shared->queue);
        m_shared->idle.clear();
        m_shared->finishing = 0;
        for (const auto& w : all) {
            w->idle = false;
            w->finishing = false;
            w->retire = true;
            w->wake.notify_all();
        }
    }
    queued.clear();
    for (const auto& w : all) {
        // Closed from a task of the pool itself: that thread ends once its
        // task has, and is left to.
        if (w.get() == t_worker)
            w->thread.detach();
        else
            finish(w);
    }
}

TaskPool::Worker* TaskPool::current() {
    return t_worker;
}

TaskPool::OutsideCharge TaskPool::charge_outside(std::chrono::nanoseconds read,
                                                 std::chrono::nanoseconds awake,
                                                 std::chrono::nanoseconds carried) {
    const std::chrono::nanoseconds owed = std::max(std::chrono::nanoseconds(0), read) + carried;
    const std::chrono::nanoseconds charged =
        std::min(owed, std::max(std::chrono::nanoseconds(0), awake));
    return OutsideCharge{charged, owed - charged};
}

std::chrono::nanoseconds TaskPool::time_outside_tasks() {
    if (t_worker == nullptr)
        return std::chrono::nanoseconds(0);
    const std::int64_t now = thread_processor_time().count();
    const OutsideCharge c =
        charge_outside(std::chrono::nanoseconds(now - t_task_end_ns),
                       std::chrono::nanoseconds(t_awake_ns + (clock_ns() - t_awake_from_ns)),
                       std::chrono::nanoseconds(t_carried_ns));
    t_carried_ns = c.carried.count();
    return c.charged;
}

void TaskPool::mark_task_end() {
    if (t_worker == nullptr)
        return;
    t_task_end_ns = thread_processor_time().count();
    t_awake_ns = 0;
    t_awake_from_ns = clock_ns();
}

void TaskPool::main(std::shared_ptr<Shared> shared, std::shared_ptr<Worker> w) {
    TaskGate* const gate = shared->gate;
    if (gate != nullptr && !gate->enter(w->token))
        return;
    t_worker = w.get();
    mark_task_end();
    {
        std::unique_lock lock(shared->mutex);
        const auto woken = [&] { return w->job != nullptr || w->retire || shared->ending; };
        for (;;) {
            if (w->job == nullptr && !w->retire && !shared->ending && !shared->queue.empty()) {
                w->job = std::move(shared->queue.front().job);
                w->tag = shared->queue.front().tag;
                shared->queue.pop_front();
                shared->drop_idle(w.get());
            }
            if (w->job != nullptr) {
                std::function<void()> job = std::move(w->job);
                w->job = nullptr;
                lock.unlock();
                job();
                {
                    HeapPause uncounted;
                    job = nullptr;
                }
                // Whatever the job was (a task, or one its waiter took), the
                // next stretch outside the tasks starts here.
                mark_task_end();
                lock.lock();
                w->tag = nullptr;
                if (w->finishing) {
                    w->finishing = false;
                    --shared->finishing;
                }
                continue;
            }
            if (w->retire || shared->ending)
                break;
            if (!w->idle) {
                w->idle = true;
                shared->idle.push_back(w.get());
            }
            begin_idle();
            const bool woken_soon = w->wake.wait_for(lock, kIdleValues, woken);
            end_idle();
            if (!woken_soon) {
                // Idle for a while: what it kept for its values goes back.
                lock.unlock();
                give_back_thread_pool();
                mark_task_end(); // not the next task's
                lock.lock();
                begin_idle();
                w->wake.wait_for(lock, kIdleEnd - kIdleValues, woken);
                end_idle();
            }
            shared->drop_idle(w.get());
            if (!woken())
                break; // idle for long: the thread ends
        }
        w->ended = true;
    }
    t_worker = nullptr;
    // Emulated thread-locals (MinGW) may free the pool's storage before any
    // destructor of it runs: given back here, for good.
    release_thread_pool();
    if (gate != nullptr)
        gate->leave(w->token);
}

TaskPool::Handed TaskPool::make_worker(std::unique_lock<std::mutex>& lock, Queued job) {
    void* token = nullptr;
    if (m_gate != nullptr) {
        token = m_gate->open();
        if (token == nullptr)
            return Handed::Refused;
    }
    auto w = std::make_shared<Worker>();
    w->token = token;
    w->shared = m_shared.get();
    w->job = std::move(job.job);
    w->tag = job.tag;
    try {
        w->thread = std::thread(&TaskPool::main, m_shared, w);
    } catch (const std::system_error&) {
        // No thread to be had: a busy one takes the job once it is free.
        if (token != nullptr)
            m_gate->let_go(token);
        if (m_shared->live() == 0)
            throw;
        m_shared->queue.push_back(Queued{job.tag, std::move(w->job)});
        return Handed::Queued;
    }
    m_shared->workers.push_back(w);
    if (m_gate == nullptr)
        return Handed::ToNew;
    // A thread that has not begun to run cannot be left at the gate: the
    // gate waits for it to enter, or, when its host is going (the thread may
    // then never begin while it goes), hands it back to be let go as any
    // other; its job then never runs.
    lock.unlock();
    const bool entered = m_gate->wait_entered(token, w->thread);
    lock.lock();
    if (entered)
        return Handed::ToNew;
    HeapPause uncounted;
    w->job = nullptr;
    return Handed::NotEntered;
}

void TaskPool::mark_finishing(Worker* worker) {
    if (worker->idle || worker->finishing || worker->retire)
        return;
    worker->finishing = true;
    ++m_shared->finishing;
}

void TaskPool::finishing(Worker* worker) {
    if (worker == nullptr)
        return;
    std::lock_guard lock(m_shared->mutex);
    if (worker->shared == m_shared.get())
        mark_finishing(worker);
}

void TaskPool::withdraw(const void* tag) {
    std::function<void()> job;
    {
        std::lock_guard lock(m_shared->mutex);
        auto& q = m_shared->queue;
        auto it = std::find_if(q.begin(), q.end(), [&](const Queued& e) { return e.tag == tag; });
        if (it != q.end()) {
            job = std::move(it->job);
            q.erase(it);
        } else {
            for (const auto& w : m_shared->workers) {
                if (w->tag != tag)
                    continue;
                if (w->job != nullptr && !w->retire && !m_shared->ending) {
                    // Handed and not taken yet: the thread waits for a job
                    // again (or, new, begins waiting).
                    job = std::move(w->job);
                    w->job = nullptr;
                    w->tag = nullptr;
                    w->idle = true;
                    m_shared->idle.push_back(w.get());
                } else {
                    mark_finishing(w.get());
                }
            }
        }
    }
    HeapPause uncounted;
    job = nullptr;
}

TaskPool::Handed TaskPool::submit(const void* tag, std::function<void()> job) {
    // The pool's bookkeeping is nobody's: made and let go uncounted.
    HeapPause uncounted;
    std::vector<std::shared_ptr<Worker>> ended;
    Handed handed;
    {
        std::unique_lock lock(m_shared->mutex);
        if (m_gate == nullptr || t_worker == nullptr)
            ended = take_ended();
        if (!m_shared->idle.empty()) {
            Worker* w = m_shared->idle.back();
            m_shared->drop_idle(w);
            w->job = std::move(job);
            w->tag = tag;
            w->wake.notify_one();
            handed = Handed::ToWaiting;
        } else if (m_shared->finishing > 0) {
            // A thread about to be free takes it next from the queue.
            for (const auto& w : m_shared->workers)
                if (w->finishing) {
                    w->finishing = false;
                    --m_shared->finishing;
                    break;
                }
            m_shared->queue.push_back(Queued{tag, std::move(job)});
            handed = Handed::ToWaiting;
        } else if (m_shared->live() < bound() || m_shared->blocked >= m_shared->live()) {
            handed = make_worker(lock, Queued{tag, std::move(job)});
        } else {
            m_shared->queue.push_back(Queued{tag, std::move(job)});
            handed = Handed::Queued;
        }
    }
    for (const auto& w : ended)
        finish(w);
    return handed;
}

std::vector<std::shared_ptr<TaskPool::Worker>> TaskPool::take_ended() {
    std::vector<std::shared_ptr<Worker>> ended;
    auto& ws = m_shared->workers;
    for (auto it = ws.begin(); it != ws.end();) {
        if ((*it)->ended) {
            ended.push_back(std::move(*it));
            it = ws.erase(it);
        } else {
            ++it;
        }
    }
    return ended;
}

void TaskPool::reap() {
    // Behind a gate, ended threads are joined from other threads only: a
    // pool thread waiting for another to end could be waiting for the loader
    // lock of a library being unloaded (TaskGate.h).
    if (m_gate != nullptr && t_worker != nullptr)
        return;
    HeapPause uncounted;
    std::vector<std::shared_ptr<Worker>> ended;
    {
        std::lock_guard lock(m_shared->mutex);
        ended = take_ended();
    }
    for (const auto& w : ended)
        finish(w);
}

bool TaskPool::retire(Worker* worker) {
    HeapPause uncounted;
    std::shared_ptr<Worker> w;
    {
        std::lock_guard lock(m_shared->mutex);
        auto& ws = m_shared->workers;
        auto it =
            std::find_if(ws.begin(), ws.end(), [&](const auto& x) { return x.get() == worker; });
        if (it == ws.end())
            return true; // ended and let go already
        w = std::move(*it);
        ws.erase(it);
        w->retire = true;
        if (w->finishing) {
            w->finishing = false;
            --m_shared->finishing;
        }
        m_shared->drop_idle(w.get());
        w->wake.notify_all();
    }
    return finish(w);
}

bool TaskPool::finish(const std::shared_ptr<Worker>& w) {
    const TaskThreadEnd end = m_gate == nullptr ? TaskThreadEnd::Join : m_gate->let_go(w->token);
    if (end == TaskThreadEnd::Join)
        w->thread.join();
    else
        w->thread.detach();
    return end != TaskThreadEnd::Stuck;
}

TaskPool::Blocked::Blocked() : m_worker(t_worker) {
    if (m_worker == nullptr)
        return;
    Shared& s = *m_worker->shared;
    HeapPause uncounted;
    std::unique_lock lock(s.mutex);
    ++s.blocked;
    // Every thread waits for another task, and tasks wait in the queue: one
    // more thread, or none of them may ever end.
    if (s.owner == nullptr || s.queue.empty() || !s.idle.empty() || s.blocked < s.live())
        return;
    Queued job = std::move(s.queue.front());
    s.queue.pop_front();
    try {
        if (s.owner->make_worker(lock, std::move(job)) == Handed::Refused)
            return; // its host is going: the tasks are being stopped
    } catch (const std::system_error&) {
        // None to be had: the waits end at their bounds.
    }
}

TaskPool::Blocked::~Blocked() {
    if (m_worker == nullptr)
        return;
    std::lock_guard lock(m_worker->shared->mutex);
    --m_worker->shared->blocked;
}

std::size_t TaskPool::threads() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->workers.size();
}

} // namespace chai
