#pragma once
// The script hook's functions, bound by name when the library loads. A
// library built with another compiler cannot link against the hook's import
// library (the decorated names differ), so each export is looked up by its
// decorated name instead and called through a pointer. Until every function
// is found the binding stays inert: it registers nothing, so the script never
// starts and no native is ever invoked through a missing function.
#include "platform/Hook.h"
#include "platform/win32/HookExports.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::win32 {

// Finds one export of the hook by its decorated name; nullptr when absent.
using ExportLookup = std::function<void*(const char* decoratedName)>;

class HookBinding {
public:
    // Nothing bound: every call does nothing.
    HookBinding() = default;

    // Looks up every export of kHookExports once, in table order.
    static HookBinding Resolve(const ExportLookup& lookup);

    // The exports that were not found, in table order.
    const std::vector<HookExport>& Missing() const { return missing_; }
    bool Complete() const { return bound_ && missing_.empty(); }

    // Registration only reaches the hook when every function was found.
    void ScriptRegister(HookModule module, ScriptMainFunction function) const;
    void KeyboardHandlerRegister(KeyboardHandlerFunction handler) const;
    // The rest reach the hook when their own function was found; otherwise
    // they do nothing and give a neutral result (a zeroed result area for
    // nativeCall, nullptr for getGlobalPtr, 0 peds).
    void ScriptUnregister(HookModule module) const;
    void KeyboardHandlerUnregister(KeyboardHandlerFunction handler) const;
    void ScriptWait(HookDword milliseconds) const;
    void NativeInit(std::uint64_t hash) const;
    void NativePush64(std::uint64_t value) const;
    std::uint64_t* NativeCall() const;
    std::uint64_t* GetGlobalPtr(int globalId) const;
    int WorldGetAllPeds(int* peds, int capacity) const;

private:
    using ScriptRegisterFn = void (*)(HookModule, ScriptMainFunction);
    using ScriptUnregisterFn = void (*)(HookModule);
    using ScriptWaitFn = void (*)(HookDword);
    using KeyboardHandlerFn = void (*)(KeyboardHandlerFunction);
    using NativeValueFn = void (*)(std::uint64_t);
    using NativeCallFn = std::uint64_t* (*)();
    using GetGlobalPtrFn = std::uint64_t* (*)(int);
    using WorldGetAllPedsFn = int (*)(int*, int);

    bool bound_ = false;
    std::vector<HookExport> missing_;
    ScriptRegisterFn scriptRegister_ = nullptr;
    ScriptUnregisterFn scriptUnregister_ = nullptr;
    ScriptWaitFn scriptWait_ = nullptr;
    KeyboardHandlerFn keyboardHandlerRegister_ = nullptr;
    KeyboardHandlerFn keyboardHandlerUnregister_ = nullptr;
    NativeValueFn nativeInit_ = nullptr;
    NativeValueFn nativePush64_ = nullptr;
    NativeCallFn nativeCall_ = nullptr;
    GetGlobalPtrFn getGlobalPtr_ = nullptr;
    WorldGetAllPedsFn worldGetAllPeds_ = nullptr;
    // What nativeCall gives when the hook has no nativeCall: a result that
    // reads as 0, false, a null handle and a zero vector.
    mutable std::array<std::uint64_t, 4> emptyResult_{};
};

} // namespace platform::win32
