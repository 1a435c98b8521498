#pragma once
// The few POSIX dynamic-loading calls (dlopen, dlsym, dlclose, dlerror) on
// Windows, for code that loads plug-in libraries by path. Only Windows
// builds have this folder on their include path. A path is UTF-8, as the
// engine names files, and reaches the system as its wide path
// (chai/SystemPath.h), never through the ANSI code page.
#include "chai/SystemPath.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#define RTLD_LAZY 1
#define RTLD_NOW 2
#define RTLD_LOCAL 0
#define RTLD_GLOBAL 0x100

namespace kestrin_compat {
// The text of the last failure on this thread; empty once read. A plain
// array: with emulated thread-locals (MinGW) a thread-local object with a
// destructor is destroyed when its thread ends after its storage may be gone,
// so the thread-locals here have none.
constexpr std::size_t kDlErrorSize = 512;
inline char* LastDlError() {
    thread_local char error[kDlErrorSize] = {};
    return error;
}
inline void SetDlError(const char* what, const char* name) {
    const DWORD code = GetLastError();
    std::snprintf(LastDlError(), kDlErrorSize, "%s %s (error %lu)", what, name ? name : "(null)",
                  static_cast<unsigned long>(code));
}
} // namespace kestrin_compat

inline void* dlopen(const char* path, int) {
    HMODULE module = path == nullptr ? nullptr : LoadLibraryW(chai::system_path(path).c_str());
    if (module == nullptr)
        kestrin_compat::SetDlError("cannot load", path);
    return reinterpret_cast<void*>(module);
}

inline void* dlsym(void* handle, const char* symbol) {
    FARPROC address = GetProcAddress(static_cast<HMODULE>(handle), symbol);
    if (address == nullptr)
        kestrin_compat::SetDlError("no symbol", symbol);
    return reinterpret_cast<void*>(address);
}

inline int dlclose(void* handle) {
    return FreeLibrary(static_cast<HMODULE>(handle)) ? 0 : -1;
}

inline const char* dlerror() {
    thread_local char reported[kestrin_compat::kDlErrorSize] = {};
    char* last = kestrin_compat::LastDlError();
    if (last[0] == '\0')
        return nullptr;
    std::memcpy(reported, last, kestrin_compat::kDlErrorSize);
    last[0] = '\0';
    return reported;
}
