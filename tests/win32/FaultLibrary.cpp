// A library that faults in its DllMain as it goes, for the checks of the
// runners of the Windows tests (check-wine-test.sh through CrashAtStart.cpp):
// as it is unloaded when KESTRIN_CRASH_AT_START is "unload-fault", as the
// process ends when it is "exit-fault". Wine's loader swallows both.
#include <windows.h>

#include <cstring>

// Read at run time: the compiler cannot drop the write through it.
int* volatile g_null = nullptr;

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason != DLL_PROCESS_DETACH)
        return TRUE;
    char kind[32] = {};
    const DWORD length = GetEnvironmentVariableA("KESTRIN_CRASH_AT_START", kind, sizeof kind);
    if (length == 0 || length >= sizeof kind)
        return TRUE;
    const bool at_exit = reserved != nullptr;
    if (std::strcmp(kind, at_exit ? "exit-fault" : "unload-fault") == 0)
        *g_null = 1;
    return TRUE;
}
