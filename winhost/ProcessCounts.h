#pragma once
// What the host process holds, as kestrin-winhost measures it after each
// load-run-unload cycle of the library (--cycles): what a reload leaves
// behind shows as a growth from one cycle to the next.
#include <cstdint>

namespace winhost {

struct ProcessCounts {
    // Bytes of the blocks in use in the process's heaps (the C runtime's
    // malloc among them), as HeapWalk lists them.
    std::uint64_t heapBytes = 0;
    // Bytes of private memory committed (heaps, thread stacks, the engine's
    // arenas), as VirtualQuery lists the address space.
    std::uint64_t committedBytes = 0;
    // Thread-local storage slots still free (TlsAlloc would give them).
    int freeTlsSlots = 0;
    // Threads of the process.
    int threads = 0;
    // Kernel handles the process has open (CountOpenHandles).
    int handles = 0;
};

// The process's open handles, counted by asking GetHandleInformation about
// each handle value in turn (GetProcessHandleCount gives 0 under Wine).
// Handle values are multiples of 4, given out lowest free first: the count
// stops after kHandleGap values in a row that name no handle.
constexpr int kHandleGap = 4096;
int CountOpenHandles();

// The process's open handles as the system's list of every process's
// handles has them (NtQuerySystemInformation): one call, where
// CountOpenHandles asks thousands of times. -1 when the list cannot be had.
int ListedOwnHandles();

ProcessCounts CountProcess();

// What the process holds at a moment, read without walking the heaps (for
// measuring after each frame).
struct ProcessSample {
    int threads = 0;
    int handles = 0;
    // Private memory committed, as in ProcessCounts.
    std::uint64_t committedBytes = 0;
    // The process's working set (under Wine its resident memory).
    std::uint64_t residentBytes = 0;
};
ProcessSample SampleProcess();

// Appends to `out` a line "cycle N library BASE" and then one line for each
// busy block of the process's heaps: heap, address, size and the block's
// first 16 bytes in hexadecimal (a vtable or a string shows there). Two
// cycles' lists compared show which blocks a reload left; the library's
// base resolves a vtable against its link map. False when `out` cannot be
// written.
bool DumpHeapBlocks(const char* out, int cycle, const void* libraryBase);

} // namespace winhost
