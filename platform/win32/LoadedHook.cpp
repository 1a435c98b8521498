#include "platform/win32/LoadedHook.h"

#include "host/Log.h"

#include <windows.h>

#include <string>

namespace platform::win32 {

namespace {

HookBinding BindHookModule() {
    HMODULE hook = GetModuleHandleA(kHookLibraryName);
    if (hook == nullptr) {
        Logger::Write(Logger::Get(), Error, "| Script hook not loaded: ", kHookLibraryName);
        return HookBinding::Resolve([](const char*) -> void* { return nullptr; });
    }
    return HookBinding::Resolve([hook](const char* decoratedName) {
        return reinterpret_cast<void*>(GetProcAddress(hook, decoratedName));
    });
}

} // namespace

const HookBinding& LoadedHook() {
    static const HookBinding binding = [] {
        HookBinding b = BindHookModule();
        for (const HookExport& missing : b.Missing()) {
            const std::string line =
                std::string(missing.function) + " (" + std::string(missing.decoratedName) + ")";
            Logger::Write(Logger::Get(), Error, "| Script hook function not found: ", line);
        }
        if (!b.Complete())
            Logger::Write(Logger::Get(), Error,
                          "| Kestrin stays inactive: the script hook lacks functions it needs.");
        return b;
    }();
    return binding;
}

} // namespace platform::win32
