// The library's first and last code: the loader calls KestrinEntry (the
// image's entry point, set in CMakeLists.txt), which hands over to the C
// runtime's own entry (DllMainCRTStartup: static objects, then DllMain; at
// the unload DllMain, then the static objects' destruction).
//
// The library takes two TLS slots while it is loaded: the thread layer's
// (platform/win32/threads/, under the C++ runtime's threads, locks and
// thread-locals), taken here, and the engine's, taken as DllMain runs
// (chai::take_at_load). Both are given back at the unload, the layer's here
// once the C runtime is gone, with everything else the layer holds: a
// reload leaves no slot behind. The load is refused here, before the C
// runtime starts, unless both can be had: the game goes on without the
// library. Its log (Logger) cannot be used yet: the refusal is added to
// Kestrin/log.txt here with Windows' own calls, as the log would write it,
// and told to a debugger.
#include "platform/win32/threads/ThreadLayer.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMainCRTStartup(HANDLE module, DWORD reason, LPVOID reserved);

namespace {

// The slots the library takes as it loads: the thread layer's and the
// engine's.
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

// The line the log gets, and where (the game's folder is the working one).
constexpr char kRefusal[] = "[Error] | Kestrin cannot start: too few thread-local storage slots "
                            "are left in the game process (other modules hold them all)\r\n";
constexpr wchar_t kLogPath[] = L"Kestrin\\log.txt";

// Whether the open file is the one at `path` itself, not one a link there
// names (the log is never written through a link).
bool IsFileAtName(HANDLE file, const wchar_t* path) {
    wchar_t full[MAX_PATH];
    wchar_t real[MAX_PATH + 8];
    const DWORD fullLength = GetFullPathNameW(path, MAX_PATH, full, nullptr);
    const DWORD realLength = GetFinalPathNameByHandleW(file, real, MAX_PATH + 8, 0);
    if (fullLength == 0 || fullLength >= MAX_PATH || realLength == 0 || realLength >= MAX_PATH + 8)
        return false;
    // The final name starts with \\?\ (\\?\UNC\ for a share, which is then
    // not written to).
    const wchar_t* name = real;
    if (realLength > 4 && real[0] == L'\\' && real[1] == L'\\' && real[2] == L'?' &&
        real[3] == L'\\')
        name += 4;
    return lstrcmpiW(name, full) == 0;
}

// Adds the refusal to the log: to the one there (not through a link), or
// to a new one when there is none; nothing when neither can be.
void LogRefusal() {
    HANDLE file =
        CreateFileW(kLogPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION info;
        if (!GetFileInformationByHandle(file, &info) ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
            !IsFileAtName(file, kLogPath)) {
            CloseHandle(file);
            return;
        }
    } else if (GetLastError() == ERROR_FILE_NOT_FOUND) {
        // Made only where nothing is, a dangling link included.
        file = CreateFileW(kLogPath, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return;
    } else {
        return;
    }
    DWORD written = 0;
    WriteFile(file, kRefusal, sizeof kRefusal - 1, &written, nullptr);
    CloseHandle(file);
}

// Set once a load was refused here: the C runtime never started, and must
// not see the unload that follows.
bool gRefused = false;

} // namespace

extern "C" BOOL WINAPI KestrinEntry(HANDLE module, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH && (!SlotsLeft() || !threads::TakeSlot())) {
        gRefused = true;
        LogRefusal();
        OutputDebugStringA("Kestrin: too few TLS slots left in the process, the library does "
                           "not load\n");
        return FALSE;
    }
    if (gRefused)
        return TRUE;
    const BOOL ok = DllMainCRTStartup(module, reason, reserved);
    // An unload, a refused load's included (never the process's end: its
    // other threads were stopped wherever they were, a lock of the layer's
    // perhaps held): nothing of the library runs after this.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
        threads::EndAtUnload();
    return ok;
}
