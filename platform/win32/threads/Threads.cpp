// The thread layer's threads (ThreadLayer.h): threads started with
// CreateThread, each with a record in the layer's heap that its thread, its
// joiner or detacher each hold a count of; the layer's TLS slot naming each
// thread's block of key values; the thread-end callback that runs the keys'
// destructors; and the library's unload, which gives everything back.
//
// A thread's id (pthread_t) is its record for a thread the layer started,
// and its Windows thread id, doubled plus one (never a record's address),
// for any other: asking for it keeps nothing.
#include "platform/win32/threads/Layer.h"
#include "platform/win32/threads/Records.h"
#include "platform/win32/threads/ThreadLayer.h"

#include <errno.h>
#include <pthread.h>

#include <new>
#include <utility>

using namespace threads::detail;

namespace {

// Guards the lists of blocks and of records.
SRWLOCK g_listsLock = SRWLOCK_INIT;
Block* g_newestBlock = nullptr;
ThreadRecord* g_newestThread = nullptr;

template <class T> void Link(T*& newest, T* item) {
    AcquireSRWLockExclusive(&g_listsLock);
    item->older = newest;
    item->newer = nullptr;
    if (newest)
        newest->newer = item;
    newest = item;
    ReleaseSRWLockExclusive(&g_listsLock);
}

template <class T> void Unlink(T*& newest, T* item) {
    AcquireSRWLockExclusive(&g_listsLock);
    if (item->newer)
        item->newer->older = item->older;
    else
        newest = item->older;
    if (item->older)
        item->older->newer = item->newer;
    item->older = item->newer = nullptr;
    ReleaseSRWLockExclusive(&g_listsLock);
}

// Gives up one count of a record; the last frees it.
void Release(ThreadRecord* r) {
    if (r->refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    Unlink(g_newestThread, r);
    r->~ThreadRecord();
    Free(r);
}

ThreadRecord* RecordOf(pthread_t t) {
    return (t & 1) == 0 ? reinterpret_cast<ThreadRecord*>(t) : nullptr;
}

DWORD WINAPI Start(void* param) {
    auto* r = static_cast<ThreadRecord*>(param);
    TlsSetValue(g_slot.load(std::memory_order_acquire), &r->block);
    // None when it ran in the thread's place (RunInPlaceOfThread).
    if (r->run)
        r->result = r->run(r->arg);
    if (r->last)
        r->last(r->lastArgument);
    return 0;
}

// A thread's start, for every thread: marks the record of one the layer
// started as begun.
void MarkBegun() {
    const DWORD id = GetCurrentThreadId();
    AcquireSRWLockShared(&g_listsLock);
    for (ThreadRecord* r = g_newestThread; r; r = r->older)
        if (r->id == id) {
            r->begun.store(true, std::memory_order_release);
            break;
        }
    ReleaseSRWLockShared(&g_listsLock);
}

// A thread's start and end, for every thread, called with the loader's lock
// held. At its start, marks it begun (MarkBegun). At its end, runs its keys'
// destructors and gives back its block, and the thread's count of its
// record, after the module's other thread-end callbacks (the C runtime's,
// the engine's, chai/ThreadState.cpp). Thread-locals live on keys: libgcc
// keeps each thread's thread-locals under one, freed by its destructor, and
// the C++ runtime (when linked with its own list, libstdc++'s
// atexit_thread.o, in place of the C runtime's) lists their destructors
// under another; RunDestructors runs the newer key first, so that the
// objects are destroyed before their storage goes.
void WINAPI OnThreadEvent(void*, DWORD reason, void*) {
    if (reason == DLL_THREAD_ATTACH) {
        MarkBegun();
        return;
    }
    if (reason != DLL_THREAD_DETACH)
        return;
    Block* b = CurrentBlock();
    if (!b)
        return;
    RunDestructors(*b);
    TlsSetValue(g_slot.load(std::memory_order_acquire), nullptr);
    Unlink(g_newestBlock, b);
    if (b->thread) {
        Release(b->thread);
    } else {
        b->~Block();
        Free(b);
    }
}

} // namespace

namespace threads::detail {

Block* CurrentBlock() noexcept {
    const DWORD slot = g_slot.load(std::memory_order_acquire);
    if (slot == TLS_OUT_OF_INDEXES)
        return nullptr;
    if (slot < 64) {
        // The thread's information block (TEB) addresses itself at 0x30;
        // its first 64 slots start at 0x1480 (asked for often: every
        // pthread_self, so every lock's look at its owner).
        const char* teb;
        asm("movq %%gs:0x30, %0" : "=r"(teb));
        return *reinterpret_cast<Block* const*>(teb + 0x1480 + 8 * std::size_t{slot});
    }
    // TlsGetValue clears the thread's last error: the caller's is kept.
    const DWORD error = GetLastError();
    auto* b = static_cast<Block*>(TlsGetValue(slot));
    SetLastError(error);
    return b;
}

Block* OwnBlock() noexcept {
    if (Block* b = CurrentBlock())
        return b;
    if (!threads::TakeSlot())
        return nullptr;
    void* raw = Allocate(sizeof(Block));
    if (!raw)
        return nullptr;
    auto* b = ::new (raw) Block;
    Link(g_newestBlock, b);
    TlsSetValue(g_slot.load(std::memory_order_acquire), b);
    return b;
}

} // namespace threads::detail

namespace threads {

bool CallLastOnThisThread(void (*last)(void*), void* argument) noexcept {
    Block* b = CurrentBlock();
    if (!b || !b->thread || b->thread->last)
        return false;
    b->thread->last = last;
    b->thread->lastArgument = argument;
    return true;
}

void EndAtUnload() noexcept {
    // Threads still alive: their keys' destructors (the C++ runtime's
    // thread-locals among them), as at their end.
    for (;;) {
        AcquireSRWLockExclusive(&g_listsLock);
        Block* b = g_newestBlock;
        ReleaseSRWLockExclusive(&g_listsLock);
        if (!b)
            break;
        Unlink(g_newestBlock, b);
        RunDestructors(*b);
    }
    AcquireSRWLockExclusive(&g_listsLock);
    for (ThreadRecord* r = g_newestThread; r; r = r->older)
        if (r->handle)
            CloseHandle(r->handle);
    g_newestThread = nullptr;
    ReleaseSRWLockExclusive(&g_listsLock);
    ForgetKeys();
    // Freeing the slot clears it on every thread.
    const DWORD slot = g_slot.exchange(TLS_OUT_OF_INDEXES, std::memory_order_acq_rel);
    if (slot != TLS_OUT_OF_INDEXES)
        TlsFree(slot);
    DestroyHeap();
}

bool HasBegun(pthread_t t) noexcept {
    const ThreadRecord* r = RecordOf(t);
    return r != nullptr && r->begun.load(std::memory_order_acquire);
}

bool RunInPlaceOfThread(pthread_t t) noexcept {
    ThreadRecord* r = RecordOf(t);
    if (r == nullptr || r->begun.load(std::memory_order_acquire) || r->run == nullptr)
        return false;
    void* (*run)(void*) = std::exchange(r->run, nullptr);
    void* arg = std::exchange(r->arg, nullptr);
    run(arg);
    return true;
}

} // namespace threads

extern "C" {

int pthread_attr_init(pthread_attr_t* a) {
    a->p_state = PTHREAD_DEFAULT_ATTR;
    a->stack = nullptr;
    a->s_size = 0;
    a->param.sched_priority = 0;
    return 0;
}
int pthread_attr_destroy(pthread_attr_t*) {
    return 0;
}
int pthread_attr_setstacksize(pthread_attr_t* a, size_t size) {
    a->s_size = size;
    return 0;
}
int pthread_attr_getstacksize(const pthread_attr_t* a, size_t* size) {
    *size = a->s_size;
    return 0;
}
int pthread_attr_setdetachstate(pthread_attr_t* a, int state) {
    if (state != PTHREAD_CREATE_JOINABLE && state != PTHREAD_CREATE_DETACHED)
        return EINVAL;
    a->p_state = (a->p_state & ~unsigned{PTHREAD_CREATE_DETACHED}) | static_cast<unsigned>(state);
    return 0;
}
int pthread_attr_getdetachstate(const pthread_attr_t* a, int* state) {
    *state = static_cast<int>(a->p_state & PTHREAD_CREATE_DETACHED);
    return 0;
}

int pthread_create(pthread_t* th, const pthread_attr_t* a, void* (*run)(void*), void* arg) {
    if (!threads::TakeSlot())
        return EAGAIN;
    const bool detached = a && (a->p_state & PTHREAD_CREATE_DETACHED);
    void* raw = Allocate(sizeof(ThreadRecord));
    if (!raw)
        return EAGAIN;
    auto* r = ::new (raw) ThreadRecord;
    r->refs.store(detached ? 1 : 2, std::memory_order_relaxed);
    r->run = run;
    r->arg = arg;
    r->block.thread = r;
    Link(g_newestThread, r);
    Link(g_newestBlock, &r->block);
    const SIZE_T stack = a ? a->s_size : 0;
    HANDLE handle =
        CreateThread(nullptr, stack, Start, r,
                     CREATE_SUSPENDED | (stack ? STACK_SIZE_PARAM_IS_A_RESERVATION : 0), &r->id);
    if (!handle) {
        Unlink(g_newestBlock, &r->block);
        Unlink(g_newestThread, r);
        r->~ThreadRecord();
        Free(r);
        return EAGAIN;
    }
    r->handle = detached ? nullptr : handle;
    *th = reinterpret_cast<pthread_t>(r);
    ResumeThread(handle);
    if (detached)
        CloseHandle(handle);
    return 0;
}

int pthread_join(pthread_t t, void** result) {
    ThreadRecord* r = RecordOf(t);
    if (!r || !r->handle)
        return ESRCH;
    if (pthread_self() == t)
        return EDEADLK;
    WaitForSingleObject(r->handle, INFINITE);
    if (result)
        *result = r->result;
    CloseHandle(r->handle);
    r->handle = nullptr;
    Release(r);
    return 0;
}

int pthread_detach(pthread_t t) {
    ThreadRecord* r = RecordOf(t);
    if (!r || !r->handle)
        return ESRCH;
    CloseHandle(r->handle);
    r->handle = nullptr;
    Release(r);
    return 0;
}

pthread_t pthread_self(void) {
    const Block* b = CurrentBlock();
    if (b && b->thread)
        return reinterpret_cast<pthread_t>(b->thread);
    return (static_cast<pthread_t>(GetCurrentThreadId()) << 1) | 1;
}

int pthread_equal(pthread_t a, pthread_t b) {
    return a == b;
}

void* pthread_gethandle(pthread_t t) {
    const ThreadRecord* r = RecordOf(t);
    return r ? r->handle : nullptr;
}

} // extern "C"

// The module's TLS directory calls this at every thread's start and end,
// after the callbacks whose section names sort before it (.CRT$XLA to
// .CRT$XLZ): the C runtime's and the engine's.
extern "C" {
[[gnu::section(".CRT$XLY"),
  gnu::used]] void(WINAPI* const kestrin_threads_event)(void*, DWORD, void*) = OnThreadEvent;
}
