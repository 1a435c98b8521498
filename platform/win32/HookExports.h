#pragma once
// The names under which the script hook exports its functions. The hook is a
// C++ library built with Microsoft's compiler, so its exports carry that
// compiler's decorated names, which encode each function's signature:
//   ?name@@ YA <result> <parameters> @Z   (global function, __cdecl)
// with X = void, H = int, K = unsigned long (DWORD), G = unsigned short
// (WORD), E = unsigned char (BYTE), _K = unsigned __int64,
// PEA<type> = 64-bit pointer, PEAUHINSTANCE__@@ = HMODULE and
// P6A<result><parameters>Z = pointer to a __cdecl function. A function
// without parameters has X in place of the list and no closing @.
#include <array>
#include <string_view>

namespace platform::win32 {

// The file name of the script hook; it is loaded in the game process before
// any script library.
inline constexpr const char* kHookLibraryName = "ScriptHookRDR2.dll";

// One function the editor imports from the hook: its plain name and the
// decorated name it is exported under.
struct HookExport {
    std::string_view function;
    std::string_view decoratedName;
};

enum class HookFunction {
    ScriptRegister,
    ScriptUnregister,
    ScriptWait,
    KeyboardHandlerRegister,
    KeyboardHandlerUnregister,
    NativeInit,
    NativePush64,
    NativeCall,
    GetGlobalPtr,
    WorldGetAllPeds,
};

inline constexpr std::array<HookExport, 10> kHookExports = {{
    // void scriptRegister(HMODULE, void (*)())
    {"scriptRegister", "?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z"},
    // void scriptUnregister(HMODULE)
    {"scriptUnregister", "?scriptUnregister@@YAXPEAUHINSTANCE__@@@Z"},
    // void scriptWait(DWORD)
    {"scriptWait", "?scriptWait@@YAXK@Z"},
    // void keyboardHandlerRegister(void (*)(DWORD, WORD, BYTE, BOOL, BOOL, BOOL, BOOL))
    {"keyboardHandlerRegister", "?keyboardHandlerRegister@@YAXP6AXKGEHHHH@Z@Z"},
    // void keyboardHandlerUnregister(the same handler type)
    {"keyboardHandlerUnregister", "?keyboardHandlerUnregister@@YAXP6AXKGEHHHH@Z@Z"},
    // void nativeInit(UINT64)
    {"nativeInit", "?nativeInit@@YAX_K@Z"},
    // void nativePush64(UINT64)
    {"nativePush64", "?nativePush64@@YAX_K@Z"},
    // UINT64* nativeCall()
    {"nativeCall", "?nativeCall@@YAPEA_KXZ"},
    // UINT64* getGlobalPtr(int)
    {"getGlobalPtr", "?getGlobalPtr@@YAPEA_KH@Z"},
    // int worldGetAllPeds(int*, int)
    {"worldGetAllPeds", "?worldGetAllPeds@@YAHPEAHH@Z"},
}};

constexpr const HookExport& ExportOf(HookFunction function) {
    return kHookExports[static_cast<std::size_t>(function)];
}

} // namespace platform::win32
