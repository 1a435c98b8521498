// A program that fails as it starts, in a static constructor, before main:
// the first time it runs with a given count file, by the means named in
// KESTRIN_CRASH_AT_START ("abort", "fail-fast", "terminate"; anything else
// runs normally). Each start adds a line to the count file named by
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

struct CrashAtStart {
    CrashAtStart() {
        const char* kind = std::getenv("KESTRIN_CRASH_AT_START");
        if (CountStart() != 0 || !kind)
            return;
        if (std::strcmp(kind, "abort") == 0)
            std::abort();
        if (std::strcmp(kind, "fail-fast") == 0)
            RaiseFailFastException(nullptr, nullptr, 0);
        if (std::strcmp(kind, "terminate") == 0)
            TerminateProcess(GetCurrentProcess(), 5);
    }
} g_crash;

} // namespace

int main() {
    std::puts("crash-at-start: ran to its end");
    return 0;
}
