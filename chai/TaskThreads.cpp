// An engine's async tasks, run on the threads of the process's task pool
// (TaskPool.h): the engine keeps no thread of its own. It runs at most
// max_tasks tasks at once; each is handed to the pool as a job, which a
// waiting thread takes, or a thread made for it, or, when the pool has as
// many threads as it may, the next of its threads to finish a task. A run
// that waits for a task no thread has begun yet runs it itself
// (claim_task). The engine's close drops the tasks no thread has begun and
// waits for those that run (behind a gate, it has their threads end and
// lets them go through the gate, as it always did).
#include "chai/Core.h"
#include "chai/HeapCount.h"
#include "chai/TaskGate.h"

#include <algorithm>
#include <system_error>

namespace chai {

void Core::serve(const std::shared_ptr<TaskHome>& home, const std::shared_ptr<TaskSlot>& slot) {
    Core* core = nullptr;
    TaskRun run;
    {
        std::lock_guard lock(home->mutex);
        core = home->core;
        if (core == nullptr || slot->run.job == nullptr)
            return;
        run = std::move(slot->run);
        slot->run = TaskRun{};
        slot->worker = TaskPool::current();
    }
    core->run_task(*slot, run, nullptr);
}

void Core::run_task(TaskSlot& slot, TaskRun& run, std::shared_ptr<TaskSlot>* claimed) {
    const bool on_waiter = claimed != nullptr;
    if (run.start != nullptr)
        run.start();
    run.job->began();
    {
        // The task's turn is held from its body to its end: a run that
        // waited for the task's result has the engine again only after.
        EvalLock::Hold hold(m_eval_lock);
        try {
            run.job->run(on_waiter);
        } catch (...) {
            // A task's body hands its errors to its waiters; one that gets
            // out of it (memory running out while it reports) ends the task
            // here, never the process.
        }
        // The task was made in a run: it goes as the engine's.
        EngineTurn turn(*this);
        run.job->drop();
        run.job.reset();
        // Ended for the runs that take the turn after it (a run that waited
        // for it may start the next at once), and its thread about to take
        // the next.
        m_running_tasks.fetch_sub(1);
        if (!on_waiter)
            m_pool->finishing(slot.worker);
    }
    if (run.end != nullptr)
        run.end();
    // Last: once the task is seen ended, the engine's close may free it.
    std::lock_guard lock(m_tasks_mutex);
    auto it = std::find_if(m_tasks.begin(), m_tasks.end(),
                           [&](const auto& s) { return s.get() == &slot; });
    if (it != m_tasks.end())
        m_tasks.erase(it);
    // Only the engine's close waits for its tasks' ends (it is closing
    // before it waits, and waits with this lock).
    if (closing()) {
        m_task_ended.notify_all();
        return;
    }
    // A slot its waiter ran that nothing else holds serves the next task (a
    // run awaiting its tasks one by one makes no slot for each).
    if (claimed != nullptr && claimed->use_count() == 1 && m_spare_slot == nullptr) {
        HeapPause uncounted;
        slot.share.reset();
        slot.worker = nullptr;
        slot.held = false;
        slot.key = nullptr;
        m_spare_slot = std::move(*claimed);
    }
}

std::optional<Core::ClaimedTask> Core::claim_task(const void* key) {
    std::lock_guard lock(m_tasks_mutex);
    for (const std::shared_ptr<TaskSlot>& slot : m_tasks) {
        if (slot->key != key || slot->run.job == nullptr)
            continue;
        // The pool's job for it has nothing to do: out of its queue, or its
        // thread about to be free. (A task held back has no job yet.)
        if (slot->held) {
            m_held_back.erase(std::find(m_held_back.begin(), m_held_back.end(), slot));
            slot->held = false;
            // The claiming run holds the turn: with none held back, its end
            // has nothing to hand over.
            if (m_held_back.empty()) {
                m_held_back_since.reset();
                m_eval_lock.nothing_due();
            }
        } else {
            m_pool->withdraw(slot.get());
        }
        ClaimedTask claimed{slot, std::move(slot->run)};
        slot->run = TaskRun{};
        return claimed;
    }
    return std::nullopt;
}

void Core::run_claimed(ClaimedTask& task) {
    std::shared_ptr<TaskSlot> slot = std::move(task.slot);
    TaskSlot& s = *slot;
    run_task(s, task.run, &slot);
    HeapPause uncounted;
    slot.reset();
}

Core::TaskStart Core::start_task(const RunShareRef& share, std::shared_ptr<TaskJob> job,
                                 const void* key) {
    // Started in a turn (as a script's async is), the task could not take
    // the turn before that turn lets the engine go: it is held back until
    // then, so that a run that awaits it soon runs it itself, and no thread
    // is woken only to wait for the turn. Not on a pool's thread: a task
    // started by a task (a chain of them, each starting the next) is handed
    // over at once, as a thread that hands its successor over as it ends
    // costs more processor time for the same steps.
    const bool in_turn = m_eval_lock.held_here() && TaskPool::current() == nullptr;
    std::shared_ptr<TaskSlot> slot;
    {
        std::lock_guard lock(m_tasks_mutex);
        if (closing() || share->stops != stops())
            return TaskStart::Stopped;
        // The tasks' bookkeeping (at most max_tasks of them) is nobody's:
        // it is made and let go uncounted, whichever thread lets it go.
        HeapPause uncounted;
        if (running_tasks() >= m_limits.max_tasks)
            return TaskStart::Full;
        if (m_gate != nullptr && !m_gate->starts_tasks())
            return TaskStart::Refused;
        slot = m_spare_slot != nullptr ? std::move(m_spare_slot) : std::make_shared<TaskSlot>();
        slot->run = TaskRun{std::move(job), m_limits.task_thread_start, m_limits.task_thread_end};
        slot->key = key;
        slot->share.emplace(share);
        m_tasks.push_back(slot);
        m_running_tasks.fetch_add(1);
        if (in_turn) {
            slot->held = true;
            m_held_back.push_back(slot);
        }
    }
    if (in_turn) {
        if (!m_held_back_since)
            m_held_back_since = steps_done();
        m_eval_lock.due_at_turn_end();
        return TaskStart::Started;
    }
    hand_over(slot);
    return TaskStart::Started;
}

void Core::hand_over_held(void* core) noexcept {
    Core& c = *static_cast<Core*>(core);
    c.m_held_back_since.reset();
    std::vector<std::shared_ptr<TaskSlot>> held;
    {
        std::lock_guard lock(c.m_tasks_mutex);
        // Waiters ran them all, mostly.
        if (c.m_held_back.empty())
            return;
        held.swap(c.m_held_back);
        for (const auto& slot : held)
            slot->held = false;
    }
    for (const auto& slot : held)
        c.hand_over(slot);
    HeapPause uncounted;
    held.clear();
    {
        // Its room serves the next turn's.
        std::lock_guard lock(c.m_tasks_mutex);
        if (c.m_held_back.empty())
            c.m_held_back.swap(held);
    }
    held.shrink_to_fit();
}

bool Core::hand_over(const std::shared_ptr<TaskSlot>& slot) {
    // The job, told of its handing. Handed over with the engine's turn held
    // (at a turn's end, or by the task that starts it): a thread that begins
    // the job waits for the turn to run it and let it go, so it stays while
    // it is told.
    TaskJob* job = nullptr;
    {
        std::lock_guard lock(m_tasks_mutex);
        // Taken by a waiter, or dropped by the engine's close, meanwhile.
        if (slot->run.job == nullptr)
            return true;
        job = slot->run.job.get();
    }
    // Ends the task unhanded, its waiters told why.
    const auto fail = [&](std::exception_ptr why) {
        job->handed(std::move(why));
        end_unstarted(slot);
        return false;
    };
    TaskPool::Handed to;
    try {
        HeapPause uncounted;
        // Told first: its thread may begin it at once.
        job->handed(nullptr);
        to = m_pool->submit(slot.get(), [home = m_home, slot] { serve(home, slot); });
    } catch (const std::system_error&) {
        // No thread to be had.
        return fail(std::current_exception());
    }
    std::optional<RunShareRef> share = std::move(slot->share);
    slot->share.reset();
    switch (to) {
    case TaskPool::Handed::ToWaiting:
    case TaskPool::Handed::Queued:
        return true;
    case TaskPool::Handed::ToNew:
        // A thread's making costs more than a step: charged as steps.
        if (share) {
            constexpr std::uint64_t kMaking = kStepsPerTaskStart - kStepsPerTaskHandOver;
            (*share)->steps.fetch_add(kMaking, std::memory_order_relaxed);
            count_steps(kMaking);
        }
        return true;
    case TaskPool::Handed::Refused:
        return fail(std::make_exception_ptr(exception::runtime_failure(
            "No async task can start: the script's host is unloading it")));
    case TaskPool::Handed::NotEntered:
        break;
    }
    // Its thread may never begin while its host goes: the task counts as not
    // started, and the engine stops (its tasks end, as its host's going
    // will have them).
    const exception::budget_error closed("Engine closed while running", "", FilePosition{});
    fail(std::make_exception_ptr(closed));
    stop(closed, m_handing_in_run, false);
    return false;
}

bool Core::end_unstarted(const std::shared_ptr<TaskSlot>& slot) {
    TaskRun run;
    {
        std::lock_guard lock(m_tasks_mutex);
        if (slot->run.job == nullptr)
            return false;
        run = std::move(slot->run);
        slot->run = TaskRun{};
        m_tasks.erase(std::find(m_tasks.begin(), m_tasks.end(), slot));
        m_running_tasks.fetch_sub(1);
        m_task_ended.notify_all();
    }
    HeapPause uncounted;
    run.job->drop();
    run = TaskRun{};
    return true;
}

void Core::reap_tasks() {
    m_pool->reap();
}

} // namespace chai
