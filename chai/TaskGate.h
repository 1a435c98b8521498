// Embedding interface: a host (the editor) may include this header.
// How the threads of async tasks begin and end, for a host whose code can be
// unloaded while they run (a Windows library: the loader unmaps its code
// right after its entry point has seen the unload, while it holds the loader
// lock, which a thread needs to begin or end). Without a gate an engine
// joins its task threads as they finish; with one, each thread tells the
// gate when it runs, and at its end waits at the gate until the engine lets
// it go, so that a thread still there when the library is unloaded can be
// left where it waits (in the operating system, never to run again) instead
// of being joined.
#pragma once

#include <thread>

namespace chai {

// What the gate did with a task's thread the engine asked it to let go.
enum class TaskThreadEnd {
    Join,  // let go to its end: the engine joins it
    Left,  // left for good where it waits at the gate, done with the engine
           // (or let go to end by itself): the engine detaches it
    Stuck, // not at the gate within the gate's bound (a task inside a host
           // function that does not return): detached, and as it may still
           // hold the engine's turn, the engine waits for nothing of it and
           // is kept for it rather than freed
};

class TaskGate {
public:
    virtual ~TaskGate() = default;
    // On the starting thread, before the task's thread is made: the task's
    // token, handed to the calls below; null when none can be made, or the
    // gate starts no more threads (its host is going): the task is then not
    // started.
    virtual void* open() = 0;
    // First in the task's thread function: false when the gate took the
    // passage from a thread that never began and has the function run in
    // its place, elsewhere, only so that what it holds is freed: it then
    // returns at once, touching nothing more.
    virtual bool enter(void* token) = 0;
    // On the starting thread once the task's thread exists (given, so that
    // the gate can end it should it never enter): true once the thread has
    // entered; false when the gate stopped waiting first (its host is going,
    // and the thread may be kept from running by it). Either way the engine
    // keeps the thread and lets it go as any other (let_go); on false the
    // task counts as not started.
    virtual bool wait_entered(void* token, std::thread& thread) = 0;
    // Last on the task's thread, once nothing of the engine is in use:
    // returns when the engine lets the thread go (let_go true), and then
    // owns and frees the token; otherwise never returns. A gate may instead
    // return at once and have the thread wait so after its function has
    // returned (so that what the function's frames and captures own is gone
    // by then): the thread's function then returns without touching more.
    virtual void leave(void* token) = 0;
    // Before the engine joins a task's thread (it may not have left yet, nor
    // entered): Join lets it go to its end, to be joined; Left leaves it
    // waiting at the gate for good once it has got there (or ends it there,
    // or before it entered), to be detached; Stuck when it has not got there within the gate's
    // bound, which is one bound for all the threads of an unload.
    virtual TaskThreadEnd let_go(void* token) = 0;
    // Whether the whole process is ending, its other threads gone with
    // whatever they held (a task's turn of the engine, one of its locks):
    // an engine destroyed then takes no lock, waits for nothing and frees
    // nothing, and is left to the process's end.
    virtual bool process_ending() const { return false; }
    // Whether tasks may start: false once the host is going, when a thread
    // the engine keeps is not handed a task either (as open() makes none).
    virtual bool starts_tasks() const { return true; }
};

// The gate the engines made from now on give their task threads; null (the
// default) for none. A host sets it before it makes its first engine.
void set_task_gate(TaskGate* gate);
TaskGate* task_gate();

} // namespace chai
