// The Windows task gate (platform/win32/TaskGate.cpp) at a real unload, run
// under Wine by the Windows test command: a library (GateLibrary.cpp) starts
// tasks stuck in a host function that never returns, finished tasks and
// endless ones, and is then unloaded with FreeLibrary, or left loaded as the
// process ends. Each case runs in a child process of this program, which is
// waited for with a wide margin and ended if it hangs: the stuck call would
// take forever, the bound of an unload is a few seconds.

#include "winhost/ProcessCounts.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The library's engines: three with a stuck task, three with an endless and
// a finished one. The tasks run on the threads of the process's task pool:
// one each for the stuck and the endless tasks, and at least one more that
// the finished ones were handed to, in turn.
constexpr int kStuck = 3;
constexpr int kTaskThreads = kStuck + 3 + 1;
// Those the unload ends at the gate when none is stuck.
constexpr int kEnded = 3 * 2;

int ThreadsOfProcess() {
    return winhost::CountProcess().threads;
}

std::wstring ThisProgram() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, n);
}

// The test library, beside this program.
HMODULE LoadGateLibrary() {
    std::wstring path = ThisProgram();
    path.resize(path.find_last_of(L"\\/") + 1);
    return LoadLibraryW((path + L"win32_gate_library.dll").c_str());
}

// Loads the library and starts its tasks with its call `starting` (none:
// null), or with StartFinishedTasks(finished) when `finished` is positive;
// null when that failed.
HMODULE LoadAndStart(const char* starting = "StartTasks", int finished = 0) {
    HMODULE library = LoadGateLibrary();
    if (library == nullptr || (starting == nullptr && finished <= 0))
        return library;
    bool started = false;
    if (finished > 0) {
        using Start = int (*)(int);
        auto start = reinterpret_cast<Start>(
            reinterpret_cast<void*>(GetProcAddress(library, "StartFinishedTasks")));
        started = start != nullptr && start(finished) == 0;
    } else {
        using Start = int (*)();
        auto start =
            reinterpret_cast<Start>(reinterpret_cast<void*>(GetProcAddress(library, starting)));
        started = start != nullptr && start() == 0;
    }
    if (!started) {
        FreeLibrary(library);
        return nullptr;
    }
    return library;
}

// What a cycle left in the process: handles, and bytes of heap.
struct Left {
    int handles = 0;
    long long heap = 0;
};

// Loads the library, starts its tasks with `starting` (none: null) or
// `finished` finished ones, and unloads it; returns what the process has
// more after, once the threads the unload ended have gone (handles -1: the
// library did not start).
Left LeftByACycle(const char* starting, int finished = 0) {
    const int threads = ThreadsOfProcess();
    const winhost::ProcessCounts before = winhost::CountProcess();
    HMODULE library = LoadAndStart(starting, finished);
    if (library == nullptr)
        return Left{-1, 0};
    FreeLibrary(library);
    for (int i = 0; i < 1000 && ThreadsOfProcess() > threads; ++i)
        Sleep(10);
    const winhost::ProcessCounts after = winhost::CountProcess();
    return Left{after.handles - before.handles,
                static_cast<long long>(after.heapBytes) - static_cast<long long>(before.heapBytes)};
}

// The child's part of the handles case: prints what a plain cycle and one
// with tasks left.
int HandlesChild() {
    // What the process makes once, at its first load.
    if (LeftByACycle(nullptr).handles < 0)
        return 2;
    const Left plain = LeftByACycle(nullptr);
    const Left tasks = LeftByACycle("StartRunningTasks");
    std::printf("plain=%d tasks=%d plain_heap=%lld tasks_heap=%lld\n", plain.handles, tasks.handles,
                plain.heap, tasks.heap);
    std::fflush(stdout);
    return tasks.handles < 0 ? 2 : 0;
}

// The finished tasks of the heap case: few, and many.
constexpr int kFewFinished = 4;
constexpr int kManyFinished = 64;

// The child's part of the heap case: prints the heap left by cycles that
// end few and many finished task threads at the gate, each kind twice,
// after a first cycle of each (what the process makes once, for as many
// threads as the cycles have at once).
int HeapChild() {
    if (LeftByACycle(nullptr, kFewFinished).handles < 0 ||
        LeftByACycle(nullptr, kManyFinished).handles < 0)
        return 2;
    long long few = 0, many = 0;
    for (int round = 0; round < 2; ++round) {
        const Left a = LeftByACycle(nullptr, kFewFinished);
        const Left b = LeftByACycle(nullptr, kManyFinished);
        if (a.handles < 0 || b.handles < 0)
            return 2;
        few += a.heap;
        many += b.heap;
    }
    std::printf("few_heap=%lld many_heap=%lld\n", few, many);
    std::fflush(stdout);
    return 0;
}

// The child's part of the unload case: prints what it measured.
int UnloadChild() {
    // The process's own threads, and Wine's, before any task.
    const int before = ThreadsOfProcess();
    HMODULE library = LoadAndStart();
    if (library == nullptr)
        return 2;
    const int running = ThreadsOfProcess();
    const ULONGLONG start = GetTickCount64();
    FreeLibrary(library);
    const ULONGLONG unloadMs = GetTickCount64() - start;
    // The threads ended at the gate end once the unload is over.
    int after = ThreadsOfProcess();
    for (int i = 0; i < 1000 && after > before + kStuck; ++i) {
        Sleep(10);
        after = ThreadsOfProcess();
    }
    std::printf("unload_ms=%llu before=%d running=%d after=%d\n", unloadMs, before, running, after);
    std::fflush(stdout);
    return 0;
}

// The child's part of the process-exit case: ends with the library loaded
// and its tasks running, as a quitting game does.
int ExitLoadedChild() {
    if (LoadAndStart() == nullptr)
        return 2;
    ExitProcess(0);
}

// The child's part of the unload-then-exit case: a task awaited, so that a
// thread of the pool waits for the next when the library is unloaded, then
// the process ends at once, as the host program of the smoke test does.
int UnloadThenExitChild() {
    HMODULE library = LoadAndStart(nullptr, 1);
    if (library == nullptr)
        return 2;
    FreeLibrary(library);
    ExitProcess(0);
}

struct ChildRun {
    bool ended = false; // within the wait; otherwise ended by the test
    DWORD exitCode = 0;
    ULONGLONG ms = 0;
    std::string output;
};

// Runs this program with `argument`, waiting for it at most `limitMs`.
ChildRun RunChild(const wchar_t* argument, DWORD limitMs) {
    ChildRun run;
    wchar_t outName[MAX_PATH];
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"kgt", 0, outName);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileW(outName, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    std::wstring line = L"\"" + ThisProgram() + L"\" " + argument;
    PROCESS_INFORMATION process{};
    const ULONGLONG start = GetTickCount64();
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        CloseHandle(out);
        DeleteFileW(outName);
        return run;
    }
    run.ended = WaitForSingleObject(process.hProcess, limitMs) == WAIT_OBJECT_0;
    run.ms = GetTickCount64() - start;
    if (!run.ended) {
        TerminateProcess(process.hProcess, 99);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(out);
    if (FILE* f = _wfopen(outName, L"rb")) {
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            run.output.append(buffer, n);
        std::fclose(f);
    }
    DeleteFileW(outName);
    return run;
}

// Wide margins: the unload's bound is 3 s, the stuck call never returns.
constexpr DWORD kChildLimitMs = 60'000;
constexpr unsigned long long kUnloadLimitMs = 20'000;
constexpr unsigned long long kExitLimitMs = 30'000;

TEST(WindowsTaskGate, AnUnloadWithStuckTasksEndsWithinItsBoundAndLeavesOnlyTheirThreads) {
    const ChildRun run = RunChild(L"--unload", kChildLimitMs);
    ASSERT_TRUE(run.ended) << "the unload hung: " << run.output;
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    unsigned long long unloadMs = 0;
    int before = 0, running = 0, after = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str(), "unload_ms=%llu before=%d running=%d after=%d",
                          &unloadMs, &before, &running, &after),
              4)
        << run.output;
    std::printf("FreeLibrary took %llu ms; threads %d before, %d with tasks, %d after\n", unloadMs,
                before, running, after);
    EXPECT_LT(unloadMs, kUnloadLimitMs);
    EXPECT_GE(running, before + kTaskThreads);
    // Only the stuck tasks' threads are left.
    EXPECT_LE(after, before + kStuck);
}

// The threads an unload ends at the gate leave nothing of the gate's behind
// (their passages' events): the process has no more handles after an unload
// with tasks than after one without (what the load itself still leaves),
// but for what the thread layer keeps of each.
TEST(WindowsTaskGate, AnUnloadThatEndsItsTasksLeavesNoMoreHandlesThanOneWithout) {
    const ChildRun run = RunChild(L"--handles", kChildLimitMs);
    ASSERT_TRUE(run.ended) << "the unload hung: " << run.output;
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    int plain = 0, tasks = 0;
    long long plainHeap = 0, tasksHeap = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str(), "plain=%d tasks=%d plain_heap=%lld tasks_heap=%lld",
                          &plain, &tasks, &plainHeap, &tasksHeap),
              4)
        << run.output;
    std::printf("left by a cycle: %d handles and %lld bytes of heap without tasks, %d and %lld "
                "with %d tasks ended\n",
                plain, plainHeap, tasks, tasksHeap, kEnded);
    // The thread layer (winpthreads) keeps the handle of a detached thread
    // until the thread returns through it, which one ended at the gate never
    // does: one a thread, nothing of the gate's (three events and a handle
    // a thread, before it closed them).
    EXPECT_LE(tasks, plain + kEnded);
}

// A task thread the unload ends where it waits at the gate leaves nothing
// its frames or its std::thread's state held (the state with the captures
// of the engine's thread function: some 160 bytes a thread when it waited
// inside its function). Cycles that end many such threads leave no more
// heap than cycles that end few, but for 16 bytes a thread.
TEST(WindowsTaskGate, TaskThreadsEndedAtAnUnloadLeaveNoHeap) {
    const ChildRun run = RunChild(L"--heap", kChildLimitMs);
    ASSERT_TRUE(run.ended) << "the unload hung: " << run.output;
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    long long few = 0, many = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str(), "few_heap=%lld many_heap=%lld", &few, &many), 2)
        << run.output;
    // Two cycles of each, each ending its count of threads and the one
    // that started them.
    const long long moreThreads = 2LL * (kManyFinished - kFewFinished);
    std::printf("heap left by two cycles ending %d task threads each: %lld bytes; by two ending "
                "%d: %lld bytes\n",
                kFewFinished + 1, few, kManyFinished + 1, many);
    EXPECT_LE(many - few, 16 * moreThreads);
}

// The unload ends the pool's waiting thread and the process ends right
// after (--unload-exit): tests/win32/unload-exit-runs.sh starts it again
// and again from outside Wine, which alone sees a process the system ended
// with a signal.

TEST(WindowsTaskGate, AProcessEndingWithTheLibraryLoadedAndTasksRunningExitsCleanly) {
    for (int i = 0; i < 3; ++i) {
        const ChildRun run = RunChild(L"--exit-loaded", kChildLimitMs);
        ASSERT_TRUE(run.ended) << "the process hung at its end: " << run.output;
        EXPECT_EQ(run.exitCode, 0u) << run.output;
        EXPECT_LT(run.ms, kExitLimitMs);
        std::printf("process with the library loaded ended in %llu ms\n", run.ms);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--unload") == 0)
        return UnloadChild();
    if (argc == 2 && std::strcmp(argv[1], "--handles") == 0)
        return HandlesChild();
    if (argc == 2 && std::strcmp(argv[1], "--heap") == 0)
        return HeapChild();
    if (argc == 2 && std::strcmp(argv[1], "--unload-exit") == 0)
        return UnloadThenExitChild();
    if (argc == 2 && std::strcmp(argv[1], "--exit-loaded") == 0)
        return ExitLoadedChild();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
