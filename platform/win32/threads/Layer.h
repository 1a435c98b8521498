// The thread layer's own parts shared by its files (ThreadLayer.h).
#pragma once

#include <windows.h>

#include <atomic>

namespace threads::detail {

// The layer's heap: a private heap made at the first record and destroyed
// whole at the library's unload. Every record is counted.
void* Allocate(std::size_t bytes) noexcept;
void Free(void* p) noexcept;
std::atomic<long>& LiveRecords() noexcept;
// Destroys the heap and everything in it (EndAtUnload).
void DestroyHeap() noexcept;
bool HasHeap() noexcept;

// The layer's TLS slot (TLS_OUT_OF_INDEXES: none taken).
extern std::atomic<DWORD> g_slot;

// Where waits that have no slim lock of their own park (recursive and
// error-checking mutexes, pthread_once): one lock and one condition
// variable for the whole layer, static, holding nothing. A waiter checks
// what it waits for and sleeps under the lock; whoever changes it takes
// the lock before waking them all, so no wake is lost.
extern SRWLOCK g_park;
extern CONDITION_VARIABLE g_parked;
void WakeParked() noexcept;

// Milliseconds from now (CLOCK_REALTIME) to abstime, rounded up; 0 once it
// has passed.
DWORD MillisecondsUntil(const struct timespec* abstime) noexcept;

} // namespace threads::detail
