// The thread layer's records of threads (ThreadLayer.h): the key values of
// a thread, and what the layer keeps of a thread it started. Both live in
// the layer's heap and are listed, so that the library's unload finds those
// of threads still alive.
#pragma once

#include <windows.h>

#include <atomic>

namespace threads::detail {

// Keys a program may hold at once (the C++ runtime and libgcc take one or
// two).
constexpr unsigned kKeys = 64;

struct ThreadRecord;

// A thread's key values, reached through the layer's TLS slot: made at the
// first value set on a thread the layer did not start (part of the record
// of one it did), given back at the thread's end.
struct Block {
    Block* older = nullptr;
    Block* newer = nullptr;
    // The layer's record of the thread; null for a thread it did not start.
    ThreadRecord* thread = nullptr;
    // Each value with the stamp of the key it was set for: a value set
    // under a key since deleted is not the new key's.
    void* values[kKeys] = {};
    unsigned long long stamps[kKeys] = {};
};

// A thread the layer started, until it has ended and has been joined or
// detached (a count of those two).
struct ThreadRecord {
    std::atomic<long> refs{0};
    // Open until the join or the detach.
    HANDLE handle = nullptr;
    DWORD id = 0;
    // Set as the thread begins, in the module's thread-start callback (with
    // the loader's lock held): it then goes on to its own code without
    // needing the lock again.
    std::atomic<bool> begun{false};
    void* (*run)(void*) = nullptr;
    void* arg = nullptr;
    void* result = nullptr;
    // Called on the thread once run has returned (CallLastOnThisThread).
    void (*last)(void*) = nullptr;
    void* lastArgument = nullptr;
    ThreadRecord* older = nullptr;
    ThreadRecord* newer = nullptr;
    Block block;
};

// The calling thread's block; null: none (no value set, or no slot).
Block* CurrentBlock() noexcept;
// The calling thread's block, made if it has none; null when no slot or no
// memory is to be had.
Block* OwnBlock() noexcept;

// Runs the destructors of the keys that hold values in b (Keys.cpp), in
// rounds while values are set again.
void RunDestructors(Block& b) noexcept;
// Forgets every key (EndAtUnload).
void ForgetKeys() noexcept;

} // namespace threads::detail
