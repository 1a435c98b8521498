// The thread layer at a library's unload: a library linked with it (as
// Kestrin.asi is) is loaded, used and unloaded again and again, a thread of
// the host still alive each time with thread-locals of the library's; after
// the first cycle, none leaves a handle, a TLS slot or more than 16 KB of
// heap behind. Run under Wine by the Windows test command.
#include "winhost/ProcessCounts.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Where the test program lies, and the library beside it.
std::wstring LibraryPath() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    return p.substr(0, p.find_last_of(L"\\/") + 1) + L"win32_thread_layer_library.dll";
}

// A host thread that calls into the library and then waits, alive across
// the unload, until told to end.
struct HostThread {
    using Use = long (*)();
    Use use;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE end = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = nullptr;
    long records = 0;

    static DWORD WINAPI Run(void* p) {
        auto* h = static_cast<HostThread*>(p);
        h->records = h->use();
        SetEvent(h->ready);
        WaitForSingleObject(h->end, INFINITE);
        return 0;
    }
    explicit HostThread(Use u) : use(u) {
        thread = CreateThread(nullptr, 0, &Run, this, 0, nullptr);
        WaitForSingleObject(ready, INFINITE);
    }
    void Finish() {
        SetEvent(end);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        CloseHandle(ready);
        CloseHandle(end);
    }
};

// A load, the library used on this thread and a host thread, an unload
// with the host thread alive (what the layer holds for it given back
// then), then the host thread's end.
void Cycle() {
    const std::wstring path = LibraryPath();
    const DWORD heaps = GetProcessHeaps(0, nullptr);
    HMODULE library = LoadLibraryW(path.c_str());
    ASSERT_NE(library, nullptr) << "cannot load the library: error " << GetLastError();
    auto use = reinterpret_cast<HostThread::Use>(
        reinterpret_cast<void*>(GetProcAddress(library, "UseThreads")));
    ASSERT_NE(use, nullptr);
    EXPECT_GT(use(), 0); // the layer holds records while loaded
    EXPECT_EQ(GetProcessHeaps(0, nullptr), heaps + 1);
    HostThread host(use);
    EXPECT_GT(host.records, 0);
    ASSERT_TRUE(FreeLibrary(library));
    // Unloaded, not kept loaded: its next load starts it afresh.
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
    // The layer's heap went whole, with every record in it.
    EXPECT_EQ(GetProcessHeaps(0, nullptr), heaps);
    host.Finish();
}

TEST(ThreadLayerUnload, ReloadsLeaveNoHandleSlotOrHeap) {
    Cycle();
    const winhost::ProcessCounts first = winhost::CountProcess();
    winhost::ProcessCounts last = first;
    // Each cycle leaves two thread-locals of 64 KB behind (this thread's and
    // the host thread's) if the unload does not give them back.
    constexpr std::int64_t kHeapSlack = 16 * 1024;
    for (int i = 2; i <= 20; ++i) {
        Cycle();
        const winhost::ProcessCounts now = winhost::CountProcess();
        EXPECT_EQ(now.handles, first.handles) << "cycle " << i;
        EXPECT_EQ(now.freeTlsSlots, first.freeTlsSlots) << "cycle " << i;
        EXPECT_LE(static_cast<std::int64_t>(now.heapBytes) -
                      static_cast<std::int64_t>(last.heapBytes),
                  kHeapSlack)
            << "cycle " << i;
        last = now;
    }
}

} // namespace
