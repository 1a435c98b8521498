// The first code of a Windows test program: as the process starts, before
// the C runtime's start-up and any static constructor, it makes the file
// named by KESTRIN_TEST_STARTED (if set). tools/windows/wine-test.sh tells
// by it a program of ours that failed (the file is there, whatever the
// failure printed) from one Wine never started (no file): only the second
// is started once more.
#include <windows.h>

namespace {

void WINAPI MarkStart(void*, DWORD reason, void*) {
    if (reason != DLL_PROCESS_ATTACH)
        return;
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"KESTRIN_TEST_STARTED", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

} // namespace

// The module's TLS callbacks run in the order of their section names, from
// .CRT$XLA (the runtime's start of the list) to .CRT$XLZ: .CRT$XLB is the
// first of them, before the runtime's own (.CRT$XLC) and the thread layer's.
extern "C" {
[[gnu::section(".CRT$XLB"),
  gnu::used]] void(WINAPI* const kestrin_test_start_mark)(void*, DWORD, void*) = MarkStart;
}
