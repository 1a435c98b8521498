// A program that fails as it starts, in a static constructor, before main:
// the first time it runs with a given count file, by the means named in
// KESTRIN_CRASH_AT_START ("abort", "fail-fast", "terminate", "null-write").
// Or it faults where Wine may end it with 0 or swallow the fault: on a
// thread of its own ("thread-fault"), or in the DllMain of a library it
// loads (win32_fault_library.dll, FaultLibrary.cpp) as the library is
// unloaded ("unload-fault") or as the process ends ("exit-fault"). Anything
// else runs normally. Each start adds a line to the count file named by
// KESTRIN_CRASH_STARTS. A start after the first prints and ends with 0: a
// runner that starts a failed program once more sees it pass.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The starts before this one, counted in the file (which gains one more).
long CountStart() {
    const char* path = std::getenv("KESTRIN_CRASH_STARTS");
    if (!path)
        return 0;
    long before = 0;
    if (FILE* f = std::fopen(path, "rb")) {
        for (int c; (c = std::fgetc(f)) != EOF;)
            before += c == '\n';
        std::fclose(f);
    }
    if (FILE* f = std::fopen(path, "ab")) {
        std::fputs("started\n", f);
        std::fclose(f);
    }
    return before;
}

// What the start is to do: nothing after the first start.
const char* Planted(long starts_before) {
    const char* kind = std::getenv("KESTRIN_CRASH_AT_START");
    return starts_before == 0 && kind ? kind : "";
}

// Read at run time: the compiler cannot drop the write through it.
int* volatile g_null = nullptr;

DWORD WINAPI WriteThroughNull(void*) {
    *g_null = 1;
    return 0;
}

struct CrashAtStart {
    const char* kind = "";
    CrashAtStart() {
        kind = Planted(CountStart());
        if (std::strcmp(kind, "abort") == 0)
            std::abort();
        if (std::strcmp(kind, "fail-fast") == 0)
            RaiseFailFastException(nullptr, nullptr, 0);
        if (std::strcmp(kind, "terminate") == 0)
            TerminateProcess(GetCurrentProcess(), 5);
        if (std::strcmp(kind, "null-write") == 0)
            WriteThroughNull(nullptr);
    }
} g_crash;

} // namespace

int main() {
    const char* kind = g_crash.kind;
    if (std::strcmp(kind, "thread-fault") == 0) {
        HANDLE thread = CreateThread(nullptr, 0, WriteThroughNull, nullptr, 0, nullptr);
        if (thread != nullptr) {
            WaitForSingleObject(thread, 30'000);
            CloseHandle(thread);
        }
    }
    if (std::strcmp(kind, "unload-fault") == 0 || std::strcmp(kind, "exit-fault") == 0) {
        // The library reads the kind itself; it faults as it is unloaded
        // or as the process ends.
        HMODULE library = LoadLibraryW(L"win32_fault_library.dll");
        if (library == nullptr) {
            std::puts("crash-at-start: the fault library did not load");
            return 4;
        }
        if (std::strcmp(kind, "unload-fault") == 0)
            FreeLibrary(library);
    }
    std::puts("crash-at-start: ran to its end");
    return 0;
}
