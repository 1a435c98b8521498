#pragma once
// The few POSIX dynamic-loading calls (dlopen, dlsym, dlclose, dlerror) on
// Windows, for code that loads plug-in libraries by path. Only Windows
// builds have this folder on their include path.
#include <windows.h>

#include <string>

#define RTLD_LAZY 1
#define RTLD_NOW 2
#define RTLD_LOCAL 0
#define RTLD_GLOBAL 0x100

namespace kestrin_compat {
// The text of the last failure on this thread; empty once read.
inline std::string& LastDlError() {
    thread_local std::string error;
    return error;
}
inline void SetDlError(const char* what, const char* name) {
    LastDlError() = std::string(what) + " " + (name ? name : "(null)") + " (error " +
                    std::to_string(GetLastError()) + ")";
}
} // namespace kestrin_compat

inline void* dlopen(const char* path, int) {
    HMODULE module = LoadLibraryA(path);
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
    thread_local std::string reported;
    reported.swap(kestrin_compat::LastDlError());
    kestrin_compat::LastDlError().clear();
    return reported.empty() ? nullptr : reported.c_str();
}
