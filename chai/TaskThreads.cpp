// The threads an engine runs its async tasks on. A thread that has finished
// its task waits for the next one, so that starting a task on a busy machine
// costs handing it over, not a thread's making and the wait for the system
// to run a new thread. An engine has at most max_tasks threads that take
// tasks: a new one is made only when every one it has is busy, and it never
// runs more than max_tasks tasks at once. Threads end with the engine
// (close()), and when it is stopped (by a bound, by its host, by a failed
// run): the ones waiting at once, the busy ones once their task has ended.
// They are joined by the next start or host run on another thread, or by
// the engine's close, as a task's thread always was.
#include "chai/Core.h"
#include "chai/HeapCount.h"
#include "chai/TaskGate.h"

#include <algorithm>
#include <system_error>

namespace chai {

// A task thread's function. Without a gate it holds the engine and its slot
// from its making, so that one the engine's close left behind (a task stuck
// in a host function) still finds them. Behind a gate it takes them only as
// it begins: one the gate ends before it began (its host going) leaves them
// to go with the engine, whose record of the thread holds the slot (and the
// task it was handed) until then.
struct Core::ThreadMain {
    std::shared_ptr<Core> self;
    std::shared_ptr<TaskSlot> slot;
    std::weak_ptr<Core> weak_self;
    std::weak_ptr<TaskSlot> weak_slot;
    TaskGate* gate = nullptr;
    void* token = nullptr;

    void operator()() {
        // Taken before it enters: once entered, the engine may let go of
        // what only the thread is to hold.
        std::shared_ptr<Core> core = self != nullptr ? std::move(self) : weak_self.lock();
        std::shared_ptr<TaskSlot> own = slot != nullptr ? std::move(slot) : weak_slot.lock();
        if (gate != nullptr && !gate->enter(token))
            return;
        if (core != nullptr && own != nullptr)
            core->serve(*own);
        {
            // The last of the engine's holders frees it here (uncounted, as
            // the thread's bookkeeping).
            HeapPause uncounted;
            own.reset();
            core.reset();
        }
        // Emulated thread-locals (MinGW) may free the pool's storage before
        // any destructor of it runs: give it back here. A thread that is
        // done needs nothing of the engine to get to its end.
        release_thread_pool();
        if (gate != nullptr)
            gate->leave(token);
    }
};

void Core::serve(TaskSlot& slot) {
    for (;;) {
        TaskRun run;
        {
            std::unique_lock lock(m_tasks_mutex);
            slot.wake.wait(lock, [&] {
                return slot.run.work != nullptr || closing() || stops() != slot.stops;
            });
            if (slot.run.work == nullptr) {
                slot.ending = true;
                return;
            }
            run = std::move(slot.run);
            slot.run = TaskRun{};
        }
        run_task(slot, run, false);
    }
}

void Core::run_task(TaskSlot& slot, TaskRun& run, bool on_waiter) {
    if (run.start != nullptr)
        run.start();
    if (run.began != nullptr)
        run.began();
    {
        // The task's turn is held from its body to its slot's freeing: a run
        // that waited for the task's result has the engine again only
        // after, and finds the slot free.
        EvalLock::Hold hold(m_eval_lock);
        try {
            (*run.work)(on_waiter);
        } catch (...) {
            // A task's body hands its errors to its waiters; one that gets
            // out of it (memory running out while it reports) ends the task
            // here, never the process.
        }
        // The task was made in a run: it goes as the engine's.
        EngineTurn turn(*this);
        *run.work = nullptr;
        run.began = nullptr;
        std::lock_guard lock(m_tasks_mutex);
        slot.busy = false;
        m_running_tasks.fetch_sub(1);
    }
    if (run.end != nullptr)
        run.end();
    HeapPause uncounted;
    run.work.reset();
}

std::optional<Core::ClaimedTask> Core::claim_task(const void* key) {
    std::lock_guard lock(m_tasks_mutex);
    for (TaskThread& t : m_tasks) {
        TaskSlot& slot = *t.slot;
        if (slot.key != key || slot.run.work == nullptr)
            continue;
        // Its thread goes on waiting (busy, it is handed nothing) until the
        // task has been run here.
        ClaimedTask claimed{t.slot, std::move(slot.run)};
        slot.run = TaskRun{};
        return claimed;
    }
    return std::nullopt;
}

void Core::run_claimed(ClaimedTask& task) {
    run_task(*task.slot, task.run, true);
    HeapPause uncounted;
    task.slot.reset();
}

Core::TaskStarted Core::start_task(const RunShare& share, TaskBody body, const void* key,
                                   std::function<void()> began) {
    bool entered = true;
    TaskStarted started{TaskStart::Started, true};
    {
        std::lock_guard lock(m_tasks_mutex);
        if (closing() || share.stops != stops())
            return {TaskStart::Stopped};
        // The threads' bookkeeping (at most max_tasks of them) is nobody's:
        // it is made and let go uncounted, whichever thread lets it go.
        HeapPause uncounted;
        reap_ended();
        if (running_tasks() >= m_limits.max_tasks)
            return {TaskStart::Full};
        if (m_gate != nullptr && !m_gate->starts_tasks())
            return {TaskStart::Refused};
        auto work = std::make_shared<TaskBody>(std::move(body));
        const auto hand = [&](TaskSlot& slot) {
            slot.run = TaskRun{std::move(work), std::move(began), m_limits.task_thread_start,
                               m_limits.task_thread_end};
            slot.key = key;
            slot.stops = share.stops;
            slot.busy = true;
            m_running_tasks.fetch_add(1);
        };
        for (TaskThread& t : m_tasks) {
            if (t.slot->busy || t.slot->ending)
                continue;
            hand(*t.slot);
            t.slot->wake.notify_one();
            return {TaskStart::Started, false};
        }
        // None waits for a task: a thread of its own, with its passage
        // through the host's gate if there is one.
        void* token = m_gate != nullptr ? m_gate->open() : nullptr;
        if (m_gate != nullptr && token == nullptr)
            return {TaskStart::Refused};
        auto slot = std::make_shared<TaskSlot>();
        hand(*slot);
        ThreadMain main;
        if (m_gate == nullptr) {
            main.self = shared_from_this();
            main.slot = slot;
        } else {
            main.weak_self = weak_from_this();
            main.weak_slot = slot;
        }
        main.gate = m_gate;
        main.token = token;
        std::thread t;
        try {
            t = std::thread(std::move(main));
        } catch (const std::system_error&) {
            // No thread to be had: the task was never started.
            m_running_tasks.fetch_sub(1);
            throw;
        }
        // A thread that has not begun to run cannot be left at the gate: the
        // gate waits for it to enter, or, when its host is going (the thread
        // may then never begin while it goes), hands it back to be let go
        // (ended) as any other; its task then never runs a step (the engine
        // is stopped first) and counts as not started.
        entered = m_gate == nullptr || m_gate->wait_entered(token, t);
        m_tasks.push_back(TaskThread{std::move(t), std::move(slot), token});
        if (!entered)
            started.start = TaskStart::Refused;
    }
    if (!entered)
        stop(exception::budget_error("Engine closed while running", "", FilePosition{}), true,
             false);
    return started;
}

void Core::reap_ended() {
    // Behind a gate, ended threads are joined from the engine's other
    // threads only: a task thread waiting for another to end could be
    // waiting for the loader lock of a library being unloaded (TaskGate.h).
    if (m_gate != nullptr && on_task_thread())
        return;
    for (auto it = m_tasks.begin(); it != m_tasks.end();) {
        if (it->slot->ending) {
            finish(*it);
            it = m_tasks.erase(it);
        } else {
            ++it;
        }
    }
}

void Core::reap_tasks() {
    std::lock_guard lock(m_tasks_mutex);
    HeapPause uncounted;
    reap_ended();
}

void Core::wake_task_threads() {
    std::lock_guard lock(m_tasks_mutex);
    for (const TaskThread& t : m_tasks)
        t.slot->wake.notify_all();
}

bool Core::finish(TaskThread& task) {
    const TaskThreadEnd end = m_gate == nullptr ? TaskThreadEnd::Join : m_gate->let_go(task.token);
    if (end == TaskThreadEnd::Join)
        task.thread.join();
    else
        task.thread.detach();
    return end != TaskThreadEnd::Stuck;
}

bool Core::on_task_thread() const {
    const std::thread::id self = std::this_thread::get_id();
    return std::any_of(m_tasks.begin(), m_tasks.end(),
                       [&](const TaskThread& t) { return t.thread.get_id() == self; });
}

} // namespace chai
