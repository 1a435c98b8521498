// The library's first code at its load, before the C runtime starts: the
// loader calls KestrinEntry (the image's entry point, set in
// CMakeLists.txt), which then hands over to the C runtime's own entry
// (DllMainCRTStartup: static objects, then DllMain).
//
// The C runtime's thread library linked into the library (winpthreads)
// takes a TLS slot while the static objects are made, and ends the process
// (abort) when the process has none left; the engine takes one more as
// DllMain runs (chai::take_at_load), and refuses the load without it. So
// the load is refused here, before any of that runs, unless both can be
// had: the game goes on without the library. Nothing of the library's log
// can be written yet; the refusal is told to a debugger.
#include <windows.h>

extern "C" BOOL WINAPI DllMainCRTStartup(HANDLE module, DWORD reason, LPVOID reserved);

namespace {

// The slots the library takes as it loads: winpthreads' and the engine's.
constexpr int kSlotsAtLoad = 2;

// Whether kSlotsAtLoad slots are free: taken and given back at once.
bool SlotsLeft() {
    DWORD taken[kSlotsAtLoad];
    int n = 0;
    while (n < kSlotsAtLoad && (taken[n] = TlsAlloc()) != TLS_OUT_OF_INDEXES)
        ++n;
    for (int i = 0; i < n; ++i)
        TlsFree(taken[i]);
    return n == kSlotsAtLoad;
}

// Set once a load was refused here: the C runtime never started, and must
// not see the unload that follows.
bool gRefused = false;

} // namespace

extern "C" BOOL WINAPI KestrinEntry(HANDLE module, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH && !SlotsLeft()) {
        gRefused = true;
        OutputDebugStringA("Kestrin: too few TLS slots left in the process, the library does "
                           "not load\n");
        return FALSE;
    }
    if (gRefused)
        return TRUE;
    return DllMainCRTStartup(module, reason, reserved);
}
