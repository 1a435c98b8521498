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

} // namespace

namespace threads::detail {

void RunDestructors(Block& b) noexcept {
    for (int round = 0; round < 4; ++round) {
        bool ran = false;
        for (unsigned key = 0; key < kKeys; ++key) {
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
