// The thread layer's keys (ThreadLayer.h): a table of keys, each with its
// destructor and a stamp that changes when the key is made again, and each
// thread's values in its block (Records.h).
#include "platform/win32/threads/Layer.h"
#include "platform/win32/threads/Records.h"

#include <errno.h>
#include <pthread.h>

using namespace threads::detail;

namespace {

struct Key {
    // 0: free.
    std::atomic<unsigned long long> stamp{0};
    void (*destructor)(void*) = nullptr;
};

SRWLOCK g_keysLock = SRWLOCK_INIT;
Key g_keys[kKeys];
unsigned long long g_nextStamp = 1;

unsigned long long StampOf(pthread_key_t key) {
    return key < kKeys ? g_keys[key].stamp.load(std::memory_order_acquire) : 0;
}

// The keys with a value in b, newest first: the keys made later are of
// code that is built on what the earlier ones hold. libgcc's thread-locals
// take their key as a thread-local is first reached, and the C++ runtime's
// list of thread-local destructors (where it keeps one) takes its own as the
// first destructor is listed, after: the objects' destructors run while the
// storage they live in is still there, and it goes last.
unsigned KeysToDestroy(const Block& b, unsigned (&order)[kKeys]) noexcept {
    unsigned long long stamps[kKeys];
    unsigned count = 0;
    AcquireSRWLockShared(&g_keysLock);
    for (unsigned key = 0; key < kKeys; ++key) {
        const unsigned long long stamp = g_keys[key].stamp.load(std::memory_order_relaxed);
        if (stamp == 0 || b.stamps[key] != stamp || !b.values[key])
            continue;
        unsigned at = count++;
        for (; at > 0 && stamps[at - 1] < stamp; --at) {
            stamps[at] = stamps[at - 1];
            order[at] = order[at - 1];
        }
        stamps[at] = stamp;
        order[at] = key;
    }
    ReleaseSRWLockShared(&g_keysLock);
    return count;
}

} // namespace

namespace threads::detail {

void RunDestructors(Block& b) noexcept {
    for (int round = 0; round < 4; ++round) {
        bool ran = false;
        unsigned order[kKeys];
        const unsigned count = KeysToDestroy(b, order);
        for (unsigned i = 0; i < count; ++i) {
            const unsigned key = order[i];
            AcquireSRWLockShared(&g_keysLock);
            const unsigned long long stamp = g_keys[key].stamp.load(std::memory_order_relaxed);
            void (*destructor)(void*) = g_keys[key].destructor;
            ReleaseSRWLockShared(&g_keysLock);
            void* value = b.values[key];
            if (stamp == 0 || b.stamps[key] != stamp || !value)
                continue;
            b.values[key] = nullptr;
            if (destructor) {
                destructor(value);
                ran = true;
            }
        }
        if (!ran)
            return;
    }
}

void ForgetKeys() noexcept {
    AcquireSRWLockExclusive(&g_keysLock);
    for (Key& key : g_keys) {
        key.stamp.store(0, std::memory_order_relaxed);
        key.destructor = nullptr;
    }
    ReleaseSRWLockExclusive(&g_keysLock);
}

} // namespace threads::detail

extern "C" {

int pthread_key_create(pthread_key_t* key, void (*destructor)(void*)) {
    AcquireSRWLockExclusive(&g_keysLock);
    int result = EAGAIN;
    for (unsigned i = 0; i < kKeys; ++i) {
        if (g_keys[i].stamp.load(std::memory_order_relaxed) != 0)
            continue;
        g_keys[i].destructor = destructor;
        g_keys[i].stamp.store(g_nextStamp++, std::memory_order_release);
        *key = i;
        result = 0;
        break;
    }
    ReleaseSRWLockExclusive(&g_keysLock);
    return result;
}

int pthread_key_delete(pthread_key_t key) {
    if (StampOf(key) == 0)
        return EINVAL;
    AcquireSRWLockExclusive(&g_keysLock);
    g_keys[key].stamp.store(0, std::memory_order_release);
    g_keys[key].destructor = nullptr;
    ReleaseSRWLockExclusive(&g_keysLock);
    return 0;
}

void* pthread_getspecific(pthread_key_t key) {
    const unsigned long long stamp = StampOf(key);
    const Block* b = stamp ? CurrentBlock() : nullptr;
    return b && b->stamps[key] == stamp ? b->values[key] : nullptr;
}

int pthread_setspecific(pthread_key_t key, const void* value) {
    const unsigned long long stamp = StampOf(key);
    if (stamp == 0)
        return EINVAL;
    Block* b = value ? OwnBlock() : CurrentBlock();
    if (!b)
        return value ? ENOMEM : 0;
    b->values[key] = const_cast<void*>(value);
    b->stamps[key] = stamp;
    return 0;
}

} // extern "C"
