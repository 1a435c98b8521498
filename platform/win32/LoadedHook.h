#pragma once
// The binding to the script hook loaded in this process (Windows only).
#include "platform/win32/HookBinding.h"

namespace platform::win32 {

// Resolved on first use: finds the hook's module among the loaded ones,
// binds its exports and logs every export that is missing.
const HookBinding& LoadedHook();

} // namespace platform::win32
