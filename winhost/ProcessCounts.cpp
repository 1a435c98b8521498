/*
 * Measures what the current process holds (heap blocks, private memory, threads, handles,
 * thread-local slots) by asking Windows afresh on each call; nothing is kept between calls, so
 * comparing readings is the caller's work. CountProcess and DumpHeapBlocks share one heap walk,
 * which hands busy blocks to a callback while that heap is locked. SampleProcess reuses the thread
 * and memory counters but leaves out the heap walk and the slot count.
 */
#include "winhost/ProcessCounts.h"

#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace winhost {

namespace {

// The 16 spare entries leave room for heaps created between the two calls; the resize then trims
// to the number returned, so 3 heaps give 19 entries cut to 3.
std::vector<HANDLE> ProcessHeaps() {
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    return heaps;
}

// Calls visit(heap, entry) for each busy block of each heap, the heap
// locked meanwhile (visit allocates nothing from it).
template <typename Visit> void ForEachBusyBlock(Visit visit) {
    for (HANDLE heap : ProcessHeaps()) {
        // A heap that cannot be locked is passed over, so its blocks are missing from the result
        // without an error.
        if (!HeapLock(heap))
            continue;
        // HeapWalk starts at the first block when lpData is null, and keeps its place in this
        // entry from call to call.
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                visit(heap, entry);
        HeapUnlock(heap);
    }
}

std::uint64_t HeapBytesInUse() {
    std::uint64_t bytes = 0;
    ForEachBusyBlock([&](HANDLE, const PROCESS_HEAP_ENTRY& entry) { bytes += entry.cbData; });
    return bytes;
}

struct BlockRecord {
    HANDLE heap;
    const void* at;
    DWORD size;
    unsigned char head[16];
};

std::uint64_t CommittedPrivateBytes() {
    std::uint64_t bytes = 0;
    MEMORY_BASIC_INFORMATION info;
    for (const char* at = nullptr; VirtualQuery(at, &info, sizeof info) == sizeof info;
         at = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
        // Reserved ranges, mapped files and loaded images are left out.
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE)
            bytes += info.RegionSize;
        if (info.RegionSize == 0)
            break;
    }
    return bytes;
}

// Every slot is held until TlsAlloc runs out: freed at once, the same slot could be handed out
// again and the loop would not end.
int FreeTlsSlots() {
    std::vector<DWORD> taken;
    for (DWORD slot; (slot = TlsAlloc()) != TLS_OUT_OF_INDEXES;)
        taken.push_back(slot);
    for (DWORD slot : taken)
        TlsFree(slot);
    return static_cast<int>(taken.size());
}

int ThreadsOfProcess() {
    // A thread snapshot covers the whole system whatever process id is passed, hence the owner
    // test below.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    const DWORD self = GetCurrentProcessId();
    int count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == self)
            ++count;
    CloseHandle(snapshot);
    return count;
}

} // namespace

bool DumpHeapBlocks(const char* out, int cycle, const void* libraryBase) {
    // Copied out first: writing the file allocates from the heaps walked.
    std::vector<BlockRecord> blocks;
    blocks.reserve(1 << 16);
    ForEachBusyBlock([&](HANDLE heap, const PROCESS_HEAP_ENTRY& entry) {
        // Growing the vector would allocate from a heap that is locked and being walked, so blocks
        // beyond the reserved room are dropped.
        if (blocks.size() == blocks.capacity())
            return;
        BlockRecord b{heap, entry.lpData, entry.cbData, {}};
        // A block of 5 bytes has only those 5 copied, and later printed as 10 digits.
        std::memcpy(b.head, entry.lpData, std::min<std::size_t>(sizeof b.head, entry.cbData));
        blocks.push_back(b);
    });
    std::FILE* file = std::fopen(out, "a");
    if (file == nullptr)
        return false;
    std::fprintf(file, "cycle %d library %p\n", cycle, libraryBase);
    for (const BlockRecord& b : blocks) {
        std::fprintf(file, "%p %p %lu ", b.heap, b.at, static_cast<unsigned long>(b.size));
        for (std::size_t i = 0; i < sizeof b.head && i < b.size; ++i)
            std::fprintf(file, "%02x", b.head[i]);
        std::fputc('\n', file);
    }
    // Closing writes out what is still buffered, so a failure there also returns false.
    return std::fclose(file) == 0;
}

int CountOpenHandles() {
    int count = 0;
    int missed = 0;
    // Any hit resets the run of misses: with handles 4, 8 and 20 open, 12 and 16 count as two
    // misses, 20 clears them, and the loop ends after asking about 16404.
    for (std::uintptr_t value = 4; missed < kHandleGap; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
            ++count;
            missed = 0;
        } else {
            ++missed;
        }
    }
    return count;
}

ProcessCounts CountProcess() {
    ProcessCounts counts;
    counts.heapBytes = HeapBytesInUse();
    counts.committedBytes = CommittedPrivateBytes();
    counts.threads = ThreadsOfProcess();
    counts.handles = CountOpenHandles();
    // Last: taking every slot makes room for them on each thread.
    counts.freeTlsSlots = FreeTlsSlots();
    return counts;
}

int ListedOwnHandles() {
    using QueryFn = NTSTATUS(NTAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<QueryFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr)
        return -1;
    constexpr NTSTATUS kLengthMismatch = static_cast<NTSTATUS>(0xC0000004);
    std::vector<unsigned char> buffer(1 << 16);
    for (int tries = 0; tries < 8; ++tries) {
        ULONG needed = 0;
        const NTSTATUS status = query(static_cast<SYSTEM_INFORMATION_CLASS>(16), buffer.data(),
                                      static_cast<ULONG>(buffer.size()), &needed);
        if (status == kLengthMismatch) {
            // The list can grow between calls, hence the extra 4096: from 65536 bytes with 200000
            // needed, the next try has 204096.
            buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
            continue;
        }
        if (status < 0)
            return -1;
        const auto* list = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buffer.data());
        const DWORD self = GetCurrentProcessId();
        int count = 0;
        for (ULONG i = 0; i < list->Count; ++i)
            if (list->Handle[i].OwnerPid == self)
                ++count;
        return count;
    }
    return -1;
}

ProcessSample SampleProcess() {
    ProcessSample sample;
    sample.threads = ThreadsOfProcess();
    sample.handles = ListedOwnHandles();
    // The slower probing runs only when the system's list could not be had.
    if (sample.handles < 0)
        sample.handles = CountOpenHandles();
    sample.committedBytes = CommittedPrivateBytes();
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        sample.residentBytes = memory.WorkingSetSize;
    return sample;
}

} // namespace winhost
